// The Nakshatras, Couleurs and Dessin dialogs opened from their commands, with the colour
// squares of the built libtessil.so; what OK stores is read back by a Python struct reader.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "colourctl/colour_square_events.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

namespace control = dialogs::control;
using testing_support::Shell;

class DisplayDialogsTest : public testing_support::OptionDialogsTest {
  protected:
    void SetUp() override {
        // The colour-square library goes into the folder before the base SetUp runs, and the app
        // that SetUp makes is then required to have loaded it; every square read or set in these
        // tests depends on it.
        folder.InstallColourSquareLibrary();
        OptionDialogsTest::SetUp();
        ASSERT_TRUE(app->ColourSquareLoaded());
    }
    ::testing::AssertionResult Reads(const std::string& expected) { return ReaderFinds(expected, "options_display.py"); }
};

TEST_F(DisplayDialogsTest, EachCommandOpensItsDialogOnce) {
    // Each row pairs a command with two names of its dialog that the shared check uses to tell it
    // was opened once and that a second command opened nothing new.
    ExpectEachOpensOnce({
        {command::kNakshatras, "Nakshatras", "nakshatras"},
        {command::kColours, "Couleurs", "couleurs"},
        {command::kDrawingOptions, "Dessin", "dessin"},
    });
}

// The squares start from the stored colours, and changing one stores nothing until Tester; Tester
// stores it and sends the child a single WM_COLOURS_CHANGED, and OK closes the dialog and writes
// the file, where the pen width set here is still 2.5.
TEST_F(DisplayDialogsTest, CouleursStoresTheSquaresOnTesterAndOkButNotThePenWidth) {
    Options().colours.colours[ChartColours::kDrawingBackground] = 0xFFFFFFFF;
    Options().colours.colours[ChartColours::kSignFirst + 11] = 0xFF00FF00;
    Options().colours.penWidth = 2.5f;
    wxWindow* dialog = Command(command::kColours);
    ASSERT_NE(dialog, nullptr);
    // Square 1740 shows the drawing background and 2007 the twelfth sign, as the colours set above
    // come back from them.
    EXPECT_EQ(Colour(dialog, 1740), 0xFFFFFFFFu);
    EXPECT_EQ(Colour(dialog, 2007), 0xFF00FF00u);  // Pisces

    SetColour(dialog, 1740, 0x80102030);
    // The default image is not installed here: blanks give no image.
    Find<wxTextCtrl>(dialog, control::kBackgroundImage)->ChangeValue("   ");
    gui_test::Pump();
    // A pumped event loop alone does not store the square's new colour.
    EXPECT_EQ(Options().colours.colours[ChartColours::kDrawingBackground], 0xFFFFFFFFu);  // not before Tester
    Click(dialog, control::kDrawingApply);
    EXPECT_EQ(Options().colours.colours[ChartColours::kDrawingBackground], 0x80102030u);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_COLOURS_CHANGED}));

    Ok(dialog);
    EXPECT_EQ(DialogOf(command::kColours), nullptr);
    // The reader names the background colour13 and the twelfth sign colour27; the blank image
    // field is stored as an empty image.
    EXPECT_TRUE(Reads("colour13=80102030 colour27=ff00ff00 penWidth=2.5 image="));
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

// A folder given as the image makes OK show one error box and keep the dialog open with the focus
// on the image field, storing no colour; a real image file then lets the same OK through.
TEST_F(DisplayDialogsTest, CouleursRefusesAFolderAsImageAndStoresNothing) {
    const std::string folderPath = folder.Root().string();
    Options().colours.colours[ChartColours::kPen] = 0xFF000000;
    wxWindow* dialog = Command(command::kColours);
    KeepFile();
    SetColour(dialog, 1741, 0xFF123456);
    auto* image = Find<wxTextCtrl>(dialog, control::kBackgroundImage);
    image->ChangeValue(wxString::FromUTF8(folderPath));
    Ok(dialog);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrInvalidFieldValue));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    // The slot still holds the same dialog: the refused OK did not close it.
    EXPECT_EQ(DialogOf(command::kColours), dialog);
    EXPECT_EQ(wxWindow::FindFocus(), image);
    EXPECT_EQ(Options().colours.colours[ChartColours::kPen], 0xFF000000u);
    EXPECT_EQ(Colour(dialog, 1741), 0xFF123456u);  // the user's colour stays in its square
    // The refused OK left the file that KeepFile marked as it was.
    EXPECT_TRUE(FileKept());
    gui_test::SaveScreenshot(dialog, "couleurs_refused_image");

    // A real image is taken.
    const std::filesystem::path picture = folder.Root() / "fond.png";
    // A real picture from the source tree, so the field now names a file rather than a folder.
    std::filesystem::copy_file(KV_SOURCE_DIR "/app/resources/chart_now.png", picture);
    image->ChangeValue(wxString::FromUTF8(picture.string()));
    Ok(dialog);
    EXPECT_EQ(DialogOf(command::kColours), nullptr);
    // Square 1741 is the pen, which the reader names colour12.
    EXPECT_TRUE(Reads("colour12=ff123456 image=" + picture.string()));
}

