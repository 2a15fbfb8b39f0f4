// "Aspects" and "Aspects Hindous" opened from their commands, with the colour squares of the
// built libtessil.so; the files OK writes are read back by Python readers of app/tests.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_dialog_test_fixture.h"
#include "chart/hindu_aspects.h"
#include "colourctl/colour_square_events.h"
#include "dialogs/settings/aspect_sample_ui.h"
#include "dialogs/settings/aspects_dialog_ui.h"
#include "dialogs/settings/aspects_form.h"
#include "dialogs/settings/hindu_aspects_dialog_ui.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/aspect_list.h"

namespace kv {
namespace {

namespace control = dialogs::control;
using testing_support::Shell;

// Converts UTF-16 text to UTF-8 through wxString so that byte-wise substr comparisons work.
std::string Narrow(const std::u16string& text) {
    return wxString(platform::ToWx(text)).utf8_string();
}

class AspectsDialogsTest : public testing_support::OptionDialogsTest {
  protected:
    void SetUp() override {
        // The library goes into the program folder before the base SetUp, and the library is
        // asserted loaded once SetUp is done.
        folder.InstallColourSquareLibrary();
        OptionDialogsTest::SetUp();
        ASSERT_TRUE(app->ColourSquareLoaded());
    }
    // Every file these tests touch lives in the private folder under the test root.
    std::filesystem::path Private(const std::string& name) const { return folder.Root() / "private" / name; }
    void Keep(const std::string& name) {
        // Copies the file aside as name.before so that Kept can later compare it byte for byte.
        Shell("cp " + test::Quoted(Private(name)) + " " + test::Quoted(Private(name + ".before")));
    }
    bool Kept(const std::string& name) {
        // cmp -s exits with 0 only when both files are identical, so true means the content is
        // unchanged.
        return Shell("cmp -s " + test::Quoted(Private(name)) + " " + test::Quoted(Private(name + ".before"))) == 0;
    }
    // What a Python reader prints of a file.
    std::string Read(const std::string& reader, const std::string& name) {
        int status = -1;
        // Runs the reader from app/tests of the source tree on the private file. A non-zero exit
        // fails the test, but the output is still returned for the failure messages.
        const std::string out = test::RunCommand(
            "/usr/bin/python3 " KV_SOURCE_DIR "/app/tests/" + reader + " " + test::Quoted(Private(name)), &status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    std::vector<std::u16string> LiveLines() {
        std::vector<std::u16string> lines;
        const AspectList& list = *app->AspectsHolder().get();
        // The loop ends at the first index for which GetAt gives null, so the lines follow the
        // live list in order.
        for (int i = 0; const AspectDef* aspect = list.GetAt(i); ++i) {
            lines.push_back(dialogs::AspectsForm::FormatAspectLine(*aspect));
        }
        return lines;
    }
    static void SelectRow(wxWindow* dialog, int row) {
        auto* list = Find<wxListCtrl>(dialog, control::kAspectList);
        // Pumping lets the dialog handle the selection notice, so later field edits apply to that
        // row.
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        gui_test::Pump();
    }
    static int SelectedRow(wxWindow* dialog) {
        // Returns -1 when no row is selected, as GetNextItem does.
        return static_cast<int>(
            Find<wxListCtrl>(dialog, control::kAspectList)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    static wxString Status(wxWindow* dialog) { return Find<wxStaticText>(dialog, control::kAspectStatus)->GetLabel(); }
    // Fields typed without their notices, so that they stay as typed until A&jouter.
    static void Type(wxWindow* dialog, int number, const char* text) {
        Find<wxTextCtrl>(dialog, number)->ChangeValue(wxString::FromUTF8(text));
    }
};

TEST_F(AspectsDialogsTest, AjouterAppendsNewAspectAndOkSavesTheListSortedByAngle) {
    // The size before opening is kept to measure what one added definition adds to the file.
    const std::uintmax_t sizeBefore = std::filesystem::file_size(Private("aspects.kvr"));
    auto* dialog = dynamic_cast<dialogs::DlgAspects*>(Command(command::kAspects));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), "Aspects");
    EXPECT_EQ(Command(command::kAspects), dialog);
    auto* list = Find<wxListCtrl>(dialog, control::kAspectList);
    const std::vector<std::u16string> lines = LiveLines();
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(lines.size()));
    // Each row shows the line that FormatAspectLine gives for the live definition at the same
    // index.
    for (int row = 0; row < list->GetItemCount(); ++row) EXPECT_EQ(dialog->LineAt(row), lines[row]) << row;
    // The dialog opens with the first row selected.
    EXPECT_EQ(SelectedRow(dialog), 0);
    // Each column has its head and shows its texts whole.
    ASSERT_EQ(list->GetColumnCount(), 10);
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        ASSERT_TRUE(list->GetColumn(column, head));
        EXPECT_FALSE(head.GetText().empty()) << column;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const wxString text = list->GetItemText(row, column);
            // A text narrower than its column is shown whole, not clipped.
            EXPECT_LT(list->GetTextExtent(text).x, list->GetColumnWidth(column)) << text;
        }
    }
    gui_test::SaveScreenshot(dialog, "aspects");

