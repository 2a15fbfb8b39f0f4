/*
 * Tests the text export against real chart files computed with one bound module. The fixture saves
 * two charts into a temporary folder, points the request at an export file there, and runs each
 * export on a worker of its own thread table so the export finds its slot and stop event. The
 * written file is read back by a Python script that splits each line on TAB into JSON rows, and
 * the recorded boxes and progress reports are compared with the expected ones. One test stops the
 * run from the progress hook after the first chart.
 */
#include "exchange/text_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chart/testdata/bound_module.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/export_test_chart.h"
#include "exchange/testdata/worker_job.h"
#include "platform/recording_message_port.h"
#include "platform/recording_progress_sink.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::MessageIcon;
using platform::RecordingMessagePort;
using platform::RecordingProgressSink;
using testing::ChartInputs;
using testing::ReadFileBytes;
using testing::RunTool;
using testing::TempFolder;
using testing::WriteFileBytes;

TextString PathText(const fs::path& path) {
    return TextString::FromUtf8(path.string());
}
std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// Chart files computed with the dunvale module, exported on a worker of a test table.
class TextExportTest : public ::testing::Test {
  protected:
    testing::ChartTestSettings settings;
    TempFolder folder;
    ChartInputs inputs;
    RecordingMessagePort boxes;
    ThreadTable threads;
    RecordingProgressSink progress;
    TextExportRequest request;
    fs::path exportPath;

    // The separator is given as typed, a backslash and "t", so the export must unescape it into
    // the TAB the rows are split on; the list of Martin then Leroy makes the percents step by 50.
    void SetUp() override {
        ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
        exportPath = folder / "export.txt";
        request.path = PathText(exportPath);
        request.separator = TextString(u"\\t");
        request.options = inputs.options.get();
        request.threads = &threads;
        request.progress = &progress;
        for (const char* name : {"Martin", "Leroy"}) request.charts.push_back(SaveChart(name));
    }
    void TearDown() override { UnloadEphemerisModule(); }

    // Only the last name of the shared inputs changes between charts, and the file is named after
    // it, so a last name holding a TAB gives a file name holding one.
    TextString SaveChart(const char* lastName) {
        inputs.person.SetLastName(TextString::FromUtf8(lastName).GetBuffer());
        auto chart = HoroscopeRecord::Create();
        EXPECT_TRUE(inputs.Set(*chart));
        const TextString path = PathText(folder / (std::string(lastName) + ".xml"));
        EXPECT_TRUE(chart->SaveToFile(path));
        return path;
    }

    // Without a stop the export runs to its end on the worker; result stays Failed when no worker
    // could start, which the EXPECT_TRUE also reports.
    TextExportResult Run(bool stopAfterFirst = false) {
        TextExportResult result = TextExportResult::Failed;
        if (stopAfterFirst) {
            // Reports come from the worker, which finds its own slot.
            progress.SetHook([this](const RecordingProgressSink::Entry& e) {
                // The first entry without an item and with a positive percent is the one after the
                // first chart (50 of two charts), so the stop lands between the two charts.
                if (!e.item && e.percent > 0) threads.RequestStop(threads.FindOwnSlot());
            });
        }
        EXPECT_TRUE(
            testing::RunOnWorker(threads, [&] { result = ExportChartsToTextFile(request); }));
        return result;
    }

    // The fields of each line of the export file, as Python's csv reads them with TAB.
    nlohmann::json Rows() const {
        std::string out, err;
        EXPECT_EQ(RunTool({testing::kPython, KV_SOURCE_DIR "/exchange/testdata/split_lines.py",
                           exportPath.string(), "\t"},
                          &out, &err),
                  0)
            << err;
        // An empty script output parses as no rows.
        return nlohmann::json::parse(out.empty() ? "[]" : out);
    }
    std::vector<std::pair<int, std::string>> Progress() const {
        return testing::ProgressReports(progress);
    }
};

TEST_F(TextExportTest, ChartsAreAppendedAsLinesWithTheirProgress) {
    // This existing line shows the file is appended to, not replaced: it stays the first row.
    WriteFileBytes(exportPath, "Ancien\tfichier\r\n");
    ASSERT_EQ(Run(), TextExportResult::Exported) << testing::BoxTexts(boxes);
    EXPECT_TRUE(boxes.Boxes().empty());
    const nlohmann::json rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], nlohmann::json({"Ancien", "fichier"}));
    EXPECT_EQ(rows[1][0], "Martin");
    EXPECT_EQ(rows[2][0], "Leroy");
    EXPECT_EQ(rows[1][1], "\xC3\x89lise");
    EXPECT_EQ(rows[1].size(), 13u);
    // With two charts: 0 with the first path before it, 50 with the text kept after it, then 50
    // with the second path and 100.
    const std::vector<std::pair<int, std::string>> expected = {{0, request.charts[0].ToUtf8()},
                                                               {50, "(keep)"},
                                                               {50, request.charts[1].ToUtf8()},
                                                               {100, "(keep)"}};
    EXPECT_EQ(Progress(), expected);

    // A chart listed twice gives two identical lines, after those already there.
    request.charts = {request.charts[0], request.charts[0]};
    ASSERT_EQ(Run(), TextExportResult::Exported);
    const nlohmann::json again = Rows();
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[3], rows[1]);
    EXPECT_EQ(again[4], rows[1]);
}