// Edits to an entry are stored as soon as they are made; Apply sends one WM_NAKSHATRAS_CHANGED,
// and Annuler puts back the table as it was before the dialog opened and sends a second one.
TEST_F(DisplayDialogsTest, NakshatrasWriteAtOnceAndAnnulerPutsThemBack) {
    NakshatraEntry& first = Options().nakshatras.At(0);
    std::u16string name = u"Ashwini";
    // The name is copied into the fixed UTF-16 array and ended with a 0 by hand.
    std::copy(name.begin(), name.end(), first.name);
    first.name[name.size()] = 0;
    first.description[0] = 0;
    first.colour = 0xFF0000FF;
    const NakshatraTable before = Options().nakshatras;

    wxWindow* dialog = Command(command::kNakshatras);
    ASSERT_NE(dialog, nullptr);
    auto* list = Find<wxListBox>(dialog, control::kNakshatraList);
    ASSERT_EQ(list->GetCount(), 27u);
    // Each line reads number@name@description@colour, so an empty description leaves two @ side by
    // side.
    EXPECT_EQ(list->GetString(0), "1@Ashwini@@ff0000ff");
    // The lines as they stand show whole.
    for (const wxString& line : list->GetStrings()) {
        // Every line must fit the list's width, so that none is cut.
        EXPECT_LT(list->GetTextExtent(line).x, list->GetClientSize().x) << line;
    }
    auto* nameField = Find<wxTextCtrl>(dialog, control::kNakshatraName);
    // SetValue, unlike ChangeValue, sends the text event, so the handler does run here.
    nameField->SetValue("Rien");  // nothing selected: "Numéro" names no entry
    gui_test::Pump();
    EXPECT_TRUE(Options().nakshatras.Equals(before));

    list->SetSelection(0);
    // SetSelection sends no event, so the test sends the wxEVT_LISTBOX a click would.
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetInt(0);
    select.SetEventObject(list);
    list->ProcessWindowEvent(select);
    gui_test::Pump();
    EXPECT_EQ(Find<wxStaticText>(dialog, control::kNakshatraNumber)->GetLabel(), "1");
    EXPECT_EQ(nameField->GetValue(), "Ashwini");
    EXPECT_EQ(Colour(dialog, control::kNakshatraColour), 0xFF0000FFu);
    EXPECT_TRUE(Options().nakshatras.Equals(before));  // the square's notice stored it unchanged

    nameField->SetValue(" Ash@wini ");
    gui_test::Pump();
    // What is stored is trimmed and has its @ removed, since @ separates the list line's fields;
    // the field keeps what was typed.
    EXPECT_EQ(std::u16string(Options().nakshatras.Get(0).name), u"Ashwini");
    EXPECT_EQ(nameField->GetValue(), " Ash@wini ");
    SetColour(dialog, control::kNakshatraColour, 0x8000ff00);
    gui_test::Pump();
    EXPECT_EQ(list->GetString(0), "1@Ashwini@@8000ff00");
    EXPECT_EQ(list->GetSelection(), 0);
    Find<wxTextCtrl>(dialog, control::kNakshatraDescription)->SetValue("Cheval");
    gui_test::Pump();
    EXPECT_EQ(list->GetString(0), "1@Ashwini@Cheval@8000ff00");
    gui_test::SaveScreenshot(dialog, "nakshatras_edited");

    Click(dialog, control::kApply);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_NAKSHATRAS_CHANGED}));
    Annuler(dialog);
    EXPECT_TRUE(Options().nakshatras.Equals(before));
    // Annuler's notice makes two in all.
    EXPECT_EQ(child->received, (std::vector<uint32_t>(2, platform::WM_NAKSHATRAS_CHANGED)));
}

