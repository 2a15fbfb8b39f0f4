/*
 * Tests image saving end to end: files are written into a temporary folder and then examined with
 * the external identify and exiftool commands. The encoder tests check each format's type and
 * size, the texts embedded in PNG and JPEG, and the cut of an overlong JPEG comment. The dialog
 * tests queue answers on a scripted file dialog and a recording message port, and then check what
 * the function returns, which boxes it showed and which files remain.
 */
#include "drawing/image_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "drawing/drawing_test_support.h"
#include "platform/recording_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "util/file_test_support.h"

namespace kv::test {
namespace {

using platform::DialogStatus;
using platform::MessageAnswer;

// The non-ASCII characters check that the texts reach the files as UTF-8.
constexpr char kTitle[] = "Thème de Léa Ørsted – Genève";

// A drawing of many colours, so that the GIF encoder has to reduce them.
wxImage Drawing() {
    // The 64 stripes, each 5 pixels wide, cover the full 320-pixel width, and each takes a
    // different colour derived from i.
    return DrawImage(320, 200, [](Canvas& canvas) {
        for (int i = 0; i < 64; ++i)
            canvas.FillRectangle(0xFF000000 | (i * 4) << 16 | (255 - i * 4) << 8 | (i * 37 % 256),
                                 i * 5, 0, 5, 200);
        canvas.FillEllipse(0xFF2040A0, 100, 50, 120, 100);
    });
}

TextString Text(const std::filesystem::path& path) {
    // Paths go through UTF-8 so that non-ASCII folder names survive.
    return TextString::FromUtf8(path.string());
}

std::string ReadFile(const std::string& path) {
    // The file is read whole and in binary, so bytes compare exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SaveImageWithEncoder, WritesEachFormatAtTheDrawingSize) {
    TempFolder folder;
    const wxImage image = Drawing();
    const struct {
        const char16_t* mime;
        int quality;
        const char* file;
        // identify prints the format, the width and the height, and for JPEG also the quality that
        // was set.
        const char* identified;  // format, size and, for JPEG, quality
    } cases[] = {
        {u"image/bmp", 50, "a.bmp", "BMP3 320 200"},
        {u"image/jpeg", 100, "a.jpg", "JPEG 320 200 100"},
        {u"image/gif", 100, "a.gif", "GIF 320 200"},
        {u"image/png", 100, "a.png", "PNG 320 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(SaveImageWithEncoder(Text(folder / c.file), c.mime, c.quality, &image,
                                         TextString::FromUtf8(kTitle)));
        std::string format = "%m %w %h";
        if (std::string(c.file) == "a.jpg") format += " %Q";
        // identify reports the BMP format as "BMP3".
        EXPECT_EQ(RunCommand("identify -format '" + format + "' " + Quoted(folder / c.file)),
                  c.identified);
    }
    // An unknown MIME type fails before any file is created.
    EXPECT_FALSE(
        SaveImageWithEncoder(Text(folder / "a.tif"), u"image/tiff", 100, &image, TextString(u"t")));
    EXPECT_FALSE(
        SaveImageWithEncoder(Text(folder / "b.png"), u"image/png", 100, nullptr, TextString(u"t")));
    // Only the four good saves left files, with no temporary files and no files from the failed
    // calls.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.bmp", "a.gif", "a.jpg", "a.png"}));
}

TEST(SaveImageWithEncoder, PngAndJpegCarryTitleAndCopyrightInUtf8) {
    TempFolder folder;
    const wxImage image = Drawing();
    // A title longer than a JPEG comment segment holds is cut before the "é" it would split.
    const std::string longTitle = std::string(65532, 'a') + "é";
    const struct {
        const char* file;
        const char16_t* mime;
        std::string title;
        // With "-s -s -s", exiftool prints bare values one per line, and "-a" lets both JPEG
        // comment segments appear.
        const char* tags;
        std::string expected;
    } cases[] = {
        {"t.png", u"image/png", kTitle, "-Title -Copyright",
         std::string(kTitle) + "\nKelvora 2.4.9\n"},
        {"t.jpg", u"image/jpeg", kTitle, "-a -Comment", std::string(kTitle) + "\nKelvora 2.4.9\n"},
        {"long.jpg", u"image/jpeg", longTitle, "-a -Comment",
         std::string(65532, 'a') + "\nKelvora 2.4.9\n"},
        {"t.bmp", u"image/bmp", kTitle, "-a -Title -Comment -Copyright", ""},
        {"t.gif", u"image/gif", kTitle, "-a -Title -Comment -Copyright", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(SaveImageWithEncoder(Text(folder / c.file), c.mime, 100, &image,
                                         TextString::FromUtf8(c.title)));
        EXPECT_EQ(
            RunCommand(std::string("exiftool -s -s -s ") + c.tags + " " + Quoted(folder / c.file)),
            c.expected);
    }
    // The readers still take the images whole.
    EXPECT_EQ(RunCommand("identify -format '%w %h' " + Quoted(folder / "t.png") + " " +
                         Quoted(folder / "long.jpg")),
              "320 200320 200");
}

TEST(ImageMetadata, LeavesBytesThatAreNotItsFormatAlone) {
    // The bytes begin with neither a PNG nor a JPEG header, so both functions refuse and leave the
    // bytes unchanged.
    std::string bytes = "GIF89a....";
    EXPECT_FALSE(AddPngTexts(bytes, "t", "c"));
    EXPECT_FALSE(AddJpegComments(bytes, "t", "c"));
    EXPECT_EQ(bytes, "GIF89a....");
}

class SaveImageDialogTest : public ::testing::Test {
  protected:
    // Queues a confirmed file dialog returning one path and the filter index of the chosen format.
    void Choose(const std::filesystem::path& path, int filterIndex) {
        platform::FileDialogResult answer;
        answer.status = DialogStatus::Ok;
        answer.paths = {path.u16string()};
        answer.filterIndex = filterIndex;
        dialogs.QueueFile(answer);
    }
    bool Save(const TextString& name = TextString(u"Durand Élise")) {
        // The default proposal has a name and no folder.
        return SaveImageDialog({}, &image, {.name = name});
    }
    // The string-table texts of the boxes shown.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.Boxes())
            texts.push_back(TextString(box.text.c_str()).ToUtf8());
        return texts;
    }

    TempFolder folder;
    wxImage image = Drawing();
    platform::ScriptedDialogPort dialogs;
    platform::RecordingMessagePort messages;
};

TEST_F(SaveImageDialogTest, ExtensionFollowsTheFilterOrMustMatchExactly) {
    // A folder with a dot in its name checks that only the file name is searched for an extension.
    std::filesystem::create_directory(folder.Path() / "jean.dupont");
    const struct {
        std::string chosen;
        int filterIndex;
        bool result;
        std::string written;  // empty: no file and the error box
        const char* format;
    } cases[] = {
        {"x", 2, true, "x.jpg", "JPEG"},
        {"y", 4, true, "y.png", "PNG"},
        {"z.gif", 1, true, "z.gif", "GIF"},
        {"jean.dupont/w", 1, true, "jean.dupont/w.bmp", "BMP3"},
        {"X.JPG", 2, false, "", ""},
        {"x.jpeg", 2, false, "", ""},
        {"v", 7, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        messages.Clear();
        Choose(folder / c.chosen, c.filterIndex);
        EXPECT_EQ(Save(), c.result);
        if (c.written.empty()) {
            ASSERT_EQ(messages.Boxes().size(), 1u);
            const platform::MessageRequest box = messages.Boxes()[0];
            EXPECT_EQ(TextString(box.text.c_str()).ToUtf8(), "Erreur écriture fichier image.");
            EXPECT_EQ(TextString(box.caption.c_str()).ToUtf8(), "Erreur");
            EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
            // A failed case leaves no file at the chosen path.
            EXPECT_FALSE(std::filesystem::exists(folder / c.chosen));
        } else {
            EXPECT_TRUE(messages.Boxes().empty());
            EXPECT_EQ(RunCommand("identify -format %m " + Quoted(folder / c.written)), c.format);
        }
    }
    // Besides the folder, only the three files written by the successful cases in the folder
    // itself remain.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"jean.dupont", "x.jpg", "y.png", "z.gif"}));
}

TEST_F(SaveImageDialogTest, AsksBeforeOverwritingAndKeepsTheFileWhenRefused) {
    const std::string path = (folder / "old.png").string();
    std::ofstream(path) << "old";
    Choose(path, 4);
    // Declining still returns true and leaves the old bytes.
    messages.QueueAnswer(MessageAnswer::No);
    EXPECT_TRUE(Save());
    EXPECT_EQ(ReadFile(path), "old");
    ASSERT_EQ(messages.Boxes().size(), 1u);
    const platform::MessageRequest box = messages.Boxes()[0];
    // The question text is formatted with the full path of the existing file.
    EXPECT_EQ(TextString(box.text.c_str()).ToUtf8(), "Le fichier " + path + " existe, écraser?");
    EXPECT_EQ(TextString(box.caption.c_str()).ToUtf8(), "Confirmation");
    EXPECT_EQ(box.icon, platform::MessageIcon::Question);
    EXPECT_EQ(box.buttons, platform::MessageButtons::YesNo);

    Choose(path, 4);
    messages.QueueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(Save());
    EXPECT_EQ(RunCommand("identify -format %m " + Quoted(path)), "PNG");
    // The confirmed save replaces the file in place and leaves no extra file beside it.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.png"}));
}

TEST_F(SaveImageDialogTest, AFolderOfThatNameFailsAndLeavesNoTemporaryFile) {
    std::filesystem::create_directory(folder.Path() / "pictures.png");
    // As a directory it raises no overwrite question, so the only box shown is the error.
    Choose(folder / "pictures.png", 4);
    EXPECT_FALSE(Save());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Erreur écriture fichier image."}));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pictures.png"}));
    // The failed write leaves nothing behind inside the directory either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "pictures.png"));
}

