/*
 * Tests the script runner through the ScriptTest fixture: path resolution against the options'
 * scripts folder, the file lookup with its warning boxes, and whole Tcl runs whose result windows
 * and boxes the recording ports collect. Each test sets the scripts folder, writes its files under
 * the temporary settings root, then compares what the ports recorded, boxes as "text|caption"
 * lines and result windows as their texts. The handle 42 is the owner passed to every call, so the
 * boxes' owner can be checked.
 */
#include "scripting/script_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/message_texts.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

// Build-time folder of the test scripts; the Tcl run cases that start with "/" are built from it
// and run by that absolute path instead of being written to run.tcl.
const std::string kTestData = KV_TESTDATA_DIR;

class ScriptRunTest : public testing::ScriptTest {
  protected:
    // RunTclScript owns its failure box through the references' owner, so setting it here is what
    // lets the last test find owner 42 on every box.
    ScriptRunTest() { references.owner = kClient; }

    void SetScriptsFolder(const std::u16string& folder) {
        // At most 260 units go into the fixed options field that ResolveScriptPath reads the
        // folder from.
        CopyBounded(applicationOptions->paths.scriptsFolder, folder.c_str(), 260);
    }
    // The boxes' texts and captions, "text|caption" each.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        // In the order the boxes were shown, so expected vectors also check their order.
        for (const platform::MessageRequest& box : boxes.Boxes()) {
            texts.push_back(Utf16ToUtf8(box.text) + "|" + Utf16ToUtf8(box.caption));
        }
        return texts;
    }
    std::vector<std::string> ResultTexts() const {
        std::vector<std::string> texts;
        for (const auto& window : windows.Opened()) {
            // A window of another kind fails the check, but its text is still collected so the
            // comparison that follows shows it.
            EXPECT_EQ(window.kind, platform::ChartWindowKind::ScriptResult);
            texts.push_back(Utf16ToUtf8(window.text));
        }
        return texts;
    }

    static constexpr platform::OwnerHandle kClient{42};
    // The box every failed run ends with, in BoxTexts' "text|caption" form, its text loaded from
    // the resources.
    const std::string failed = Utf16ToUtf8(LoadResString(kStrTclScriptFailed)) + "|Erreur";
};

TEST_F(ScriptRunTest, AMenuPathIsJoinedToTheScriptsFolderUnlessItIsAbsolute) {
    struct Case {
        const char16_t* folder;
        const char16_t* path;
        const char16_t* resolved;
    } cases[] = {
        {u"/scripts", u"demo.tcl", u"/scripts/demo.tcl"},
        {u"/scripts/", u"demo.tcl", u"/scripts/demo.tcl"},
        {u"/scripts", u"sub/demo.tk", u"/scripts/sub/demo.tk"},
        {u"/scripts", u"/x/demo.tcl", u"/x/demo.tcl"},
        {u"/scripts", u"D:\\x\\demo.tcl", u"D:\\x\\demo.tcl"},
        {u"/scripts", u"\\x\\demo.tcl", u"\\x\\demo.tcl"},
        {u"", u"demo.tcl", u"/demo.tcl"},
    };
    // Each case sets the folder again: "/scripts/" shows that no second "/" is added, and the
    // empty folder still gets the joining "/", giving "/demo.tcl".
    for (const Case& c : cases) {
        SetScriptsFolder(c.folder);
        EXPECT_EQ(ResolveScriptPath(c.path, applicationOptions.get()), c.resolved)
            << Utf16ToUtf8(c.folder) << " " << Utf16ToUtf8(c.path);
    }
}