    Type(dialog, control::kAspectName, "Quinconce");
    Type(dialog, control::kAspectAngle, "150d");
    Type(dialog, control::kAspectOrb, "2d");
    Type(dialog, control::kAspectPenWidth, "1.5");
    Type(dialog, control::kAspectSquareSize, "6");
    Find<wxChoice>(dialog, control::kAspectDashStyle)->SetStringSelection("Tiret");
    // A&jouter appends a definition built from the fields and selects it, as the next checks show.
    Click(dialog, control::kAspectAdd);
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(lines.size()) + 1);
    const int added = list->GetItemCount() - 1;
    EXPECT_EQ(SelectedRow(dialog), added);
    // The new line is named "New aspect" whatever was typed, and the name field is reset to that
    // name. The typed angle, orb and pen width are kept, as the file read below shows.
    EXPECT_EQ(Narrow(dialog->LineAt(added)).substr(0, 11), "New aspect\t");
    EXPECT_EQ(Find<wxTextCtrl>(dialog, control::kAspectName)->GetValue(), "New aspect");
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // The first definition kept its values.
    EXPECT_EQ(LiveLines()[0], lines[0]);

    Ok(dialog);
    EXPECT_EQ(DialogOf(command::kAspects), nullptr);
    // One added definition makes aspects.kvr grow by 136 bytes, so OK wrote exactly one more
    // record.
    EXPECT_EQ(std::filesystem::file_size(Private("aspects.kvr")), sizeBefore + 136);
    // Exactly one aspects notice reaches the child window.
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_ASPECTS_CHANGED}));
    const std::string read = Read("aspects_file.py", "aspects.kvr");
    EXPECT_NE(read.find("New aspect|150.00|2.00|"), std::string::npos) << read;
    EXPECT_NE(read.find("|1.50|1|"), std::string::npos) << read;
    // Starting below any angle, each record's angle, parsed after its first bar, must be at least
    // the one before it, which checks that OK sorted the list by angle.
    double previous = -1.0;
    std::istringstream records(read);
    for (std::string record; std::getline(records, record);) {
        const size_t bar = record.find('|');
        const double angle = std::stod(record.substr(bar + 1));
        EXPECT_LE(previous, angle) << read;
        previous = angle;
    }
}

