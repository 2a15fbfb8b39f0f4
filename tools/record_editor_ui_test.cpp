// The paged record editor on the display: typed fields saved, records deleted and appended,
// the unsaved-changes question, a failed write; a screenshot of each kind's window.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_overtype.h"
#include "platform/wx/wx_status_bar.h"
#include "platform/wx/wx_text.h"
#include "tools/conversions.h"
#include "tools/record_editor_ui.h"
#include "tools/testdata/record_samples.h"
#include "tools/tools_frame_ui.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The editor on a file, shown as the frame would show it, destroyed at the end.
struct Editor {
    // Created without a parent and shown modeless, so the tests drive its events directly.
    DlgFichier* dialog;
    Editor(const fs::path& path, const EditorSpec& spec)
        : dialog(new DlgFichier(nullptr, spec, path.u16string(), u"kelvoratools_fr.chm")) {
        dialog->Show();
        gui_test::Pump();
    }
    ~Editor() {
        // Destroy only schedules deletion. The pump lets it happen before the temporary folder
        // goes.
        dialog->Destroy();
        gui_test::Pump(20);
    }
    // Typing into a field, as the user does: its text changes and it is modified.
    void Type(int row, int field, const wxString& text) {
        wxTextCtrl* edit = dialog->Field(row, field);
        // SetValue alone does not mark a text control as modified, so MarkDirty is needed for
        // AnyFieldModified to see the edit.
        edit->SetValue(text);
        edit->MarkDirty();
    }
    void Click(int control) {
        auto* button = static_cast<wxButton*>(dialog->Control(control));
        // The event goes through the button's own handlers, as a click would. The pump then lets
        // any follow-up run.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        gui_test::Pump(20);
    }
    void Enter(int control, const wxString& text) {
        auto* edit = static_cast<wxTextCtrl*>(dialog->Control(control));
        edit->SetValue(text);
        // Enter runs the same handler as pressing Enter in the go-to or delete field.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
        enter.SetEventObject(edit);
        edit->ProcessWindowEvent(enter);
        gui_test::Pump(20);
    }
    std::u16string Label(int control) const {
        return platform::FromWx(static_cast<wxStaticText*>(dialog->Control(control))->GetLabel());
    }
    std::u16string Text(int row, int field) const {
        return platform::FromWx(dialog->Field(row, field)->GetValue());
    }
};

TEST(RecordEditorUi, AnEditedRowChangesOnlyItsRecord) {
    testing::TempFolder folder;
    // Each city record takes 1080 bytes, and record i starts at byte i * 1080.
    const std::string before = testing::WriteCityFile(folder, 30);
    Editor editor(folder / "c.kvr", CitiesEditor());
    EXPECT_EQ(editor.Label(5009), u"0");
    EXPECT_EQ(editor.Label(5010), u"29");
    EXPECT_EQ(editor.Text(2, 0), u"Ville 02");
    EXPECT_EQ(editor.dialog->Field(0, 0)->GetName(), "ID_1101");
    // Row 11, field 4 is 1101 + 11*5 + 4 = 1160.
    EXPECT_EQ(editor.dialog->Field(11, 4)->GetName(), "ID_1160");
    gui_test::SaveScreenshot(editor.dialog, "record_editor_cities");

    editor.Type(2, 0, "Nouvelle ville");
    editor.Click(5008);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    const std::string after = ReadFileBytes(folder / "c.kvr");
    ASSERT_EQ(after.size(), before.size());
    // Only record 2's slice may differ after the save.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(after.compare(i * 1080, 1080, before, i * 1080, 1080) == 0, i != 2) << i;
    EXPECT_EQ(editor.Text(2, 0), u"Nouvelle ville");

    // A page move: 12 rows on, then the last record.
    editor.Click(5005);
    EXPECT_EQ(editor.Label(5009), u"12");
    EXPECT_EQ(editor.Text(0, 0), u"Ville 12");
    editor.Click(5006);
    EXPECT_EQ(editor.Label(5009), u"29");
    // A page from index 29 holds one record, so row 1 is blank.
    EXPECT_EQ(editor.Text(1, 0), u"");
    // Go to 40 in a file of 30: the page stays, the field shows the first index.
    editor.Enter(5003, "40");
    EXPECT_EQ(editor.Label(5009), u"29");
    EXPECT_EQ(platform::FromWx(static_cast<wxTextCtrl*>(editor.dialog->Control(5003))->GetValue()),
              u"29");
    editor.Enter(5003, "7");
    EXPECT_EQ(editor.Text(0, 0), u"Ville 07");
}

