// The French interface: the toolkit's own texts in French whatever the environment, numbers in
// the "C" form; stock-labelled buttons without the toolkit's mnemonic; typing in drop-down
// lists.

#include "platform/wx/wx_interface.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>
#include <wx/uiaction.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_ports.h"
#include "util/file_test_support.h"

namespace kv::platform {
namespace {

// LANGUAGE is set to a non-French list and the locale to "C", so the French result must come from
// StartFrenchInterface itself. The caller's LANGUAGE is saved first so it can be restored at the
// end.
TEST(FrenchInterface, StartsInFrenchWhateverTheEnvironment) {
    const char* before = std::getenv("LANGUAGE");
    const std::optional<std::string> language =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("LANGUAGE", "de_DE:en", 1);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);

    // This only holds where one of the French locales is installed. StartFrenchInterface also
    // replaces LANGUAGE with "fr" here, because "de_DE:en" does not begin with "fr".
    ASSERT_TRUE(StartFrenchInterface());
    // GTK's own texts (the file chooser's buttons), wx's own, then numbers.
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "A_nnuler");
    EXPECT_STREQ(dgettext("gtk30", "Other Locations"), "Autres emplacements");
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL).utf8_string(), "&Annuler");
    EXPECT_EQ(wxGetTranslation("Please choose an existing file.").utf8_string(),
              "Choisir un fichier existant.");
    // LC_ALL is French, but LC_NUMERIC was put back to "C", so both the C library and
    // wxString::Format write a point.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char number[16];
    std::snprintf(number, sizeof number, "%.2f", 2.35);
    EXPECT_STREQ(number, "2.35");
    EXPECT_EQ(wxString::Format("%.2f", 2.35), "2.35");

    // The environment is shared by every test in the process, so LANGUAGE goes back to what it
    // was, or is removed if it was never set.
    if (language) {
        setenv("LANGUAGE", language->c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
}

// The file chooser's buttons are wx's stock labels, the rest GTK's own texts (checked above).
// GTK runs the chooser: Escape is typed into it from outside once it shows.
TEST(FrenchInterface, TheFileChooserSaysAnnulerAndOuvrir) {
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_WITH_MNEMONIC).utf8_string(), "&Annuler");
    EXPECT_TRUE(wxGetStockLabel(wxID_OPEN, wxSTOCK_WITH_MNEMONIC).StartsWith(wxS("&Ouvrir")));
    std::string found;
    // ShowFileDialog blocks this thread until GTK's chooser closes. A second thread therefore
    // waits up to 20 seconds for a visible window titled "City files", saves a screenshot, prints
    // the window's name and sends Escape. If no window appears it exits early, so found never
    // reads "City files\n".
    std::thread escape([&found] {
        const std::string shot = KV_BIN_DIR "/../screenshots/FrenchInterface_file_chooser.png";
        found = test::RunCommand(
            "w=$(timeout 20 xdotool search --sync --onlyvisible --name '^City files$' | head -1); "
            "[ -n \"$w\" ] || exit 1; sleep 0.5; mkdir -p \"$(dirname " +
            shot +
            ")\"; "
            "import -silent -window \"$w\" " +
            shot +
            "; xdotool getwindowname \"$w\"; "
            "xdotool windowfocus --sync \"$w\" key Escape");
    });
    WxDialogPort port;
    FileDialogRequest request;
    request.title = u"City files";
    request.filters = {{u"(*lonlat.kvr)", u"*lonlat.kvr"}};
    // The Escape from the other thread is what ends the dialog as Cancelled.
    EXPECT_EQ(port.ShowFileDialog(request).status, DialogStatus::Cancelled);
    escape.join();
    EXPECT_EQ(found, "City files\n");
}