TEST_F(AspectsDialogsTest, LiveEditsUseTheStatusLineAndTheLastDefinitionStays) {
    wxWindow* dialog = Command(command::kAspects);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::u16string> before = LiveLines();
    SelectRow(dialog, 1);
    auto* orb = Find<wxTextCtrl>(dialog, control::kAspectOrb);
    // SetValue, unlike ChangeValue in Type, sends the change notice, so the dialog checks the orb
    // at once.
    orb->SetValue("5");
    gui_test::Pump();
    // "5" without a unit is refused: the status line says so and the live list stays as it was.
    EXPECT_EQ(Status(dialog), wxString::FromUTF8("Orbe non valide."));
    EXPECT_EQ(LiveLines(), before);
    gui_test::SaveScreenshot(dialog, "aspects_bad_orb");
    orb->SetValue("7d");
    gui_test::Pump();
    EXPECT_EQ(Status(dialog), "");
    // A valid orb is applied to the live definition at once, with no button pressed, and its row
    // shows the new line.
    EXPECT_NEAR(app->AspectsHolder()->GetAt(1)->orb.GetDegrees(), 7.0, 1e-9);
    EXPECT_EQ(static_cast<dialogs::DlgAspects*>(dialog)->LineAt(1), LiveLines()[1]);

    // Deleting the first line leaves none selected; the last definition cannot go.
    auto* list = Find<wxListCtrl>(dialog, control::kAspectList);
    // Each deletion of row 0 leaves no row selected, so the loop selects a row again before the
    // next click.
    while (list->GetItemCount() > 1) {
        SelectRow(dialog, 0);
        Click(dialog, control::kAspectDelete);
        EXPECT_EQ(SelectedRow(dialog), -1);
    }
    SelectRow(dialog, 0);
    // With one definition left, the delete click removes nothing, either in the dialog or in the
    // live list.
    Click(dialog, control::kAspectDelete);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(app->AspectsHolder()->GetCount(), 1);
    Annuler(dialog);
    // Annuler brings back every definition deleted in the loop.
    EXPECT_EQ(LiveLines(), before);
}

TEST_F(AspectsDialogsTest, AnnulerAfterAddsDeletesAndEditsPutsEverythingBack) {
    // The file is copied aside before opening, so the check at the end can prove it untouched.
    Keep("aspects.kvr");
    const std::vector<std::u16string> before = LiveLines();
    wxWindow* dialog = Command(command::kAspects);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, control::kAspectAngle, "10d");
    Click(dialog, control::kAspectAdd);
    SelectRow(dialog, 2);
    Click(dialog, control::kAspectDelete);
    SelectRow(dialog, 0);
    Find<wxTextCtrl>(dialog, control::kAspectName)->SetValue("Autre");
    Find<wxCheckBox>(dialog, control::kAspectDraw)->SetValue(false);
    wxCommandEvent tick(wxEVT_CHECKBOX, Find<wxCheckBox>(dialog, control::kAspectDraw)->GetId());
    // The hand-made checkbox event makes the dialog take up the unticked draw box.
    Find<wxCheckBox>(dialog, control::kAspectDraw)->ProcessWindowEvent(tick);
    gui_test::Pump();
    EXPECT_NE(LiveLines(), before);
    // The apply button sends the first notice; the live edits before it sent none.
    Click(dialog, control::kAspectApply);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_ASPECTS_CHANGED}));

    // Annuler puts back the list of opening time, leaves the file on disk as it was, and sends a
    // second aspects notice.
    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kAspects), nullptr);
    EXPECT_EQ(LiveLines(), before);
    EXPECT_TRUE(Kept("aspects.kvr"));
    EXPECT_EQ(child->received, (std::vector<uint32_t>(2, platform::WM_ASPECTS_CHANGED)));
}

