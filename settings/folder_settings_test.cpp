/*
 * Checks the folder settings through their public functions, with folder dialogs answered from a
 * queue and message boxes recorded by the fixture's ports. Each test gets a fresh temporary root,
 * with XDG_CONFIG_HOME pointed beneath it, and a fatal-exit handler that throws the exit code as
 * an int, so a fatal refusal is caught and inspected instead of ending the test run. Stored values
 * are checked by reading them back with platform::RegistryStore under kRegistryKeyPath.
 */
#include "settings/folder_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/recording_message_port.h"
#include "platform/registry_store.h"
#include "platform/scripted_dialog_port.h"
#include "platform/utf.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Maps a null TextString to "<null>", so a null result never equals an expected empty string and
// no null buffer is read.
std::u16string Str(const TextString& t) { return t.IsNull() ? u"<null>" : std::u16string(t.GetBuffer()); }

class FolderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the template in place and creates the folder, so the template must be a
        // writable array, not a literal.
        char tmpl[] = "/tmp/kvfoldersXXXXXX";
        root_ = mkdtemp(tmpl);
        // The last argument 1 overwrites any inherited value; the tests expect no stored values at
        // their start.
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        // Throwing leaves EndProcessAfterFatalError, which is declared noreturn, without
        // returning, and carries the exit code to the test's catch.
        SetFatalExitHandler([](int code) { throw code; });
    }
    void TearDown() override {
        SetFatalExitHandler(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root_);
    }
    // Creates the folder with any missing parents and returns its path in UTF-16, the form used
    // for dialog answers and stored values.
    std::u16string Folder(const std::string& name) {
        fs::create_directories(root_ + "/" + name);
        return platform::FromUtf8(root_ + "/" + name);
    }
    std::string root_;
    platform::RecordingMessagePort messages_;
    platform::ScriptedDialogPort dialogs_;
};

// A stored horoscopes folder two levels below a folder that does not exist is made again, parents
// included, with no box and no dialog.
TEST_F(FolderSettingsTest, StoredFolderIsReturnedAndRecreatedSilently) {
    const std::string gone = root_ + "/gone/deeper";
    ASSERT_TRUE(WriteFolderSetting(platform::FromUtf8(gone).c_str(), kHoroscopesDirValue));
    EXPECT_EQ(Str(GetHoroscopesFolder(nullptr)), platform::FromUtf8(gone));
    EXPECT_TRUE(fs::is_directory(gone));
    EXPECT_TRUE(messages_.Boxes().empty());
    EXPECT_TRUE(dialogs_.FolderTitles().empty());
}

// A stored private folder that is gone (a drive not mounted) is not made again, which would
// put the settings in the empty mount point: a warning names it and the user is asked.
TEST_F(FolderSettingsTest, AMissingPrivateFolderIsReportedAndAskedForNotRecreated) {
    const std::string gone = root_ + "/mnt/usb/kelvora";
    ASSERT_TRUE(WriteFolderSetting(platform::FromUtf8(gone).c_str(), kPrivateDirValue));
    const std::u16string chosen = Folder("chosen");
    dialogs_.QueueFolder({platform::DialogStatus::Ok, chosen});
    EXPECT_EQ(Str(GetPrivateFolder(nullptr)), chosen);
    // Nothing of the stored path is created, not even its first missing parent.
    EXPECT_FALSE(fs::exists(root_ + "/mnt"));
    const auto boxes = messages_.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Le répertoire n'existe pas.\n" + platform::FromUtf8(gone));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(dialogs_.FolderTitles().size(), 1u);
    EXPECT_EQ(platform::RegistryStore().ReadValue(kRegistryKeyPath, kPrivateDirValue).value(), chosen);
}

// With no stored value the dialog is shown once with the private-folder title; the write test
// leaves no write_test.txt behind.
TEST_F(FolderSettingsTest, MissingValuePromptsTestsAndStoresTheChosenFolder) {
    const std::u16string chosen = Folder("mine");
    dialogs_.QueueFolder({platform::DialogStatus::Ok, chosen});
    EXPECT_EQ(Str(GetPrivateFolder(nullptr)), chosen);
    ASSERT_EQ(dialogs_.FolderTitles().size(), 1u);
    EXPECT_EQ(dialogs_.FolderTitles()[0], u"Indiquer le répertoire privée de Kelvora svp.");
    EXPECT_EQ(platform::RegistryStore().ReadValue(kRegistryKeyPath, kPrivateDirValue).value(), chosen);
    EXPECT_FALSE(fs::exists(root_ + "/mine/write_test.txt"));
}

TEST_F(FolderSettingsTest, TooLongValueCountsAsMissing) {
    const std::u16string chosen = Folder("short");
    // A slash and 259 letters make 260 characters, a length at which the stored value is treated
    // as missing and the dialog answer wins.
    const std::u16string longValue = u"/" + std::u16string(259, u'a');
    ASSERT_TRUE(WriteFolderSetting(longValue.c_str(), kPrivateDirValue));
    dialogs_.QueueFolder({platform::DialogStatus::Ok, chosen});
    EXPECT_EQ(Str(GetPrivateFolder(nullptr)), chosen);
}

