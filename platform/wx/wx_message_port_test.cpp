/*
 * Drives the wx message port end to end on a real display and checks what the user would see. A
 * shown owner frame is made before each test and destroyed after it. ShowAndType arms a timer
 * before the modal Show call. While the box is up, the timer finds it among the top-level windows,
 * records its title, text, icon, buttons and width into `seen`, saves a screenshot, and sends a
 * key through xdotool. The answer that key produced is then compared with the expected one.
 */
#include "platform/wx/wx_message_port.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which it needs.
#include <wx/generic/msgdlgg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_owner.h"
#include "util/file_test_support.h"

namespace kv::platform {
namespace {

// The box on screen, as the user sees it.
struct Seen {
    wxString title;
    wxString text;
    bool icon = false;
    std::vector<wxString> buttons;
    int width = 0;
};

// Walks the whole child tree depth first, so labels and buttons nested in sizer panels are found
// too. An icon counts only if a static bitmap holds a valid bitmap, which keeps the None case
// false. Several labels are joined by '\n', so a text broken into lines comes back in the same
// line order.
void Collect(wxWindow* window, Seen& seen) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child)) {
            seen.icon = seen.icon || bitmap->GetBitmap().IsOk();
        } else if (auto* button = dynamic_cast<wxButton*>(child)) {
            seen.buttons.push_back(button->GetLabel());
        } else if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            // One label a line.
            if (!seen.text.empty()) seen.text += '\n';
            seen.text += label->GetLabel();
        }
        Collect(child, seen);
    }
}

class WxMessagePortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The owner the boxes are given; pumping lets it actually appear before a box is parented
        // to it.
        frame = new wxFrame(nullptr, wxID_ANY, "Propriétaire", wxPoint(50, 50), wxSize(500, 300));
        frame->Show();
        gui_test::Pump(100);
    }
    void TearDown() override {
        // Destroy defers deletion to the event loop, so the pump is what actually removes the
        // frame before the next test.
        frame->Destroy();
        gui_test::Pump();
    }

    // Shows the box through the wx port; once it is on screen, records it, saves its picture
    // and types `key` into it. The answer.
    MessageAnswer ShowAndType(const MessageRequest& request, const std::string& key,
                              const std::string& shot) {
        // Show blocks in its own modal loop, so the box can only be seen and typed into from a
        // timer that fires inside that loop.
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* box = dynamic_cast<wxGenericMessageDialog*>(top);
                if (box == nullptr || !box->IsShownOnScreen()) continue;
                // Stopped first so the later pumps cannot fire the handler again and type a second
                // key into the same or the next box.
                timer.Stop();
                gui_test::Pump(150);
                seen = Seen();
                seen.title = box->GetTitle();
                seen.width = box->GetSize().x;
                Collect(box, seen);
                gui_test::SaveScreenshot(box, shot);
                // The window is found by its exact, anchored title, which is why every case gets a
                // distinct caption ("Confirmation 0", "Confirmation 1", ...); a shared title could
                // send the key to another window.
                test::RunCommand("xdotool search --name '^" +
                                 std::string(box->GetTitle().utf8_str()) +
                                 "$' windowfocus --sync key " + key);
                return;
            }
        });
        // Polls every 50 ms until the box is on screen; the poll is started before Show, because
        // Show does not return until the key has answered.
        timer.Start(50);
        return WxMessagePort().Show(request);
    }

    wxFrame* frame = nullptr;
    Seen seen;
};

// Each box keeps its text, caption and buttons, shows its icon, and Return gives its default
// button; Escape gives Cancel, or No where there is no Cancel.
TEST_F(WxMessagePortTest, BoxesShowTheirIconAndAnswerWithTheirDefaultButton) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        MessageDefault defaultButton;
        const char* key;
        MessageAnswer answer;
        size_t buttonCount;
    } cases[] = {
        {MessageIcon::Error, MessageButtons::Ok, MessageDefault::First, "Return", MessageAnswer::Ok,
         1},
        {MessageIcon::Warning, MessageButtons::YesNo, MessageDefault::First, "Return",
         MessageAnswer::Yes, 2},
        {MessageIcon::Question, MessageButtons::YesNo, MessageDefault::Second, "Return",
         MessageAnswer::No, 2},
        {MessageIcon::Question, MessageButtons::YesNo, MessageDefault::First, "Escape",
         MessageAnswer::No, 2},
        {MessageIcon::Information, MessageButtons::OkCancel, MessageDefault::Second, "Return",
         MessageAnswer::Cancel, 2},
        {MessageIcon::Warning, MessageButtons::YesNoCancel, MessageDefault::Third, "Return",
         MessageAnswer::Cancel, 3},
        {MessageIcon::None, MessageButtons::Ok, MessageDefault::First, "Return", MessageAnswer::Ok,
         1},
    };
    // n numbers the cases for the trace, the caption, the text and the screenshot name; '0' + n
    // stays one digit for these seven cases.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        MessageRequest request;
        request.owner = OwnerOf(frame);
        request.text =
            u"Quitter l'application sans sauvegarder? Élément n°" + std::u16string(1, u'0' + n);
        request.caption = u"Confirmation " + std::u16string(1, u'0' + n);
        request.icon = c.icon;
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        EXPECT_EQ(ShowAndType(request, c.key, "box" + std::to_string(n)), c.answer);
        EXPECT_EQ(seen.title, wxString::FromUTF8("Confirmation ") + wxString(char('0' + n)));
        // Contains rather than equality, so the check does not depend on where the label lines
        // end.
        EXPECT_TRUE(seen.text.Contains(
            wxString::FromUTF8("Quitter l'application sans sauvegarder? Élément n°")));
        EXPECT_EQ(seen.icon, c.icon != MessageIcon::None);
        EXPECT_EQ(seen.buttons.size(), c.buttonCount);
        ++n;
    }
}

// A long text is broken into lines at word boundaries; no word is lost.
TEST_F(WxMessagePortTest, LongTextsAreBrokenIntoLines) {
    MessageRequest request;
    request.owner = OwnerOf(frame);
    request.caption = u"Attention";
    request.icon = MessageIcon::Information;
    request.text =
        u"Le régime horaire a changé. Vérifier dans le menu [Options][Ma ville] la correction Date "
        u"Légale vers TU (GMT). Le régime horaire a changé. Vérifier dans le menu [Options][Ma "
        u"ville] "
        u"la correction Date Légale vers TU (GMT)";
    EXPECT_EQ(ShowAndType(request, "Return", "long_text"), MessageAnswer::Ok);
    // The box must stay narrower than 720 independent pixels, so the text has to have been broken,
    // not laid out on one long line.
    EXPECT_LT(seen.width, frame->FromDIP(720));
    wxString joined = seen.text;
    // Each break replaces exactly one space, so turning line ends back into spaces must restore
    // the text word for word; a dropped or doubled word fails the comparison.
    joined.Replace("\n", " ");
    EXPECT_EQ(joined,
              wxString::FromUTF8(
                  "Le régime horaire a changé. Vérifier dans le menu [Options][Ma ville] la "
                  "correction Date Légale vers TU (GMT). Le régime horaire a changé. Vérifier "
                  "dans le menu [Options][Ma ville] la correction Date Légale vers TU (GMT)"));
}

}  // namespace
}  // namespace kv::platform