TEST_F(AspectsDialogsTest, OkWithAFolderInPlaceOfTheFileShowsTheBoxAndCloses) {
    // Each case pairs a dialog command with the file OK writes and the box expected when that file
    // cannot be written.
    const struct {
        int command;
        const char* file;
        StringId text;
        std::u16string caption;
        platform::MessageIcon icon;
    } cases[] = {
        {command::kAspects, "aspects.kvr", kStrCannotWriteAspectFile, LoadResString(kStrCannotOpenFileForWriting),
         platform::MessageIcon::Warning},
        // No caption of its own.
        {command::kHinduAspects, "hindus_aspects.ini", kStrHinduAspectsWriteError, u"", platform::MessageIcon::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        gui_test::Messages().Clear();
        wxWindow* dialog = Command(c.command);
        ASSERT_NE(dialog, nullptr);
        std::filesystem::remove(Private(c.file));
        // A folder at the file's path makes OK's write fail.
        std::filesystem::create_directory(Private(c.file));
        Ok(dialog);
        ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
        const platform::MessageRequest box = gui_test::Messages().Boxes()[0];
        EXPECT_EQ(box.text, LoadResString(c.text));
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.icon, c.icon);
        // The dialog closes even though the save failed, and the folder stays where it was.
        EXPECT_EQ(DialogOf(c.command), nullptr);
        EXPECT_TRUE(std::filesystem::is_directory(Private(c.file)));
    }
}

TEST_F(AspectsDialogsTest, TheSampleShowsTheBackgroundOrTheLineWithItsSquare) {
    // An opacity of 0x80 is about half, so blue at half over white gives roughly 127, 127, 255,
    // the value the near checks expect.
    Options().colours.colours[ChartColours::kDrawingBackground] = 0x800000FF;  // half blue over white
    AspectList& list = *app->AspectsHolder().get();
    // Both definitions start as copies of the first one; only draw, pen and halo differ between
    // them.
    AspectDef hidden = *list.GetAt(0);
    hidden.draw = 0;
    hidden.showInformation = 1;
    AspectDef shown = hidden;
    shown.draw = 1;
    shown.penColour = 0xFFFF0000;
    shown.penWidth = 1.0f;
    shown.haloSize = 10.0f;
    ASSERT_TRUE(list.SetAt(0, hidden));
    ASSERT_TRUE(list.SetAt(1, shown));
    auto* dialog = dynamic_cast<dialogs::DlgAspects*>(Command(command::kAspects));
    ASSERT_NE(dialog, nullptr);
    auto* sample = Find<wxPanel>(dialog, control::kAspectSample);

    // Saves a screenshot of the sample panel and loads it back as a PNG; an empty path or a failed
    // load fails the check.
    const auto probe = [&](const std::string& name) {
        const std::string path = gui_test::SaveScreenshot(sample, name);
        wxImage picture;
        EXPECT_TRUE(!path.empty() && picture.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
        return picture;
    };
    // True when each channel of the pixel is within 3 of the given colour, which allows for
    // rounding.
    const auto near = [](const wxImage& image, int x, int y, int r, int g, int b) {
        return std::abs(image.GetRed(x, y) - r) <= 3 && std::abs(image.GetGreen(x, y) - g) <= 3 &&
               std::abs(image.GetBlue(x, y) - b) <= 3;
    };
    wxImage background = probe("sample_not_drawn");
    ASSERT_TRUE(background.IsOk());
    const int w = background.GetWidth();
    const int h = background.GetHeight();
    // Row 0, selected at opening, does not draw, so the centre, the left edge and the top show
    // only the background.
    for (const wxPoint& at : {wxPoint(w / 2, h / 2), wxPoint(3, h / 2), wxPoint(w / 4, 3)}) {
        EXPECT_TRUE(near(background, at.x, at.y, 127, 127, 255)) << at.x << "," << at.y;
    }

    SelectRow(dialog, 1);
    wxImage drawn = probe("sample_drawn");
    ASSERT_TRUE(drawn.IsOk());
    // Opaque red 0xFFFF0000 gives 255, 0, 0 inside the square.
    EXPECT_TRUE(near(drawn, w / 2 + 3, h / 2 + 3, 255, 0, 0));  // inside the square, off the line
    EXPECT_TRUE(near(drawn, 5, h / 2 + 4, 127, 127, 255));      // beside the line, outside the square
    EXPECT_TRUE(near(drawn, w / 2, 3, 127, 127, 255));           // above the square

    // The drawing alone, without a display's rounding: the same picture.
    const wxImage image = dialogs::SampleImage(shown, 100, 40, 0, 0x800000FF);
    EXPECT_TRUE(near(image, 50, 20, 255, 0, 0));
    EXPECT_TRUE(near(image, 10, 30, 127, 127, 255));
    hidden.draw = 0;
    // With draw off, even the centre keeps the background.
    const wxImage plain = dialogs::SampleImage(hidden, 100, 40, 0, 0x800000FF);
    EXPECT_TRUE(near(plain, 50, 20, 127, 127, 255));
    Annuler(dialog);
}

class HinduAspectsDialogTest : public AspectsDialogsTest {
  protected:
    // The live Hindu aspect list, as the holder hands it to every dialog.
    HinduAspectList& Live() { return *app->HinduAspectsHolder().get(); }
    // A click on a cell: the toggle the button makes, then its notice.
    static void ClickCell(wxToggleButton* cell) {
        cell->SetValue(!cell->GetValue());
        cell->SetFocus();
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, cell->GetId());
        event.SetEventObject(cell);
        event.SetInt(cell->GetValue());
        cell->ProcessWindowEvent(event);
        gui_test::Pump();
    }
    static void SetPens(wxWindow* dialog, const char* width, int styleItem) {
        for (const dialogs::HinduPenControls& pen : dialogs::HinduPenControlNumbers()) {
            // Sets the width and style item on every pen of the dialog, four here, without sending
            // change notices.
            Find<wxTextCtrl>(dialog, pen.width)->ChangeValue(width);
            Find<wxChoice>(dialog, pen.style)->SetSelection(styleItem);
        }
    }
    static void Tick(wxWindow* dialog, bool on) {
        auto* box = Find<wxCheckBox>(dialog, control::kHinduIsAspect);
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on);
        event.SetEventObject(box);
        box->ProcessWindowEvent(event);
        gui_test::Pump();
    }
};

