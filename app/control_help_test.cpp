// Help on a control: F1 shows the book's pop-up text of the focused control beside it, and
// every control of the option, chart and place dialogs has its text in the shipped book.

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/common/option_dialog_ui.h"
#include "platform/popup_texts.h"
#include "platform/wx/wx_ports.h"
#include "platform/wx/wx_text.h"
#include "util/bounded_read.h"
#include "util/code_page.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

namespace control = dialogs::control;
namespace c = dialogs::chart_control;

const std::string kHelpRoot = KV_SOURCE_DIR "/data/help";

// The shipped book's pop-up texts.
platform::PopupTexts ShippedTexts() {
    std::string bytes;
    EXPECT_EQ(ReadRegularFile(kHelpRoot + "/Kelvhlp_fr/ctxt/ctxt.txt", 1 << 20, &bytes),
              FileRead::Read);
    return platform::PopupTexts::Parse(bytes);
}

// The shown pop-up of a control; null when there is none.
wxWindow* PopupOf(const wxWindow* control) {
    for (wxWindow* child : control->GetChildren()) {
        if (child->GetName() == "control_popup" && child->IsShown()) return child;
    }
    return nullptr;
}
wxString PopupText(const wxWindow* popup) {
    for (const wxWindow* child : popup->GetChildren()) {
        if (auto* label = dynamic_cast<const wxStaticText*>(child)) return label->GetLabel();
    }
    return {};
}

void ForEachControl(wxWindow* window, const std::function<void(wxWindow*, int)>& visit) {
    for (wxWindow* child : window->GetChildren()) {
        const int number = dialogs::ControlNumber(child);
        if (number > 0 && child->IsShown() && child->AcceptsFocus()) visit(child, number);
        ForEachControl(child, visit);
    }
}

// Every focusable numbered control of the dialog has a text in the dialog's section (or the
// book's own).
void ExpectEveryControlHasItsText(const platform::PopupTexts& texts, wxWindow* dialog) {
    const std::u16string name = platform::FromWx(dialog->GetName());
    EXPECT_EQ(name.substr(0, 4), u"DLG_");
    int controls = 0;
    ForEachControl(dialog, [&](wxWindow*, int number) {
        ++controls;
        EXPECT_NE(texts.Find(name, number), nullptr) << dialog->GetName() << " " << number;
    });
    EXPECT_GT(controls, 0) << dialog->GetName();
}

class ControlHelpTest : public testing_support::OptionDialogsTest {
  protected:
    void SetUp() override {
        folder.InstallColourSquareLibrary();
        OptionDialogsTest::SetUp();
        ASSERT_TRUE(app->ColourSquareLoaded());
        // The chart-bound dialogs open on a chart computed when its file is chosen.
        EphemerisSettings module;
        module.SetModuleKind(static_cast<int16_t>(EphemerisModuleKind::LowPrecision));
        char16_t error[kModuleErrorUnits] = {};
        ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error));
    }

    // A chart file of the test inputs, for the dialogs that open on a chosen chart; queued as
    // the file chooser's answer.
    void QueueChartFile() {
        testing::ChartInputs inputs;
        auto chart = HoroscopeRecord::Create();
        ASSERT_TRUE(inputs.Set(*chart));
        const std::filesystem::path file = charts.Path() / "durand.xml";
        ASSERT_TRUE(chart->SaveToFile(TextString::FromUtf8(file.string())));
        platform::FileDialogResult chosen;
        chosen.status = platform::DialogStatus::Ok;
        chosen.paths = {Utf8ToUtf16(file.string())};
        gui_test::Dialogs().QueueFile(chosen);
    }

    testing::TempFolder charts{"kv_control_help"};
};

