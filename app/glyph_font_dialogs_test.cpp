// "Couleurs planètes en signes", "Couleurs des halos des planètes en maisons", "Fontes" and
// "Interface" opened from their commands, with the colour squares of the built libtessil.so;
// what OK writes is read back by a Python struct reader, the previews by their pixels.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "colourctl/colour_square_events.h"
#include "platform/recording_help_port.h"
#include "platform/wx/wx_ports.h"
#include "runtime/message_texts.h"
#include "settings/options_file.h"

namespace kv {
namespace {

namespace control = dialogs::control;
using testing_support::Shell;

// Fixture for the four glyph and font dialogs. Its helpers change a control and then raise the
// event that user input would raise, because setting a wx control's value by code alone does not
// run the dialog's handlers. Each helper ends with a pump so that queued handlers run before the
// test checks the options.
class GlyphFontDialogsTest : public testing_support::OptionDialogsTest {
  protected:
    // The colour-square library is put in the test folder before the base set-up runs. The
    // assertion after it stops every test at once if the application reports the library as not
    // loaded.
    void SetUp() override {
        folder.InstallColourSquareLibrary();
        OptionDialogsTest::SetUp();
        ASSERT_TRUE(app->ColourSquareLoaded());
    }
    ::testing::AssertionResult Reads(const std::string& expected) {
        // The expected text is a space-separated list of key=value pairs. The options_styles.py
        // reader must find each pair in the saved options file.
        return ReaderFinds(expected, "options_styles.py");
    }
    // The list has 156 lines from `first` to `last`.
    static void ExpectPairList(wxWindow* dialog, int list, const char* first, const char* last) {
        // A missing list or a wrong count ends only this helper, because an ASSERT returns from
        // the function it is in. The calling test goes on with the failure recorded.
        auto* box = Find<wxListBox>(dialog, list);
        ASSERT_EQ(box->GetCount(), 156u);
        EXPECT_EQ(box->GetString(0), first);
        EXPECT_EQ(box->GetString(155), last);
    }
    // The search is case-sensitive. SetSelection alone raises no wxEVT_LISTBOX, so the event is
    // built with the index the handler reads from GetInt.
    static void Select(wxWindow* dialog, int list, const wxString& line) {
        auto* box = Find<wxListBox>(dialog, list);
        const int index = box->FindString(line, true);
        ASSERT_NE(index, wxNOT_FOUND) << line;
        box->SetSelection(index);
        wxCommandEvent select(wxEVT_LISTBOX, box->GetId());
        select.SetInt(index);
        select.SetEventObject(box);
        box->ProcessWindowEvent(select);
        gui_test::Pump();
    }
    // wxCheckBox::SetValue sends no wxEVT_CHECKBOX, so the click is sent by hand with 1 or 0 as
    // its int.
    static void Tick(wxWindow* dialog, int number, bool on) {
        auto* box = Find<wxCheckBox>(dialog, number);
        box->SetValue(on);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetInt(on ? 1 : 0);
        click.SetEventObject(box);
        box->ProcessWindowEvent(click);
        gui_test::Pump();
    }
    static void Type(wxWindow* dialog, int number, const wxString& text) {
        Find<wxTextCtrl>(dialog, number)->SetValue(text);  // raises the text event, as typing does
        gui_test::Pump();
    }
    // Edits show their typed value. Any other control, such as a static text, shows its label.
    static wxString Shown(wxWindow* dialog, int number) {
        wxWindow* window = dialog->FindWindow(control::Name(number));
        if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue();
        return window->GetLabel();
    }
    // A new default record saved where the options go, and kept as "<file>.default".
    std::string DefaultOptionsFile() {
        const auto fresh = std::make_unique<OptionsRecord>();
        EXPECT_TRUE(SaveOptionsFile({}, fresh.get()));
        const std::string copy = test::Quoted(folder.OptionsFile().string() + ".default");
        Shell("cp " + OptionsFile() + " " + copy);
        return folder.OptionsFile().string() + ".default";
    }