TEST_F(HinduAspectsDialogTest, AClickSelectsTheCellWithoutChangingIt) {
    auto* dialog = dynamic_cast<dialogs::DlgAspectsHindous*>(Command(command::kHinduAspects));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), "Aspects Hindous");
    EXPECT_EQ(Command(command::kHinduAspects), dialog);
    // Sun aspects its seventh sign (offset 6) in the built-in list, nothing else.
    EXPECT_TRUE(dialog->Cell(1038)->GetValue());
    EXPECT_FALSE(dialog->Cell(1034)->GetValue());
    EXPECT_TRUE(dialog->Cell(1082)->GetValue() == false && dialog->Cell(1083)->GetValue());  // Mars, 4th sign
    // "planète aspectante" a letter a line, the two words apart; the template's texts as written.
    std::vector<wxString> captions;
    // Collects the labels in CELL_GRID that break over several lines.
    for (wxWindow* child : dialog->FindWindow("CELL_GRID")->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child);
            text && text->GetLabel().Contains("\n")) {
            captions.push_back(text->GetLabel());
        }
    }
    EXPECT_EQ(captions, std::vector<wxString>{wxString::FromUTF8(
                            "p\nl\na\nn\nè\nt\ne\n\na\ns\np\ne\nc\nt\na\nn\nt\ne")});
    EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "OK");
    // Counts the "Style:" labels anywhere in the dialog by walking its children recursively.
    int styleLabels = 0;
    std::function<void(wxWindow*)> count = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child);
                text && text->GetLabel() == "Style:")
                ++styleLabels;
            count(child);
        }
    };
    count(dialog);
    EXPECT_EQ(styleLabels, 4);
    gui_test::SaveScreenshot(dialog, "aspects_hindous");

    // Two rounds, so that a second click on the same cell is checked as well: neither click turns
    // it on.
    for (int round = 0; round < 2; ++round) {
        ClickCell(dialog->Cell(1034));
        EXPECT_EQ(Find<wxStaticText>(dialog, control::kHinduCellTitle)->GetLabel(), "Soleil 3");
        // The click selects the cell, but its button is set back to the stored value, off.
        EXPECT_FALSE(dialog->Cell(1034)->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(dialog, control::kHinduIsAspect)->GetValue());
        // The pen fields stay disabled while the selected cell is not an aspect.
        EXPECT_FALSE(Find<wxTextCtrl>(dialog, 1152)->IsEnabled());
    }
    ClickCell(dialog->Cell(1083));
    EXPECT_EQ(Find<wxStaticText>(dialog, control::kHinduCellTitle)->GetLabel(), "Mars 4");
    EXPECT_TRUE(dialog->Cell(1083)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(dialog, control::kHinduIsAspect)->GetValue());
    // The cell's stored pen is shown: width 1.00, style Plein and colour opaque red.
    EXPECT_EQ(Find<wxTextCtrl>(dialog, 1152)->GetValue(), "1.00");
    EXPECT_EQ(Find<wxChoice>(dialog, 1162)->GetStringSelection(), "Plein");
    EXPECT_EQ(colour_square::GetColour(dialog->FindWindow(control::Name(1154))), std::optional<uint32_t>(0xFFFF0000));
    EXPECT_TRUE(Find<wxTextCtrl>(dialog, 1152)->IsEnabled());
    gui_test::SaveScreenshot(dialog, "aspects_hindous_mars");
    Annuler(dialog);
}

