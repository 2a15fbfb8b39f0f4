// "Im&primer..." from the frame on the wheel, timeline and text views: the views' printouts go
// through the application's printer into a PDF file (no print dialog), read back by poppler:
// the pages drawn by pdftoppm, their number and size, and the chart's name on them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/chart_windows.h"
#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "drawing/print_test_support.h"
#include "drawing/printer.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const fs::path kScreenshots = KV_BIN_DIR "/../screenshots";
// A4 at 72 pixels an inch, as pdftoppm draws it.
const wxSize kA4Portrait(595, 842);

class PrintCommandsTest : public testing_support::ChildTest {
  protected:
    void SetUp() override {
        ChildTest::SetUp();
        chart = AddChart(u"Imprimé", 0, u"Élise");
        printer().PageSetupData().SetPaperId(wxPAPER_A4);
        printer().PrintToFileForTesting(pdf);
    }
    void TearDown() override {
        printer().PrintToFileForTesting({});
        ChildTest::TearDown();
    }
    TImprimante& printer() { return frame->Printer(); }
    // The frame's print command on the active window; the pages printed, as pdftoppm draws them.
    std::vector<wxSize> PrintActive(const std::string& name) {
        fs::remove(pdf);
        wxCommandEvent print(wxEVT_MENU, command::WxIdOf(command::kPrint));
        frame->ProcessWindowEvent(print);
        gui_test::Pump();
        return fs::exists(pdf)
                   ? test::RenderPdfPages(pdf, kScreenshots, "PrintCommandsTest_" + name)
                   : std::vector<wxSize>{};
    }
    static bool Near(const wxSize& a, const wxSize& b) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    }

    test::TempFolder scratch{"kv_print"};
    fs::path pdf = scratch / "printed.pdf";
    int chart = -1;
};

TEST_F(PrintCommandsTest, TheWheelPrintsOnePageWithTheChartsName) {
    ASSERT_NE(OpenWheelWindow(*frame, chart, -1), nullptr);
    gui_test::Pump(100);
    const std::vector<wxSize> pages = PrintActive("wheel");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Near(pages[0], kA4Portrait)) << pages[0].x << "x" << pages[0].y;
    EXPECT_NE(test::PdfText(pdf).find("Imprimé"), std::string::npos) << test::PdfText(pdf);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // The page set-up's paper and orientation are the printed page's.
    printer().PageSetupData().GetPrintData().SetOrientation(wxLANDSCAPE);
    const std::vector<wxSize> turned = PrintActive("wheel_landscape");
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_TRUE(Near(turned[0], wxSize(kA4Portrait.y, kA4Portrait.x)))
        << turned[0].x << "x" << turned[0].y;
}

TEST_F(PrintCommandsTest, TheTimelinePrintsOnePage) {
    ASSERT_NE(OpenDasaWindow(*frame, chart), nullptr);
    gui_test::Pump(100);
    const std::vector<wxSize> pages = PrintActive("timeline");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Near(pages[0], kA4Portrait)) << pages[0].x << "x" << pages[0].y;
    // The periods' lords are written on the timeline.
    EXPECT_NE(test::PdfText(pdf).find_first_not_of(" \n\f"), std::string::npos);
}

TEST_F(PrintCommandsTest, TheResultsPrintOnSeveralPagesUnderTheChartsName) {
    ASSERT_NE(OpenResultsWindow(*frame, chart), nullptr);
    gui_test::Pump(100);
    const std::vector<wxSize> pages = PrintActive("results");
    ASSERT_GT(pages.size(), 1u);
    for (const wxSize& page : pages)
        EXPECT_TRUE(Near(page, kA4Portrait)) << page.x << "x" << page.y;
    EXPECT_EQ(static_cast<int>(pages.size()), test::PdfPages(pdf));
    const std::string first = test::PdfText(pdf, 1);
    EXPECT_NE(first.find("Imprimé"), std::string::npos) << first;
    EXPECT_NE(first.find("Élise"), std::string::npos) << first;
}

}  // namespace
}  // namespace kv
