// The text views in their MDI children: the results report as pandoc reads it, its refreshes,
// the directions and script views' saves and modified flag, the reader's place kept by a
// text change, and printing.

#include "app/text_views.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/chart_windows.h"
#include "app/child_test_fixture.h"
#include "app/mdi_client.h"
#include "app/rich_text_content.h"
#include "app/status_bar.h"
#include "chart/primary_directions.h"
#include "drawing/print_test_support.h"
#include "drawing/printer.h"
#include "drawing/printouts.h"
#include "platform/wx/wx_overtype.h"
#include "reports/report_reader_support.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "util/code_page.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildTest;

std::string NoSpace(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// pandoc's text nodes of an RTF file, joined, whitespace removed.
std::string PandocText(const fs::path& file) {
    int status = -1;
    const std::string json =
        test::RunCommand("pandoc -f rtf -t json " + test::Quoted(file), &status);
    EXPECT_EQ(status, 0);
    std::string text;
    test::Flatten(nlohmann::json::parse(json)["blocks"], text);
    return NoSpace(text);
}

std::string ControlText(const wxRichTextCtrl& control) {
    return NoSpace(control.GetValue().utf8_string());
}

class TextViewTest : public ChildTest {
  protected:
    template <typename View>
    View* ViewIn(TMDIKelvoraChild* child) {
        return child ? dynamic_cast<View*>(child->View()) : nullptr;
    }
    OptionsRecord& Options() { return *app->OptionsHolder().get(); }
    // Straight to the view, as the child and the frame send their own messages.
    intptr_t Send(TMDIKelvoraChild* child, uint32_t message, uintptr_t w = 0, intptr_t l = 0) {
        return child->SendToView(message, w, l);
    }
    fs::path Scratch(const std::string& name) {
        return fs::path(folder.Root()) / name;
    }
    void AnswerSave(const fs::path& path) {
        platform::FileDialogResult answer;
        answer.status = platform::DialogStatus::Ok;
        answer.paths = {Utf8ToUtf16(path.string())};
        gui_test::Dialogs().QueueFile(answer);
    }
    // Directions of a computed chart: the first seven bodies, the default aspects, 90 years.
    std::shared_ptr<const PrimaryDirectionList> Directions(int chart) {
        const uint8_t bodies[] = {0, 1, 2, 3, 4, 5, 6};
        const int32_t aspects[] = {0, 1, 2, 3, 4};
        std::shared_ptr<PrimaryDirectionList> list = ComputePrimaryDirections(
            &Store().GetEntry(chart)->Chart(), app->AspectsHolder().get(), {bodies, 7, aspects, 5},
            {bodies, 7, aspects, 5}, {0.0f, 90.0f, 0, 1, 0, 0});
        EXPECT_TRUE(list && list->GetCount() > 20);
        return list;
    }
};

// The control shows what pandoc reads in the report, with RTF tables and without, for a name
// holding RTF's own characters and a letter beyond Windows-1252.
TEST_F(TextViewTest, ResultsShowWhatPandocReadsInTheReport) {
    const int chart = AddChart(u"\u0141ukasz {x} a\\b");
    for (int tables : {1, 0}) {
        SCOPED_TRACE(tables);
        Options().fonts.useRtfTables = tables;
        TMDIKelvoraChild* child = OpenResultsWindow(*frame, chart);
        auto* view = ViewIn<TWAstroTexte>(child);
        ASSERT_TRUE(view);
        // The report reaches the control when the window is first painted.
        EXPECT_TRUE(view->GetValue().empty());
        gui_test::Pump();
        const fs::path file = Scratch("results.rtf");
        std::ofstream(file, std::ios::binary) << Utf16ToUtf8(view->Buffer().View());
        const std::string shown = ControlText(*view);
        EXPECT_EQ(shown, PandocText(file));
        EXPECT_NE(shown.find(NoSpace("\xc5\x81ukasz {x} a\\b")), std::string::npos);
        EXPECT_FALSE(view->IsEditable());
        EXPECT_FALSE(view->IsModified());
        gui_test::Pump();
        if (tables == 1) gui_test::SaveScreenshot(frame, "results_view");
    }
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

TEST_F(TextViewTest, ResultsLinesNeverWrap) {
    const int chart = AddChart(u"Large");
    auto* view = ViewIn<TWAstroTexte>(OpenResultsWindow(*frame, chart));
    ASSERT_TRUE(view);
    gui_test::Pump();
    // A report line in the report's default font, 9-point "Courier New".
    RtfDocument document;
    document.fonts = {{u"fmodern", u"Courier New"}};
    RtfParagraph line;
    std::u16string text;
    while (text.size() < 300) text += u"Soleil 12\u00b034' B\u00e9lier\t";
    line.runs = {{RtfCharFormat{0, 18, -1}, text.substr(0, 300)}};
    document.paragraphs = {line, line};
    LoadDocument(*view, document);
    const wxRichTextParagraph* paragraph = view->GetBuffer().GetParagraphAtLine(0);
    ASSERT_TRUE(paragraph);
    EXPECT_EQ(paragraph->GetLines().size(), 1u);
    EXPECT_GT(paragraph->GetCachedSize().x, view->GetClientSize().x);
}

// Opening a chart puts its wheel over its results: the report waits as RTF until its page is
// first shown, then fills the control, laid out three screens wide.
TEST_F(TextViewTest, AResultsPageNeverShownHoldsItsReportUntilItsFirstPaint) {
    const int chart = AddChart(u"Caché");
    TMDIKelvoraChild* child = OpenResultsWindow(*frame, chart);
    auto* view = ViewIn<TWAstroTexte>(child);
    ASSERT_TRUE(view);
    OpenWheelWindow(*frame, chart, -1);
    gui_test::Pump();
    EXPECT_FALSE(view->IsShownOnScreen());
    EXPECT_TRUE(view->GetValue().empty());
    // A colour change meanwhile reaches the report when it is shown.
    Options().fonts.fonts[1].colour = 0x000000FF;  // red
    Send(child, platform::WM_VIEW_REFRESH, platform::kRefreshResultsText, platform::kRefreshStyles);
    EXPECT_TRUE(view->GetValue().empty());

    MDIFPClient* client = frame->Client();
    client->SetSelection(client->GetPageIndex(child));
    ASSERT_TRUE(gui_test::PumpUntil([view] { return !view->GetValue().empty(); }));
    const long title = view->GetValue().Find(wxS("Données de naissance"));
    ASSERT_NE(title, wxNOT_FOUND);
    wxRichTextAttr attr;
    ASSERT_TRUE(view->GetStyle(title + 1, attr));
    EXPECT_EQ(attr.GetTextColour(), *wxRED);
    EXPECT_FALSE(view->IsEditable());
    EXPECT_FALSE(view->IsModified());
    EXPECT_FALSE(view->GetBuffer().IsDirty());
    // Laid out as the view lays out, not at the window's width: no report line wraps.
    for (auto node = view->GetBuffer().GetChildren().GetFirst(); node; node = node->GetNext()) {
        const auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        ASSERT_TRUE(paragraph);
        EXPECT_EQ(paragraph->GetLines().size(), 1u);
    }
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

TEST_F(TextViewTest, ResultsRefreshesRebuildRestyleOrIgnore) {
    const int chart = AddChart(u"Avant");
    TMDIKelvoraChild* child = OpenResultsWindow(*frame, chart);
    auto* view = ViewIn<TWAstroTexte>(child);
    ASSERT_TRUE(view);
    gui_test::Pump();
    Person person = Store().GetEntry(chart)->Chart().GetPerson();
    person.SetLastName(u"Apres");
    Store().GetEntry(chart)->Chart().SetPerson(person);
    const wxString before = view->GetValue();

    // Not for the results text: nothing changes.
    Send(child, platform::WM_VIEW_REFRESH, platform::kRefreshDrawings, platform::kRefreshRebuild);
    EXPECT_EQ(view->GetValue(), before);

    // Colours only: the title font's new colour, the same text, place and read-only state.
    view->Scroll(3, 40);
    const wxPoint start = view->GetViewStart();
    ASSERT_GT(start.y, 0);
    Options().fonts.fonts[1].colour = 0x000000FF;  // red
    Send(child, platform::WM_VIEW_REFRESH, platform::kRefreshResultsText, platform::kRefreshStyles);
    EXPECT_EQ(view->GetValue(), before);
    EXPECT_EQ(view->GetViewStart(), start);
    EXPECT_FALSE(view->IsEditable());
    EXPECT_FALSE(view->IsModified());
    const long title = view->GetValue().Find(wxS("Données de naissance"));
    ASSERT_NE(title, wxNOT_FOUND);
    wxRichTextAttr attr;
    ASSERT_TRUE(view->GetStyle(title + 1, attr));
    EXPECT_EQ(attr.GetTextColour(), *wxRED);

    // A rebuild writes the chart anew, shown from the next paint.
    Send(child, platform::WM_VIEW_REFRESH, platform::kRefreshResultsText, platform::kRefreshRebuild);
    gui_test::Pump();
    EXPECT_NE(view->GetValue().Find(wxS("Apres")), wxNOT_FOUND);
    EXPECT_EQ(view->GetValue().Find(wxS("Avant")), wxNOT_FOUND);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

TEST_F(TextViewTest, ResultsOfAMissingChartShowOneBoxAndNothing) {
    TMDIKelvoraChild* child = OpenResultsWindow(*frame, 42);
    auto* view = ViewIn<TWAstroTexte>(child);
    ASSERT_TRUE(view);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrCannotCreateResultsFile));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    EXPECT_TRUE(view->GetValue().empty());
}

TEST_F(TextViewTest, DirectionsCountAsModifiedUntilSavedAndTheFrameAsks) {
    const int chart = AddChart(u"Directions");
    TMDIKelvoraChild* child = OpenDirectionsWindow(*frame, Directions(chart), u"Directions test");
    auto* view = ViewIn<TWDirectionsTexte>(child);
    ASSERT_TRUE(view);
    gui_test::Pump();
    gui_test::SaveScreenshot(frame, "directions_view");
    EXPECT_FALSE(view->IsEditable());
    EXPECT_TRUE(view->GetValue().StartsWith(wxS("Directions test\n")));
    // The title range covers the title to its last character, the body range what follows.
    wxRichTextAttr last, next;
    ASSERT_TRUE(view->GetStyle(14, last) && view->GetStyle(16, next));
    EXPECT_EQ(last.GetTextColour(), CharacterFormat(Options().fonts.fonts[1]).GetTextColour());
    EXPECT_EQ(next.GetTextColour(), CharacterFormat(Options().fonts.fonts[0]).GetTextColour());
    EXPECT_NE(last.GetTextColour(), next.GetTextColour());
    Send(child, platform::WM_VIEW_REFRESH, 0, 0);
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 1);

    gui_test::Messages().QueueAnswer(platform::MessageAnswer::No);
    frame->Close();
    gui_test::Pump();
    ASSERT_TRUE(frame);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrQuitWithoutSaving));

    // Saved as text: the report's DOS text in UTF-8; the window is no longer modified.
    const size_t asked = gui_test::Dialogs().FileRequests().size();
    const fs::path file = Scratch("d.Txt");
    AnswerSave(file);
    Send(child, platform::WM_VIEW_SAVE_AS);
    EXPECT_EQ(ReadBytes(file), Utf16ToUtf8(view->Buffer().View()));
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 0);
    const auto requests = gui_test::Dialogs().FileRequests();
    ASSERT_EQ(requests.size(), asked + 1);
    const auto& request = requests.back();
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, u"Fichiers RTF (*.RTF)");
    EXPECT_EQ(request.filters[0].pattern, u"*.RTF;*.rtf");
    EXPECT_EQ(request.filters[2].pattern, u"*");
    // Save then writes to the remembered name without asking.
    Send(child, platform::WM_VIEW_REFRESH, 0, 0);
    fs::remove(file);
    Send(child, platform::WM_VIEW_SAVE);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(gui_test::Dialogs().FileRequests().size(), asked + 1);
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 0);
}