TEST_F(HinduAspectsDialogTest, ValiderRefusesABadPenAndStoresNothing) {
    Keep("hindus_aspects.ini");
    auto* dialog = dynamic_cast<dialogs::DlgAspectsHindous*>(Command(command::kHinduAspects));
    ASSERT_NE(dialog, nullptr);
    // With no cell selected, the store button does nothing and shows no box.
    Click(dialog, control::kHinduStore);  // no cell yet: nothing
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    ClickCell(dialog->Cell(1034));
    Tick(dialog, true);
    EXPECT_TRUE(Find<wxTextCtrl>(dialog, 1152)->IsEnabled());
    SetPens(dialog, "2", 2);
    // All pens are valid except one width field, 1160, set to 0 after every width was given 2.
    Find<wxTextCtrl>(dialog, 1160)->ChangeValue("0");
    Click(dialog, control::kHinduStore);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrInvalidPenWidth));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    // The focus moves to the refused field, and neither the entry nor the cell changes.
    EXPECT_EQ(wxWindow::FindFocus(), dialog->FindWindow(control::Name(1160)));
    EXPECT_EQ(Live().Get(0)->aspected[2], 0);
    EXPECT_FALSE(dialog->Cell(1034)->GetValue());

    SetPens(dialog, "2", 2);
    // Style item 0 is an empty item, refused with its own message and with the focus moved to it.
    Find<wxChoice>(dialog, 1164)->SetSelection(0);  // the empty item
    Click(dialog, control::kHinduStore);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 2u);
    EXPECT_EQ(gui_test::Messages().Boxes()[1].text, LoadResString(kStrInvalidPenStyle));
    EXPECT_EQ(wxWindow::FindFocus(), dialog->FindWindow(control::Name(1164)));
    EXPECT_EQ(Live().Get(0)->aspected[2], 0);

    // Item 3 is stored as 2, and item 2 is written as 1 in the Pluto test below, so each item is
    // stored one lower, past the empty item.
    Find<wxChoice>(dialog, 1164)->SetSelection(3);
    Click(dialog, control::kHinduStore);
    EXPECT_EQ(gui_test::Messages().Boxes().size(), 2u);
    EXPECT_TRUE(dialog->Cell(1034)->GetValue());
    // The store sets aspected[2] of entry 0, the entry behind the "Soleil 3" cell, and turns the
    // cell on.
    EXPECT_EQ(Live().Get(0)->aspected[2], 1);
    EXPECT_EQ(Live().Get(0)->dash[2][3], 2);  // "Pointillé"
    Click(dialog, control::kHinduApply);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_ASPECTS_CHANGED}));

    Annuler(dialog);
    // Annuler puts back the entry, leaves the file unchanged on disk, and sends a second notice.
    EXPECT_EQ(Live().Get(0)->aspected[2], 0);
    EXPECT_TRUE(Kept("hindus_aspects.ini"));
    EXPECT_EQ(child->received, (std::vector<uint32_t>(2, platform::WM_ASPECTS_CHANGED)));
}