    // The screenshot's pixel on the preview's middle row, `right` pixels right of its centre;
    // also whether the preview's centre row was found in the picture.
    static wxColour PreviewPixel(wxWindow* dialog, int placeholder, const std::string& screenshot, int right) {
        // The result is an invalid wxColour when there is no screenshot path, the PNG cannot be
        // loaded, or the point lies outside the picture; callers check IsOk.
        wxImage picture;
        if (screenshot.empty() || !picture.LoadFile(screenshot, wxBITMAP_TYPE_PNG)) return wxColour();
        const wxWindow* preview = dialog->FindWindow(control::Name(placeholder))->FindWindow("preview");
        // The screenshot is taken of the dialog, so the preview's screen position is made relative
        // to the dialog's top-left corner.
        const wxPoint origin = preview->GetScreenPosition() - dialog->GetScreenRect().GetPosition();
        const wxSize size = preview->GetClientSize();
        // For example, with the preview 100,50 from the dialog's corner, a client area of 80×60
        // and right 10: x = 100 + 40 + 10 = 150 and y = 50 + 30 = 80.
        const int x = origin.x + size.x / 2 + right;
        const int y = origin.y + size.y / 2;
        if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) return wxColour();
        return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
    }
    // Half the smaller side of a preview.
    static int PreviewRadius(wxWindow* dialog, int placeholder) {
        // For example, an 80×60 preview gives 30.
        const wxSize size = dialog->FindWindow(control::Name(placeholder))->FindWindow("preview")->GetClientSize();
        return std::min(size.x, size.y) / 2;
    }
};

TEST_F(GlyphFontDialogsTest, EachCommandOpensItsDialogOnce) {
    // Each entry names the command, the dialog's title and a third name used by the fixture's
    // check. Opening each dialog must show no message box.
    ExpectEachOpensOnce({
        {command::kPlanetColours, "Couleurs planètes en signes", "couleurs_planetes"},
        {command::kPlanetHouseColours, "Couleurs des halos des planètes en maisons", "couleurs_maisons"},
        {command::kFonts, "Fontes", "fontes"},
        {command::kInterface, "Interface", "interface"},
    });
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

// Each help button shows its page, which is well-formed and listed in the book.
TEST_F(GlyphFontDialogsTest, HelpButtonsShowTheirPages) {
    const std::pair<int, std::string> pages[] = {
        {command::kPlanetColours, "html/dialogs/h_dlg_colors_planets.htm"},
        {command::kPlanetHouseColours, "html/dialogs/h_dlg_colors_planets_houses.htm"},
        {command::kFonts, "html/dialogs/adlgfonte.htm"},
        {command::kInterface, "html/dialogs/adlginter.htm"},
    };
    // The help book is read from the source tree, not from the built program.
    const std::string book = KV_SOURCE_DIR "/data/help/Kelvhlp_fr/";
    for (const auto& [id, page] : pages) {
        // Each char is widened to one UTF-16 unit, which gives the right text for these ASCII
        // paths only.
        const std::u16string topic(page.begin(), page.end());
        platform::RecordingHelpPort help({topic});
        wxWindow* dialog = Command(id);
        Click(dialog, control::kHelpButton);
        // The help port records each request as the .chm name, then ">default_dlg|", then the
        // page.
        EXPECT_EQ(help.Asked(), (std::vector<std::u16string>{u"Kelvhlp_fr.chm>default_dlg|" + topic}));
        Annuler(dialog);
        // An exit status of 0 from xmllint means the page parses as HTML.
        EXPECT_EQ(Shell("xmllint --html --noout " + test::Quoted(book + page)), 0) << page;
        // With -x, grep matches only a whole line, so the page must be listed on its own line in
        // the .hhp project.
        EXPECT_EQ(Shell("grep -qx '" + page + "' " + test::Quoted(book + "Kelvhlp_fr.hhp")), 0) << page;
        // The contents file must hold the page as a value="…" attribute.
        EXPECT_EQ(Shell("grep -q 'value=\"" + page + "\"' " + test::Quoted(book + "Kelvhlp_fr.hhc")), 0) << page;
    }
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

// OK closes and keeps the record in memory when options.kvr cannot be written, but says so.
TEST_F(GlyphFontDialogsTest, EveryOkReportsAFailedSave) {
    // A directory put in the file's place makes the save fail for every dialog.
    std::filesystem::remove(folder.OptionsFile());
    std::filesystem::create_directory(folder.OptionsFile());
    for (int id : {command::kPlanetColours, command::kPlanetHouseColours, command::kFonts, command::kInterface}) {
        // The box list is cleared for each dialog, so the count of 1 below belongs to that
        // dialog's OK.
        gui_test::Messages().Clear();
        wxWindow* dialog = Command(id);
        ASSERT_NE(dialog, nullptr) << id;
        Ok(dialog);
        // The dialog closes even though the save failed.
        EXPECT_EQ(DialogOf(id), nullptr) << id;
        ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u) << id;
        // The box shows the path of the file that could not be written, with the "cannot open for
        // writing" caption.
        EXPECT_EQ(gui_test::Messages().Boxes()[0].text, folder.OptionsFile().u16string());
        EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrCannotOpenFileForWriting));
    }
    // Only an empty directory can be removed this way, and this one stays empty.
    std::filesystem::remove(folder.OptionsFile());
}

