// Command 40002: an options file of versions 247/248, written by a struct script, becomes the
// current options.kvr after a dated copy of it is kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

// Reads the whole file as raw bytes, so the tests compare files byte for byte with no line-ending
// translation.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture keeps the old file under the test folder's root in "old", apart from "private",
// which holds the current options.kvr and any dated copies of it.
class OldOptionsImportTest : public testing_support::ChildTest {
  protected:
    const std::filesystem::path oldFile = folder.Root() / "old" / "options.kvr";

    void SetUp() override {
        ChildTest::SetUp();
        // The Python script writes the old file into this folder, so the folder must exist before
        // any test runs it.
        std::filesystem::create_directories(oldFile.parent_path());
    }
    // Runs the Python helper with standard error merged into `output`, so a failing check can
    // print its reason. Returns the exit status, or -1 if RunCommand leaves it unset.
    int Script(const std::string& arguments) {
        int status = -1;
        output = test::RunCommand(
            "/usr/bin/python3 " KV_SOURCE_DIR "/app/tests/legacy_options.py " + arguments + " 2>&1",
            &status);
        return status;
    }
    // The dialog's answer is queued before the menu event is sent, because the command asks for
    // the file while it handles that event. Pump lets posted work finish before the test looks at
    // boxes and files.
    void Import() {
        platform::FileDialogResult chosen;
        chosen.status = platform::DialogStatus::Ok;
        chosen.paths = {oldFile.u16string()};
        gui_test::Dialogs().QueueFile(chosen);
        wxCommandEvent event(wxEVT_MENU, command::WxIdOf(command::kImportOldOptions));
        frame->ProcessWindowEvent(event);
        gui_test::Pump();
    }
    // Collects every file in "private" whose name starts with "options", except options.kvr
    // itself, which leaves only the dated copies. Their order is the directory iterator's, so the
    // tests check only how many there are and what the one copy holds.
    std::vector<std::filesystem::path> Backups() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Root() / "private")) {
            if (entry.path().filename() != "options.kvr" &&
                entry.path().filename().string().starts_with("options")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // The combined output of the last Script call, printed when a check fails.
    std::string output;
};

TEST_F(OldOptionsImportTest, EachBlockReachesItsPlaceAndTheOldFileIsKeptBesideIt) {
    // The two sizes the import accepts, one double the other (2 × 65280 = 130560). Each round runs
    // a whole import.
    for (const int size : {65280, 130560}) {
        // Copies left by the previous round are removed so that each round expects exactly one
        // copy.
        for (const auto& backup : Backups()) std::filesystem::remove(backup);
        ASSERT_EQ(Script("write " + test::Quoted(oldFile) + " " + std::to_string(size)), 0);
        // The options as they were before the import; the dated copy must hold exactly these
        // bytes.
        const std::string before = Bytes(folder.OptionsFile());
        gui_test::Messages().Clear();
        Import();

        ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u) << size;
        const auto box = gui_test::Messages().Boxes()[0];
        EXPECT_EQ(box.text, u"Succes writing options file");
        EXPECT_EQ(box.caption, u"Success");
        EXPECT_EQ(box.icon, platform::MessageIcon::Information);
        // File requests build up across rounds; back() is the one this import made.
        const auto dialog = gui_test::Dialogs().FileRequests().back();
        EXPECT_EQ(dialog.title, u"Kelvora 247 or 248 options file");
        ASSERT_EQ(dialog.filters.size(), 1u);
        EXPECT_EQ(dialog.filters[0].pattern, u"options.kvr");

        const std::vector<std::filesystem::path> backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        // The copy's name is "options_", a four-digit group, five two-digit groups, then
        // "_00.kvr".
        EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                                     std::regex(R"(options_\d{4}(_\d\d){5}_00\.kvr)")))
            << backups[0];
        EXPECT_EQ(Bytes(backups[0]), before);
        // The helper's "check" mode gets the new options file and the copy; its output goes with
        // any failure.
        EXPECT_EQ(Script("check " + test::Quoted(folder.OptionsFile()) + " " +
                         test::Quoted(backups[0])),
                  0)
            << size << "\n"
            << output;
    }
}

// 65279 is one byte short of the smaller accepted size. 0 is an empty file, which gets its own
// reading-error message.
TEST_F(OldOptionsImportTest, AFileOfTheWrongSizeOrEmptyIsRefusedAndChangesNothing) {
    struct Case {
        int size;
        std::u16string text;
        std::u16string caption;
    } const cases[] = {
        {65279, oldFile.u16string(), u"Bad file type, not Kelvora 247 or 248 format:"},
        {0, u"Cannot read 248/247 options file", u"Error reading binary file."},
    };
    // Taken once, because neither case may change the options file.
    const std::string before = Bytes(folder.OptionsFile());
    for (const Case& c : cases) {
        ASSERT_EQ(Script("write " + test::Quoted(oldFile) + " " + std::to_string(c.size)), 0);
        gui_test::Messages().Clear();
        Import();
        ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u) << c.size;
        const auto box = gui_test::Messages().Boxes()[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
        // A refused file must not leave a dated copy behind.
        EXPECT_TRUE(Backups().empty()) << c.size;
        EXPECT_EQ(Bytes(folder.OptionsFile()), before) << c.size;
    }
}

TEST_F(OldOptionsImportTest, AFailedCopyNamesBothFilesAndLeavesTheOptionsAlone) {
    ASSERT_EQ(Script("write " + test::Quoted(oldFile) + " 65280"), 0);
    // A missing options file cannot be copied.
    std::filesystem::remove(folder.OptionsFile());
    // A snapshot of the options in memory, compared once the failed import is over.
    const OptionsRecord kept = *app->OptionsHolder().get();
    Import();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    const auto box = gui_test::Messages().Boxes()[0];
    EXPECT_EQ(box.caption, u"Error copying file");
    // Each char16_t is narrowed to char, which keeps this ASCII message as it is. The pattern
    // expects a "Src:" line and a "Dest:" line separated by CRLF, then a non-zero error code.
    EXPECT_TRUE(std::regex_match(
        std::string(box.text.begin(), box.text.end()),
        std::regex("Src: .*/private/options\\.kvr\r\nDest: .*/private/options_[0-9_]+\\.kvr "
                   "GetLastError Code: [1-9][0-9]*")));
    // The options in memory must be unchanged after the failed copy.
    EXPECT_TRUE(kept.Equals(*app->OptionsHolder().get()));
}

}  // namespace
}  // namespace kv