// Cancelling, a folder that does not exist and a read-only folder each end with exit code 1 and
// exactly one error box of its own text and caption.
TEST_F(FolderSettingsTest, PrivateFolderRefusalsAreFatalWithTheirTexts) {
    struct Case {
        platform::FolderDialogResult answer;
        std::u16string text, caption;
    };
    const std::u16string readOnly = Folder("ro");
    // Mode 0500 leaves the owner read and search rights but no write right.
    chmod((root_ + "/ro").c_str(), 0500);
    // A user for whom access still reports the folder writable, such as root, would pass the write
    // test, so the read-only case is only added when it can fail.
    const bool rootCanWriteAnyway = access((root_ + "/ro").c_str(), W_OK) == 0;
    std::vector<Case> cases = {
        {{platform::DialogStatus::Cancelled, u""}, u"Merci d'indiquer un répertoire!", u"Erreur Fatale"},
        {{platform::DialogStatus::Ok, platform::FromUtf8(root_ + "/nope")}, u"Le répertoire n'existe pas.",
         u"Erreur Fatale"},
    };
    if (!rootCanWriteAnyway) {
        cases.push_back({{platform::DialogStatus::Ok, readOnly}, readOnly, u"Impossible d'écrire dans le répertoire"});
    }
    for (const auto& c : cases) {
        // Cleared for each case so the box count covers that case alone.
        messages_.Clear();
        dialogs_.QueueFolder(c.answer);
        // Stays 0 when GetPrivateFolder returns normally, so a refusal that is not fatal fails the
        // check.
        int exitCode = 0;
        try {
            GetPrivateFolder(nullptr);
        } catch (int code) {
            exitCode = code;
        }
        EXPECT_EQ(exitCode, 1);
        auto boxes = messages_.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
    }
    chmod((root_ + "/ro").c_str(), 0700);
}

// A refused horoscopes folder returns an empty, not null, string, shows one box, keeps the process
// running and stores no value.
TEST_F(FolderSettingsTest, HoroscopesRefusalIsNotFatalAndStoresNothing) {
    dialogs_.QueueFolder({platform::DialogStatus::Ok, platform::FromUtf8(root_ + "/nope")});
    EXPECT_EQ(Str(GetHoroscopesFolder(nullptr)), u"");
    EXPECT_FALSE(platform::RegistryStore().ReadValue(kRegistryKeyPath, kHoroscopesDirValue).has_value());
    EXPECT_EQ(messages_.Boxes().size(), 1u);
}

// A folder that does not exist gives false and the warning; an existing one gives true and is
// stored.
TEST_F(FolderSettingsTest, SetFolderSettingChecksTheFolder) {
    EXPECT_FALSE(SetFolderSetting(kHoroscopesDirValue, TextString(u"/no/such/folder"), nullptr));
    EXPECT_EQ(messages_.Boxes().at(0).text, u"Le répertoire n'existe pas.");
    const std::u16string ok = Folder("ok");
    EXPECT_TRUE(SetFolderSetting(kHoroscopesDirValue, TextString(ok.c_str()), nullptr));
    EXPECT_EQ(platform::RegistryStore().ReadValue(kRegistryKeyPath, kHoroscopesDirValue).value(), ok);
}

// A user's file already named write_test.txt keeps its content and stays the only file, so the
// write test used another name and removed its own file.
TEST_F(FolderSettingsTest, WriteTestLeavesTheUsersFilesAlone) {
    const std::u16string ok = Folder("users");
    { std::ofstream(root_ + "/users/write_test.txt") << "mine"; }
    EXPECT_TRUE(SetFolderSetting(kHoroscopesDirValue, TextString(ok.c_str()), nullptr));
    std::ifstream in(root_ + "/users/write_test.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "mine");
    // Nothing else is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/users"), fs::directory_iterator()), 1);
}

// Environment variables are process-wide, so these steps run in order: neither set gives the
// program folder, KELVORA_DEV alone gives /tmp, both give /opt/k for each base, and with both
// unset again the interpretation base is the program folder.
TEST_F(FolderSettingsTest, DefaultDataBaseFolderFollowsTheEnvironment) {
    unsetenv("KELVORA_DEV");
    unsetenv("OWLNEXT_KELVORA");
    EXPECT_EQ(Str(DefaultDataBaseFolder()), Str(GetProgramFolder()));
    setenv("KELVORA_DEV", "1", 1);
    EXPECT_EQ(Str(DefaultDataBaseFolder()), u"/tmp");
    setenv("OWLNEXT_KELVORA", "/opt/k", 1);
    EXPECT_EQ(Str(DefaultDataBaseFolder()), u"/opt/k");
    EXPECT_EQ(Str(InterpretationBaseFolder()), u"/opt/k");
    unsetenv("KELVORA_DEV");
    unsetenv("OWLNEXT_KELVORA");
    EXPECT_EQ(Str(InterpretationBaseFolder()), Str(GetProgramFolder()));
}

}  // namespace
}  // namespace kv