TEST_F(HinduAspectsDialogTest, StoringPlutoWithoutEntryAppendsOneAndOkWritesTheFile) {
    // A list without Pluto.
    auto withoutPluto = std::make_unique<HinduAspectList>();
    // Every entry with body 13 is left out.
    for (int i = 0; i < Live().Count(); ++i) {
        if (Live().Get(i)->body != 13) withoutPluto->Append(*Live().Get(i));
    }
    // The list is replaced through the holder, so the dialog opened next reads the reduced list.
    app->HinduAspectsHolder().Replace(std::move(withoutPluto));
    const int count = Live().Count();
    auto* dialog = dynamic_cast<dialogs::DlgAspectsHindous*>(Command(command::kHinduAspects));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Cell(107)->GetValue());
    ClickCell(dialog->Cell(107));
    EXPECT_EQ(Find<wxStaticText>(dialog, control::kHinduCellTitle)->GetLabel(), "Pluton 11");
    // An empty width field shows that the cell has no entry yet.
    EXPECT_EQ(Find<wxTextCtrl>(dialog, 1152)->GetValue(), "");
    Tick(dialog, true);
    SetPens(dialog, "3", 2);
    Click(dialog, control::kHinduStore);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // Storing a cell whose body has no entry appends exactly one entry, at the end.
    ASSERT_EQ(Live().Count(), count + 1);
    EXPECT_EQ(Live().Get(count)->body, 13);
    EXPECT_TRUE(dialog->Cell(107)->GetValue());

    Ok(dialog);
    EXPECT_EQ(DialogOf(command::kHinduAspects), nullptr);
    const std::string read = Read("hindu_aspects_file.py", "hindus_aspects.ini");
    // Pluto's record: offset 10, then four pens, each with colour ffffffff, width 3.00 and style 1
    // from item 2.
    EXPECT_NE(read.find("13 10 ffffffff 3.00 1 ffffffff 3.00 1 ffffffff 3.00 1 ffffffff 3.00 1\n"),
              std::string::npos)
        << read;
    // An entry already in the list is written back with its red pen.
    EXPECT_NE(read.find("4 3 ffff0000 1.00 0"), std::string::npos) << read;
    // No Pluto record with offset 6 is written, so the entries removed before opening stay out of
    // the file.
    EXPECT_EQ(read.find("13 6 "), std::string::npos) << read;
}

TEST(AspectsDialogsHelp, TheirPagesAreInTheBookAndWellFormed) {
    const std::filesystem::path book = KV_SOURCE_DIR "/data/help/Kelvhlp_fr";
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each dialog's help page must parse as HTML and be named in both the project file and the
    // contents file of the help book.
    for (const char* page : {"html/dialogs/adlgaspects.htm", "html/dialogs/h_dlg_hindus_aspects.htm"}) {
        int status = -1;
        // Redirecting stderr with 2>&1 puts xmllint's parse messages into the output shown when
        // the status is non-zero.
        const std::string out =
            test::RunCommand("xmllint --html --noout " + test::Quoted(book / page) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << page << out;
        EXPECT_NE(read(book / "Kelvhlp_fr.hhp").find(page), std::string::npos) << page;
        EXPECT_NE(read(book / "Kelvhlp_fr.hhc").find(page), std::string::npos) << page;
    }
}

}  // namespace
}  // namespace kv
