// Random charts exported to a text file and imported back through the engines of the export
// and import dialogs: every field comes back as it was, or as the export said it wrote it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "chart/testdata/bound_module.h"
#include "exchange/testdata/chart_file_reader.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/export_test_chart.h"
#include "exchange/testdata/worker_job.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"
#include "platform/recording_message_port.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ChartInputs;
using testing::LoadChartFile;
using testing::TempFolder;

// Each imported file is synced, and removing synced files is slow on a busy disk: a few
// hundred charts cover the texts well enough.
constexpr int kCharts = 500;

TextString PathText(const fs::path& path) {
    return TextString::FromUtf8(path.string());
}

// Texts of every kind a user may type or paste: accents, apostrophes, quotes, the
// separator, emoji, other scripts, tabs, outer blanks, comment marks and full stops.
class TextMaker {
  public:
    // Holds a reference, so every draw comes from the test's one generator, and the fixed seed
    // repeats the same charts on every run.
    explicit TextMaker(std::mt19937& random) : random_(random) {}

    std::u16string Text() {
        static const std::u16string kPieces[] = {
            u"Dupont", u"é",  u"è", u"ç",   u"ñ",    u"Zoë",    u"O'Brien", u"'",
            u"\"",     u";",  u"😀", u"🌙",   u"山田", u"Москва", u"#",       u" ",
            u"\t",     u"-",  u".", u"Jr.", u"ß",    u"Ł",      u"&",       u"<x>",
            u"/",      u"\\", u"ø", u"a",   u"b",    u"K",      u"São",     u"Łódź"};
        std::u16string text;
        // One text in ten is empty. One in ten has 150 pieces, more than a field holds, which
        // makes the export report a change. The rest have 1 to 8 pieces.
        const int kind = Pick(10);
        if (kind == 0) return text;                        // empty
        const int pieces = kind == 1 ? 150 : 1 + Pick(8);  // some longer than a field
        for (int i = 0; i < pieces; ++i) text += kPieces[Pick(std::size(kPieces))];
        return text;
    }
    // n must be at least 1; Pick(n) gives 0 to n - 1.
    int Pick(size_t n) {
        return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(random_));
    }
    double Uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random_);
    }

  private:
    std::mt19937& random_;
};

// The chart's texts by field, as the chart file gives them back.
std::map<TextLineField, std::u16string> Texts(const HoroscopeRecord& chart) {
    // A null text and an empty one compare as equal.
    auto units = [](const TextString& t) { return std::u16string(t.IsNull() ? u"" : t.View()); };
    const Person person = chart.GetPerson();
    const BirthPlace place = chart.GetBirthPlace();
    return {{TextLineField::LastName, units(person.GetLastName())},
            {TextLineField::FirstName, units(person.GetFirstName())},
            {TextLineField::Aka, units(person.GetAka())},
            {TextLineField::City, units(place.GetCity())},
            {TextLineField::County, units(place.GetCounty())},
            {TextLineField::State, units(chart.GetState())},
            {TextLineField::Country, units(chart.GetCountry())}};
}