TEST_F(TextViewTest, ScriptResultSavesRtfAndRawTextKeepingEditsAsked) {
    const std::u16string raw =
        u"R\u00e9sultat \u2648 {x} a\\b\n\tcol\u00e8ne\n" + std::u16string(400, u'w') + u"\nfin\u00e9";
    TMDIKelvoraChild* child = OpenScriptResultWindow(*frame, raw);
    auto* view = ViewIn<TWInterpretationTexte>(child);
    ASSERT_TRUE(view);
    gui_test::Pump();
    gui_test::SaveScreenshot(frame, "script_result_view");
    EXPECT_TRUE(view->IsEditable());
    EXPECT_EQ(view->ThreadSlot(), -1);
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 0);
    // The script view wraps its long line.
    EXPECT_GT(view->GetBuffer().GetParagraphAtLine(2)->GetLines().size(), 1u);

    const fs::path rtf = Scratch("a.rtf");
    AnswerSave(rtf);
    Send(child, platform::WM_VIEW_SAVE_AS);
    const std::string bytes = ReadBytes(rtf);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }));
    EXPECT_EQ(PandocText(rtf), ControlText(*view));

    // Edited, then saved as text: the raw output, and still modified.
    view->SetInsertionPointEnd();
    view->WriteText(wxS(" ajout"));
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 1);
    const fs::path text = Scratch("a.TXT");
    AnswerSave(text);
    Send(child, platform::WM_VIEW_SAVE_AS);
    EXPECT_EQ(ReadBytes(text), Utf16ToUtf8(raw));
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 1);
    // An RTF save keeps the edit and clears the flag.
    AnswerSave(rtf);
    Send(child, platform::WM_VIEW_SAVE_AS);
    EXPECT_NE(PandocText(rtf).find("fin\xc3\xa9""ajout"), std::string::npos);
    EXPECT_EQ(Send(child, platform::WM_VIEW_IS_MODIFIED), 0);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // A cancelled dialog, a folder that does not exist, and a read-only (0444) file, which
    // keeps its bytes also when root saves, fail with the box.
    Send(child, platform::WM_VIEW_SAVE_AS);
    AnswerSave(Scratch("missing/b.rtf"));
    Send(child, platform::WM_VIEW_SAVE_AS);
    fs::permissions(rtf, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string saved = ReadBytes(rtf);
    AnswerSave(rtf);
    Send(child, platform::WM_VIEW_SAVE_AS);
    EXPECT_EQ(ReadBytes(rtf), saved);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 3u);
    for (const auto& box : gui_test::Messages().Boxes()) {
        EXPECT_EQ(box.text, LoadResString(kStrCannotCreateFile));
        EXPECT_EQ(box.caption, LoadResString(kStrError));
    }
}

