/*
 * Tests the option dialogs reached from the frame's commands: each opens once, "Tester" (kApply)
 * and "Annuler" restore or keep values, Ok stores them, and refused input, an unwritable file and
 * closing the frame are handled. Every test runs on the fixture's frame, whose recording child
 * lists the settings-changed messages broadcast to it. Changes to the options file are checked in
 * two ways: with cmp against a copy taken beforehand, or with the Python reader, which must find
 * the expected values in the file.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

namespace control = dialogs::control;
using testing_support::OptionDialogsTest;
using testing_support::Shell;

TEST_F(OptionDialogsTest, EachCommandOpensItsDialogOnce) {
    struct Case {
        int command;
        const char* title;
        const char* screenshot;
    };
    const Case cases[] = {
        {command::kAstrologyOptions, "Astrologie", "astrologie"},
        {command::kAyanamsa, "Ayanamsa", "ayanamsa"},
        {command::kHouseSystem, "Domification", "domification"},
        {command::kDasaAyanamsa, "Date Zéro pour les périodes Dasas", "dasas"},
        {command::kExaltations, "Exaltations des planètes", "exaltations"},
    };
    // Each dialog is opened, checked and cancelled before the next is opened, so only one of them
    // is open at a time.
    for (const Case& c : cases) {
        wxWindow* dialog = Command(c.command);
        ASSERT_NE(dialog, nullptr) << c.title;
        EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8(c.title));
        // A second command for a dialog that is already open returns the same window, not a new
        // one.
        EXPECT_EQ(Command(c.command), dialog) << c.title;
        // The title is single-quoted for the shell and anchored, so xdotool must find exactly one
        // window with this exact title.
        const std::string pattern = std::string("'^") + c.title + "$'";
        EXPECT_EQ(Shell("test \"$(xdotool search --name " + pattern + " | wc -l)\" = 1"), 0) << c.title;
        gui_test::SaveScreenshot(dialog, c.screenshot);
        // Annuler must empty the dialog's slot, which DialogOf then reports as nullptr.
        Annuler(dialog);
        EXPECT_EQ(DialogOf(c.command), nullptr) << c.title;
    }
}

TEST_F(OptionDialogsTest, TesterThenAnnulerPutsTheZodiacBackAndLeavesTheFileAlone) {
    // Zodiac 0 shows as the sidereal radio button, as the next check expects.
    Options().astrology.zodiac = 0;
    const std::string before = folder.Read("private/options.kvr");
    // The file must exist and have content, or the cmp at the end would compare nothing
    // meaningful.
    ASSERT_FALSE(before.empty());
    Shell("cp " + OptionsFile() + " " + SavedOptionsFile());

    wxWindow* dialog = Command(command::kAstrologyOptions);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Find<wxRadioButton>(dialog, control::kSidereal)->GetValue());
    Find<wxRadioButton>(dialog, control::kTropical)->SetValue(true);
    // Tester stores 1 in memory and broadcasts once, but writes nothing, as the cmp at the end
    // shows.
    Click(dialog, control::kApply);
    EXPECT_EQ(Options().astrology.zodiac, 1);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_ASTRO_OPTIONS_CHANGED}));

    // Annuler puts back the value the dialog opened with and broadcasts again, which makes two
    // messages.
    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kAstrologyOptions), nullptr);
    EXPECT_EQ(Options().astrology.zodiac, 0);
    EXPECT_EQ(child->received, (std::vector<uint32_t>(2, platform::WM_ASTRO_OPTIONS_CHANGED)));
    EXPECT_EQ(Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()), 0);
}

TEST_F(OptionDialogsTest, OkStoresWhatTheFileReaderFinds) {
    // 7 matches neither radio button, so neither is checked. The reader later finds zodiac=1, so
    // Ok with no button checked stores 1.
    Options().astrology.zodiac = 7;
    wxWindow* astro = Command(command::kAstrologyOptions);
    EXPECT_FALSE(Find<wxRadioButton>(astro, control::kTropical)->GetValue());
    EXPECT_FALSE(Find<wxRadioButton>(astro, control::kSidereal)->GetValue());
    gui_test::SaveScreenshot(astro, "astrologie_no_zodiac");
    Ok(astro);
    EXPECT_EQ(DialogOf(command::kAstrologyOptions), nullptr);

    wxWindow* houses = Command(command::kHouseSystem);
    auto* systems = Find<wxChoice>(houses, control::kHouseSystem);
    ASSERT_EQ(systems->GetCount(), 7u);
    // The stored number is the choice's index, so index 4 ("PLACIDUS") is read back as
    // houseSystem=4.
    systems->SetSelection(4);
    EXPECT_EQ(systems->GetStringSelection(), "PLACIDUS");
    Ok(houses);

    wxWindow* dasas = Command(command::kDasaAyanamsa);
    Find<wxTextCtrl>(dasas, control::kDasaYearLength)->ChangeValue("100.5");
    Ok(dasas);

    wxWindow* exaltations = Command(command::kExaltations);
    Find<wxTextCtrl>(exaltations, control::kExaltationSun)->ChangeValue("19d");
    Ok(exaltations);

    // No message box appeared, so every field above was accepted.
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    EXPECT_TRUE(ReaderFinds("zodiac=1 houseSystem=4 dasaYearLength=100.5 sunPoint=199.0"));
    // One message for each dialog, in the order in which Ok was clicked.
    EXPECT_EQ(child->received,
              (std::vector<uint32_t>{platform::WM_ASTRO_OPTIONS_CHANGED, platform::WM_HOUSE_SYSTEM_CHANGED,
                                     platform::WM_DASA_SETTINGS_CHANGED, platform::WM_EXALTATIONS_CHANGED}));
}

TEST_F(OptionDialogsTest, ARefusedFieldKeepsTheDialogOpenWithTheFieldSelected) {
    wxWindow* dasas = Command(command::kDasaAyanamsa);
    auto* year = Find<wxTextCtrl>(dasas, control::kDasaYearLength);
    // "100" is refused, while "100.5" and "360" are accepted in other tests.
    year->ChangeValue("100");
    // The copy is taken after the edit but before Ok, so the cmp shows that Ok wrote nothing.
    Shell("cp " + OptionsFile() + " " + SavedOptionsFile());
    Ok(dasas);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrInvalidFieldValue));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    // After a refusal the dialog stays open in its slot.
    EXPECT_EQ(DialogOf(command::kDasaAyanamsa), dasas);
    EXPECT_EQ(wxWindow::FindFocus(), year);
    long from = 0, to = 0;
    // The refused field's whole text is selected: "100" runs from 0 to 3.
    year->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    gui_test::SaveScreenshot(dasas, "dasas_refused_year");
    EXPECT_EQ(Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()), 0);

    // Tester broadcasts even when nothing could be stored.
    Click(dasas, control::kDasaApply);
    // Only Tester's broadcast is recorded; the refused Ok sent nothing.
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_DASA_SETTINGS_CHANGED}));
}

TEST_F(OptionDialogsTest, AValueAnotherDialogSavedSurvivesThisDialogsCancel) {
    wxWindow* astro = Command(command::kAstrologyOptions);
    Find<wxRadioButton>(astro, control::kTropical)->SetValue(true);
    // Tester stores zodiac 1 in memory while the astrology dialog stays open.
    Click(astro, control::kApply);

    wxWindow* dasas = Command(command::kDasaAyanamsa);
    Find<wxTextCtrl>(dasas, control::kDasaYearLength)->ChangeValue("360");
    Ok(dasas);
    // Annuler restores the zodiac this dialog opened with, but leaves the year length that the
    // dasa dialog saved.
    Annuler(astro);
    EXPECT_EQ(Options().vimshottari.yearLength, 360.0);
    EXPECT_EQ(Options().astrology.zodiac, 0);

    // The next save keeps it too.
    wxWindow* houses = Command(command::kHouseSystem);
    // Ok on an unchanged dialog writes the file again; it must carry both the dasa value and the
    // restored zodiac.
    Ok(houses);
    EXPECT_TRUE(ReaderFinds("dasaYearLength=360.0 zodiac=0"));
}

TEST_F(OptionDialogsTest, AnOptionsFileThatCannotBeWrittenIsShownAfterOk) {
    std::filesystem::remove(folder.OptionsFile());
    // A directory in place of the options file makes the write fail.
    std::filesystem::create_directory(folder.OptionsFile());
    wxWindow* astro = Command(command::kAstrologyOptions);
    Find<wxRadioButton>(astro, control::kTropical)->SetValue(true);
    Ok(astro);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    const platform::MessageRequest box = gui_test::Messages().Boxes()[0];
    EXPECT_EQ(box.text, folder.OptionsFile().u16string());
    EXPECT_EQ(box.caption, LoadResString(kStrCannotOpenFileForWriting));
    // The dialog closes anyway, and the new value stays in memory even though it could not be
    // written.
    EXPECT_EQ(DialogOf(command::kAstrologyOptions), nullptr);
    EXPECT_EQ(Options().astrology.zodiac, 1);
}

TEST_F(OptionDialogsTest, ClosingTheFrameCancelsAnOpenDialogFirst) {
    Options().astrology.zodiac = 0;
    wxWindow* astro = Command(command::kAstrologyOptions);
    Find<wxRadioButton>(astro, control::kTropical)->SetValue(true);
    Click(astro, control::kApply);
    // The open dialog is cancelled before the frame goes, so afterwards the file holds zodiac 0,
    // not the 1 that Tester applied.
    frame->Close();
    // The weak reference becomes null once the frame is destroyed.
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !frame; }));
    EXPECT_TRUE(ReaderFinds("zodiac=0"));
}

TEST_F(OptionDialogsTest, TheCloseBoxAndTheDerivedAyanamsaValues) {
    wxWindow* ayanamsa = Command(command::kAyanamsa);
    auto* zero = Find<wxTextCtrl>(ayanamsa, control::kZeroDate);
    auto* year2000 = Find<wxStaticText>(ayanamsa, control::kAyanamsa2000);
    auto* aquarius = Find<wxStaticText>(ayanamsa, control::kAquariusAge);
    EXPECT_EQ(zero->GetValue(), "-134-02-03 12:00:00.00 JD");
    EXPECT_TRUE(year2000->GetLabel().Strip(wxString::both).StartsWith("29d40'")) << year2000->GetLabel();
    EXPECT_TRUE(aquarius->GetLabel().StartsWith("2023-")) << aquarius->GetLabel();

    // The preset replaces the date and the derived labels are recalculated from it.
    Click(ayanamsa, control::kPresetRaman);
    EXPECT_EQ(zero->GetValue(), "390-03-21");
    EXPECT_TRUE(year2000->GetLabel().Strip(wxString::both).StartsWith("22d24'")) << year2000->GetLabel();
    zero->ChangeValue("");
    // Text typed this way leaves the labels at the values of the last accepted date.
    zero->WriteText("390-0");  // typing: the values stay those of the last date
    EXPECT_TRUE(year2000->GetLabel().Strip(wxString::both).StartsWith("22d24'")) << year2000->GetLabel();
    gui_test::SaveScreenshot(ayanamsa, "ayanamsa_typing");

    // Tester with the incomplete date gives a box and broadcasts nothing.
    Click(ayanamsa, control::kApply);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrInvalidZodiacConcordanceDate));
    EXPECT_TRUE(child->received.empty());

    // The close box closes the dialog and sends one ayanamsa message; the zero date in the options
    // is still that of -134.
    ayanamsa->Close();
    gui_test::Pump();
    EXPECT_EQ(DialogOf(command::kAyanamsa), nullptr);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_AYANAMSA_CHANGED}));
    EXPECT_EQ(Options().astrology.zeroDate.GetYear(), -134);
}

}  // namespace
}  // namespace kv
