/*
 * Tests the command helpers through two small Tcl commands, T and R, which CommandSupportTest
 * creates on its interpreter. Each command strings together the readers in the order the header
 * sets down. Table-driven cases run scripts through Eval and compare the return code and result
 * text. Separate tests call InUnsignedRange, FloorToIntChecked, ReadDouble, ColourText and the
 * result makers directly.
 */
#include "scripting/command_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptCase;

// A command shaped like the sign commands: a body number, then "-mov|-fix -rasi|-nav".
enum : uint32_t { kMov = 1u << 0, kFix = 1u << 1, kNav = 1u << 2, kRasi = 1u << 3 };

// Follows the header's order: word count, number, range, switches, switch rules. A failure returns
// at once, so each case sees only the first error.
int TestSignCommand(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // objc counts "T", so one to three words may follow. An empty word counts too, which is why "T
    // 4 -fix {} -rasi" fails with the usage text.
    if (objc < 2 || objc > 4)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: T nplanet -mov|-fix -rasi|-nav ");
    int body = 0;
    if (!ReadInt(objv[1], &body))
        return SetScriptError(context, interp, u"***Error*** T: nplanet must by a number ");
    // The case "4294967295" is expected to get past ReadInt and then fail here, like "-1" and
    // "18".
    if (!InUnsignedRange(body, 0, 17))
        return SetScriptError(context, interp, u"***Error*** T: bad number of planet ");
    uint32_t flags = 0;
    if (!ReadSwitches(context, interp, objc, objv, 2, {u"-mov", u"-fix", u"-nav", u"-rasi"},
                      u"***Error***\"T\": bad argument %s", &flags))
        return TCL_ERROR;
    // Rules run in order, so "T 4 -mov -fix" fails the second rule, -rasi or -nav, before the -mov
    // and -fix rule is reached. "T 4 -mov -nav" passes the first three rules and fails only the
    // fourth.
    if (!CheckSwitchRules(
            context, interp, flags, u"***Error***\"T\": ",
            {{SwitchRule::kNoneOf, kMov | kFix, u"-mov or -fix must be specified."},
             {SwitchRule::kNoneOf, kRasi | kNav, u"-rasi or -nav must be specified."},
             {SwitchRule::kAllOf, kMov | kFix, u"-mov and -fix cannot be both specified."},
             {SwitchRule::kAllOf, kMov | kNav, u"-nav and -mov not supported."}}))
        return TCL_ERROR;
    // Encodes the result so a case can check both the number and the switch: body 17 with -mov
    // -rasi gives 170, and body 4 with -fix -nav gives 41.
    return SetIntResult(interp, body * 10 + ((flags & kNav) ? 1 : 0));
}

// Three exclusive switches compared ignoring case, as one command does.
int TestRankCommand(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    uint32_t flags = 0;
    // Here the word count is unchecked. Flags are 1, 2 and 4, so "-Third" gives 4 and "-FIRST
    // -first" sets bit 1 twice for 1. With no words, flags stay 0, which the kMoreThanOneOf rule
    // accepts.
    if (!ReadSwitches(context, interp, objc, objv, 1, {u"-first", u"-second", u"-third"}, u"bad %s",
                      &flags, SwitchCase::kIgnoreAsciiCase) ||
        !CheckSwitchRules(context, interp, flags, u"R: ",
                          {{SwitchRule::kMoreThanOneOf, 7, u"only one."}}))
        return TCL_ERROR;
    return SetIntResult(interp, static_cast<int>(flags));
}

class CommandSupportTest : public testing::ScriptTest {
  protected:
    void StartWithTestCommands() {
        StartRun();
        // The context is each command's client data, which ContextOf casts back. StartRun comes
        // first.
        Tcl_CreateObjCommand(interp, "T", TestSignCommand, context.get(), nullptr);
        Tcl_CreateObjCommand(interp, "R", TestRankCommand, context.get(), nullptr);
    }
};

// "T 4 {} -fix" skips the empty word and then fails the -rasi or -nav rule. "R {} -second {}" has
// no count limit, so it returns 2.
TEST_F(CommandSupportTest, SwitchReaderAndRangeTestFollowTheCommandConventions) {
    const struct {
        const char* script;
        int code;
        const char* result;
    } cases[] = {
        {"T 4 -fix -rasi", TCL_OK, "40"},
        {"T 4 -rasi -fix", TCL_OK, "40"},
        {"T 4 -fix -nav", TCL_OK, "41"},
        {"T 17 -mov -rasi", TCL_OK, "170"},
        {"T 4 {} -fix", TCL_ERROR, "***Error***\"T\": -rasi or -nav must be specified."},
        {"T 4 -fix {} -rasi", TCL_ERROR, "***Error*** Usage: T nplanet -mov|-fix -rasi|-nav "},
        {"R {} -second {}", TCL_OK, "2"},
        {"T 4 -fix -fix -rasi", TCL_ERROR, "***Error*** Usage: T nplanet -mov|-fix -rasi|-nav "},
        {"T 4 -fix -fix", TCL_ERROR, "***Error***\"T\": -rasi or -nav must be specified."},
        {"T 4", TCL_ERROR, "***Error***\"T\": -mov or -fix must be specified."},
        {"T 4 -mov -fix", TCL_ERROR, "***Error***\"T\": -rasi or -nav must be specified."},
        {"T 4 -mov -nav", TCL_ERROR, "***Error***\"T\": -nav and -mov not supported."},
        {"T 4 -fix -Rasi", TCL_ERROR, "***Error***\"T\": bad argument -Rasi"},
        {"T 4 -fix \"a b\"", TCL_ERROR, "***Error***\"T\": bad argument a b"},
        {"T 4 -fix é😀", TCL_ERROR, "***Error***\"T\": bad argument é😀"},
        {"T -1 -fix -rasi", TCL_ERROR, "***Error*** T: bad number of planet "},
        {"T 18 -fix -rasi", TCL_ERROR, "***Error*** T: bad number of planet "},
        {"T 4294967295 -fix -rasi", TCL_ERROR, "***Error*** T: bad number of planet "},
        {"T 0 -fix -rasi", TCL_OK, "0"},
        {"T x -fix -rasi", TCL_ERROR, "***Error*** T: nplanet must by a number "},
        {"T 4.0 -fix -rasi", TCL_ERROR, "***Error*** T: nplanet must by a number "},
        {"R -FIRST -first", TCL_OK, "1"},
        {"R -Third", TCL_OK, "4"},
        {"R -first -second", TCL_ERROR, "R: only one."},
        {"R", TCL_OK, "0"},
    };
    StartWithTestCommands();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // SCOPED_TRACE puts the failing script into each failure message.
        const testing::ScriptOutcome got = Eval(c.script);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.result, c.result);
    }
}