// F1 on the control shows its text just below it, and a key closes the pop-up only.
void ExpectF1ShowsText(wxWindow* dialog, int number, const char* expected,
                       const std::string& screenshot) {
    wxWindow* control = dialog->FindWindow(control::Name(number));
    ASSERT_NE(control, nullptr) << number;
    dialog->Raise();
    control->SetFocus();
    gui_test::Pump(100);
    // Away and back with the keyboard, as a user reaches a control: the toolkit then moves the
    // focus itself, which wx does not follow into a drop-down list.
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    gui_test::Pump(100);
    keys.Char(WXK_TAB);
    gui_test::Pump(100);
    keys.Char(WXK_F1);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return PopupOf(control) != nullptr; }, 3000))
        << dialog->GetName() << " " << number;
    wxWindow* popup = PopupOf(control);
    EXPECT_TRUE(PopupText(popup).StartsWith(wxString::FromUTF8(expected)))
        << dialog->GetName() << ": " << PopupText(popup);
    const wxRect under = control->GetScreenRect();
    const wxRect shown = popup->GetScreenRect();
    EXPECT_NEAR(shown.x, under.x, 2) << dialog->GetName();
    EXPECT_NEAR(shown.y, under.GetBottom() + 1, 2) << dialog->GetName();
    gui_test::Pump(100);
    gui_test::SaveScreenRect(dialog->GetScreenRect().Union(shown), screenshot);
    const wxWeakRef<wxWindow> open(dialog);
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(gui_test::PumpUntil([&] { return PopupOf(control) == nullptr; }, 3000));
    EXPECT_TRUE(open && open->IsShown()) << "the key closed the pop-up only";
    EXPECT_TRUE(gui_test::Messages().Boxes().empty()) << dialog->GetName();
}

// Installs a help port for the test's length.
class ScopedHelpPort {
  public:
    explicit ScopedHelpPort(platform::HelpPort* port) : before_(platform::GetHelpPort()) {
        platform::SetHelpPort(port);
    }
    ~ScopedHelpPort() { platform::SetHelpPort(before_); }

  private:
    platform::HelpPort* before_;
};

TEST_F(ControlHelpTest, EveryControlOfTheOptionDialogsHasItsText) {
    const platform::PopupTexts texts = ShippedTexts();
    auto check = [&texts](wxWindow* dialog) { ExpectEveryControlHasItsText(texts, dialog); };
    for (const int command :
         {command::kAstrologyOptions, command::kAyanamsa, command::kHouseSystem,
          command::kDasaAyanamsa, command::kExaltations, command::kNakshatras, command::kColours,
          command::kDrawingOptions, command::kFonts, command::kInterface, command::kAspects,
          command::kHinduAspects, command::kPlanetColours, command::kPlanetHouseColours,
          command::kEphemeris, command::kInterpretationList, command::kFoldersAndFiles,
          command::kHomeTown, command::kDatabase}) {
        wxWindow* dialog = Command(command);
        ASSERT_NE(dialog, nullptr) << command;
        check(dialog);
        Annuler(dialog);
    }
    // The two folder dialogs are modal: their templates.
    for (const char* name : {"DLG_1540", "DLG_29105"}) {
        auto* dialog = new wxDialog;
        dialogs::LoadDialogTemplate(dialog, frame, name);
        check(dialog);
        dialog->Destroy();
    }
}

TEST_F(ControlHelpTest, F1ShowsTheTextBesideTheControlAndAKeyClosesIt) {
    platform::WxHelpPort help(kHelpRoot);
    ScopedHelpPort installed(&help);
    // 1019 is "&Fagan-Bradley" here, "&Tester" elsewhere: the dialog's own text is shown.
    wxWindow* dialog = Command(command::kDasaAyanamsa);
    ASSERT_NE(dialog, nullptr);
    wxWindow* button = dialog->FindWindow(control::Name(1019));
    ASSERT_NE(button, nullptr);
    dialog->Raise();
    button->SetFocus();
    gui_test::Pump(100);
    wxUIActionSimulator keys;
    keys.Char(WXK_F1);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return PopupOf(button) != nullptr; }, 3000));
    wxWindow* popup = PopupOf(button);
    EXPECT_TRUE(PopupText(popup).StartsWith(wxString::FromUTF8("Met les valeurs de Fagan-Bradley")))
        << PopupText(popup);
    // Just below the control, from its left edge.
    const wxRect under = button->GetScreenRect();
    const wxRect shown = popup->GetScreenRect();
    EXPECT_NEAR(shown.x, under.x, 2);
    EXPECT_NEAR(shown.y, under.GetBottom() + 1, 2);
    gui_test::Pump(100);
    gui_test::SaveScreenRect(dialog->GetScreenRect().Union(shown), "popup_fagan_bradley");

    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return PopupOf(button) == nullptr; }, 3000));
    EXPECT_EQ(DialogOf(command::kDasaAyanamsa), dialog);  // the key closed the pop-up only
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // A book without its pop-up texts: the system's error, as for a missing page.
    test::TempFolder empty;
    platform::WxHelpPort bare(empty.Path().string());
    platform::SetHelpPort(&bare);
    button->SetFocus();
    gui_test::Pump(100);
    keys.Char(WXK_F1);
    ASSERT_TRUE(gui_test::PumpUntil([] { return !gui_test::Messages().Boxes().empty(); }, 3000));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"GetLastError");
    EXPECT_EQ(PopupOf(button), nullptr);
    platform::SetHelpPort(&help);
    Annuler(dialog);
}

