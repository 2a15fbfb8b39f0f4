// The colour square as the library registers it: an XRC dialog naming "tessil" gets working
// squares once the built library is loaded. Pixels are probed with ImageMagick on screenshots;
// the colour dialog is driven with xdotool.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "colourctl/colour_square_events.h"
#include "platform/wx/gui_test/gui_test.h"
#include "util/dynamic_library.h"
#include "util/file_test_support.h"

namespace kv::colour_square {
namespace {

// A dialog with two 40x30 squares, ID_1 and ID_2, of the library's XRC class inside a static box
// sizer, plus OK. xdotool finds the dialog by its title.
constexpr char kTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="DLG_SQUARES">
    <title>Carrés</title>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <flag>wxALL</flag>
        <border>10</border>
        <object class="wxStaticBoxSizer">
          <label>Couleurs</label>
          <orient>wxHORIZONTAL</orient>
          <object class="sizeritem">
            <flag>wxALL</flag>
            <border>6</border>
            <object class="tessil" name="ID_1"><size>40,30</size></object>
          </object>
          <object class="sizeritem">
            <flag>wxALL</flag>
            <border>6</border>
            <object class="tessil" name="ID_2"><size>40,30</size></object>
          </object>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxALL|wxALIGN_RIGHT</flag>
        <border>10</border>
        <object class="wxButton" name="wxID_OK"><label>OK</label></object>
      </object>
    </object>
  </object>
</resource>)";

// Returns only the exit status. It starts at -1 and holds whatever RunCommand stores; the output
// is discarded.
int Shell(const std::string& command) {
    int status = -1;
    static_cast<void>(test::RunCommand(command, &status));
    return status;
}

using Pixel = std::array<int, 3>;
// Crops a single pixel with ImageMagick's convert and prints each channel scaled to 0..255 with
// rounding. A component that cannot be parsed stays -1.
Pixel PixelAt(const std::string& png, int x, int y) {
    const std::string out = test::RunCommand("/usr/bin/convert " + test::Quoted(png) + " -crop 1x1+" +
                                             std::to_string(x) + "+" + std::to_string(y) +
                                             " -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] "
                                             "%[fx:int(255*b+.5)]' info:");
    Pixel p{-1, -1, -1};
    std::sscanf(out.c_str(), "%d %d %d", &p[0], &p[1], &p[2]);
    return p;
}
Pixel Rgb(const wxColour& c) {
    return {c.Red(), c.Green(), c.Blue()};
}
// A per-channel tolerance of 2 absorbs rounding in alpha blending.
bool Near(const Pixel& a, const Pixel& b, int tolerance = 2) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

class ColourSquareTest : public ::testing::Test {
  protected:
    // The static library object stays loaded for the whole process, so the XRC handler it
    // registers lives as long as the dialogs built from the template.
    static void SetUpTestSuite() {
        static DynamicLibrary library(TextString::FromUtf8(KV_TESSIL_LIBRARY).GetBuffer(), true);
        ASSERT_TRUE(library.Load());
        wxXmlResource::Get()->InitAllHandlers();
        wxStringInputStream input(wxString::FromUTF8(kTemplate));
        auto* document = new wxXmlDocument(input);
        ASSERT_TRUE(document->IsOk());
        ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(document, "squares"));
    }