TEST(RecordEditorUi, DeletingARecordAsksThenShiftsTheRest) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 30);
    Editor editor(folder / "c.kvr", CitiesEditor());
    // The first delete question gets No, and the file must keep every byte.
    gui_test::Messages().QueueAnswer(MessageAnswer::No);
    editor.Enter(5007, "5");
    EXPECT_EQ(ReadFileBytes(folder / "c.kvr"), before);
    editor.Enter(5007, "5");  // answered yes
    const auto boxes = gui_test::Messages().Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, u"Voulez supprimer l'enregistrement Ville 05 n°: 5");
    EXPECT_EQ(boxes[1].caption, u"Confirmation ");
    // Record 5's 1080 bytes are gone and the later records move up.
    EXPECT_EQ(ReadFileBytes(folder / "c.kvr"), before.substr(0, 5 * 1080) + before.substr(6 * 1080));
    // 29 records remain, so the last number is 28.
    EXPECT_EQ(editor.Label(5010), u"28");
    EXPECT_EQ(editor.Text(5, 0), u"Ville 06");
}

TEST(RecordEditorUi, UnsavedEditsAskBeforeTheyAreLost) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 30);
    Editor editor(folder / "c.kvr", CitiesEditor());
    editor.Type(0, 1, "Autre");
    gui_test::Messages().QueueAnswer(MessageAnswer::No);
    // With No, the move still happens (first index 1) and nothing is written.
    editor.Click(5004);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Enregistrements changés. Voulez vous sauver?");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Confirmation ");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(editor.Label(5009), u"1");
    EXPECT_EQ(ReadFileBytes(folder / "c.kvr"), before);

    // Yes saves before the move; a refused field stops it, with the codec's text.
    editor.Type(0, 2, "pas une longitude");
    editor.Click(5000);
    // The boxes are the first question, the second question and the codec's refusal.
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 3u);
    EXPECT_EQ(gui_test::Messages().Boxes()[2].text, u"Longitude not valid");
    EXPECT_EQ(gui_test::Messages().Boxes()[2].caption, u"Erreur");
    // The refusal stops the move to the first page.
    EXPECT_EQ(editor.Label(5009), u"1");
    EXPECT_EQ(ReadFileBytes(folder / "c.kvr"), before);
    editor.Type(0, 2, "  1d00'00.00\" W");
    editor.Click(5000);
    EXPECT_EQ(editor.Label(5009), u"0");
    // The valid longitude is saved before the move.
    EXPECT_NE(ReadFileBytes(folder / "c.kvr"), before);
}

