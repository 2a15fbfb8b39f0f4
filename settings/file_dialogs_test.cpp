/*
 * Tests the file-dialog and help helpers against scripted platform ports. A ScriptedDialogPort
 * made in each test answers dialogs from results queued with QueueFile and records every request
 * it receives, and a RecordingMessagePort captures message boxes. Each dialog test queues a
 * status, the chosen names and a filter index, calls a helper, then checks the out-parameters and
 * the last recorded request. The help tests install FakeHelp with SetHelpPort and reset it to null
 * before returning, so later tests start without a help port.
 */
#include "settings/file_dialogs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/help_port.h"
#include "platform/recording_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "util/directory_listing.h"
#include "util/file_name_list.h"

namespace kv {
namespace {

// Maps a null TextString to the marker "<null>" so an expectation can tell a path that was never
// set from an empty one.
std::u16string Str(const TextString& t) { return t.IsNull() ? u"<null>" : std::u16string(t.GetBuffer()); }

TEST(ParseFileFilter, TrimsBlanksAndBarsAndPairsTheParts) {
    // The leading blank and the trailing bar are dropped, so both spellings give one identical
    // description and pattern pair.
    auto a = ParseFileFilter(TextString(u" (Kelvora horoscope file *.xml)|*.xml|"));
    auto b = ParseFileFilter(TextString(u"(Kelvora horoscope file *.xml)|*.xml"));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].description, b[0].description);
    EXPECT_EQ(a[0].pattern, u"*.xml");
    // Parts alternate description then pattern: four non-empty parts give two entries, the second
    // with description Tous and pattern *.*.
    auto two = ParseFileFilter(TextString(u"Texte|*.txt|Tous|*.*|"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].description, u"Tous");
    // Blanks and bars alone leave no part, so the list is empty rather than holding an entry with
    // empty fields.
    EXPECT_TRUE(ParseFileFilter(TextString(u"  ||  ")).empty());
}

TEST(SaveFileDialog, AddsXmlUnlessTheNameEndsWithIt) {
    platform::ScriptedDialogPort port;
    const struct {
        std::u16string chosen, expected;
    } cases[] = {{u"/h/chart", u"/h/chart.xml"}, {u"/h/chart.xml", u"/h/chart.xml"}, {u"/h/chart.XML", u"/h/chart.XML.xml"}};
    for (const auto& c : cases) {
        // Each call consumes one queued answer: status Ok, one chosen name and filter index 2,
        // which must come back through the index out-parameter.
        port.QueueFile({platform::DialogStatus::Ok, {c.chosen}, 2});
        TextString path;
        // error starts true and index 0, so the checks below prove the call wrote both.
        bool error = true;
        int index = 0;
        EXPECT_TRUE(SaveFileDialog(nullptr,
                                   {.title = TextString(u"t"),
                                    .filter = TextString(u"x|*.xml|"),
                                    .flags = FileDialogFlags::kNone,
                                    .initialFolder = TextString(u"/h"),
                                    .addXml = true},
                                   path, &error, &index));
        EXPECT_FALSE(error);
        EXPECT_EQ(index, 2);
        EXPECT_EQ(Str(path), c.expected);
    }
    // Only the last request is checked; every loop pass issues a Save request with the same
    // initial folder.
    const auto request = port.FileRequests().back();
    EXPECT_EQ(request.kind, platform::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.initialFolder, u"/h");
}