    void SetUp() override {
        // Points the config directory at a fresh temporary folder before the dialog opens, so the
        // palette written by the colour dialog lands where PalettePath reads it.
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        dialog = new wxDialog;
        ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(dialog, nullptr, "DLG_SQUARES"));
        // Counts CHANGED notices that climb from either square through the static box to the
        // dialog.
        dialog->Bind(EVT_COLOURSQUARE_CHANGED, [this](wxCommandEvent&) { ++changed; });
        first = dialog->FindWindow("ID_1");
        second = dialog->FindWindow("ID_2");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        dialog->Show();
        // Waits until the dialog is mapped, then pumps 100 ms so the first paint is done before
        // any screenshot.
        ASSERT_TRUE(gui_test::PumpUntil([this] { return dialog->IsShownOnScreen(); }));
        gui_test::Pump(100);
    }
    void TearDown() override {
        // Destroy defers the deletion, and the pump lets it run before the next test.
        if (dialog) dialog->Destroy();
        gui_test::Pump();
    }

    std::string PalettePath() const { return (config.Path() / "kelvora" / "palette.sv1").string(); }
    std::string PaletteBytes() const {
        std::ifstream in(PalettePath(), std::ios::binary);
        // Gives an empty string when the palette file does not exist.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Focuses the square, presses Space, and runs `script` on the "Color" dialog once it shows;
    // returns when the dialog is gone.
    void ChooseWith(wxWindow* square, const std::function<void(wxDialog*)>& script) {
        // Space on the focused square opens the modal dialog. ShowModal runs a nested event loop,
        // so the 50 ms timer fires inside it and finds the dialog. The script must end the dialog,
        // with Return or Escape for instance, or done is set but the modal loop goes on.
        square->SetFocus();
        gui_test::Pump(100);
        bool done = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* colour = dynamic_cast<wxDialog*>(top);
                if (colour == nullptr || colour->GetTitle() != "Color" || !colour->IsShownOnScreen()) continue;
                // The timer stops before the script runs, because the script pumps events and the
                // timer would otherwise fire again inside it.
                timer.Stop();
                gui_test::Pump(100);
                script(colour);
                done = true;
                return;
            }
        });
        timer.Start(50);
        EXPECT_EQ(Shell("xdotool search --name '^Carrés$' windowfocus key space"), 0);
        EXPECT_TRUE(gui_test::PumpUntil([&] { return done; }, 10000));
        // 200 ms lets the queued CHANGED notice and the repaint arrive.
        gui_test::Pump(200);
    }
    // Types into the dialog's alpha field (its whole text replaced) and presses a key.
    static void TypeAlpha(wxDialog* colour, const std::string& text, const std::string& key) {
        // Found by the name that NumberEdit gave it.
        auto* alpha = dynamic_cast<wxTextCtrl*>(colour->FindWindow("ID_1001"));
        ASSERT_NE(alpha, nullptr);
        alpha->SetFocus();
        // Selecting all makes the typed text replace the old value.
        alpha->SelectAll();
        gui_test::Pump(50);
        // Types into the focused "Color" window, 20 ms per key; the key that follows goes through
        // the dialog's CHAR_HOOK.
        EXPECT_EQ(Shell("xdotool search --name '^Color$' windowfocus type --delay 20 '" + text + "'"), 0);
        EXPECT_EQ(Shell("xdotool key " + key), 0);
    }

    test::TempFolder config{"kv_tessil"};
    wxDialog* dialog = nullptr;
    wxWindow* first = nullptr;
    wxWindow* second = nullptr;
    int changed = 0;
};

