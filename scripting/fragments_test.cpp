/*
 * Tests RunTclTagsInText and EvalTclFragment inside a script run. Errors and output go to one
 * buffer, so the order of plain text and messages is visible. A fragment that fails on its second
 * line is compared with what a separate tclsh process reports for the same file. Each case also
 * checks that the interpreter's result is left empty.
 */
#include "scripting/fragments.h"

#include <gtest/gtest.h>

#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

const std::string kTestData = KV_TESTDATA_DIR;

class FragmentsTest : public testing::ScriptTest {
  protected:
    // Outputs the text as PutAstroTxt does, into the run's one buffer; the buffer's text.
    std::string Run(const std::string& text, bool* ok) {
        // A run is started only when there is none yet, so globals set earlier by the test remain.
        if (interp == nullptr) StartRun();
        output->Clear();
        *ok = RunTclTagsInText(text, interp, output.get(), output.get());
        return Utf16ToUtf8(output->View());
    }
};

TEST_F(FragmentsTest, TextAroundTheTagsIsOutputAndFragmentsRunInPlace) {
    StartRun();
    // The proc named ">x" makes "<?>x?>" print X. This shows that the closing tag is searched for
    // only after the opening one. v is read by a later case.
    Eval("proc >x {} {PutTxt -nonewline X}; set v 7");
    const struct {
        const char* text;
        bool ok;
        const char* output;
    } cases[] = {
        {"plain text, é and 😀", true, "plain text, é and 😀"},
        {"", true, ""},
        {"A<?PutTxt -nonewline x?>B", true, "AxB"},
        {"A<?PutTxt -nonewline x?>", true, "Ax"},
        {"<?PutTxt -nonewline x?><?PutTxt -nonewline y?>", true, "xy"},
        {"é<?PutTxt -nonewline 😀?>ü", true, "é😀ü"},
        {"<?set v?>", true, ""},  // a fragment's own result is dropped
        {"v=<?PutTxt -nonewline $v?>", true, "v=7"},
        {"a?>b", true, "a?>b"},
        {"a<?>x?>c", true, "aXc"},  // the closing tag is looked for behind the opening one
        {"A <? B", false, "Mismatch between open and close tcl tag <? and >? A <? B"},
        {"A<?PutTxt -nonewline x?>B<?C", false,
         "AxMismatch between open and close tcl tag <? and >? B<?C"},
        {"<?", false, "Mismatch between open and close tcl tag <? and >? <?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // ok starts opposite to the expected value, so the check proves it was assigned.
        bool ok = !c.ok;
        Tcl_ResetResult(interp);
        EXPECT_EQ(Run(c.text, &ok), c.output);
        EXPECT_EQ(ok, c.ok);
        // The fragment's result, such as 7 from "set v", must not remain in the interpreter.
        EXPECT_STREQ(Tcl_GetStringResult(interp), "");
    }
}

TEST_F(FragmentsTest, FragmentsShareTheScriptsGlobals) {
    bool ok = false;
    Eval("proc setter {} {set ::fromProc 1}");
    Run("<?set fromFragment 8; setter?>", &ok);
    EXPECT_TRUE(ok);
    // The fragment's plain "set" and the proc's "::fromProc" both create globals, readable from a
    // later script.
    EXPECT_EQ(Eval("list $fromFragment $fromProc").result, "8 1");
}

TEST_F(FragmentsTest, AFragmentFailingInItsSecondLineReportsWhatTclReports) {
    const std::string fragment = ReadFile(kTestData + "/fragment_line2.tcl");
    // The fragment must span lines for the line number to mean anything.
    ASSERT_NE(fragment.find('\n'), std::string::npos);

    const testing::TclshError tclsh = testing::TclshChildError(kTestData + "/fragment_line2.tcl");
    EXPECT_EQ(tclsh.line, "2");

    bool ok = true;
    const std::string out = Run("A<?" + fragment + "?>B", &ok);
    EXPECT_FALSE(ok);
    // The expected layout is CRLF, message, CRLF, then errorInfo under its marker and finally the
    // line within the fragment. "B" after the failing fragment is not output.
    EXPECT_EQ(out, "A\r\n" + tclsh.message + "\r\n *** errorInfo *** \r\n" + tclsh.errorInfo +
                       "\r\n Line: " + tclsh.line + " (from 1)\r\n");
}

TEST_F(FragmentsTest, AFragmentWithoutAnErrorBufferFails) {
    StartRun();
    // Without an error buffer even a valid script reports failure, so callers must always supply
    // one.
    EXPECT_FALSE(EvalTclFragment("set a 1", interp, nullptr));
    TextBuffer errors;
    EXPECT_TRUE(EvalTclFragment("set a 1", interp, &errors));
    EXPECT_EQ(errors.GetLength(), 0);
}

}  // namespace
}  // namespace kv