TEST_F(ScriptRunTest, ABlankPathFailsAtOnceAndAMissingOrForeignFileIsReported) {
    SetScriptsFolder(settings.Path("scripts"));
    settings.Write("scripts/here.tcl", "PutTxt here\n");
    // An old entry is never looked for, even where a file of that name exists.
    settings.Write("C:\\here.tcl", "PutTxt here\n");
    const std::filesystem::path before = std::filesystem::current_path();
    // With the settings root as working directory the plain file named "C:\here.tcl" exists
    // relative to it, so its rejection shows the old-style path is refused, not merely missing.
    std::filesystem::current_path(settings.Root());
    TextString found;
    EXPECT_TRUE(FindScriptFile(u"here.tcl", applicationOptions.get(), kClient, &found));
    EXPECT_EQ(found.ToUtf8(), settings.Root() / "scripts/here.tcl");
    // Two spaces count as blank: false with no box, which the next check confirms before any box
    // is expected.
    EXPECT_FALSE(FindScriptFile(u"  ", applicationOptions.get(), kClient, &found));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(FindScriptFile(u"gone.tcl", applicationOptions.get(), kClient, &found));
    // Kept unchanged by resolution, this path is reported in the box with its own text rather than
    // joined to the scripts folder.
    EXPECT_FALSE(FindScriptFile(u"C:\\here.tcl", applicationOptions.get(), kClient, &found));
    // Restores the working directory so later tests in the same process are not run from the
    // temporary root.
    std::filesystem::current_path(before);
    const std::string caption = Utf16ToUtf8(LoadResString(kStrConfigFileNotFound));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              (settings.Root() / "scripts/gone.tcl").string() + "|" + caption,
                              "C:\\here.tcl|" + caption}));
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(ScriptRunTest, ATclRunShowsItsOutputAndErrorTextOnlyWhenThereIsSomething) {
    SetScriptsFolder(settings.Path("scripts"));
    // The error text of a script file as Tcl reports it, after what the script wrote.
    auto failure = [](const std::string& written, const std::string& file) {
        const testing::TclshError tclsh = testing::TclshChildError(file);
        return written + "\r\n" + file + "\r\n" + tclsh.message + "\r\n\r\n *** errorInfo *** \r\n" +
               tclsh.errorInfo + "\r\n Line: " + tclsh.line + " (from 1)\r\n";
    };
    const std::string line1 = kTestData + "/error_line1.tcl";
    const std::string inProc = kTestData + "/error_in_proc.tcl";
    // The expected failure texts come from tclsh itself; if it is absent or reports another line
    // the cases below would compare against wrong text, so the test stops here.
    ASSERT_EQ(testing::TclshChildError(line1).line, "1");
    struct Case {
        std::string script;  // written to run.tcl, or a path to run
        std::vector<std::string> results;
        std::vector<std::string> boxes;
    } cases[] = {
        {"PutTxt hello\n", {"hello\r\n"}, {}},
        {"", {"No informations available"}, {}},
        {"set silent 1\n", {}, {}},
        {line1, {failure("", line1)}, {}},
        {inProc, {failure("before\r\n", inProc)}, {}},
        // exit shows its box and the script goes on.
        {"exit\nPutTxt after\n",
         {"after\r\n"},
         {"Direct call to exit function not allowed, please use destroy on the main window or "
          "return|Error"}},
    };
    // An empty file shows "No informations available", while "set silent 1", which also writes
    // nothing, opens no window at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Both ports are cleared so each case sees only the boxes and windows of its own run.
        boxes.Clear();
        windows.Clear();
        std::u16string path = Utf8ToUtf16(c.script);
        // A script given as text is written to scripts/run.tcl and run by the relative name, which
        // also passes through resolution.
        if (!c.script.starts_with("/")) {
            settings.Write("scripts/run.tcl", c.script);
            path = u"run.tcl";
        }
        RunTclScript(TextString(path.c_str()), references);
        EXPECT_EQ(ResultTexts(), c.results);
        EXPECT_EQ(BoxTexts(), c.boxes);
    }
}

TEST_F(ScriptRunTest, ARunWithoutItsFileOrItsWindowEndsWithTheFailureBox) {
    SetScriptsFolder(settings.Path("scripts"));
    // The blank path fails without a box, giving only the run's box; "gone.tcl" then gives the
    // not-found box before the run's, three boxes in all.
    RunTclScript(TextString(u""), references);
    RunTclScript(TextString(u"gone.tcl"), references);
    const std::string missing = (settings.Root() / "scripts/gone.tcl").string() + "|" +
                                Utf16ToUtf8(LoadResString(kStrConfigFileNotFound));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{failed, missing, failed}));
    for (const platform::MessageRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.owner, kClient);
        EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
    }

    // An editor that cannot be started: its box, then the run's.
    boxes.Clear();
    settings.Write("scripts/run.tcl", "PutTxt hello\n");
    CopyBounded(applicationOptions->paths.editor, u"/nonexistent/editor", 260);
    RunTclScript(TextString(u"run.tcl"), references);
    // Exactly two boxes: the editor's text is not compared, only that the second is the run's
    // failure box and that no result window opened.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(BoxTexts()[1], failed);
    EXPECT_TRUE(windows.Opened().empty());
}

}  // namespace
}  // namespace kv