TEST_F(GlyphFontDialogsTest, StylesListPairsAndFollowTheHaloRules) {
    wxWindow* dialog = Command(command::kPlanetColours);
    ASSERT_NE(dialog, nullptr);
    ExpectPairList(dialog, control::kStyleList, "Soleil@Aries", "Fortune@Pisces");
    EXPECT_EQ(Find<wxListBox>(dialog, control::kStyleList)->GetSelection(), 0);
    EXPECT_EQ(Shown(dialog, control::kStyleBody), "Soleil");
    EXPECT_EQ(Shown(dialog, control::kStyleSign), "Aries");

    // The direct halo ticked, the retrograde one not: the retrograde style takes its values.
    Select(dialog, control::kStyleList, "Mars@Leo");
    EXPECT_EQ(Shown(dialog, control::kStyleSign), "Leo");
    Tick(dialog, control::kDirectHalo, true);
    SetColour(dialog, control::kDirectHaloCentre, 0xFF102030);
    Type(dialog, control::kDirectHaloSize, "6.5");
    Tick(dialog, control::kRetroHalo, false);
    // The edits reach the in-memory table at once, before OK.
    const GlyphStyle retro = Options().glyphStyles.GetStyle(kMars, kLeo, true);
    EXPECT_EQ(retro.haloOn, 0);
    EXPECT_EQ(retro.haloCentreColour, 0xFF102030u);
    EXPECT_EQ(retro.haloSize, 6.5f);

    // Unticked and selected again, the direct halo shows the plain halo.
    Tick(dialog, control::kDirectHalo, false);
    // Selecting another line and then Mars@Leo again reloads the controls from the stored style,
    // so the checks below read what was stored, not what was typed.
    Select(dialog, control::kStyleList, "Soleil@Aries");
    Select(dialog, control::kStyleList, "Mars@Leo");
    EXPECT_FALSE(Find<wxCheckBox>(dialog, control::kDirectHalo)->GetValue());
    EXPECT_EQ(Colour(dialog, control::kDirectHaloCentre), 0x64C0C0C0u);
    EXPECT_EQ(Colour(dialog, control::kDirectHaloEdge), 0x64FFFFFFu);
    EXPECT_EQ(Shown(dialog, control::kDirectHaloSize), "3.00");
    gui_test::SaveScreenshot(dialog, "mars_leo");

    // Widths that are no size leave the stored one.
    Type(dialog, control::kDirectPenWidth, "2.25");
    // Each of these texts is refused without a box, so 2.25 stays the stored width.
    for (const char* text : {"abc", "0", "-1"}) Type(dialog, control::kDirectPenWidth, text);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    Ok(dialog);
    EXPECT_EQ(DialogOf(command::kPlanetColours), nullptr);
    // Mars is body 4, Leo sign 4.
    EXPECT_TRUE(Reads("style4.4.d.penWidth=2.25 style4.4.d.haloOn=0 style4.4.d.centre=64c0c0c0 "
                      "style4.4.r.haloOn=0 style4.4.r.haloSize=3.0"));
    // OK notifies the child window once, with a colours-changed message.
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_COLOURS_CHANGED}));
}