TEST(FrenchInterface, TypeAheadFindsTheEntryTyped) {
    wxArrayString countries;
    for (const char* name : {"Afrique du Sud", "Égypte", "Espagne", "États-Unis", "Fidji",
                             "Finlande", "France", "Île Maurice"}) {
        countries.Add(wxString::FromUTF8(name));
    }
    struct Case {
        const char* typed;
        int selection;
        int expected;
    };
    // Entries are 0 Afrique, 1 Égypte, 2 Espagne, 3 États-Unis, 4 Fidji, 5 Finlande, 6 France, 7
    // Île. "fff" from 6 is one letter repeated, so the search starts at 7 and wraps to Fidji (4).
    // A single "f" also counts as repeated, so from 5 it starts at 6, France. "fi" from 6 is not
    // repeated, so it starts at 6 itself and wraps to 4.
    const Case cases[] = {
        {"fr", 0, 6}, {"FR", 0, 6}, {"e", 0, 1},   {"et", 0, 3},        {"ile", 0, 7},
        {"f", 0, 4},  {"ff", 4, 5}, {"fff", 6, 4}, {"f", 5, 6},         {"fi", 6, 4},
        {"z", 0, -1}, {"", 0, -1},  {"a", -1, 0},  {"espagnes", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeAheadMatch(countries, wxString::FromUTF8(c.typed), c.selection), c.expected);
    }
    EXPECT_EQ(TypeAheadMatch(wxArrayString(), "a", 0), -1);
}

// The dialog is held through a weak reference, so TearDown destroys it only if it still exists.
// The pump then lets the delayed destruction run.
class ConventionsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (dialog_) dialog_->Destroy();
        gui_test::Pump();
    }
    wxDialog* NewDialog() {
        dialog_ = new wxDialog(nullptr, wxID_ANY, "Conventions");
        return dialog_;
    }
    wxWeakRef<wxDialog> dialog_;
};

// "Annuler" keeps its text without GTK's "A_nnuler" mnemonic, so Alt+N is the dialog's own.
TEST_F(ConventionsTest, StockLabelledButtonsLeaveTheMnemonicsToTheDialog) {
    wxDialog* dialog = NewDialog();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* change = new wxButton(dialog, wxID_ANY, wxS("Cha&nger..."));
    auto* ok = new wxButton(dialog, wxID_OK, wxS("OK"));
    auto* cancel = new wxButton(dialog, wxID_CANCEL, wxS("Annuler"));
    for (wxButton* button : {change, ok, cancel}) sizer->Add(button, 0, wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    int changes = 0, cancels = 0;
    change->Bind(wxEVT_BUTTON, [&changes](wxCommandEvent&) { ++changes; });
    cancel->Bind(wxEVT_BUTTON, [&cancels](wxCommandEvent&) { ++cancels; });
    dialog->Show();
    dialog->Raise();
    dialog->SetFocus();
    gui_test::Pump(200);
    gui_test::SaveScreenshot(dialog, "buttons");
    EXPECT_EQ(cancel->GetLabel(), wxS("Annuler"));
    EXPECT_EQ(ok->GetLabel(), wxS("OK"));

    // Alt+N must reach "Cha&nger". If Annuler kept GTK's "A_nnuler" mnemonic, it would also claim
    // N and cancels would count it.
    wxUIActionSimulator().Char('n', wxMOD_ALT);
    gui_test::Pump(200);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(ConventionsTest, TypingInADropDownListSelectsAndNotifies) {
    wxDialog* dialog = NewDialog();
    wxArrayString entries;
    // With the empty entry selected (0), "f" counts as one letter repeated, so the search starts
    // at 1 and stops at Fidji (3). "fr" then searches from 3 and finds France (4). Each change
    // sends a notice: 3, then 4.
    for (const char* name : {"", "Allemagne", "Espagne", "Fidji", "France", "Zambie"}) {
        entries.Add(wxString::FromUTF8(name));
    }
    auto* list = new wxChoice(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, entries);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 0, wxALL, 10);
    dialog->SetSizerAndFit(sizer);
    list->SetSelection(0);
    std::vector<int> notices;
    list->Bind(wxEVT_CHOICE,
               [&notices](wxCommandEvent& event) { notices.push_back(event.GetInt()); });
    dialog->Show();
    dialog->Raise();
    list->SetFocus();
    gui_test::Pump(200);

    // Both letters arrive within the one-second pause, so they extend one search.
    wxUIActionSimulator().Text("fr");
    gui_test::Pump(200);
    EXPECT_EQ(list->GetStringSelection(), wxS("France"));
    EXPECT_EQ(notices, (std::vector<int>{3, 4}));
    gui_test::SaveScreenshot(dialog, "typed_fr");
}

}  // namespace
}  // namespace kv::platform
