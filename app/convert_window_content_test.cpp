/*
 * Tests the convert command: first the mapping from typed name and filter to file and kind, then
 * the command run on a results window over a chart whose names hold Polish letters. Each run
 * queues the file dialog's answer and, where needed, a message-box answer. Outside tools (tidy,
 * iconv, pandoc) then check what another reader sees in the written files. The failure cases force
 * the write to fail, through a file-size limit or a read-only file, and check that the old file
 * survives and one error box appears.
 */
#include "app/convert_window_content.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/chart_windows.h"
#include "app/child_test_fixture.h"
#include "runtime/message_texts.h"
#include "util/code_page.h"

namespace kv {
namespace {

using testing_support::ChildTest;

// Each case is one path through ChooseConvertTarget: extensions given by the filter, extensions in
// other letter cases, an unknown extension, a dot in the folder and a trailing dot.
TEST(ChooseConvertTarget, TheExtensionOrTheFilterGivesTheFileAndTheKind) {
    const struct Case {
        const char16_t* path;
        int filter;
        const char16_t* file;
        OutputKind kind;
    } cases[] = {
        {u"/d/report", 4, u"/d/report.html", OutputKind::Html},
        {u"/d/report", 1, u"/d/report.rtf", OutputKind::Rtf},
        {u"/d/report", 2, u"/d/report.rtf", OutputKind::RtfTab},
        {u"/d/report", 3, u"/d/report.rtf", OutputKind::RtfForWord},
        {u"/d/report", 5, u"/d/report.txt", OutputKind::DosText},
        {u"/d/report", 6, u"/d/report.txt", OutputKind::UnixText},
        {u"/d/report.TXT", 1, u"/d/report.TXT", OutputKind::UnixText},
        {u"/d/report.txt", 5, u"/d/report.txt", OutputKind::DosText},
        {u"/d/report.HTM", 1, u"/d/report.HTM", OutputKind::Html},
        {u"/d/report.Rtf", 3, u"/d/report.Rtf", OutputKind::RtfForWord},
        {u"/d/report.doc", 6, u"/d/report.doc", OutputKind::Rtf},  // unknown: RTF
        {u"/d.v1/report", 4, u"/d.v1/report.html", OutputKind::Html},  // the folder's dot
        {u"/d/report.", 6, u"/d/report..txt", OutputKind::UnixText},  // nothing after the dot
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseConvertTarget(c.path, c.filter), (ConvertTarget{c.file, c.kind}))
            << Utf16ToUtf8(c.path) << " " << c.filter;
    }
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The command's exit code, or -1 when it did not exit normally (for example when killed by a
// signal), so a crashed tool never passes a check.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ConvertTest : public ChildTest {
  protected:
    void SetUp() override {
        ChildTest::SetUp();
        // These non-ASCII names are what the encoding checks below look for in every written file.
        chart = AddChart(u"Żółć", 0, u"Łukasz");
        results = OpenResultsWindow(*frame, chart);
        ASSERT_TRUE(results);
    }
    // The command as the user runs it, the dialog answered with that name and filter.
    void Convert(const std::filesystem::path& file, int filter) {
        // The queued answer carries the status, the path and the 1-based filter index that the
        // command reads back.
        gui_test::Dialogs().QueueFile(
            {platform::DialogStatus::Ok, {Utf8ToUtf16(file.string())}, filter});
        EXPECT_FALSE(ConvertWindowContent(chart, ChartWindowKind::Results, results, *app));
    }
    std::filesystem::path Out(const char* name) const { return folder.Root() / name; }