TEST_F(GlyphFontDialogsTest, StyleButtonsReachEveryStyleAndTheFile) {
    // The default file is captured before the dialog opens, so it holds no change made by this
    // test.
    const std::string defaults = DefaultOptionsFile();
    wxWindow* dialog = Command(command::kPlanetColours);
    ASSERT_NE(dialog, nullptr);
    // A copy of the whole table is taken so that each style can be compared field by field after
    // the button.
    const PlanetSignStyleTable before = Options().glyphStyles;
    Click(dialog, control::kStyleHalosOff);
    EXPECT_FALSE(Find<wxCheckBox>(dialog, control::kDirectHalo)->GetValue());
    // The halos-off button zeroes haloOn in each of the table's styles and leaves every other
    // field as it was. The shown pair's checkbox is cleared too.
    for (int i = 0; i < 432; ++i) {
        GlyphStyle kept = before.styles[i];
        kept.haloOn = 0;
        EXPECT_TRUE(Options().glyphStyles.styles[i].Equals(kept)) << i;  // the shown pair too
    }
    // The button alone notifies no child. Only OK or Apply does.
    EXPECT_TRUE(child->received.empty());
    Ok(dialog);
    // Sun in Aries (shown) and in Taurus keep their halo colours.
    EXPECT_TRUE(Reads("styleHalosOff=1 style0.0.d.centre=64ffff00 style0.0.r.edge=64ff4848 "
                      "style0.0.d.haloSize=2.0 style0.1.d.centre=ffffff00"));

    dialog = Command(command::kPlanetColours);
    Select(dialog, control::kStyleList, "Lune@Taurus");
    Type(dialog, control::kDirectPenWidth, "7");
    // The body colour is changed behind the dialog. The reader must then find that range of the
    // file equal to the defaults while this colour is kept, so the defaults button resets the
    // styles but not the body colours.
    Options().glyphStyles.bodyColours[1] = 0xFF010203;
    Click(dialog, control::kStyleDefaults);
    // The width of 7 typed before the defaults is replaced by the default shown as "1.00".
    EXPECT_EQ(Shown(dialog, control::kDirectPenWidth), "1.00");
    Ok(dialog);
    EXPECT_TRUE(Reads("bytes5992-18087=" + defaults + " bodyColour1=ff010203"));
}

TEST_F(GlyphFontDialogsTest, StylesAnnulerRestoresOnlyTheStyles) {
    const PlanetSignStyleTable before = Options().glyphStyles;
    wxWindow* dialog = Command(command::kPlanetColours);
    // Marks the options file so that FileKept can tell afterwards whether Annuler left it as it
    // was.
    KeepFile();
    Type(dialog, control::kDirectPenWidth, "4");
    SetColour(dialog, control::kRetroBrushColour, 0xFF00FF00);
    EXPECT_EQ(Options().glyphStyles.GetStyle(kSun, kAries, false).penWidth, 4.0f);
    // Apply sends the first colours-changed message. Annuler below sends the second one.
    Click(dialog, control::kStyleApply);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_COLOURS_CHANGED}));
    Options().colours.penWidth = 3.5f;  // stored meanwhile by "Couleurs"
    Annuler(dialog);
    // Annuler puts back the styles as they were when the dialog opened. The pen width stored by
    // another dialog in the meantime stays.
    EXPECT_TRUE(Options().glyphStyles.Equals(before));
    EXPECT_EQ(Options().colours.penWidth, 3.5f);
    EXPECT_EQ(child->received, (std::vector<uint32_t>(2, platform::WM_COLOURS_CHANGED)));
    EXPECT_TRUE(FileKept());
}

TEST_F(GlyphFontDialogsTest, StylePreviewsShowTheHaloOnlyWhenItIsOn) {
    // A white drawing background means a probe that misses every drawing reads exactly white.
    Options().colours.colours[ChartColours::kDrawingBackground] = 0xFFFFFFFF;
    Options().display.smoothingMode = 0;
    wxWindow* dialog = Command(command::kPlanetColours);
    Select(dialog, control::kStyleList, "Jupiter@Leo");
    Tick(dialog, control::kDirectHalo, true);
    SetColour(dialog, control::kDirectHaloCentre, 0xFF0000FF);
    SetColour(dialog, control::kDirectHaloEdge, 0xFF0000FF);
    Type(dialog, control::kDirectHaloSize, "8");
    Type(dialog, control::kDirectPenWidth, "1");
    // Between the glyph (radius r - 8 - 5, pen 1) and the halo's edge 8 further out.
    const int glyph = PreviewRadius(dialog, control::kDirectPreview) - 13;
    ASSERT_GT(glyph, 2);
    const int probe = glyph + 1 + 4;
    const wxColour on = PreviewPixel(dialog, control::kDirectPreview, gui_test::SaveScreenshot(dialog, "halo_on"), probe);
    ASSERT_TRUE(on.IsOk());
    EXPECT_NE(on, *wxWHITE);
    // The halo's centre and edge are both pure blue, so blue must outweigh red at the probe.
    EXPECT_GT(on.Blue(), on.Red());

    Tick(dialog, control::kDirectHalo, false);
    const wxColour off = PreviewPixel(dialog, control::kDirectPreview, gui_test::SaveScreenshot(dialog, "halo_off"), probe);
    // With the halo off, the same probe falls on the bare background.
    EXPECT_EQ(off, *wxWHITE);
    Annuler(dialog);
}