// The chart dialogs and the aspect filters: every control has its text, and F1 on one of each
// shows it.
TEST_F(ControlHelpTest, TheChartDialogsShowTheTextOfTheirControls) {
    platform::WxHelpPort help(kHelpRoot);
    ScopedHelpPort installed(&help);
    const platform::PopupTexts texts = ShippedTexts();
    const struct {
        int command;
        bool onChart;  // opens on a chosen chart file
        int control;
        const char* text;
        const char* screenshot;
    } cases[] = {
        {command::kNewChart, false, c::kSex, "Genre de la personne", "popup_nouvelle_carte"},
        {command::kImportText, false, c::kImportSeparator, "Séparateur des champs d'une ligne",
         "popup_import"},
        {command::kExportText, false, c::kTextExportList,
         "Les fichiers cartes à exporter, dans l'ordre", "popup_export_txt"},
        {command::kExportDatabase, false, c::kDbExportPassword,
         "Mot de passe de la base de données, pour cet export", "popup_export_db"},
        {command::kSolarReturn, true, c::kSolarReturnTropical,
         "Coché\u00a0: le Soleil revient à sa longitude tropicale", "popup_revolution_solaire"},
        {command::kPrimaryDirections, true, c::kDirectionsBodies,
         "Les corps dont les directions sont calculées", "popup_directions_primaires"},
        {command::kHouseAspectFilter, false, c::kHouseChartTab,
         "Choisit la carte dont les maisons", "popup_aspects_maisons"},
        {command::kPlanetAspectFilter, false, c::kPlanetOwnExternal,
         "Coché\u00a0: les aspects entre planètes de la carte externe", "popup_aspects_planetes"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.screenshot);
        if (t.onChart) QueueChartFile();
        wxWindow* dialog = Command(t.command);
        ASSERT_NE(dialog, nullptr);
        ExpectEveryControlHasItsText(texts, dialog);
        ExpectF1ShowsText(dialog, t.control, t.text, t.screenshot);
        dialog->Close();  // the close box: the aspect filters have no Annuler
        gui_test::Pump();
        EXPECT_EQ(DialogOf(t.command), nullptr);
    }
}

// The modal place pickers, as the new-chart dialog runs them.
TEST_F(ControlHelpTest, TheModalPickersShowTheTextOfTheirControls) {
    platform::WxHelpPort help(kHelpRoot);
    ScopedHelpPort installed(&help);
    const platform::PopupTexts texts = ShippedTexts();
    wxWindow* newChart = Command(command::kNewChart);
    ASSERT_NE(newChart, nullptr);
    const struct {
        int button;
        const char* name;
        int control;
        const char* text;
        const char* screenshot;
    } cases[] = {
        {c::kCities, "DLG_700", c::kCountries, "Le pays dont les villes sont listées",
         "popup_liste_villes"},
        {c::kTimeZones, "DLG_800", c::kZoneList, "Les périodes de la table, 800 par page",
         "popup_liste_fuseaux"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.screenshot);
        ClickWithPicker(newChart, t.button, [&](wxDialog* picker) {
            EXPECT_EQ(picker->GetName(), t.name);
            ExpectEveryControlHasItsText(texts, picker);
            ExpectF1ShowsText(picker, t.control, t.text, t.screenshot);
        });
    }
    Annuler(newChart);
}

}  // namespace
}  // namespace kv