TEST(RecordEditorUi, AnEditedStarKeepsItsCacheAndAnEmptyFileTakesRows) {
    std::string star = testing::SampleBytes(testing::RecordSamples()["stars"][0]);
    // The first byte is zeroed and bytes 432 to 695 get a pattern. The save must set the first
    // byte to 1 and leave those 264 bytes as they were.
    star[0] = 0;
    for (size_t i = 432; i < 696; ++i) star[i] = static_cast<char>(i * 3);
    testing::TempFolder folder;
    WriteFileBytes(folder / "stars.skvr", star);
    {
        Editor editor(folder / "stars.skvr", StarsEditor());
        EXPECT_EQ(editor.Text(0, 1), u"Sirius");
        wxTextCtrl* date = editor.dialog->Field(0, 2);
        // The widened date field shows its whole text.
        EXPECT_LE(date->GetSizeFromTextSize(date->GetTextExtent(date->GetValue())).x,
                  date->GetSize().x);
        // The star number cannot be edited.
        EXPECT_FALSE(editor.dialog->Field(0, 0)->IsEditable());
        gui_test::SaveScreenshot(editor.dialog, "record_editor_stars");
        editor.Type(0, 3, "-1.50");
        editor.Click(5008);
        const std::string after = ReadFileBytes(folder / "stars.skvr");
        EXPECT_EQ(after[0], 1);
        EXPECT_EQ(after.substr(432, 264), star.substr(432, 264));
        // The page is read back after the save, so the codec's form of the value shows.
        EXPECT_EQ(editor.Text(0, 3), u"-1.5000");
    }

    WriteFileBytes(folder / "z1.kvr", "");
    Editor zones(folder / "z1.kvr", ZonesEditor());
    EXPECT_EQ(zones.Label(5009), u"0");
    // An empty file has no last number, and its focus goes to row 0 (0 % 6).
    EXPECT_EQ(zones.Label(5010), u"");
    EXPECT_EQ(wxWindow::FindFocus(), zones.dialog->Field(0, 0));
    gui_test::SaveScreenshot(zones.dialog, "record_editor_zones");
    // The first period of France's shipped table shows whole in every field.
    const char* const shipped[] = {"-3000-01-01 00:00:00.00 JD", "1891-03-16 00:00:00.00 GD",
                                   " 7777h00'00\"", "Heure locale moyenne"};
    for (int field = 0; field < 4; ++field) {
        wxTextCtrl* edit = zones.dialog->Field(0, field);
        const wxString text = wxString::FromUTF8(shipped[field]);
        EXPECT_LE(edit->GetSizeFromTextSize(edit->GetTextExtent(text)).x, edit->GetSize().x)
            << shipped[field];
    }
    zones.Type(0, 0, "1970-01-01 00:00:00.00 GD");
    zones.Type(0, 1, "1980-01-01 00:00:00.00 GD");
    zones.Type(0, 2, "-01h00'00\"");
    zones.Type(0, 3, "CET");
    zones.Click(5008);
    // The one typed row became one record of 616 bytes, so the last number is 0.
    EXPECT_EQ(fs::file_size(folder / "z1.kvr"), 616u);
    EXPECT_EQ(zones.Label(5010), u"0");
}

TEST(RecordEditorUi, AFailedWriteNamesTheFile) {
    testing::TempFolder folder;
    testing::WriteCityFile(folder, 3);
    {
        WriteFileBytes(folder / "d.kvr", "");
        Editor countries(folder / "d.kvr", CountriesEditor());
        gui_test::SaveScreenshot(countries.dialog, "record_editor_countries");
    }
    Editor editor(folder / "c.kvr", CitiesEditor());
    // The file turns into a folder under the open editor: the save can read nothing.
    fs::remove(folder / "c.kvr");
    fs::create_directory(folder / "c.kvr");
    editor.Type(1, 0, "Autre");
    editor.Click(5008);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, (folder / "c.kvr").u16string());
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur durant le traitement du fichier");
    // The failure leaves the pager bad.
    EXPECT_TRUE(editor.dialog->Pager().IsBad());
    editor.dialog->Close();  // a bad editor closes without a question
    EXPECT_FALSE(editor.dialog->IsShown());
    // No second box appears: the failure is shown once, and a bad editor asks nothing on close.
    EXPECT_EQ(gui_test::Messages().Boxes().size(), 1u);
}

// A read-only (0444) file open in the editor: the save is refused with the box of a failed
// write, for root too, and the file keeps its bytes.
TEST(RecordEditorUi, AReadOnlyFileIsNotReplaced) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 3);
    const fs::path file = folder / "c.kvr";
    // Only read permission is left, for every class.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Editor editor(file, CitiesEditor());
    editor.Type(1, 0, "Autre");
    editor.Click(5008);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, file.u16string());
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur durant le traitement du fichier");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(ReadFileBytes(file), before);
    // No other file is left in the folder beside the two names.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"c.kvr", "c.txt"}));
    gui_test::SaveScreenshot(editor.dialog, "record_editor_read_only");
}