TEST_F(GlyphFontDialogsTest, HouseHalosListStoreResetAndPreview) {
    const std::string defaults = DefaultOptionsFile();
    Options().colours.colours[ChartColours::kDrawingBackground] = 0xFFFFFFFF;
    wxWindow* dialog = Command(command::kPlanetHouseColours);
    ASSERT_NE(dialog, nullptr);
    ExpectPairList(dialog, control::kHaloList, "Soleil@I", "Fortune@XII");

    // The Sun in house III has no default halo.
    Select(dialog, control::kHaloList, "Soleil@III");
    EXPECT_EQ(Shown(dialog, control::kHaloHouse), "III");
    EXPECT_FALSE(Find<wxCheckBox>(dialog, control::kHouseHaloOn)->GetValue());
    Tick(dialog, control::kHouseHaloOn, true);
    SetColour(dialog, control::kHouseHaloCentre, 0xFFFF0000);
    SetColour(dialog, control::kHouseHaloEdge, 0xFFFF0000);
    Type(dialog, control::kHouseHaloSize, "8");
    // A negative size is refused, so 8 stays stored.
    Type(dialog, control::kHouseHaloSize, "-3");
    EXPECT_EQ(Options().houseHalos.At(kSun, 2).size, 8.0f);
    const int glyph = PreviewRadius(dialog, control::kHaloPreview) - 13;
    ASSERT_GT(glyph, 2);
    // This preview draws with the colours' pen width, cut to an int. A width of 1.5 gives a probe
    // of glyph + 1 + 4.
    const int probe = glyph + static_cast<int>(Options().colours.penWidth) + 4;
    const wxColour on = PreviewPixel(dialog, control::kHaloPreview, gui_test::SaveScreenshot(dialog, "sun_iii_on"), probe);
    ASSERT_TRUE(on.IsOk());
    EXPECT_NE(on, *wxWHITE);
    EXPECT_GT(on.Red(), on.Blue());
    Tick(dialog, control::kHouseHaloOn, false);
    EXPECT_EQ(Options().houseHalos.At(kSun, 2).centreColour, 0xFFFF0000u);  // kept while off
    EXPECT_EQ(PreviewPixel(dialog, control::kHaloPreview, gui_test::SaveScreenshot(dialog, "sun_iii_off"), probe),
              *wxWHITE);

    // Halos off sets a flag of its own. The reader below still finds the Sun's house-III halo as
    // it was stored.
    Click(dialog, control::kHouseHalosOff);
    Ok(dialog);
    EXPECT_TRUE(Reads("houseHalosOff=1 halo0.2.centre=ffff0000 halo0.2.size=8.0 halo0.0.edge=32ff0000"));

    // Switched on again, then the defaults: off, as in a new file.
    dialog = Command(command::kPlanetHouseColours);
    Select(dialog, control::kHaloList, "Soleil@III");
    Tick(dialog, control::kHouseHaloOn, true);
    // The defaults turn the Sun's house-III halo off again even though it was ticked just before,
    // and the reader finds that byte range equal to a new default file.
    Click(dialog, control::kHaloDefaults);
    EXPECT_FALSE(Find<wxCheckBox>(dialog, control::kHouseHaloOn)->GetValue());
    Ok(dialog);
    EXPECT_TRUE(Reads("bytes18160-21615=" + defaults + " halo0.2.on=0"));
}