    int chart = -1;
    TMDIKelvoraChild* results = nullptr;
};

TEST_F(ConvertTest, WritesHtmlAndUnixTextThatOtherReadersAccept) {
    const size_t before = gui_test::Dialogs().FileRequests().size();
    Convert(Out("report"), 4);
    ASSERT_TRUE(std::filesystem::exists(Out("report.html")));
    // tidy exits 0 with nothing to report, 1 with warnings and 2 with errors, so warnings are
    // tolerated here.
    EXPECT_LT(Shell("tidy -q -e '" + Out("report.html").string() + "' 2>/dev/null"), 2);
    const std::string html = Read(Out("report.html"));
    EXPECT_NE(html.find("Łukasz"), std::string::npos);

    // Filter 1 with a .TXT name: the extension wins in any letter case, and 1 is not 5, so the
    // text is UNIX-style with no carriage returns.
    Convert(Out("report.TXT"), 1);
    const std::string text = Read(Out("report.TXT"));
    EXPECT_GT(text.size(), 1000u);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("Żółć"), std::string::npos);

    // Each run makes exactly one file request, and the last one carries the six filters of the
    // command's table.
    const std::vector<platform::FileDialogRequest> asked = gui_test::Dialogs().FileRequests();
    ASSERT_EQ(asked.size(), before + 2);
    EXPECT_EQ(asked.back().title, u"Convert file");
    ASSERT_EQ(asked.back().filters.size(), 6u);
    EXPECT_EQ(asked.back().filters[2].description, u"(rtf for word processors files *.rtf)");
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

TEST_F(ConvertTest, TheTwoRtfKindsAreWindows1252ThatPandocReadsBack) {
    // Filters 1 and 3 are the two kinds written through the 8-bit copy; iconv fails if the file
    // holds bytes Windows-1252 does not define.
    for (const int filter : {1, 3}) {
        const std::filesystem::path file = Out(filter == 1 ? "a.rtf" : "b.rtf");
        Convert(file, filter);
        const std::string quoted = "'" + file.string() + "'";
        EXPECT_EQ(Shell("iconv -f WINDOWS-1252 -t UTF-8 " + quoted + " >/dev/null"), 0) << filter;
        const std::filesystem::path plain = folder.Root() / "plain.txt";
        ASSERT_EQ(Shell("pandoc -f rtf -t plain " + quoted + " -o '" + plain.string() + "'"), 0);
        const std::string text = Read(plain);
        // Ł and Ż are not in Windows-1252, so finding them after pandoc shows that the RTF carries
        // them in a form pandoc decodes.
        EXPECT_NE(text.find("Łukasz"), std::string::npos) << filter;
        EXPECT_NE(text.find("Żółć"), std::string::npos) << filter;
    }
}

// Each of the six kinds saved under a new name: the save dialog is asked for a new file in an
// existing folder (no "must exist", no overwrite prompt of its own), nothing asks about the
// new file, and pandoc reads every file back with the chart's names.
TEST_F(ConvertTest, EachKindSavesToANewFileThatPandocReadsBack) {
    const struct {
        int filter;
        const char* file;
        const char* reader;
        bool crlf;
    } kinds[] = {
        {1, "rtf.rtf", "rtf", true},        {2, "rtf_tab.rtf", "rtf", true},
        {3, "rtf_word.rtf", "rtf", true},   {4, "html.html", "html", true},
        {5, "dos.txt", "commonmark", true}, {6, "unix.txt", "commonmark", false},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.file);
        const std::filesystem::path file = Out(kind.file);
        ASSERT_FALSE(std::filesystem::exists(file));
        // The name typed without its extension: the filter gives it.
        Convert(file.parent_path() / file.stem(), kind.filter);
        const platform::FileDialogRequest asked = gui_test::Dialogs().FileRequests().back();
        EXPECT_EQ(asked.kind, platform::FileDialogRequest::Kind::Save);
        EXPECT_FALSE(asked.mustExist);
        EXPECT_FALSE(asked.confirmOverwrite);
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::filesystem::path plain = folder.Root() / "plain.txt";
        ASSERT_EQ(Shell(std::string("pandoc -f ") + kind.reader + " -t plain '" + file.string() +
                        "' -o '" + plain.string() + "'"),
                  0);
        const std::string text = Read(plain);
        EXPECT_NE(text.find("Łukasz"), std::string::npos);
        EXPECT_NE(text.find("Żółć"), std::string::npos);
        // Line endings are checked only for the two text kinds: DOS with CRLF, UNIX without.
        if (kind.filter >= 5) {
            EXPECT_EQ(Read(file).find("\r\n") != std::string::npos, kind.crlf);
        }
    }
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

TEST_F(ConvertTest, AnExistingFileIsReplacedOnlyWhenConfirmedAndWhole) {
    const std::filesystem::path file = Out("kept.html");
    const std::string old(5000, 'x');
    std::ofstream(file, std::ios::binary) << old;

    // Answering No to the overwrite question means no write and no error box, only the question
    // itself.
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::No);
    Convert(file, 4);
    EXPECT_EQ(Read(file), old);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    const auto question = gui_test::Messages().Boxes()[0];
    EXPECT_EQ(question.text, u"Fichier " + Utf8ToUtf16(file.string()) + u" existe, écraser?");
    EXPECT_EQ(question.caption, LoadResString(kStrConfirmation));
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);

    // A write cut short by the file-size limit: the box, and the old file as it was.
    gui_test::Messages().Clear();
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Yes);
    // With SIGXFSZ ignored, a write past the 1000-byte soft limit fails with an error instead of
    // ending the test process; the 5000-byte old file was written before the limit.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Convert(file, 4);
    // The limit and the handler are restored before any check, so the reads below and later tests
    // run without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(Read(file), old);
    const auto boxes = gui_test::Messages().Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, LoadResString(kStrCannotCreateFile));
    EXPECT_EQ(boxes[1].caption, LoadResString(kStrError));
    // No file whose name is kept.html with a further suffix may remain beside it.
    size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
        leftovers += entry.path().filename().string().starts_with("kept.html.") ? 1 : 0;
    }
    EXPECT_EQ(leftovers, 0u);
}