// nm -D --defined-only lists the defined dynamic symbols, so empty output means the library is
// reached only through its XRC class and the event numbers.
TEST(ColourSquareLibrary, ExportsNothing) {
    int status = -1;
    const std::string symbols =
        test::RunCommand(std::string(KV_NM_COMMAND) + " -D --defined-only " KV_TESSIL_LIBRARY, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(symbols, "");
}

TEST_F(ColourSquareTest, GetSetAndTheQueuedChangeNotice) {
    // A new square answers opaque white.
    EXPECT_EQ(GetColour(first), 0xFFFFFFFFu);
    EXPECT_FALSE(GetColour(dialog).has_value());  // no square: unanswered, nothing climbs
    gui_test::Pump();
    // Resets the count so that earlier notices, flushed by the pump, are not counted.
    changed = 0;
    EXPECT_TRUE(SetColour(first, 0xFFFFFFFF));
    EXPECT_EQ(changed, 0);  // queued: after the current handler
    gui_test::Pump();
    EXPECT_EQ(changed, 1);  // the same colour still gives one notice
    EXPECT_TRUE(SetColour(second, 0x80102030));
    gui_test::Pump();
    // The alpha of 0x80 survives the round trip; the other square keeps its own colour.
    EXPECT_EQ(GetColour(second), 0x80102030u);
    EXPECT_EQ(GetColour(first), 0xFFFFFFFFu);
    EXPECT_EQ(changed, 2);
}

TEST_F(ColourSquareTest, PaintsFrameFocusAndTransparency) {
    // The system window and text colours: the unfocused frame is drawn in the text colour, and a
    // transparent square shows the window colour.
    const Pixel window = Rgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    const Pixel text = Rgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    second->SetFocus();
    SetColour(first, 0xFFFFFFFF);
    // The corners (0,0) and (39,29) are the frame; (1,1) is already the colour.
    std::string shot = gui_test::SaveScreenshot(first, "white");
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(PixelAt(shot, 0, 0), text);
    EXPECT_EQ(PixelAt(shot, 39, 29), text);
    EXPECT_EQ(PixelAt(shot, 1, 1), (Pixel{255, 255, 255}));

    first->SetFocus();
    shot = gui_test::SaveScreenshot(first, "white_focused");
    // With focus the frame grows to two pixels, so (1,1) and (38,28) join it, and (20,1) checks
    // its top edge. (2,2) still shows the colour.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {38, 28}, {39, 29}, {20, 1}}) {
        EXPECT_EQ(PixelAt(shot, x, y), (Pixel{0, 0, 0})) << x << "," << y;  // the complement of white
    }
    EXPECT_EQ(PixelAt(shot, 2, 2), (Pixel{255, 255, 255}));
    gui_test::SaveScreenshot(dialog, "dialog");

    second->SetFocus();
    // Alpha 0 leaves only the window colour in the middle.
    SetColour(first, 0x00FF0000);
    shot = gui_test::SaveScreenshot(first, "transparent");
    EXPECT_EQ(PixelAt(shot, 20, 15), window);

    SetColour(first, 0x80FF0000);
    shot = gui_test::SaveScreenshot(first, "half_red");
    // Alpha 0x80 = 128 puts 128/255 of the colour over 127/255 of the window. On a white window
    // that gives (255, 127, 127), as blend(0, 255) = 255*127/255 = 127.
    const auto blend = [](int over, int under) { return (over * 128 + under * 127) / 255; };
    const Pixel expected{blend(255, window[0]), blend(0, window[1]), blend(0, window[2])};
    EXPECT_TRUE(Near(PixelAt(shot, 20, 15), expected)) << PixelAt(shot, 20, 15)[1] << " " << expected[1];
    if (window == Pixel{255, 255, 255}) {
        EXPECT_TRUE(Near(PixelAt(shot, 20, 15), Pixel{255, 127, 127}));
    }
}

TEST_F(ColourSquareTest, TabMovesOnAndAClickOnlyFocuses) {
    first->SetFocus();
    gui_test::Pump(100);
    EXPECT_EQ(Shell("xdotool search --name '^Carrés$' windowfocus key Tab"), 0);
    ASSERT_TRUE(gui_test::PumpUntil([this] { return wxWindow::FindFocus() == second; }));
    // The middle of the 40x30 square.
    const wxPoint centre = first->GetScreenRect().GetPosition() + wxPoint(20, 15);
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " click 1"), 0);
    ASSERT_TRUE(gui_test::PumpUntil([this] { return wxWindow::FindFocus() == first; }));
    // Gives a dialog time to appear before checking that none did; a click only focuses, and Space
    // opens the dialog.
    gui_test::Pump(300);
    for (wxWindow* top : wxTopLevelWindows) EXPECT_NE(top->GetLabel(), "Color");
}