TEST_F(TextExportTest, InputsAreCheckedInOrderEachWithItsBox) {
    struct Case {
        const char* name;
        bool folderAsPath;
        const char16_t* separator;
        bool emptyList;
        std::u16string text;
        std::u16string caption;
    };
    const std::u16string folderText(PathText(folder.Path()).View());
    // The first case fails on the file although its separator and list are empty too, and the
    // second fails on the separator although its list is empty, which shows the order of the
    // checks; the third has a separator, so only the list is left to fail.
    const Case cases[] = {
        // The file is looked at first, the list last.
        {"unopenable file", true, u"", true, folderText, u"Impossible d'ouvrir le fichier:"},
        {"empty separator", false, u"", true,
         u"La chaîne séparatrice ne peut être videSeparator string cannot be empty:", u"Erreur"},
        {"empty list", false, u";", true, u"Pas de cartes à exporter",
         u"Erreur durant l'export de la carte du ciel:"},
    };
    // The fixture's charts are kept so that the cases with a list can restore them.
    const std::vector<TextString> charts = request.charts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        request.path = c.folderAsPath ? PathText(folder.Path()) : PathText(exportPath);
        request.separator = TextString(c.separator);
        request.charts = c.emptyList ? std::vector<TextString>{} : charts;
        EXPECT_EQ(Run(), TextExportResult::Failed);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << testing::BoxTexts(boxes);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].caption, c.caption);
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageIcon::Error);
    }
    // Every case fails before the chart loop, so nothing is reported and the export file holds no
    // line.
    EXPECT_TRUE(progress.Entries().empty());
    EXPECT_EQ(ReadFileBytes(exportPath), "");
}

// A text the line cannot carry as it stands is changed, and the run tells which.
TEST_F(TextExportTest, TheTextsTheLinesChangeAreReported) {
    // The TAB in this last name is the separator itself, so its line must change it; inserted
    // second, the chart sits between Martin and Leroy.
    const TextString withSeparator = SaveChart("Dupont\tDurand");
    request.charts.insert(request.charts.begin() + 1, withSeparator);
    std::vector<TextExportChange> changes;
    TextExportResult result = TextExportResult::Failed;
    ASSERT_TRUE(
        testing::RunOnWorker(threads, [&] { result = ExportChartsToTextFile(request, &changes); }));
    EXPECT_EQ(result, TextExportResult::Exported) << testing::BoxTexts(boxes);
    EXPECT_TRUE(boxes.Boxes().empty());
    const nlohmann::json rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The TAB became a blank, and the one recorded change names the last-name field with the text
    // before and after.
    EXPECT_EQ(rows[1][0], "Dupont Durand");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].chart.View(), withSeparator.View());
    EXPECT_EQ(changes[0].change.field, TextLineField::LastName);
    EXPECT_EQ(DescribeTextChanges(changes, 5),
              u"Dupont\tDurand.xml: Nom « Dupont\tDurand » → « Dupont Durand »\n");

    // Four copies with maxLines 1: one described line, then the count of the other 3.
    std::vector<TextExportChange> many(4, changes[0]);
    EXPECT_TRUE(DescribeTextChanges(many, 1).ends_with(u"\nAutres textes modifiés : 3\n"));
}

// A chart file that cannot be read shows its own box and ends the run; the lines before stay.
TEST_F(TextExportTest, AChartThatFailsEndsTheRunAndKeepsTheLinesBefore) {
    // The missing file sits between the two charts: Martin's line is written, the run ends at the
    // missing file, and Leroy is never read.
    request.charts = {request.charts[0], PathText(folder / "absent.xml"), request.charts[1]};
    EXPECT_EQ(Run(), TextExportResult::Failed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(Utf8(boxes.Boxes()[0].text).find("absent.xml"), std::string::npos);
    const nlohmann::json rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Martin");
}

TEST_F(TextExportTest, AStopEndsTheRunAfterTheChartInHand) {
    // The stop comes after Martin's line, so Leroy's line and progress never appear, and the stop
    // shows no box.
    EXPECT_EQ(Run(true), TextExportResult::Stopped);
    EXPECT_TRUE(boxes.Boxes().empty());
    const nlohmann::json rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Martin");
    const std::vector<std::pair<int, std::string>> expected = {{0, request.charts[0].ToUtf8()},
                                                               {50, "(keep)"}};
    EXPECT_EQ(Progress(), expected);
}

}  // namespace
}  // namespace kv