TEST(CommandSupport, RangeTestIsUnsigned) {
    EXPECT_TRUE(InUnsignedRange(1, 1, 12));
    EXPECT_TRUE(InUnsignedRange(12, 1, 12));
    EXPECT_FALSE(InUnsignedRange(0, 1, 12));
    EXPECT_FALSE(InUnsignedRange(13, 1, 12));
    EXPECT_FALSE(InUnsignedRange(-1, 0, 17));
    EXPECT_FALSE(InUnsignedRange(-1L, 0, 17));
    // INT_MIN becomes 2^31 as unsigned, far above 17.
    EXPECT_FALSE(InUnsignedRange(std::numeric_limits<int>::min(), 0, 17));
    EXPECT_TRUE(InUnsignedRange(6L, 0, 6));
}

TEST(CommandSupport, FloorToIntCheckedRefusesWhatHasNoIntFloor) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        bool ok;
        int floor;
    } cases[] = {
        {3.7, true, 3},
        {-3.2, true, -4},
        {-0.0, true, 0},
        {359.999, true, 359},
        {2147483647.9, true, 2147483647},
        {-2147483648.0, true, -2147483647 - 1},
        {2147483648.0, false, 0},
        {-2147483648.5, false, 0},
        {1e160, false, 0},
        {kInf, false, 0},
        {-kInf, false, 0},
        {std::nan(""), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // The sentinel 12345 shows that a refused value leaves *out untouched.
        int out = 12345;
        EXPECT_EQ(FloorToIntChecked(c.x, &out), c.ok);
        EXPECT_EQ(out, c.ok ? c.floor : 12345);
    }
}

// Tcl's double parser accepts "Inf" and overflowing 1e400 as infinities. This is why
// FloorToIntChecked has to refuse them.
TEST_F(CommandSupportTest, DoublesFromScriptsIncludeInfinities) {
    StartRun();
    const char* words[] = {"Inf", "-Inf", "1e400"};
    for (const char* w : words) {
        Tcl_Obj* word = Tcl_NewStringObj(w, -1);
        // The reference count keeps the object alive for the calls and frees it on the decrement.
        Tcl_IncrRefCount(word);
        double value = 0;
        EXPECT_TRUE(ReadDouble(word, &value)) << w;
        EXPECT_TRUE(std::isinf(value)) << w;
        int floor = 0;
        EXPECT_FALSE(FloorToIntChecked(value, &floor)) << w;
        Tcl_DecrRefCount(word);
    }
    Tcl_Obj* nan = Tcl_NewStringObj("NaN", -1);
    Tcl_IncrRefCount(nan);
    double value = 0;
    // "NaN" is refused by ReadDouble itself, so it never reaches FloorToIntChecked.
    EXPECT_FALSE(ReadDouble(nan, &value));
    Tcl_DecrRefCount(nan);
    // Tcl writes infinities back as it reads them.
    SetDoubleResult(interp, -std::numeric_limits<double>::infinity());
    EXPECT_STREQ(Tcl_GetStringResult(interp), "-Inf");
}

TEST(CommandSupport, ColourTextLeavesTheAlphaOut) {
    // The alpha byte is dropped whatever its value, so 0x80 and 0x00 give the same text.
    EXPECT_EQ(ColourText(0x80FF0A01u), u"#FF0A01");
    EXPECT_EQ(ColourText(0x00FF0A01u), u"#FF0A01");
    EXPECT_EQ(ColourText(0xFFFFFFFFu), u"#FFFFFF");
    EXPECT_EQ(ColourText(0u), u"#000000");
}

TEST_F(CommandSupportTest, ResultMakersGiveTclValues) {
    StartRun();
    // 255 is the table's "none" byte, reported to scripts as -1.
    SetTableIdResult(interp, 255);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "-1");
    SetTableIdResult(interp, 11);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "11");
    SetLongResult(interp, 4000000000L);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "4000000000");
    SetTextResult(interp, u"Vénus 😀");
    EXPECT_EQ(Utf16ToUtf8(WordText(Tcl_GetObjResult(interp))), "Vénus 😀");
}

}  // namespace
}  // namespace kv