TEST_F(GlyphFontDialogsTest, FontsTakeAChosenFontAtOnceAndAnnulerPutsThemBack) {
    // A negative point size is shown by its magnitude, "12". The file keeps -12, as font1Points
    // shows at the end.
    Options().fonts.fonts[FontSettings::kTitle].pointSize = -12;
    const FontSettings before = Options().fonts;
    wxWindow* dialog = Command(command::kFonts);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog, control::kTitleFontSize), "12");
    EXPECT_EQ(Shown(dialog, control::kGlobalFontFace), "Courier New");

    // The queued choice answers the next font chooser instead of a real one. Its height of -16 is
    // shown as 12 points.
    platform::FontChoice choice;
    choice.font.height = -16;
    choice.font.weight = 700;
    const std::u16string face = u"DejaVu Serif";
    std::copy(face.begin(), face.end(), choice.font.faceName);
    choice.colour = 0x00112233;
    gui_test::Dialogs().QueueFont(choice);
    Click(dialog, control::kGlobalFontChange);
    EXPECT_EQ(Shown(dialog, control::kGlobalFontFace), "DejaVu Serif");
    EXPECT_EQ(Shown(dialog, control::kGlobalFontSize), "12");
    // The chosen font reaches the in-memory options at once, before Apply or OK.
    EXPECT_EQ(std::u16string(Options().fonts.fonts[0].logFont.faceName), face);
    gui_test::SaveScreenshot(dialog, "changed");

    // A cancelled chooser changes nothing.
    gui_test::Dialogs().QueueFont(std::nullopt);
    Click(dialog, control::kTooltipFontChange);
    EXPECT_TRUE(Options().fonts.fonts[4].Equals(before.fonts[4]));

    // SetValue raises no event, so the click is built by hand. The flag is stored at once, but the
    // child hears nothing until Apply.
    Find<wxCheckBox>(dialog, control::kRtfTables)->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, Find<wxCheckBox>(dialog, control::kRtfTables)->GetId());
    Find<wxCheckBox>(dialog, control::kRtfTables)->ProcessWindowEvent(click);
    EXPECT_EQ(Options().fonts.useRtfTables, 0);
    EXPECT_TRUE(child->received.empty());
    Click(dialog, control::kFontsApply);
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_FONTS_CHANGED}));

    KeepFile();
    Options().colours.penWidth = 2.5f;  // stored meanwhile by "Couleurs"
    Annuler(dialog);
    // Annuler restores the whole settings block byte for byte, including any padding, while the
    // pen width set elsewhere stays.
    EXPECT_EQ(std::memcmp(&Options().fonts, &before, sizeof before), 0);
    EXPECT_EQ(Options().colours.penWidth, 2.5f);
    EXPECT_EQ(child->received, (std::vector<uint32_t>(2, platform::WM_FONTS_CHANGED)));
    EXPECT_TRUE(FileKept());

    // A second session with the same choice checks what OK writes. The face's space is
    // backslash-escaped in the reader's output.
    dialog = Command(command::kFonts);
    gui_test::Dialogs().QueueFont(choice);
    Click(dialog, control::kGlobalFontChange);
    Ok(dialog);
    EXPECT_TRUE(Reads("font0Face=DejaVu\\ Serif font0Height=-16 font0Weight=700 font0Points=12 "
                      "font0Colour=00112233 font1Points=-12"));
}

TEST_F(GlyphFontDialogsTest, InterfaceStoresOnOkOnlyWithTheWorkArea) {
    // The real system-values port gives the work area that OK stores. It is reset once OK has run,
    // so no later test uses it.
    platform::WxSystemValues screen;
    platform::SetSystemValuesPort(&screen);
    const wxRect area = wxDisplay(0u).GetClientArea();
    Options().interface.showStatusBar = 1;
    wxWindow* dialog = Command(command::kInterface);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Find<wxCheckBox>(dialog, control::kShowStatusBar)->GetLabel(), "Montrer barre &statut");
    EXPECT_TRUE(Find<wxCheckBox>(dialog, control::kShowStatusBar)->GetValue());

    // Annuler, then Escape, write nothing.
    KeepFile();
    // Unticked without an event. The dialog reads the box only on OK, so Annuler and Escape leave
    // the option at 1.
    Find<wxCheckBox>(dialog, control::kShowStatusBar)->SetValue(false);
    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kInterface), nullptr);
    dialog = Command(command::kInterface);
    Find<wxCheckBox>(dialog, control::kShowStatusBar)->SetValue(false);
    // Escape goes through the char hook and closes the dialog as Annuler does.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(dialog);
    dialog->ProcessWindowEvent(escape);
    gui_test::Pump();
    EXPECT_EQ(DialogOf(command::kInterface), nullptr);
    EXPECT_TRUE(FileKept());
    EXPECT_EQ(Options().interface.showStatusBar, 1);
    EXPECT_TRUE(child->received.empty());

    dialog = Command(command::kInterface);
    Find<wxCheckBox>(dialog, control::kShowStatusBar)->SetValue(false);
    Ok(dialog);
    platform::SetSystemValuesPort(nullptr);
    EXPECT_EQ(DialogOf(command::kInterface), nullptr);
    // wxRect's GetRight and GetBottom are inclusive, so 1 is added to get the far edges. A left of
    // 0 and a width of 1920 give a right of 1919, written as 1920.
    EXPECT_TRUE(ReaderFinds("showStatusBar=0 rect=" + std::to_string(area.GetLeft()) + "," +
                                std::to_string(area.GetTop()) + "," + std::to_string(area.GetRight() + 1) + "," +
                                std::to_string(area.GetBottom() + 1),
                            "options_layout.py"));
    EXPECT_TRUE(child->received.empty());
}

}  // namespace
}  // namespace kv