TEST_F(ColourSquareTest, TheColourDialogSetsAlphaAndKeepsCustomColours) {
    // 0x11 is red 17, the value the red edit shows next.
    SetColour(first, 0xFF112233);
    gui_test::Pump();
    changed = 0;

    // Alpha 128 and Return: the colour with that alpha, one notice, the palette written.
    ChooseWith(first, [this](wxDialog* colour) {
        auto* alpha = dynamic_cast<wxTextCtrl*>(colour->FindWindow("ID_1001"));
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->GetValue(), "255");  // the square's own alpha
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(colour->FindWindow("red"))->GetValue(), "17");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(colour->FindWindow("lum"))->GetValue(), "32");
        gui_test::SaveScreenshot(colour, "color");
        // "&Add to Custom Colors" puts the colour into the first custom slot.
        for (wxWindow* child : colour->GetChildren()) {
            auto* button = dynamic_cast<wxButton*>(child);
            if (button == nullptr || button->GetLabel() != "&Add to Custom Colors") continue;
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
        }
        TypeAlpha(colour, "128", "Return");
    });
    EXPECT_EQ(GetColour(first), 0x80112233u);
    EXPECT_EQ(changed, 1);
    const std::string palette = PaletteBytes();
    // 16 slots of 4 bytes. The first slot holds the red, green and blue bytes just added, then a
    // zero byte.
    ASSERT_EQ(palette.size(), 64u);
    EXPECT_EQ(palette.substr(0, 4), std::string("\x11\x22\x33\x00", 4));

    // Escape: neither the colour nor the palette changes.
    ChooseWith(first, [](wxDialog* colour) {
        // The alpha of 128 chosen in the previous run comes back from the square.
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(colour->FindWindow("ID_1001"))->GetValue(), "128");
        // SetValue sends a text event, so the dialog's colour does change, but Escape discards it.
        dynamic_cast<wxTextCtrl*>(colour->FindWindow("green"))->SetValue("200");
        TypeAlpha(colour, "7", "Escape");
    });
    EXPECT_EQ(GetColour(first), 0x80112233u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(PaletteBytes(), palette);

    // 300 is the most there is: opaque. The custom colour of the last run comes back.
    ChooseWith(first, [](wxDialog* colour) {
        // The palette written by the first run is read back, so slot 0 holds 0x112233 again.
        wxWindow* custom = colour->FindWindow("custom0");
        ASSERT_NE(custom, nullptr);
        dynamic_cast<wxTextCtrl*>(colour->FindWindow("red"))->SetValue("250");
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(custom);
        // Clicking the slot resets the red of 250 to the slot's 17, and blue to 0x33 = 51. Blue 52
        // then makes the result 0x...34.
        custom->ProcessWindowEvent(click);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(colour->FindWindow("red"))->GetValue(), "17");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(colour->FindWindow("blue"))->GetValue(), "51");
        dynamic_cast<wxTextCtrl*>(colour->FindWindow("blue"))->SetValue("52");
        TypeAlpha(colour, "300", "Return");
    });
    EXPECT_EQ(GetColour(first), 0xFF112234u);
    EXPECT_EQ(changed, 2);
}

