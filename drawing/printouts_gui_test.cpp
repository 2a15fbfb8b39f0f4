/*
 * Prints each printout into real PDF files and checks them through their page counts, page sizes
 * and extracted text. The wheel and timeline printouts must come out as one page whatever range is
 * asked. The rich-text printout must paginate, offer the page of the selection, and fail with one
 * error box when the margins leave no room. A global environment starts wxWidgets once for the
 * whole run, since the printouts and the rich-text control need a live application. Page setup
 * goes through SetPage on a TImprimante, whose PageSetupData the printouts read when printing;
 * some tests also save a PNG of the first page for a person to judge.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/richtext/richtextctrl.h>

#include <filesystem>
#include <regex>
#include <string>

#include "chart/chart_test_inputs.h"
#include "drawing/dasa_timeline.h"
#include "drawing/print_test_support.h"
#include "drawing/printouts.h"
#include "drawing/wheel_test_support.h"
#include "platform/recording_message_port.h"
#include "util/file_test_support.h"

namespace kv::test {
namespace {

// Starts the wx library before any test and cleans it up after all of them; SetInstance comes
// before wxEntryStart so that the started application is this plain wxApp.
class WxEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Kept static so the argument count and array stay valid after SetUp returns.
        static int argc = 1;
        static char name[] = "kvdrawing_gui_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
    }
    void TearDown() override { wxEntryCleanup(); }
};
// Registering the environment at namespace scope makes gtest run it without a custom main.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Every simulated printer runs at 300 pixels per inch, so ruler text and rich-text pagination are
// measured at a printing resolution rather than a screen's.
constexpr int kPrinterPpi = 300;

// The first page of a PDF as a screenshot, for a person to judge.
void SaveScreenshot(const std::filesystem::path& pdf, const std::string& name) {
    // pdftoppm renders only page 1, at 60 dpi, into one PNG named after the screenshot inside the
    // screenshot directory.
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    RunCommand("pdftoppm -png -r 60 -singlefile -f 1 " + Quoted(pdf) + " " +
               Quoted(std::filesystem::path(KV_SCREENSHOT_DIR) / name));
}

void SetPage(TImprimante& printer, wxPaperSize paper, wxPrintOrientation orientation,
             wxPoint topLeft, wxPoint bottomRight) {
    // Margins are in millimetres, which the rich-text printout converts to tenths of a millimetre;
    // the orientation lives on the print data inside the page setup.
    wxPageSetupDialogData& setup = printer.PageSetupData();
    setup.SetPaperId(paper);
    setup.GetPrintData().SetOrientation(orientation);
    setup.SetMarginTopLeft(topLeft);
    setup.SetMarginBottomRight(bottomRight);
}

class WheelPrintoutTest : public WheelTest {};

TEST_F(WheelPrintoutTest, PrintsOnePageWithTheWheelAndItsInformation) {
    const int chart = AddChart(u"Durand", u"Élise", inputs.ut);
    Options().astrology.zodiac = 1;
    TImprimante printer;
    SetPage(printer, wxPAPER_A4, wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10));
    TempFolder folder;
    const std::filesystem::path pdf = folder / "wheel.pdf";
    // Both a range ending at 0 and one ending at page 4 must still come out as exactly one page.
    for (int last : {0, 4}) {
        SCOPED_TRACE(last);
        TPrintoutImprimeCarte printout(&inputs.options, charts, WheelLists{}, chart, -1);
        EXPECT_EQ(printout.GetTitle(), "Kelvora");
        const PrintRun run = PrintToPdf(printout, printer, pdf, kPrinterPpi, 1, last);
        EXPECT_EQ(run.maxPage, 1);
        EXPECT_EQ(PdfPages(pdf), 1);
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find("Astrologie tropicale"), std::string::npos) << text;
        EXPECT_NE(text.find("Durand"), std::string::npos);
        EXPECT_NE(text.find("Élise"), std::string::npos);
    }
    SaveScreenshot(pdf, "printout_wheel");

    // Another drawing type leaves the page empty.
    Options().display.drawingType = 1;
    TPrintoutImprimeCarte printout(&inputs.options, charts, WheelLists{}, chart, -1);
    // With drawing type 1, OnPrintPage returns true without drawing, so one page still counts as
    // printed.
    EXPECT_EQ(PrintToPdf(printout, printer, pdf, kPrinterPpi).printed, 1);
    // The extracted text of that page holds only spaces, newlines and form feeds.
    EXPECT_EQ(PdfText(pdf).find_first_not_of(" \n\f"), std::string::npos);
}

class TimelinePrintoutTest : public ::testing::Test {
  protected:
    // The periods listed for the year after the birth are what every test in this fixture prints.
    TimelinePrintoutTest() {
        SetPage(printer, wxPAPER_A4, wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10));
        EXPECT_TRUE(dasa.ListPeriods(&periods, birth, birth.AddDays(365.25)));
    }
    PrintRun Print(const std::filesystem::path& path, int first = 0, int last = 0,
                   double zoom = 1.0) {
        // A fresh printout for each print, built as a view would build it, with the options passed
        // as a raw pointer into the holder.
        TPrintoutImprimeAstakavarga printout(periods.get(), birth, &dasa, zoom, &options);
        EXPECT_EQ(printout.GetTitle(), "Kelvora");
        return PrintToPdf(printout, printer, path, kPrinterPpi, first, last);
    }

    testing::ChartTestSettings settings;
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    const DateTime birth{1990, 5, 17, 6, 30, 0.0};
    ChartDasa dasa{
        BodyPosition(1, AngleValue(100.0, AngleUnit::Degrees), AngleValue(0.0, AngleUnit::Degrees),
                     AngleValue(0.0025, AngleUnit::None), 0),
        birth, options->vimshottari};
    std::unique_ptr<DasaPeriodList> periods;
    TImprimante printer;
    TempFolder folder;
};

TEST_F(TimelinePrintoutTest, PrintsOnePageWhateverRangeIsAsked) {
    // {0, 0} is the dialog's default and {1, 99} asks far past the end; GetPageInfo reports 1..1
    // for all of them.
    const struct { int first, last; } ranges[] = {{0, 0}, {1, 1}, {1, 5}, {1, 99}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
        const std::filesystem::path pdf = folder / "timeline.pdf";
        const PrintRun run = Print(pdf, r.first, r.last);
        EXPECT_EQ(run.minPage, 1);
        EXPECT_EQ(run.maxPage, 1);
        EXPECT_EQ(run.fromPage, 1);
        EXPECT_EQ(run.toPage, 1);
        EXPECT_EQ(PdfPages(pdf), 1);
        // The year's ruler, in the information font at the printer's resolution.
        EXPECT_NE(PdfText(pdf).find("1990 (0 ans)"), std::string::npos);
    }
    // A second print at the year zoom, made only for the screenshot.
    Print(folder / "timeline.pdf", 0, 0, kDasaYearZoom);
    SaveScreenshot(folder / "timeline.pdf", "printout_timeline");
}

TEST_F(TimelinePrintoutTest, RestoredSnapshotGivesBackPaperOrientationAndMargins) {
    // The page setup the snapshot must bring back is A4 portrait with four different margins, so a
    // swapped side would show.
    SetPage(printer, wxPAPER_A4, wxPORTRAIT, wxPoint(15, 20), wxPoint(25, 30));
    // True takes a copy of the settings; the change that follows plays the part of what a
    // cancelled dialog left behind.
    printer.SaveOrRestoreSettings(true);
    SetPage(printer, wxPAPER_LETTER, wxLANDSCAPE, wxPoint(5, 5), wxPoint(5, 5));
    Print(folder / "changed.pdf");
    // Letter landscape is 792 × 612 points, that is 11 × 8.5 inches, showing that the changed
    // setup reaches the PDF before the restore.
    EXPECT_EQ(PdfPageSize(folder / "changed.pdf"), "792 x 612 pts (letter)");

    // False restores the copy and drops it, which the next check confirms.
    printer.SaveOrRestoreSettings(false);
    EXPECT_FALSE(printer.HasSettingsCopy());
    const wxPageSetupDialogData& setup = printer.PageSetupData();
    EXPECT_EQ(setup.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(setup.GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(setup.GetMarginTopLeft(), wxPoint(15, 20));
    EXPECT_EQ(setup.GetMarginBottomRight(), wxPoint(25, 30));
    Print(folder / "restored.pdf");
    // A4 portrait in points: 210 mm and 297 mm divided by 25.4 and multiplied by 72 give 595.276 ×
    // 841.89.
    EXPECT_EQ(PdfPageSize(folder / "restored.pdf"), "595.276 x 841.89 pts (A4)");

    // A snapshot freed after a confirmed dialog restores nothing.
    printer.SaveOrRestoreSettings(true);
    SetPage(printer, wxPAPER_LETTER, wxLANDSCAPE, wxPoint(5, 5), wxPoint(5, 5));
    // Freeing the copy is what a confirmed dialog does; the later restore then has nothing to
    // bring back, so Letter stays.
    printer.FreeSettingsCopy();
    printer.SaveOrRestoreSettings(false);
    EXPECT_EQ(printer.PageSetupData().GetPaperId(), wxPAPER_LETTER);
}

class RichTextPrintoutTest : public ::testing::Test {
  protected:
    RichTextPrintoutTest() {
        // The control's parent frame is never shown; destroying the frame in the destructor
        // destroys the control with it.
        frame = new wxFrame(nullptr, wxID_ANY, "Kelvora");
        text = new wxRichTextCtrl(frame, wxID_ANY);
        // 20 mm on every side of A4 leaves a text area of 170 × 257 mm.
        SetPage(printer, wxPAPER_A4, wxPORTRAIT, wxPoint(20, 20), wxPoint(20, 20));
    }
    ~RichTextPrintoutTest() override { frame->Destroy(); }

    // Paragraphs, each but the first beginning a new page when asked.
    void Fill(const std::vector<std::string>& paragraphs, bool pageBreaks) {
        // Clearing first makes each Fill replace the text; Invalidate afterwards makes the control
        // lay out again the paragraphs added straight to its buffer.
        text->Clear();
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            wxRichTextAttr attr;
            // PageStartsOf treats this attribute on a paragraph's first line as a hard page break.
            if (pageBreaks && i > 0) attr.SetPageBreak(true);
            text->GetBuffer().AddParagraph(wxString::FromUTF8(paragraphs[i]), &attr);
        }
        text->Invalidate();
    }
    // The text of the page's first line: the characters from its start to the line's end.
    std::string LineAt(long position) const {
        // Forty characters is more than any line these tests write; cutting at the first newline
        // keeps just that line.
        const std::string rest = text->GetRange(position, position + 40).utf8_string();
        return rest.substr(0, rest.find('\n'));
    }

    wxFrame* frame;
    wxRichTextCtrl* text;
    TImprimante printer;
    TempFolder folder;
};

TEST_F(RichTextPrintoutTest, ThreePagesOfferTheSelectionsPage) {
    Fill({"Première page", "Deuxième page", "Troisième page, été"}, true);
    TPrintoutImprimeRTF printout(printer, *text);
    // Preparing sets the page count and the page starts; ASSERT is used because the cases below
    // index PageStarts()[2].
    ASSERT_EQ(
        PreparePrintout(printout, printer.PageSetupData().GetPrintData(), kPrinterPpi).maxPage, 3);
    // Pages 2 and 3 begin at positions taken from the printout itself, so the cases do not depend
    // on font metrics.
    const long second = printout.PageStarts()[1], third = printout.PageStarts()[2];
    const struct {
        long selectionFrom, selectionTo;
        int from, to;
    } cases[] = {
        {0, 0, 1, 2},                    // no selection: the first page
        {2, 5, 1, 2},                    // on page 1, with the page after it
        {second + 1, second + 3, 2, 3},  // on page 2, with the page after it
        {third + 1, third + 4, 3, 3},    // on the last page: that page alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selectionFrom);
        // GetPageInfo reads the selection only when asked, so each case sets it and prepares
        // again. For example, a start of second + 1 lies within [PageStarts[1], PageStarts[2]],
        // which gives page 2 and then page 3.
        text->SetSelection(c.selectionFrom, c.selectionTo);
        // What the print dialog is offered.
        const PrintoutPages offered =
            PreparePrintout(printout, printer.PageSetupData().GetPrintData(), kPrinterPpi);
        EXPECT_TRUE(offered.canBegin);
        EXPECT_EQ(offered.minPage, 1);
        EXPECT_EQ(offered.maxPage, 3);
        EXPECT_EQ(offered.fromPage, c.from);
        EXPECT_EQ(offered.toPage, c.to);
    }
    const std::filesystem::path pdf = folder / "text.pdf";
    // A plain print takes all three pages, whatever range was offered.
    EXPECT_EQ(PrintToPdf(printout, printer, pdf, kPrinterPpi).printed, 3);
    EXPECT_EQ(PdfPages(pdf), 3);
    // The accented last paragraph must come through on page 3 of the PDF.
    EXPECT_NE(PdfText(pdf, 3).find("Troisième page, été"), std::string::npos);
}

TEST_F(RichTextPrintoutTest, LongTextPagesBeginWhereThePrintoutSays) {
    std::vector<std::string> lines;
    // Two hundred short paragraphs without breaks make the printout break pages by height alone.
    for (int i = 1; i <= 200; ++i) lines.push_back("Ligne " + std::to_string(i) + " — éàü");
    Fill(lines, false);
    TPrintoutImprimeRTF printout(printer, *text);
    const std::filesystem::path pdf = folder / "long.pdf";
    const PrintRun run = PrintToPdf(printout, printer, pdf, kPrinterPpi);
    // More than two pages, so the start of a middle page is checked too.
    ASSERT_GT(printout.PageCount(), 2);
    EXPECT_EQ(run.printed, printout.PageCount());
    EXPECT_EQ(PdfPages(pdf), printout.PageCount());
    // One start for each page, plus the text's end.
    ASSERT_EQ(printout.PageStarts().size(), static_cast<size_t>(printout.PageCount()) + 1);
    for (int page = 1; page <= printout.PageCount(); ++page) {
        const std::string first = LineAt(printout.PageStarts()[page - 1]);
        const std::string printed = PdfText(pdf, page);
        // Leading spaces and newlines of the extracted page are skipped before it is compared with
        // the buffer's line at that page's start.
        EXPECT_EQ(printed.substr(printed.find_first_not_of(" \n"), first.size()), first)
            << "page " << page;
    }
    SaveScreenshot(pdf, "printout_rich_text");
}

TEST_F(RichTextPrintoutTest, EmptyTextPrintsNothingAndMarginsWithoutRoomFail) {
    // Message boxes are recorded instead of shown, so the test can count the error messages.
    platform::RecordingMessagePort messages;
    text->Clear();
    {
        TPrintoutImprimeRTF printout(printer, *text);
        // Empty text gives no pages at all: OnPreparePrinting returns early and GetPageInfo writes
        // zeros.
        const PrintRun run = PrintToPdf(printout, printer, folder / "empty.pdf", kPrinterPpi);
        EXPECT_EQ(run.maxPage, 0);
        EXPECT_EQ(run.fromPage, 0);
        EXPECT_EQ(run.toPage, 0);
        EXPECT_EQ(run.printed, 0);
        // Printing nothing fails silently: the empty text must raise no error box.
        EXPECT_FALSE(printer.Print(nullptr, printout, false));
        EXPECT_TRUE(messages.Boxes().empty());
    }
    // Two short lines of text, so only the margins can leave no room.
    Fill({"Du texte", "sur deux lignes"}, false);
    const struct {
        wxPoint topLeft, bottomRight;
    } margins[] = {
        {wxPoint(20, 150), wxPoint(20, 150)},  // 300 mm of the 297 mm page height
        {wxPoint(20, 148), wxPoint(20, 149)},  // exactly the page height
        {wxPoint(110, 20), wxPoint(100, 20)},  // the page width
    };
    // Each set leaves no space. 150 + 150 = 300 mm exceeds A4's 297 mm, 148 + 149 equals it
    // exactly, and 110 + 100 = 210 mm takes the full width. CalculateScaling then gives an empty
    // text rectangle, so OnBeginDocument refuses.
    for (const auto& m : margins) {
        SCOPED_TRACE(m.topLeft.y);
        messages.Clear();
        SetPage(printer, wxPAPER_A4, wxPORTRAIT, m.topLeft, m.bottomRight);
        TPrintoutImprimeRTF printout(printer, *text);
        // The refusal must surface exactly once, as an error box with the print-error caption.
        EXPECT_FALSE(printer.Print(nullptr, printout, false));
        ASSERT_EQ(messages.Boxes().size(), 1u);
        EXPECT_EQ(messages.Boxes()[0].icon, platform::MessageIcon::Error);
        EXPECT_EQ(TextString(messages.Boxes()[0].text.c_str()).ToUtf8(),
                  "Impossible de lancer l'impression.");
        EXPECT_EQ(TextString(messages.Boxes()[0].caption.c_str()).ToUtf8(), "Erreur d'impression");
        EXPECT_EQ(PrintToPdf(printout, printer, folder / "margins.pdf", kPrinterPpi).printed, 0);
        // A refused document must leave no file behind.
        EXPECT_FALSE(std::filesystem::exists(folder / "margins.pdf"));
    }
}

}  // namespace
}  // namespace kv::test