TEST(TextRoundTrip, RandomChartsComeBackWholeOrWithTheirChangesReported) {
    testing::ChartTestSettings settings;
    ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
    TempFolder folder;
    const fs::path charts = folder / "charts";
    const fs::path imported = folder / "imported";
    fs::create_directories(charts);
    fs::create_directories(imported);

    std::mt19937 random(64);
    TextMaker maker(random);
    ChartInputs inputs;
    TextExportRequest exportRequest;
    std::map<std::u16string, fs::path> byUt;  // the charts are told apart by their UT
    for (int i = 0; i < kCharts; ++i) {
        Person person;
        person.SetLastName(maker.Text().c_str());
        person.SetFirstName(maker.Text().c_str());
        person.SetAka(maker.Text().c_str());
        person.SetSex(static_cast<uint8_t>(maker.Pick(3)));
        inputs.person = person;
        BirthPlace place;
        const std::u16string city = maker.Text();
        // The city is cut with CharacterCut to at most 254 units before it is set; the setter's
        // result is ignored.
        static_cast<void>(place.SetCity(city.substr(0, CharacterCut(city, 254)).c_str()));
        place.SetCounty(maker.Text().c_str());
        // Places worldwide, polar days and nights included.
        place.SetLongitude(
            AngleValue(maker.Uniform(-179.99, 179.99), AngleUnit::Degrees, AngleKind::EastWest));
        place.SetLatitude(
            AngleValue(maker.Uniform(-89.9, 89.9), AngleUnit::Degrees, AngleKind::NorthSouth));
        place.SetTimeZoneIndex(-1);  // the line has no field for it
        inputs.place = place;
        inputs.state = TextString(maker.Text().c_str());
        inputs.country = TextString(maker.Text().c_str());
        // UT years 1700 to 2099, with seconds in hundredths from 0.00 to 59.99. Days stop at 28,
        // so every month is valid.
        inputs.ut = DateTime(1700 + maker.Pick(400), 1 + maker.Pick(12), 1 + maker.Pick(28),
                             maker.Pick(24), maker.Pick(60), maker.Pick(6000) / 100.0);
        // Pick(108) - 48 ranges from -48 to 59 quarter hours; divided by 96 quarters a day, local
        // time is UT -12:00 to +14:45 in 15-minute steps.
        inputs.local = inputs.ut.AddDays((maker.Pick(27 * 4) - 12 * 4) / 96.0);
        inputs.rodden = RoddenRating(maker.Pick(9));
        auto chart = HoroscopeRecord::Create();
        ASSERT_TRUE(inputs.Set(*chart)) << i;
        const fs::path path = charts / ("chart" + std::to_string(i) + ".xml");
        testing::WriteFileBytes(path, chart->ToXml().ToUtf8());  // unsynced: hundreds of files
        const std::u16string ut(chart->GetDateUt().ToIsoText().View());
        // The UT is the only key that matches an imported file to its source, so two random charts
        // at the same instant end the test.
        ASSERT_TRUE(byUt.emplace(ut, path).second) << "two charts at " << Utf16ToUtf8(ut);
        exportRequest.charts.push_back(PathText(path));
    }

    platform::RecordingMessagePort boxes;
    ThreadTable threads;
    exportRequest.path = PathText(folder / "export.txt");
    exportRequest.separator = TextString(u";");
    exportRequest.options = inputs.options.get();
    exportRequest.threads = &threads;
    std::vector<TextExportChange> changes;
    TextExportResult exported = TextExportResult::Failed;
    ASSERT_TRUE(testing::RunOnWorker(
        threads, [&] { exported = ExportChartsToTextFile(exportRequest, &changes); }));
    ASSERT_EQ(exported, TextExportResult::Exported) << testing::BoxTexts(boxes);
    // The texts the export said it changed, by chart path and field. The same field reported twice
    // for one chart fails.
    std::map<std::pair<std::u16string, TextLineField>, std::u16string> changed;
    for (const TextExportChange& c : changes) {
        const std::u16string chart(c.chart.View());
        EXPECT_TRUE(changed.emplace(std::pair(chart, c.change.field), c.change.after).second);
    }

    ImportRequest importRequest;
    importRequest.source = exportRequest.path;
    importRequest.targetFolder = PathText(imported);
    importRequest.logPath = PathText(folder / "import.log");
    importRequest.separator = TextString(u";");
    importRequest.options = inputs.options.get();
    bool cancelled = false;
    int errors = 0;
    long skipped = 0;
    EXPECT_TRUE(ImportChartTextFile(importRequest, &cancelled, &errors, &skipped))
        << testing::ReadFileBytes(folder / "import.log").substr(0, 4000);
    // The export must write no comment or blank line, even when a text starts with "#" or holds
    // only blanks.
    EXPECT_EQ(skipped, 0);
    // No message box may appear during export or import.
    EXPECT_TRUE(boxes.Boxes().empty()) << testing::BoxTexts(boxes);

    int compared = 0;
    for (const auto& entry : fs::directory_iterator(imported)) {
        const auto back = LoadChartFile(entry.path());
        const std::u16string ut(back->GetDateUt().ToIsoText().View());
        const auto found = byUt.find(ut);
        ASSERT_NE(found, byUt.end()) << Utf16ToUtf8(ut);
        const auto original = LoadChartFile(found->second);
        const std::u16string chartPath(PathText(found->second).View());
        SCOPED_TRACE(found->second.string());
        ++compared;

        const auto before = Texts(*original);
        for (const auto& [field, text] : Texts(*back)) {
            const auto change = changed.find(std::pair(chartPath, field));
            // A field the export reported as changed must come back as the changed text; any other
            // field must come back as in the original file.
            const std::u16string& expected =
                change != changed.end() ? change->second : before.at(field);
            EXPECT_EQ(Utf16ToUtf8(text), Utf16ToUtf8(expected)) << static_cast<int>(field);
        }
        EXPECT_EQ(back->GetPerson().GetSex(), original->GetPerson().GetSex());
        EXPECT_EQ(back->GetRodden().GetValue(), original->GetRodden().GetValue());
        EXPECT_EQ(back->GetDateLocal().ToIsoText().View(),
                  original->GetDateLocal().ToIsoText().View());
        // The line carries the position to a hundredth of a second: of time for the
        // longitude (0.15"), of arc for the latitude.
        EXPECT_NEAR(back->GetBirthPlace().GetLongitude().GetDegrees(),
                    original->GetBirthPlace().GetLongitude().GetDegrees(), 0.0051 * 15 / 3600);
        EXPECT_NEAR(back->GetBirthPlace().GetLatitude().GetDegrees(),
                    original->GetBirthPlace().GetLatitude().GetDegrees(), 0.0051 / 3600);
    }
    // Every exported chart came back as exactly one file, so no line was lost or doubled.
    EXPECT_EQ(compared, kCharts);
    // Frees the module bound by BindReal at the start of the test.
    UnloadEphemerisModule();
}

}  // namespace
}  // namespace kv
