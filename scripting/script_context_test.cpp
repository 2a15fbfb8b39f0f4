/*
 * Checks SetScriptError and the state a new TclContext starts with, through two commands that
 * receive the context as client data. An error's text is cut to 499 units and reaches the
 * interpreter result, the run's output and standard error. Caught errors pile up in the output
 * without separators, a closed standard error channel and an empty message are handled, and each
 * run copies the application options.
 */
#include "scripting/script_context.h"

#include <gtest/gtest.h>

#include <string>

#include "scripting/command_support.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

// Fails with its word as the message.
int FailCommand(ClientData data, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return SetScriptError(ContextOf(data), interp, WordText(objv[1]));
}

// Fails with the text already in the message buffer, from its unit 1 on.
int FailFromMessageCommand(ClientData data, Tcl_Interp* interp, int, Tcl_Obj* const[]) {
    TclContext& context = ContextOf(data);
    // After Fail é😀 the buffer holds é in unit 0 and the two surrogate units of 😀 in units 1 and
    // 2. So the source and the target of the copy overlap.
    return SetScriptError(context, interp, std::u16string_view(context.message + 1, 2));
}

class ScriptContextTest : public testing::ScriptTest {
  protected:
    void StartWithFail() {
        StartRun();
        // context.get() is the client data that ContextOf turns back into the run's context.
        Tcl_CreateObjCommand(interp, "Fail", FailCommand, context.get(), nullptr);
        Tcl_CreateObjCommand(interp, "FailAgain", FailFromMessageCommand, context.get(), nullptr);
    }
};

TEST_F(ScriptContextTest, AnErrorReachesResultOutputAndStandardErrorCutTo499Units) {
    StartWithFail();
    const std::string text = "E" + std::string(598, 'x') + "Z";
    const testing::ScriptOutcome got = Eval("Fail " + text);
    // These are 600 one-unit characters; the cut keeps E and 498 x and drops the rest, Z included.
    const std::string cut = text.substr(0, 499);
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, cut);
    EXPECT_EQ(got.output, cut);
    EXPECT_EQ(got.stderrText, cut);
    EXPECT_EQ(std::u16string(context->message), std::u16string(cut.begin(), cut.end()));
}

TEST_F(ScriptContextTest, CaughtErrorsSitBackToBackAndTheScriptGoesOn) {
    StartWithFail();
    const testing::ScriptOutcome got =
        Eval("catch {Fail first} m1; catch {Fail é😀} m2; FailAgain; set x never");
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, "😀");  // the message buffer's own text, from unit 1
    // Append adds no line end, so the three messages run together. The uncaught FailAgain stops
    // the script before set x.
    EXPECT_EQ(got.output, "firsté😀😀");
    EXPECT_EQ(got.stderrText, "firsté😀😀");
    EXPECT_EQ(Eval("set m1").result, "first");
}

TEST_F(ScriptContextTest, WithoutAStandardErrorChannelEveryErrorStillArrives) {
    StartWithFail();
    const testing::ScriptOutcome got = Eval("close stderr; catch {Fail one}; Fail two");
    // Closing stderr leaves the interpreter with no standard error channel, so it is restored for
    // later tests.
    testing::RestoreStandardChannel(TCL_STDERR);
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, "two");
    EXPECT_EQ(got.output, "onetwo");
    EXPECT_EQ(got.stderrText, "");
}

TEST_F(ScriptContextTest, AnEmptyMessageAddsNothingToTheOutput) {
    StartWithFail();
    const testing::ScriptOutcome got = Eval("catch {Fail {}}; Fail a");
    EXPECT_EQ(got.output, "a");
}

TEST_F(ScriptContextTest, TheRunWorksOnItsOwnCopyOfTheOptions) {
    applicationOptions->astrology.zodiac = 0;
    StartRun();
    EXPECT_EQ(context->currentChart, -1);
    EXPECT_EQ(context->CurrentChart(), nullptr);
    EXPECT_EQ(context->store->GetCount(), 0);
    EXPECT_FALSE(context->debug);
    // This is a separate object with equal content, because the constructor copies the options.
    ASSERT_NE(context->options.get(), applicationOptions.get());
    EXPECT_TRUE(context->options->Equals(*applicationOptions));

    context->options->astrology.zodiac = 1;
    EXPECT_EQ(applicationOptions->astrology.zodiac, 0);
    // A change to one run's copy does not carry into the next run.
    StartRun();
    EXPECT_EQ(context->options->astrology.zodiac, 0);
}

}  // namespace
}  // namespace kv