TEST(OpenFileDialog, CancelAndErrorAreToldApart) {
    platform::ScriptedDialogPort port;
    TextString path(u"keep");
    bool error = true;
    // With nothing queued the dialog ends without a file and without error, the cancel case.
    EXPECT_FALSE(OpenFileDialog(nullptr, TextString(u"t"), TextString(), FileDialogFlags::kNone,
                                TextString(), path, &error));
    EXPECT_FALSE(error);
    // An Error status also returns false but sets error; path keeps its earlier value in both
    // failure cases.
    port.QueueFile({platform::DialogStatus::Error, {}, 1});
    EXPECT_FALSE(OpenFileDialog(nullptr, TextString(u"t"), TextString(), FileDialogFlags::kNone,
                                TextString(), path, &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(Str(path), u"keep");
    port.QueueFile({platform::DialogStatus::Ok, {u"/a/b.xml"}, 1});
    // kFileMustExist must reach the platform request as mustExist.
    EXPECT_TRUE(OpenFileDialog(nullptr, TextString(u"t"), TextString(),
                               FileDialogFlags::kFileMustExist, TextString(), path, &error));
    EXPECT_EQ(Str(path), u"/a/b.xml");
    EXPECT_TRUE(port.FileRequests().back().mustExist);
}

TEST(OpenMultipleFilesDialog, MissingStartFolderFailsWithoutADialog) {
    platform::ScriptedDialogPort port;
    FileNameList files;
    bool error = false;
    // The start folder is checked before any dialog opens: a folder that does not exist reports an
    // error and records no request.
    EXPECT_FALSE(OpenMultipleFilesDialog(TextString(u"t"), nullptr, TextString(u"x|*.xml"),
                                         TextString(u"/no/such/folder"), &files, &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(port.FileRequests().empty());

    // Two chosen names fill the list, and the filter string is parsed into one pair before it
    // reaches the port.
    port.QueueFile({platform::DialogStatus::Ok, {u"/tmp/a.xml", u"/tmp/b.xml"}, 1});
    EXPECT_TRUE(OpenMultipleFilesDialog(TextString(u"t"), nullptr, TextString(u"x|*.xml"), TextString(u"/tmp"), &files,
                                        &error));
    EXPECT_FALSE(error);
    EXPECT_EQ(files.GetCount(), 2);
    ASSERT_EQ(port.FileRequests().back().filters.size(), 1u);
    EXPECT_EQ(port.FileRequests().back().filters[0].pattern, u"*.xml");
}

// Records the last book and topic it was asked for and counts control popups; a topic containing
// missing returns 0, which the helper reports with a message box.
class FakeHelp final : public platform::HelpPort {
public:
    bool Initialise() override { return true; }
    void Uninitialise() override {}
    int DisplayTopic(platform::OwnerHandle, const std::u16string& book,
                     const std::u16string& topic) override {
        lastBook = book;
        lastTopic = topic;
        return topic.find(u"missing") == std::u16string::npos ? 1 : 0;
    }
    int ControlPopup(platform::OwnerHandle, const std::u16string&, int controlId, int) override {
        popups++;
        return controlId;
    }
    std::u16string lastBook, lastTopic;
    int popups = 0;
};

TEST(Help, TopicsAndMissingPages) {
    platform::RecordingMessagePort messages;
    EXPECT_EQ(CallHtmlHelp(nullptr, kMainHelpFile, help_commands::kInitialize, 0), 0u);  // no help yet

    FakeHelp help;
    platform::SetHelpPort(&help);
    ShowDialogHelp(nullptr, u"dlg_astro.htm");
    // The book joins the help file name and a window name with >, and the topic gets the
    // html/dialogs/ prefix.
    EXPECT_EQ(help.lastBook, u"Kelvhlp_fr.chm>default_dlg");
    EXPECT_EQ(help.lastTopic, u"html/dialogs/dlg_astro.htm");
    EXPECT_TRUE(messages.Boxes().empty());

    // FakeHelp returns 0 for this topic, so exactly one box is shown, captioned with the help file
    // name.
    ShowDialogHelp(nullptr, u"missing.htm");
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].caption, u"GetLastError: Kelvhlp_fr.chm");

    // Control ids 0xFFFF and 0 raise no popup; only 1001 does, so popups goes from 0 to 1.
    ShowControlHelp(nullptr, 0xFFFF, 5);
    ShowControlHelp(nullptr, 0, 5);
    EXPECT_EQ(help.popups, 0);
    ShowControlHelp(nullptr, 1001, 5);
    EXPECT_EQ(help.popups, 1);
    platform::SetHelpPort(nullptr);
    // errno is reset before the test ends so no later test sees a value left over from these
    // calls.
    errno = 0;
}

TEST(Help, HelpFilePathIsBesideTheProgram) {
    char16_t buffer[260];
    // HelpFilePath takes no buffer size, so the 260 units must cover the program folder plus the
    // file name.
    HelpFilePath(buffer, kMainHelpFile);
    const std::u16string path(buffer);
    // The path must be the program folder, one slash, then the file name.
    EXPECT_EQ(path.substr(path.rfind(u'/') + 1), u"Kelvhlp_fr.chm");
    EXPECT_EQ(path.substr(0, path.rfind(u'/')), Str(GetProgramFolder()));
}

}  // namespace
}  // namespace kv
