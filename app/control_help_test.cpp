// Help on a control: F1 shows the book's pop-up text of the focused control beside it, and
// every control of the option dialogs has its text in the shipped book.

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "dialogs/common/option_dialog_ui.h"
#include "platform/popup_texts.h"
#include "platform/wx/wx_ports.h"
#include "platform/wx/wx_text.h"
#include "util/bounded_read.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

namespace control = dialogs::control;

const std::string kHelpRoot = KV_SOURCE_DIR "/data/help";

class ControlHelpTest : public testing_support::OptionDialogsTest {
  protected:
    void SetUp() override {
        folder.InstallColourSquareLibrary();
        OptionDialogsTest::SetUp();
        ASSERT_TRUE(app->ColourSquareLoaded());
    }

    // The shown pop-up of a control; null when there is none.
    static wxWindow* PopupOf(const wxWindow* control) {
        for (wxWindow* child : control->GetChildren()) {
            if (child->GetName() == "control_popup" && child->IsShown()) return child;
        }
        return nullptr;
    }
    static wxString PopupText(const wxWindow* popup) {
        for (const wxWindow* child : popup->GetChildren()) {
            if (auto* label = dynamic_cast<const wxStaticText*>(child)) return label->GetLabel();
        }
        return {};
    }
};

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

void ForEachControl(wxWindow* window, const std::function<void(wxWindow*, int)>& visit) {
    for (wxWindow* child : window->GetChildren()) {
        const int number = dialogs::ControlNumber(child);
        if (number > 0 && child->IsShown() && child->AcceptsFocus()) visit(child, number);
        ForEachControl(child, visit);
    }
}

TEST_F(ControlHelpTest, EveryControlOfTheOptionDialogsHasItsText) {
    std::string bytes;
    ASSERT_EQ(ReadRegularFile(kHelpRoot + "/Kelvhlp_fr/ctxt/ctxt.txt", 1 << 20, &bytes),
              FileRead::Read);
    const platform::PopupTexts texts = platform::PopupTexts::Parse(bytes);
    auto check = [&texts](wxWindow* dialog) {
        const std::u16string name = platform::FromWx(dialog->GetName());
        EXPECT_EQ(name.substr(0, 4), u"DLG_");
        int controls = 0;
        ForEachControl(dialog, [&](wxWindow*, int number) {
            ++controls;
            EXPECT_NE(texts.Find(name, number), nullptr) << dialog->GetName() << " " << number;
        });
        EXPECT_GT(controls, 0) << dialog->GetName();
    };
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

}  // namespace
}  // namespace kv