// A report file made read-only (0444) is not replaced, even when the overwrite is confirmed
// and root runs the program: the box, and the file keeps its bytes and bits.
TEST_F(ConvertTest, AReadOnlyReportFileIsNotReplaced) {
    const std::filesystem::path file = Out("kept.txt");
    std::ofstream(file, std::ios::binary) << "old";
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(file, readOnly);
    // The folder's entry count before the run; the same count afterwards means nothing was added
    // or left behind.
    const size_t entries = std::distance(std::filesystem::directory_iterator(folder.Root()),
                                         std::filesystem::directory_iterator());
    // Yes is answered, so the refusal has to come from the write itself.
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Yes);
    Convert(file, 6);
    const auto boxes = gui_test::Messages().Boxes();
    ASSERT_EQ(boxes.size(), 2u);  // the question, then the failure
    EXPECT_EQ(boxes[1].text, LoadResString(kStrCannotCreateFile));
    EXPECT_EQ(boxes[1].caption, LoadResString(kStrError));
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(std::filesystem::status(file).permissions(), readOnly);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(entries));
}

TEST_F(ConvertTest, DrawingsSaveThemselvesAndACancelledDialogWritesNothing) {
    const size_t asked = gui_test::Dialogs().FileRequests().size();
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, chart, -1);
    StandInView* view = ViewOf(wheel);
    // A drawing gets exactly one WM_VIEW_SAVE_IMAGE with zero parameters, and no file request is
    // made.
    ConvertWindowContent(chart, ChartWindowKind::Wheel, wheel, *app);
    EXPECT_EQ(view->Messages(),
              (std::vector<StandInView::Received>{{platform::WM_VIEW_SAVE_IMAGE, 0, 0}}));
    EXPECT_EQ(gui_test::Dialogs().FileRequests().size(), asked);

    // One more file request is recorded, but without a confirmed answer nothing is written and no
    // box is shown.
    ConvertWindowContent(chart, ChartWindowKind::Results, results, *app);  // cancelled
    EXPECT_EQ(gui_test::Dialogs().FileRequests().size(), asked + 1);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

}  // namespace
}  // namespace kv
