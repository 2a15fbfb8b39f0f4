#include "scripting/fragments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

const std::string kTestData = KV_TESTDATA_DIR;

class FragmentsTest : public testing::ScriptTest {
  protected:
    // Outputs the text as PutAstroTxt does, into the run's one buffer; the buffer's text.
    std::string Run(const std::string& text, bool* ok) {
        if (interp == nullptr) StartRun();
        output->Clear();
        *ok = RunTclTagsInText(text, interp, output.get(), output.get());
        return Utf16ToUtf8(output->View());
    }
};

TEST_F(FragmentsTest, TextAroundTheTagsIsOutputAndFragmentsRunInPlace) {
    StartRun();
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
        bool ok = !c.ok;
        Tcl_ResetResult(interp);
        EXPECT_EQ(Run(c.text, &ok), c.output);
        EXPECT_EQ(ok, c.ok);
        EXPECT_STREQ(Tcl_GetStringResult(interp), "");
    }
}

TEST_F(FragmentsTest, FragmentsShareTheScriptsGlobals) {
    bool ok = false;
    Eval("proc setter {} {set ::fromProc 1}");
    Run("<?set fromFragment 8; setter?>", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Eval("list $fromFragment $fromProc").result, "8 1");
}

TEST_F(FragmentsTest, AFragmentFailingInItsSecondLineReportsWhatTclReports) {
    const std::string fragment = ReadFile(kTestData + "/fragment_line2.tcl");
    ASSERT_NE(fragment.find('\n'), std::string::npos);

    // tclsh8.6 on the same text in a child interpreter.
    std::string reference;
    const std::string command =
        "tclsh8.6 '" + kTestData + "/child_error.tcl' '" + kTestData + "/fragment_line2.tcl'";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char block[4096];
        for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) reference.append(block, n);
        pclose(pipe);
    }
    const size_t first = reference.find('\0');
    const size_t second = reference.find('\0', first + 1);
    ASSERT_NE(second, std::string::npos) << reference;
    const std::string message = reference.substr(0, first);
    const std::string info = reference.substr(first + 1, second - first - 1);
    const std::string line = reference.substr(second + 1);
    EXPECT_EQ(line, "2");

    bool ok = true;
    const std::string out = Run("A<?" + fragment + "?>B", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, "A\r\n" + message + "\r\n *** errorInfo *** \r\n" + info + "\r\n Line: " + line +
                       " (from 1)\r\n");
}

TEST_F(FragmentsTest, AFragmentWithoutAnErrorBufferFails) {
    StartRun();
    EXPECT_FALSE(EvalTclFragment("set a 1", interp, nullptr));
    TextBuffer errors;
    EXPECT_TRUE(EvalTclFragment("set a 1", interp, &errors));
    EXPECT_EQ(errors.GetLength(), 0);
}

}  // namespace
}  // namespace kv