// Insert toggles overwriting in the editable script view; the status bar shows the mode.
TEST_F(TextViewTest, InsertTogglesOverwritingInTheScriptView) {
    platform::InstallOvertypeKeys();
    platform::SetOvertypeMode(false);
    TMDIKelvoraChild* child = OpenScriptResultWindow(*frame, u"abcdef\nxyz");
    auto* view = ViewIn<TWInterpretationTexte>(child);
    ASSERT_TRUE(view);
    KelvoraStatusBar* status = frame->StatusBar();
    ASSERT_NE(status, nullptr);
    auto overtypeShown = [status] {
        return status->GetStatusText(KelvoraStatusBar::kOvertypeField);
    };
    frame->Raise();
    view->SetFocus();
    gui_test::Pump(100);
    view->SetInsertionPoint(0);
    EXPECT_EQ(overtypeShown(), "");

    wxUIActionSimulator keys;
    keys.Char(WXK_INSERT);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return overtypeShown() == "RFP"; }, 3000));
    EXPECT_TRUE(platform::OvertypeMode());
    keys.Text("XY");
    ASSERT_TRUE(gui_test::PumpUntil([&] { return view->GetValue().StartsWith("XYc"); }, 3000));
    // At the end of a line a character is added: the line end stays.
    view->SetInsertionPoint(6);
    keys.Text("Z");
    ASSERT_TRUE(gui_test::PumpUntil([&] { return view->GetValue().Contains("Z"); }, 3000));
    EXPECT_EQ(view->GetValue(), "XYcdefZ\nxyz");
    gui_test::SaveScreenshot(frame, "overtype_on");

    keys.Char(WXK_INSERT);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return overtypeShown().empty(); }, 3000));
    view->SetInsertionPoint(0);
    keys.Text("Q");
    ASSERT_TRUE(gui_test::PumpUntil([&] { return view->GetValue().StartsWith("Q"); }, 3000));
    EXPECT_EQ(view->GetValue(), "QXYcdefZ\nxyz");

    // The read-only results view takes no text, in either mode.
    platform::SetOvertypeMode(true);
    auto* results = ViewIn<TWAstroTexte>(OpenResultsWindow(*frame, AddChart(u"Lecture")));
    ASSERT_TRUE(results);
    // The report fills its control at its first paint.
    ASSERT_TRUE(gui_test::PumpUntil([&] { return !results->GetValue().empty(); }, 3000));
    const wxString report = results->GetValue();
    results->SetFocus();
    results->SetInsertionPoint(0);
    gui_test::Pump(100);
    keys.Text("W");
    gui_test::Pump(200);
    EXPECT_EQ(results->GetValue(), report);
    platform::SetOvertypeMode(false);
}