// Insert toggles overwriting in the editor's fields; the frame's status bar shows the mode.
TEST(RecordEditorUi, InsertTogglesOverwritingAndTheFrameShowsIt) {
    // The overtype keys are installed and overwriting starts off, so the first Insert turns it on.
    platform::InstallOvertypeKeys();
    platform::SetOvertypeMode(false);
    auto* frame = new FCadreOutilsKv("Outils Kelvora");
    frame->Show();
    auto overtypeShown = [frame] {
        return frame->GetStatusBar()->GetStatusText(platform::IndicatorStatusBar::kOvertypeField);
    };
    testing::TempFolder folder;
    testing::WriteCityFile(folder, 3);
    {
        Editor editor(folder / "c.kvr", CitiesEditor());
        wxTextCtrl* name = editor.dialog->Field(1, 0);
        editor.dialog->Raise();
        name->SetFocus();
        gui_test::Pump(100);
        name->SetInsertionPoint(0);
        EXPECT_EQ(overtypeShown(), "");

        wxUIActionSimulator keys;
        keys.Char(WXK_INSERT);
        // The status field shows "RFP" while overwriting is on.
        ASSERT_TRUE(gui_test::PumpUntil([&] { return overtypeShown() == "RFP"; }, 3000));
        keys.Text("Bi");
        ASSERT_TRUE(gui_test::PumpUntil([&] { return name->GetValue().StartsWith("Bi"); }, 3000));
        // Typing "Bi" at position 0 over "Ville 01" replaces "V" and "i", giving "Bille 01".
        EXPECT_EQ(name->GetValue(), "Bille 01");
        gui_test::SaveScreenshot(editor.dialog, "overtype_editor");
        // The editor covers the frame's status bar: the frame on top for its picture.
        frame->Raise();
        gui_test::Pump(100);
        gui_test::SaveScreenshot(frame, "overtype_frame");
        editor.dialog->Raise();
        name->SetFocus();
        gui_test::Pump(100);
        // Past the end, characters are added.
        name->SetInsertionPointEnd();
        keys.Text("0");
        // At the end nothing is overwritten, so "0" is appended.
        ASSERT_TRUE(gui_test::PumpUntil([&] { return name->GetValue() == "Bille 010"; }, 3000));

        keys.Char(WXK_INSERT);
        ASSERT_TRUE(gui_test::PumpUntil([&] { return overtypeShown().empty(); }, 3000));
        name->SetInsertionPoint(0);
        keys.Text("A");
        // With overwriting off, "A" is inserted before the text.
        ASSERT_TRUE(gui_test::PumpUntil([&] { return name->GetValue() == "ABille 010"; }, 3000));
    }
    frame->Destroy();
    gui_test::Pump(20);
}

// The edit command: a name that does not exist yet opens the editor on a new, empty file; a
// name that cannot be opened (here a folder) is reported in a box naming it.
TEST(RecordEditorUi, TheEditCommandMakesANewFileOrNamesOneItCannotOpen) {
    testing::TempFolder folder;
    const fs::path fresh = folder / "nouvelles.kvr";
    gui_test::Dialogs().QueueFile({platform::DialogStatus::Ok, {fresh.u16string()}, 1});
    bool shown = false;
    // CallAfter runs once the modal loop is running. It checks the new file's empty page and
    // closes the editor, which lets CmEditCities return.
    wxTheApp->CallAfter([&shown] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* editor = dynamic_cast<DlgFichier*>(window); editor && editor->IsModal()) {
                shown = true;
                EXPECT_EQ(editor->Field(0, 0)->GetValue(), "");
                editor->Close();
            }
        }
    });
    tools::CmEditCities(nullptr);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(fs::exists(fresh));
    // The new file was made empty.
    EXPECT_EQ(fs::file_size(fresh), 0u);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    fs::create_directory(folder / "dossier.kvr");
    gui_test::Dialogs().QueueFile(
        {platform::DialogStatus::Ok, {(folder / "dossier.kvr").u16string()}, 1});
    // A folder cannot be opened as a file, so the box names it and no editor opens.
    tools::CmEditStars(nullptr);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, (folder / "dossier.kvr").u16string());
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Impossible d'ouvrir le fichier:");
}

}  // namespace
}  // namespace kv