// A read-only (0444) image is not replaced, even when the overwrite is confirmed and root
// saves: the error box, and the file keeps its bytes and bits.
TEST_F(SaveImageDialogTest, AReadOnlyFileIsNotReplaced) {
    const std::filesystem::path path = folder / "old.png";
    std::ofstream(path) << "old";
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(path, readOnly);
    Choose(path, 4);
    messages.QueueAnswer(MessageAnswer::Yes);
    EXPECT_FALSE(Save());
    // The first box is the overwrite question, and the second is the error after the write fails.
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[1], "Erreur écriture fichier image.");
    EXPECT_EQ(ReadFile(path.string()), "old");
    // The failed atomic write keeps both the bytes and the permission bits.
    EXPECT_EQ(std::filesystem::status(path).permissions(), readOnly);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.png"}));
}

TEST_F(SaveImageDialogTest, ProposesTheNameWithoutAsterisksOrSlashesInTheFolderGiven) {
    // With no answer queued, the dialog is cancelled. "a/b *" loses its "*" and its "/" becomes
    // "-", which gives "a-b ".
    EXPECT_TRUE(Save(TextString(u"a/b *")));  // cancelled: nothing written, no box
    EXPECT_TRUE(SaveImageDialog({}, &image,
                                {.name = TextString(u"J. Dupont"), .folder = Text(folder.Path())}));
    ASSERT_EQ(dialogs.FileRequests().size(), 2u);
    const platform::FileDialogRequest request = dialogs.FileRequests()[0];
    EXPECT_EQ(TextString(request.initialPath.c_str()).ToUtf8(), "a-b ");
    EXPECT_EQ(TextString(request.title.c_str()).ToUtf8(), "Save Image");
    // An empty proposal folder leaves the dialog's initial folder empty.
    EXPECT_TRUE(request.initialFolder.empty());
    // The dialog itself is not asked to confirm overwrites, because the function asks on its own.
    EXPECT_FALSE(request.confirmOverwrite);
    EXPECT_TRUE(request.nameFollowsFilter);
    EXPECT_EQ(dialogs.FileRequests()[1].initialPath, u"J. Dupont");
    EXPECT_EQ(dialogs.FileRequests()[1].initialFolder, folder.Path().u16string());
    // The filter string splits into four description and pattern pairs, one for each encoder, in
    // table order.
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(TextString(request.filters[1].description.c_str()).ToUtf8(), "(jpeg files *.jpg)");
    EXPECT_EQ(TextString(request.filters[1].pattern.c_str()).ToUtf8(), "*.jpg");
    EXPECT_TRUE(messages.Boxes().empty());

    // Without an image the call fails before any dialog is opened.
    EXPECT_FALSE(SaveImageDialog({}, nullptr, {.name = TextString(u"x")}));
    EXPECT_EQ(dialogs.FileRequests().size(), 2u);
}

}  // namespace
}  // namespace kv::test
