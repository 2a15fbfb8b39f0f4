/*
 * Tests ShowScriptResult, WriteEditorFile and PruneEditorFiles in a settings test folder whose
 * private folder name holds a space. The editor is a shell script that writes its argument count
 * and arguments to a file and copies the file it is given. The tests can therefore check exactly
 * what the editor received.
 */
#include "scripting/script_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/recording_message_port.h"
#include "platform/recording_window_message_port.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "settings/settings_test_folder.h"
#include "util/code_page.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The private folder's path holds a space; a fake editor logs its arguments and copies the
// file it is given.
class EditorFolder : public testing_support::SettingsTestFolder {
  public:
    EditorFolder() {
        AddFolderSetting("private folder", kPrivateDirValue);
        AddFolderSetting("horoscopes", kHoroscopesDirValue);
    }
};

class ScriptOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Ready());
        options = std::make_unique<OptionsRecord>();
        const fs::path editor = folder.Root() / "editor";
        // The script writes $# and then each argument on its own line; a count of 1 proves the
        // spaced path arrived as a single argument.
        folder.Write("editor", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                   (folder.Root() / "arguments").string() + "'\ncp \"$1\" '" +
                                   (folder.Root() / "copy").string() + "'\n");
        fs::permissions(editor, fs::perms::owner_all);
        SetEditor(editor.string());
    }
    void SetEditor(const std::string& path) {
        const std::u16string editor = Utf8ToUtf16(path);
        // The editor field is a fixed array read up to its first zero; copy writes no terminator,
        // so the whole array is zeroed first.
        std::fill(std::begin(options->paths.editor), std::end(options->paths.editor), u'\0');
        editor.copy(options->paths.editor, editor.size());
    }
    std::vector<fs::path> EditorFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder.Root() / "private folder")) {
            if (e.path().extension() == ".tmp") files.push_back(e.path());
        }
        return files;
    }

    EditorFolder folder;
    std::unique_ptr<OptionsRecord> options;
    platform::RecordingMessagePort boxes;
    platform::RecordingWindowMessagePort windows;
};

TEST_F(ScriptOutputTest, TheEditorGetsTheFileAsItsOneArgumentInUtf8) {
    const std::u16string output = u"Soleil ♈ 12°, Łukasz\nligne 2\n";
    ASSERT_TRUE(ShowScriptResult(options.get(), output, {}));
    const std::vector<fs::path> files = EditorFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(folder.Read("arguments"), "1\n" + files[0].string() + "\n");
    EXPECT_EQ(folder.Read("copy"), Utf16ToUtf8(output));
    const std::string name = files[0].filename().string();
    // 13 characters: out, six random ones and .tmp.
    EXPECT_TRUE(name.starts_with("out") && name.size() == 13) << name;
    struct stat st {};
    ASSERT_EQ(stat(files[0].c_str(), &st), 0);
    // mkstemps makes the file readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(windows.Opened().empty());

    // An empty output is an empty file, still shown.
    ASSERT_TRUE(ShowScriptResult(options.get(), u"", {}));
    // Files stay after the editor ends, so the first call's file is still there.
    EXPECT_EQ(EditorFiles().size(), 2u);
    EXPECT_EQ(folder.Read("copy"), "");
}

TEST_F(ScriptOutputTest, AMissingEditorGivesTheBoxWithTheEditorAndTheFile) {
    const std::string editor = (folder.Root() / "no such editor").string();
    SetEditor(editor);
    // The file is written before the spawn fails, so it exists and its path appears in the box.
    EXPECT_FALSE(ShowScriptResult(options.get(), u"sortie", {}));
    const std::vector<fs::path> files = EditorFiles();
    ASSERT_EQ(files.size(), 1u);
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, LoadResString(kStrCannotStartProgram));
    EXPECT_EQ(shown[0].text, Utf8ToUtf16(editor + " " + files[0].string()));
}

TEST_F(ScriptOutputTest, WithoutAnEditorTheOutputGoesToAResultWindow) {
    // Spaces alone count as no editor.
    SetEditor("  ");
    EXPECT_TRUE(ShowScriptResult(options.get(), u"sortie", {}));
    const auto opened = windows.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, platform::ChartWindowKind::ScriptResult);
    EXPECT_EQ(opened[0].text, u"sortie");
    EXPECT_TRUE(EditorFiles().empty());
}

TEST(PruneEditorFiles, RemovesOnlyEditorFilesOlderThanTheLimit) {
    testing_support::SettingsTestFolder folder;
    const fs::path dir = folder.Root() / "private";
    const auto now = fs::file_time_type::clock::now();
    const struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"outAb3xYz.tmp", true, true},   {"out9ZZZZZ.tmp", false, false},
        {"outAbc.tmp", true, false},     {"outAb3xYz.txt", true, false},
        {"other12345.tmp", true, false}, {"outAb-xYz.tmp", true, false},
    };
    for (const Case& c : cases) {
        folder.Write("private/" + std::string(c.name), "x");
        // Old files are set 25 hours back against a 24-hour limit, so they fall before it.
        fs::last_write_time(dir / c.name, c.old ? now - std::chrono::hours(25) : now);
    }
    // A directory with a matching name and age is skipped because it is not a regular file.
    fs::create_directory(dir / "outDirect.tmp");
    fs::last_write_time(dir / "outDirect.tmp", now - std::chrono::hours(25));
    EXPECT_EQ(PruneEditorFiles(dir, now - std::chrono::hours(24)), 1);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(dir / "outDirect.tmp"));
}

}  // namespace
}  // namespace kv
