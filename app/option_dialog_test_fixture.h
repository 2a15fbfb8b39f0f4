#pragma once

// The option dialogs' GUI tests: a frame with one recording child page, the dialogs opened from
// their commands, their controls found by number, and the options file read back by a Python
// struct reader of app/tests.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/application_objects.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/main_frame.h"
#include "app/mdi_child.h"
#include "app/mdi_client.h"
#include "app/shell_test_folder.h"
#include "colourctl/colour_square_events.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_window_message_port.h"
#include "settings/options_record.h"
#include "util/file_test_support.h"

namespace kv::testing_support {

namespace control = dialogs::control;

// A chart window's stand-in: it records the settings-changed messages that reach it.
class RecordingChild : public wxPanel, public MdiChildPage {
  public:
    explicit RecordingChild(MDIFPClient* client) : wxPanel(client) {
        Bind(platform::EVT_WINDOW_MESSAGE, [this](platform::WindowMessageEvent& e) {
            received.push_back(e.Message());
            e.SetResult(1);
        });
    }
    platform::ChartWindowKind Kind() const override { return platform::ChartWindowKind::Wheel; }
    int32_t InternalChart() const override { return 0; }
    int32_t ExternalChart() const override { return -1; }
    bool NeedsSave() override { return false; }
    int PopupMenuId() const override { return 0; }

    std::vector<uint32_t> received;
};

inline int Shell(const std::string& command) {
    int status = -1;
    static_cast<void>(test::RunCommand(command, &status));
    return status;
}

// A click on a dialog's button, found by control number or (byNumber false) by wx id.
inline void ClickButton(wxWindow* dialog, int id, bool byNumber = true) {
    wxWindow* button = byNumber ? dialog->FindWindow(control::Name(id)) : dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    gui_test::Pump();
}

// A key as the dialog's key hook sees it first.
inline void PressKey(wxWindow* dialog, int key) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetEventObject(dialog);
    dialog->ProcessWindowEvent(event);
    gui_test::Pump();
}

class OptionDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Ready());
        // A template fault is logged; on standard error it cannot stop the test with a modal box.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        app = std::make_unique<ApplicationObjects>();
        app->Start(folder.ProgramFolder());
        gui_test::Messages().Clear();
        frame = new MDIFPCadre(wxS("Kelvora"), *app, windows);
        frame->Show();
        gui_test::Pump(100);
        child = new RecordingChild(frame->Client());
        windows.Register(child);
        frame->Client()->AddPage(child, "carte", true);
        gui_test::Pump();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        gui_test::Pump();
    }

    OptionsRecord& Options() { return *app->OptionsHolder().get(); }
    std::string OptionsFile() const { return test::Quoted(folder.OptionsFile()); }
    std::string SavedOptionsFile() const { return test::Quoted(folder.OptionsFile().string() + ".before"); }
    // The Python reader's values, and whether they are the expected ones.
    ::testing::AssertionResult ReaderFinds(const std::string& expected,
                                           const std::string& reader = "options_astrology.py") {
        int status = -1;
        const std::string read = test::RunCommand(
            "/usr/bin/python3 " KV_SOURCE_DIR "/app/tests/" + reader + " " + OptionsFile() + " " + expected,
            &status);
        return status == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << read;
    }

    wxWindow* Command(int id) {
        wxCommandEvent event(wxEVT_MENU, command::WxIdOf(id));
        frame->ProcessWindowEvent(event);
        gui_test::Pump();
        return DialogOf(id);
    }
    wxWindow* DialogOf(int id) {
        for (const DialogOpener& opener : DialogOpeners()) {
            if (opener.command == id) return frame->Slots().Get(opener.slot);
        }
        return nullptr;
    }
    template <typename T>
    static T* Find(wxWindow* dialog, int number) {
        return dynamic_cast<T*>(dialog->FindWindow(control::Name(number)));
    }
    static void Click(wxWindow* dialog, int id, bool byNumber = true) {
        ClickButton(dialog, id, byNumber);
    }
    static void Ok(wxWindow* dialog) { Click(dialog, wxID_OK, false); }
    static void Annuler(wxWindow* dialog) { Click(dialog, wxID_CANCEL, false); }
    // Calls `open`, which runs a modal dialog; `drive` acts on that dialog inside its loop.
    void DriveModal(const std::function<void()>& open,
                    const std::function<void(wxDialog*)>& drive) {
        bool driven = false;
        frame->CallAfter([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* modal = dynamic_cast<wxDialog*>(window);
                if (modal != nullptr && modal->IsModal()) {
                    driven = true;
                    drive(modal);
                    return;
                }
            }
        });
        open();
        EXPECT_TRUE(driven);
    }
    // Clicks a button that runs a modal picker; `drive` acts on the picker, which is then
    // cancelled if still open.
    void ClickWithPicker(wxWindow* dialog, int button,
                         const std::function<void(wxDialog*)>& drive) {
        SCOPED_TRACE(button);
        DriveModal([&] { Click(dialog, button); },
                   [&](wxDialog* picker) {
                       drive(picker);
                       if (picker->IsModal()) picker->EndModal(wxID_CANCEL);
                   });
    }

    // Each command opens its dialog, with its title, once; a screenshot; Annuler frees the slot.
    struct OpenedDialog {
        int command;
        const char* title;
        const char* screenshot;
    };
    void ExpectEachOpensOnce(std::initializer_list<OpenedDialog> cases) {
        for (const OpenedDialog& c : cases) {
            wxWindow* dialog = Command(c.command);
            ASSERT_NE(dialog, nullptr) << c.title;
            EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8(c.title));
            EXPECT_EQ(Command(c.command), dialog) << c.title;
            gui_test::SaveScreenshot(dialog, c.screenshot);
            Annuler(dialog);
            EXPECT_EQ(DialogOf(c.command), nullptr) << c.title;
        }
    }

    // A colour square's colour (0xDEADBEEF when it is none), and setting it as the user does.
    static uint32_t Colour(wxWindow* dialog, int number) {
        return colour_square::GetColour(dialog->FindWindow(control::Name(number))).value_or(0xDEADBEEF);
    }
    static void SetColour(wxWindow* dialog, int number, uint32_t argb) {
        ASSERT_TRUE(colour_square::SetColour(dialog->FindWindow(control::Name(number)), argb));
        gui_test::Pump();
    }

    // The options file kept aside, and whether it is still the same.
    void KeepFile() { Shell("cp " + OptionsFile() + " " + SavedOptionsFile()); }
    bool FileKept() { return Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()) == 0; }

    ShellTestFolder folder;
    platform::WxWindowMessagePort windows;
    gui_test::ScopedWindowMessagePort installed{&windows};
    std::unique_ptr<ApplicationObjects> app;
    wxWeakRef<MDIFPCadre> frame;
    RecordingChild* child = nullptr;
};

}  // namespace kv::testing_support