TEST_F(TextViewTest, ChangerTexteKeepsTheCaretLineOnTop) {
    std::u16string text;
    // Lines wider than the window, so that it can scroll right.
    for (int i = 0; i < 120; ++i) {
        text += u"ligne " + Utf8ToUtf16(std::to_string(i)) + std::u16string(250, u'x') + u"\r\n";
    }
    TMDIKelvoraChild* child = OpenDirectionsWindow(*frame, nullptr, u"x");
    auto* view = ViewIn<TWDirectionsTexte>(child);
    ASSERT_TRUE(view);
    gui_test::Pump();
    TextBuffer buffer;
    ASSERT_FALSE(buffer.Append(text));
    // An empty control keeps the top of the text visible.
    LoadPlainText(*view, u"");
    ASSERT_TRUE(view->ChangerTexte(&buffer, false, nullptr));
    long column = -1, line = -1;
    ASSERT_TRUE(view->PositionToXY(view->GetFirstVisiblePosition(), &column, &line));
    EXPECT_EQ(line, 0);

    view->SetInsertionPoint(view->XYToPosition(7, 40));
    ASSERT_TRUE(view->ChangerTexte(&buffer, true, u"Nouveau"));
    ASSERT_TRUE(view->PositionToXY(view->GetFirstVisiblePosition(), &column, &line));
    EXPECT_EQ(line, 40);
    EXPECT_GT(view->GetViewStart().x, 0);
    EXPECT_EQ(view->GetInsertionPoint(), view->XYToPosition(7, 40));
    EXPECT_FALSE(view->IsEditable());
    EXPECT_EQ(child->GetLabel(), wxS("Nouveau"));
}

TEST_F(TextViewTest, PrintedReportHoldsItsSectionTitles) {
    const int chart = AddChart(u"Imprime");
    auto* view = ViewIn<TWAstroTexte>(OpenResultsWindow(*frame, chart));
    ASSERT_TRUE(view);
    ASSERT_TRUE(app->Printer());
    // What the view's print command does first for a report not painted yet.
    view->EnsureContent();
    TPrintoutImprimeRTF printout(*app->Printer(), *view);
    const fs::path pdf = Scratch("results.pdf");
    const test::PrintRun run = test::PrintToPdf(printout, *app->Printer(), pdf, 300);
    EXPECT_GT(run.printed, 1);
    const std::string text = test::RunCommand("pdftotext " + test::Quoted(pdf) + " -");
    for (const char* title : {"Données de naissance", "Précession des équinoxes", "Lunaison",
                              "Lever et coucher du soleil"}) {
        EXPECT_NE(text.find(title), std::string::npos) << title;
    }
}

}  // namespace
}  // namespace kv