// The third entry, index 2, is stored as "Krittika": the trailing @ is dropped, as in the test
// above.
TEST_F(DisplayDialogsTest, NakshatrasOkWritesTheFile) {
    wxWindow* dialog = Command(command::kNakshatras);
    auto* list = Find<wxListBox>(dialog, control::kNakshatraList);
    list->SetSelection(2);
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    list->ProcessWindowEvent(select);
    gui_test::Pump();
    Find<wxTextCtrl>(dialog, control::kNakshatraName)->SetValue("Krittika@");
    SetColour(dialog, control::kNakshatraColour, 0xFF102030);
    gui_test::Pump();
    Ok(dialog);
    EXPECT_TRUE(Reads("naks2Name=Krittika naks2Colour=ff102030"));
}

// Apply takes each field on its own: an origin of 90 is stored while a ratio of -2 is refused and
// 1.25 stays; 400 and inf are then both refused.
TEST_F(DisplayDialogsTest, DessinStoresSwitchesModesAndWhatItCanUse) {
    Options().display.smoothingMode = 7;
    Options().display.showStars = 1;
    Options().display.zodiacOrigin.SetDegrees(30.0);
    Options().display.aspectRatio = 1.25f;
    wxWindow* dialog = Command(command::kDrawingOptions);
    ASSERT_NE(dialog, nullptr);
    auto* smoothing = Find<wxChoice>(dialog, control::kSmoothingMode);
    EXPECT_EQ(smoothing->GetStringSelection(), "SmoothingModeDefault");
    EXPECT_EQ(Find<wxChoice>(dialog, control::kDrawingType)->GetStringSelection(), "Dessin Choisnard");
    // The ratio is shown with four decimals.
    EXPECT_EQ(Find<wxTextCtrl>(dialog, control::kAspectRatio)->GetValue(), "1.2500");
    auto* stars = Find<wxCheckBox>(dialog, control::kHideStars);
    // The box hides stars, so showStars 1 shows it unchecked and checking it stores 0.
    EXPECT_FALSE(stars->GetValue());
    EXPECT_EQ(stars->GetLabel(), wxString::FromUTF8("Cacher éto&iles"));
    EXPECT_EQ(Find<wxCheckBox>(dialog, 2105)->GetLabel(), "Utiliser la police de &symboles pour les signes");

    stars->SetValue(true);
    smoothing->SetStringSelection("SmoothingModeNone");
    auto* origin = Find<wxTextCtrl>(dialog, control::kZodiacOrigin);
    auto* ratio = Find<wxTextCtrl>(dialog, control::kAspectRatio);
    origin->ChangeValue("90");
    ratio->ChangeValue("-2");
    Click(dialog, control::kDrawingApply);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_DRAWING_OPTIONS_CHANGED}));
    EXPECT_EQ(Options().display.zodiacOrigin.GetDegrees(), 90.0);
    // The refused ratio leaves the stored 1.25, while the origin from the same Apply was taken.
    EXPECT_EQ(Options().display.aspectRatio, 1.25f);
    origin->ChangeValue("400");
    ratio->ChangeValue("inf");
    Click(dialog, control::kDrawingApply);
    EXPECT_EQ(Options().display.zodiacOrigin.GetDegrees(), 90.0);
    EXPECT_EQ(Options().display.aspectRatio, 1.25f);

    // Under the French locale the decimal point is still a point.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // The test fails here if the French locale is not installed; the old locale is put back after
    // OK.
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr);
    ratio->ChangeValue("1.5");
    gui_test::SaveScreenshot(dialog, "dessin_edited");
    Ok(dialog);
    std::setlocale(LC_ALL, locale.c_str());
    EXPECT_EQ(DialogOf(command::kDrawingOptions), nullptr);
    // The reader sees the None choice as 3 and the checked box as showStars 0.
    EXPECT_TRUE(Reads("showStars=0 smoothingMode=3 origin=90.0 aspectRatio=1.5 drawingType=0"));
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

// Annuler puts back only what this dialog changed: showSigns returns to 1, while the mask another
// dialog stored after Tester is kept.
TEST_F(DisplayDialogsTest, DessinAnnulerLeavesTheFilterMasksAlone) {
    Options().display.showSigns = 1;
    wxWindow* dialog = Command(command::kDrawingOptions);
    Find<wxCheckBox>(dialog, 2136)->SetValue(true);  // "Cacher Sig&nes"
    Click(dialog, control::kDrawingApply);
    // The checked hide-signs box stored showSigns as 0 on Tester.
    EXPECT_EQ(Options().display.showSigns, 0);
    // A filter dialog stores a mask meanwhile.
    Options().display.shownBodies[0] = 0x15;
    Annuler(dialog);
    EXPECT_EQ(Options().display.showSigns, 1);
    EXPECT_EQ(Options().display.shownBodies[0], 0x15);
}

}  // namespace
}  // namespace kv