// The hue/saturation field and the luminosity bar follow the mouse while its button is held,
// past their edges too, and keep the six edits and the sample in step; typed values move them.
TEST_F(ColourSquareTest, TheFieldAndTheBarFollowTheMouse) {
    SetColour(first, 0xFF808080);
    gui_test::Pump();
    ChooseWith(first, [](wxDialog* colour) {
        wxWindow* field = colour->FindWindow("hue_saturation");
        wxWindow* bar = colour->FindWindow("luminosity");
        wxWindow* sample = colour->FindWindow("sample");
        ASSERT_NE(field, nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(sample, nullptr);
        auto edit = [colour](const char* name) {
            return dynamic_cast<wxTextCtrl*>(colour->FindWindow(name))->GetValue();
        };
        auto rgb = [&] { return edit("red") + "," + edit("green") + "," + edit("blue"); };
        auto mouse = [](const char* action, const wxPoint& at) {
            EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(at.x) + " " +
                            std::to_string(at.y) + " " + action),
                      0);
            gui_test::Pump(150);
        };
        // The screen position of the field's client origin, since xdotool moves in screen
        // coordinates.
        const wxPoint fieldAt = field->ClientToScreen(wxPoint(0, 0));
        const wxSize fieldSize = field->GetClientSize();
        EXPECT_EQ(edit("lum"), "120");  // grey 128

        // Pressed in the middle, then dragged past the left and top edges: hue 0, saturation 240.
        mouse("mousedown 1", fieldAt + wxPoint(fieldSize.x / 2, fieldSize.y / 2));
        EXPECT_NEAR(std::stoi(edit("hue").ToStdString()), 120, 2);
        EXPECT_NEAR(std::stoi(edit("sat").ToStdString()), 120, 2);
        mouse("", fieldAt + wxPoint(fieldSize.x / 4, fieldSize.y / 4));
        // 20 pixels past the top-left corner, still held: clamped to pixel (0,0), that is hue 0
        // and saturation 240.
        mouse("", fieldAt - wxPoint(20, 20));
        EXPECT_EQ(edit("hue"), "0");
        EXPECT_EQ(edit("sat"), "240");
        EXPECT_EQ(rgb(), "255,0,0");
        EXPECT_EQ(sample->GetBackgroundColour(), wxColour(255, 0, 0));
        gui_test::SaveScreenshot(colour, "color_red");
        // A third of the way along (hue 80 of 0..239), still held: green.
        const wxPoint green = fieldAt + wxPoint((80 * (fieldSize.x - 1) + 119) / 239, 0);
        mouse("", green);
        EXPECT_EQ(edit("hue"), "80");
        EXPECT_EQ(rgb(), "0,255,0");
        mouse("mouseup 1", green);
        // Released: moving no longer picks.
        mouse("", fieldAt + wxPoint(fieldSize.x - 1, fieldSize.y - 1));
        EXPECT_EQ(rgb(), "0,255,0");

        // The bar: past its top white, past its bottom black; the hue stays.
        const wxPoint barAt = bar->ClientToScreen(wxPoint(4, 0));
        const int barHeight = bar->GetClientSize().y;
        mouse("mousedown 1", barAt + wxPoint(0, barHeight / 2));
        mouse("", barAt - wxPoint(0, 30));
        EXPECT_EQ(edit("lum"), "240");
        EXPECT_EQ(rgb(), "255,255,255");
        // Dragged and released below the bottom: clamped to the last row, luminosity 0.
        mouse("", barAt + wxPoint(0, barHeight + 30));
        mouse("mouseup 1", barAt + wxPoint(0, barHeight + 30));
        EXPECT_EQ(edit("lum"), "0");
        EXPECT_EQ(rgb(), "0,0,0");
        EXPECT_EQ(edit("hue"), "80");
        EXPECT_EQ(sample->GetBackgroundColour(), wxColour(0, 0, 0));

        // Typed values move the marks and the sample: luminosity 120 back, blue.
        dynamic_cast<wxTextCtrl*>(colour->FindWindow("lum"))->SetValue("120");
        dynamic_cast<wxTextCtrl*>(colour->FindWindow("hue"))->SetValue("160");
        EXPECT_EQ(rgb(), "0,0,255");
        EXPECT_EQ(sample->GetBackgroundColour(), wxColour(0, 0, 255));
        gui_test::SaveScreenshot(colour, "color_blue");
        TypeAlpha(colour, "255", "Return");
    });
    EXPECT_EQ(GetColour(first), 0xFF0000FFu);
}

}  // namespace
}  // namespace kv::colour_square
