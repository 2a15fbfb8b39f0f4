/*
 * Checks the chart exchange line end to end. Charts built from ChartInputs are written with
 * WriteChartTextLine into files in a temporary folder, and the bytes are checked. The files are
 * then read back with ReadChartTextLine, and the record's person, place, dates and rating are
 * compared with the originals. Python scripts give independent results: split_lines.py splits
 * written files with the csv module and prints JSON rows, and country_tree.py builds a countries
 * folder and computes expected universal times. Reader messages are checked through a log file
 * opened fresh for each case, and interactive ones through a RecordingMessagePort.
 */
#include "exchange/chart_text_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_test_inputs.h"
#include "exchange/testdata/exchange_test_support.h"
#include "platform/recording_message_port.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::RecordingMessagePort;
using testing::ChartInputs;
using testing::ReadFileBytes;
using testing::RunTool;
using testing::TempFolder;

// DiskFile takes a TextString, so the path goes through its UTF-8 form.
TextString PathText(const fs::path& path) {
    return TextString::FromUtf8(path.string());
}
// Comparing std::string values lets a failed EXPECT_EQ print readable bytes.
std::string Utf8(const TextString& text) {
    return text.ToUtf8();
}

// Each test gets fresh settings, a temporary folder and default inputs. `chart` holds the chart
// that is written, and `read` receives what the reader gives back, so it is reused across cases.
class ChartTextLineTest : public ::testing::Test {
  protected:
    testing::ChartTestSettings settings;
    TempFolder folder;
    ChartInputs inputs;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    std::unique_ptr<HoroscopeRecord> read = HoroscopeRecord::Create();

    // Paris in degrees. 2.3372° / 15 = 0.155813 h, which is 9 min 20.93 s, and 0.8566° is 51'
    // 23.76", giving the position texts expected by the first test.
    void SetUp() override {
        inputs.place.SetLongitude(AngleValue(2.3372, AngleUnit::Degrees, AngleKind::EastWest));
        inputs.place.SetLatitude(AngleValue(48.8566, AngleUnit::Degrees, AngleKind::NorthSouth));
        // An ASSERT failing in SetUp stops the test before any body code runs on a half-set chart.
        ASSERT_TRUE(inputs.Set(*chart));
    }

    // Appends the charts' lines to a new file opened in the given mode; false when a write
    // was refused.
    bool WriteLines(const fs::path& path, const char* mode,
                    const std::vector<const HoroscopeRecord*>& charts, const char16_t* sep) {
        DiskFile file(PathText(path));
        // A file that fails to open also returns false, so the callers' ASSERT covers both
        // failures.
        if (!file.Open(mode)) return false;
        for (const HoroscopeRecord* c : charts) {
            if (!WriteChartTextLine(file, c, sep)) return false;
        }
        return true;
    }
};

// "ab" is binary and "at" is text mode; both must give identical bytes, so text mode must not turn
// the written CR LF into anything else.
TEST_F(ChartTextLineTest, WritesTheLineExactlyInBinaryAndTextMode) {
    // The alias field is empty and the latitude field starts with a blank. The local time 13:00
    // and the universal time 12:00 both come from the default inputs.
    const std::string expected =
        "Durand;\xC3\x89lise;;F;2000-01-01 13:00:00.00 GD;A;Paris;Paris;\xC3\x8Ele-de-France;"
        "France;00h09'20.93\" E; 48d51'23.76\" N;2000-01-01 12:00:00.00 GD\r\n";
    for (const char* mode : {"ab", "at"}) {
        // mode[1] is 'b' or 't', so each mode appends to its own file.
        const fs::path path = folder / (std::string("line_") + mode[1] + ".txt");
        // Writing the chart twice checks the CR LF between lines, not only at the end of the file.
        ASSERT_TRUE(WriteLines(path, mode, {chart.get(), chart.get()}, u";"));
        EXPECT_EQ(ReadFileBytes(path), expected + expected) << mode;
    }
}

// Texts filling their fields make a line of over a thousand units, written whole.
TEST_F(ChartTextLineTest, ALongLineIsWrittenWholeAndReadsBack) {
    // Five fields of 254 units each give 5 × 254 = 1270 units of text alone, which is the bound
    // checked below.
    const std::u16string longText(254, u'x');
    inputs.person.SetLastName(longText.c_str());
    inputs.person.SetFirstName(longText.c_str());
    inputs.person.SetAka(longText.c_str());
    inputs.place.SetCity(longText.c_str());
    inputs.place.SetCounty(longText.c_str());
    ASSERT_TRUE(inputs.Set(*chart));
    TextString line;
    ASSERT_TRUE(FormatChartTextLine(chart.get(), u";", &line));
    EXPECT_GT(line.GetLength(), 1270);
    // A null log and owner, non-interactive: any message goes nowhere, and only the result
    // matters.
    ASSERT_TRUE(ReadChartTextLine(line.GetBuffer(), u";", read.get(), nullptr, nullptr,
                                  inputs.options.get(), false));
    EXPECT_TRUE(read->GetPerson().Equals(chart->GetPerson()));
    // The county belongs to the birth place, not the person, so it is compared on its own.
    EXPECT_EQ(Utf8(read->GetBirthPlace().GetCounty()), Utf8(TextString(longText.c_str())));
}

// A western, southern chart with a Julian date before our era, and the Paris one.
TEST_F(ChartTextLineTest, PythonCsvSplitsWrittenLinesAndTheReaderGivesTheChartsBack) {
    ChartInputs west;
    west.person.SetLastName(u"O'Brien");
    west.person.SetFirstName(u"Se\u00e1n");
    west.person.SetAka(u"Jack \"the\" Lad");
    west.person.SetSex(Person::kMale);
    west.place.SetCity(u"Sydney");
    west.place.SetCounty(u"");
    // -118.2437° / 15 = 7.882913 h, which is 7h52'58.49" W, and 33.8688° is 33d52'07.68" S, as
    // expected in the second row below.
    west.place.SetLongitude(AngleValue(-118.2437, AngleUnit::Degrees, AngleKind::EastWest));
    west.place.SetLatitude(AngleValue(-33.8688, AngleUnit::Degrees, AngleKind::NorthSouth));
    west.state = TextString(u"");
    west.country = TextString(u"Australie");
    west.ut = DateTime(true, -44, 3, 15, 11, 0, 0.0);
    west.local = DateTime(true, -44, 3, 15, 3, 6, 1.5);
    // Rating 1 is written as "AA", as the second expected row shows.
    west.rodden = RoddenRating(1);
    auto westChart = HoroscopeRecord::Create();
    ASSERT_TRUE(west.Set(*westChart));

    struct Expected {
        std::string name, sex, rodden, longitude, latitude, ut;
    };
    const std::vector<Expected> expected = {
        {"Durand", "F", "A", "00h09'20.93\" E", " 48d51'23.76\" N", "2000-01-01 12:00:00.00 GD"},
        {"O'Brien", "M", "AA", "07h52'58.49\" W", " 33d52'07.68\" S", "-044-03-15 11:00:00.00 JD"},
    };
    const std::vector<const HoroscopeRecord*> charts = {chart.get(), westChart.get()};
    // The same two charts go out under ";" and under TAB. The file is removed first because "ab"
    // would otherwise append to the previous run.
    for (const char16_t* sep : {u";", u"\t"}) {
        const std::string sepUtf8 = Utf8(TextString(sep));
        SCOPED_TRACE(sepUtf8 == ";" ? "semicolon" : "tab");
        const fs::path path = folder / "charts.txt";
        fs::remove(path);
        ASSERT_TRUE(WriteLines(path, "ab", charts, sep));

        std::string out;
        // split_lines.py takes the file and the separator in UTF-8, and prints the rows as a JSON
        // array of field lists.
        ASSERT_EQ(RunTool({testing::kPython, KV_SOURCE_DIR "/exchange/testdata/split_lines.py",
                           path.string(), sepUtf8},
                          &out),
                  0);
        const auto rows = nlohmann::json::parse(out);
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Each row must split into exactly thirteen fields, so quotes and apostrophes in the
            // texts never merge or split fields under csv.
            ASSERT_EQ(rows[i].size(), 13u);
            EXPECT_EQ(rows[i][0], expected[i].name);
            EXPECT_EQ(rows[i][3], expected[i].sex);
            EXPECT_EQ(rows[i][5], expected[i].rodden);
            EXPECT_EQ(rows[i][10], expected[i].longitude);
            EXPECT_EQ(rows[i][11], expected[i].latitude);
            EXPECT_EQ(rows[i][12], expected[i].ut);
        }

        DiskFile file(PathText(path));
        ASSERT_TRUE(file.Open("rb"));
        TextString line;
        for (const HoroscopeRecord* original : charts) {
            // Lines are read in write order, one per chart, so `original` pairs with the right
            // line.
            ASSERT_TRUE(file.ReadLine(line, true, u"\r\n"));
            ASSERT_TRUE(ReadChartTextLine(line.GetBuffer(), sep, read.get(), nullptr, nullptr,
                                          inputs.options.get(), false));
            EXPECT_TRUE(read->GetPerson().Equals(original->GetPerson()));
            EXPECT_EQ(read->GetRodden().GetValue(), original->GetRodden().GetValue());
            EXPECT_EQ(Utf8(read->GetBirthPlace().GetCity()),
                      Utf8(original->GetBirthPlace().GetCity()));
            EXPECT_EQ(Utf8(read->GetBirthPlace().GetCounty()),
                      Utf8(original->GetBirthPlace().GetCounty()));
            EXPECT_EQ(Utf8(read->GetState()), Utf8(original->GetState()));
            EXPECT_EQ(Utf8(read->GetCountry()), Utf8(original->GetCountry()));
            EXPECT_EQ(Utf8(read->GetDateUt().ToIsoText()), Utf8(original->GetDateUt().ToIsoText()));
            EXPECT_EQ(Utf8(read->GetDateLocal().ToIsoText()),
                      Utf8(original->GetDateLocal().ToIsoText()));
            // The position comes back in hours and degrees, to a hundredth of a second.
            EXPECT_EQ(read->GetBirthPlace().GetLongitude().GetUnit(), AngleUnit::Hours);
            // Rounding to a hundredth of a second errs by at most 0.005 s, so 0.006 s, in hours or
            // degrees, is the margin.
            EXPECT_NEAR(read->GetBirthPlace().GetLongitude().GetHours(),
                        original->GetBirthPlace().GetLongitude().GetHours(), 0.006 / 3600);
            EXPECT_NEAR(read->GetBirthPlace().GetLatitude().GetDegrees(),
                        original->GetBirthPlace().GetLatitude().GetDegrees(), 0.006 / 3600);
        }
    }
}

// Fields are never quoted: a text the line cannot carry as it stands is written as the
// reader will give it back, and the change is reported. Python's csv module splits every
// line of a one-character separator into its thirteen fields, and the reader gives the
// reported texts back.
TEST_F(ChartTextLineTest, TextsTheLineCannotCarryAreChangedAndReported) {
    // Each case edits fresh default inputs through `change`. It expects at most one reported
    // change, for `field`, from `before` to `after`.
    struct Case {
        const char* what;
        const char16_t* separator;
        void (*change)(ChartInputs&);
        TextLineField field;
        std::u16string before;
        std::u16string after;  // empty: no change reported
    };
    // With separator "- ", the blank cannot replace the separator because the separator holds one,
    // so "_" is next. The two units "- " become one "_", giving "Loire_Atlantique". With "||",
    // "Durand|" followed by "||" would read back as "Durand", and that is the text reported.
    const Case cases[] = {
        {"separator in a name", u";", [](ChartInputs& c) { c.person.SetLastName(u"Du;rand"); },
         TextLineField::LastName, u"Du;rand", u"Du rand"},
        {"CR LF in the city", u";", [](ChartInputs& c) { c.place.SetCity(u"Paris\r\n"); },
         TextLineField::City, u"Paris\r\n", u"Paris"},
        {"LF in the county", u";", [](ChartInputs& c) { c.place.SetCounty(u"Pa\nris"); },
         TextLineField::County, u"Pa\nris", u"Pa ris"},
        {"TAB under a TAB separator", u"\t", [](ChartInputs& c) { c.person.SetAka(u"a\tb"); },
         TextLineField::Aka, u"a\tb", u"a b"},
        {"separator holding a blank", u"- ",
         [](ChartInputs& c) { c.state = TextString(u"Loire- Atlantique"); }, TextLineField::State,
         u"Loire- Atlantique", u"Loire_Atlantique"},
        {"outer blanks", u";", [](ChartInputs& c) { c.person.SetFirstName(u"  Jean "); },
         TextLineField::FirstName, u"  Jean ", u"Jean"},
        {"name running into the separator", u"||",
         [](ChartInputs& c) { c.person.SetLastName(u"Durand|"); }, TextLineField::LastName,
         u"Durand|", u"Durand"},
        {"lone surrogate", u";", [](ChartInputs& c) { c.country = TextString(u"Fr\xD800"); },
         TextLineField::Country, u"Fr\xD800", u"Fr\uFFFD"},
        // A line starting with "#" would be a comment: a TAB before it, no change.
        {"comment mark", u";", [](ChartInputs& c) { c.person.SetLastName(u"#Durand"); },
         TextLineField::LastName, u"#Durand", u""},
        {"comment mark under a TAB separator", u"\t",
         [](ChartInputs& c) { c.person.SetLastName(u"#Durand"); }, TextLineField::LastName,
         u"#Durand", u"\uFF03Durand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartInputs changed;
        c.change(changed);
        auto original = HoroscopeRecord::Create();
        // The change applies to the person or place only, so the inputs must still set a valid
        // chart.
        ASSERT_TRUE(changed.Set(*original));
        const fs::path path = folder / "changed.txt";
        fs::remove(path);
        std::vector<TextLineChange> changes;
        {
            DiskFile file(PathText(path));
            ASSERT_TRUE(file.Open("wb"));
            ASSERT_TRUE(WriteChartTextLine(file, original.get(), c.separator, &changes));
        }
        // An empty `after` means the text goes out unchanged, as in the plain comment mark case,
        // where only a leading TAB is added.
        if (c.after.empty()) {
            EXPECT_TRUE(changes.empty());
        } else {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].field, c.field);
            EXPECT_EQ(changes[0].before, c.before);
            EXPECT_EQ(changes[0].after, c.after);
        }
        // The reader must give back the reported text when there was a change, and otherwise the
        // original.
        const std::u16string expected = c.after.empty() ? c.before : c.after;

        // csv takes one character only, so the "- " and "||" cases skip the split and rely on the
        // reader alone.
        if (std::u16string_view(c.separator).size() == 1) {  // csv takes one character
            std::string out;
            ASSERT_EQ(RunTool({testing::kPython, KV_SOURCE_DIR "/exchange/testdata/split_lines.py",
                               path.string(), Utf8(TextString(c.separator))},
                              &out),
                      0);
            const auto rows = nlohmann::json::parse(out);
            ASSERT_EQ(rows.size(), 1u);
            ASSERT_EQ(rows[0].size(), 13u);
        }

        const std::string bytes = ReadFileBytes(path);
        // Dropping the last two bytes removes the CR LF before decoding.
        const TextString line = TextString::FromUtf8(bytes.substr(0, bytes.size() - 2));
        // No written line may start with "#": the comment mark cases must begin with a TAB or with
        // "＃".
        EXPECT_FALSE(line.View().starts_with(u'#'));
        ASSERT_TRUE(ReadChartTextLine(line.GetBuffer(), c.separator, read.get(), nullptr, nullptr,
                                      inputs.options.get(), false));
        // The array follows TextLineField order up to Country. The Sex, LocalDate and Rodden slots
        // hold empty placeholders only to keep the indices aligned, and no case uses them.
        const TextString texts[] = {read->GetPerson().GetLastName(),
                                    read->GetPerson().GetFirstName(),
                                    read->GetPerson().GetAka(),
                                    TextString(u""),
                                    TextString(u""),
                                    TextString(u""),
                                    read->GetBirthPlace().GetCity(),
                                    read->GetBirthPlace().GetCounty(),
                                    read->GetState(),
                                    read->GetCountry()};
        EXPECT_EQ(texts[static_cast<int>(c.field)].View(), expected);
    }
}

// CR LF as separator, a null chart and an empty separator are each refused. The file stays empty,
// so no refusal wrote part of a line first.
TEST_F(ChartTextLineTest, RefusesWhatNoLineCanHold) {
    DiskFile file(PathText(folder / "refused.txt"));
    ASSERT_TRUE(file.Open("wb"));
    EXPECT_FALSE(WriteChartTextLine(file, chart.get(), u"\r\n"));
    EXPECT_FALSE(WriteChartTextLine(file, nullptr, u";"));
    EXPECT_FALSE(WriteChartTextLine(file, chart.get(), u""));
    // The file is closed before its size is taken.
    file.Close();
    EXPECT_EQ(fs::file_size(folder / "refused.txt"), 0u);
}

// Each log entry is an empty line followed by "<kind>: <text>", both ended by CR LF, and the
// wording is compared byte for byte.
TEST_F(ChartTextLineTest, LogsTheReadersMessagesVerbatim) {
    const std::u16string good =
        u"Durand;\u00c9lise;Lili;F;2000-01-01 13:00:00.00 GD;A;Paris;Paris;\u00cele-de-France;"
        u"France;";
    const std::u16string position = u"00h09'20.93\" E; 48d51'23.76\" N;2000-01-01 12:00:00.00 GD";
    struct Case {
        const char* what;
        std::u16string line;
        bool nullLine;
        bool result;
        std::string log;
    };
    // Trailing empty fields are dropped before counting. Thirteen fields plus ";;;" still read,
    // but a line whose thirteenth field is empty counts twelve and is refused. Blank fields count
    // as empty: a blank alias only informs, and a blank county warns without failing. An east/west
    // suffix lets the angle reader refuse 12h00'00.01", while a bare value reaches the range
    // check, which quotes the text. Exactly 12 hours and 90 degrees are accepted, so both bounds
    // are inclusive.
    const std::vector<Case> cases = {
        {"null line", u"", true, false, "\r\nImport Error: Invalid void pointer\r\n"},
        {"empty line", u"", false, true, "\r\nImport Warning: Line is empty, skipping\r\n"},
        {"three fields", u"a;b;c", false, false,
         "\r\nImport Error: Wrong number of fields; must be 11 or 13\r\n"},
        {"good line, trailing separators", good + position + u";;;", false, true, ""},
        {"empty last field lost", good + u"00h09'20.93\" E; 48d51'23.76\" N;", false, false,
         "\r\nImport Error: Wrong number of fields; must be 11 or 13\r\n"},
        {"blank alias and county",
         u"Durand;\u00c9lise;  ;F;2000-01-01 13:00:00.00 GD;A;Paris; ;\u00cele-de-France;"
         u"France;" +
             position,
         false, true,
         "\r\nImport Information: Cannot find Aka string\r\n"
         "\r\nImport Warning: County string is an empty string\r\n"},
        {"bad local date",
         u"Durand;\u00c9lise;Lili;F;2000-13-45 13:00:00.00 GD;A;Paris;Paris;x;France;" + position,
         false, false, "\r\nImport Error: Bad local date/hour string\r\n"},
        {"missing local date", u"Durand;\u00c9lise;Lili;F; ;A;Paris;Paris;x;France;" + position,
         false, false,
         "\r\nImport Warning: Local date/hour of birth is empty\r\n"
         "\r\nImport Warning: Bad/missing local birth date: \r\n"
         "\r\nImport Error: Error setting horoscope values!\r\n"},
        {"unreadable longitude", good + u"xyz; 48d51'23.76\" N;2000-01-01 12:00:00.00 GD", false,
         false, "\r\nImport Error: Bad city longitude string\r\n"},
        // The angle reader itself bounds an east/west text to 12 hours.
        {"east longitude past 12 hours",
         good + u"12h00'00.01\" E; 48d51'23.76\" N;2000-01-01 12:00:00.00 GD", false, false,
         "\r\nImport Error: Bad city longitude string\r\n"},
        {"plain longitude past 12 hours",
         good + u"12h00'00.01\"; 48d51'23.76\" N;2000-01-01 12:00:00.00 GD", false, false,
         "\r\nImport Error: Longitude is out of range: 12h00'00.01\"\r\n"},
        {"latitude past 90 degrees",
         good + u"00h09'20.93\" E; 90d00'00.01\" N;2000-01-01 12:00:00.00 GD", false, false,
         "\r\nImport Error: Latitude is out of range: 90d00'00.01\" N\r\n"},
        {"exactly 12 hours and 90 degrees",
         good + u"12h00'00.00\" W; 90d00'00.00\" S;2000-01-01 12:00:00.00 GD", false, true, ""},
        {"bad universal time", good + u"00h09'20.93\" E; 48d51'23.76\" N;2000-01-01 25:00", false,
         false, "\r\nImport Error: Bad Date/hour string for UT date/hour of birth \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "import.log";
        fs::remove(path);
        DiskFile log(PathText(path));
        // A new log for each case, since ReportImportMessage appends to whatever the file holds.
        ASSERT_TRUE(log.Open("wb"));
        EXPECT_EQ(ReadChartTextLine(c.nullLine ? nullptr : c.line.c_str(), u";", read.get(), &log,
                                    nullptr, inputs.options.get(), false),
                  c.result);
        log.Close();
        EXPECT_EQ(ReadFileBytes(path), c.log);
    }
}

TEST_F(ChartTextLineTest, ShortLinesCaseSensitiveSexAndInteractiveBoxes) {
    // The short form has eleven fields, with no alias and no Rodden rating. A lower-case "m" gives
    // kNeutral, so the sex letter is case sensitive.
    const char16_t line[] =
        u"Durand;\u00c9lise;m;2000-01-01 13:00:00.00 GD;Paris;Paris;x;France;"
        u"00h09'20.93\" E; 48d51'23.76\" N;2000-01-01 12:00:00.00 GD";
    ASSERT_TRUE(
        ReadChartTextLine(line, u";", read.get(), nullptr, nullptr, inputs.options.get(), false));
    EXPECT_EQ(read->GetPerson().GetSex(), Person::kNeutral);
    EXPECT_EQ(Utf8(read->GetPerson().GetAka()), "");
    EXPECT_EQ(read->GetRodden().GetValue(), RoddenRating::kUnknown);

    // The port records the boxes the reader shows while it exists, and the checks below rely on
    // that.
    RecordingMessagePort boxes;
    // Any handle value will do; it is checked to come back as the box's owner.
    const platform::OwnerHandle owner(0x2a);
    EXPECT_FALSE(
        ReadChartTextLine(u"a;b", u";", read.get(), nullptr, owner, inputs.options.get(), true));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, u"Import Error");
    EXPECT_EQ(boxes.Boxes()[0].text, u"Wrong number of fields; must be 11 or 13");
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(boxes.Boxes()[0].owner, owner);
}

// The reference data come from tzdata (zone1970.tab, zdump) through the Python fixture; the
// expected universal times from Python's zoneinfo.
class ChartTextLinePlaceTest : public ChartTextLineTest {
  protected:
    // The JSON manifest lists the tree's cities with their longitude and latitude in degrees.
    nlohmann::json manifest;

    void SetUp() override {
        ChartTextLineTest::SetUp();
        const fs::path countries = folder / "countries";
        std::string out;
        ASSERT_EQ(RunTool({testing::kPython, KV_SOURCE_DIR "/settings/testdata/country_tree.py",
                           "build", countries.string()},
                          &out),
                  0);
        manifest = nlohmann::json::parse(out);
        // The options point at the built tree, and France is the country used when a line names
        // none.
        CopyBounded(inputs.options->paths.countriesFolder, PathText(countries).GetBuffer(),
                    kMaxPathUnits);
        CopyBounded(inputs.options->paths.defaultCountry, u"France", 255);
    }

    // Linear search by city name. On a miss it records a failure and returns the first entry, so
    // the test goes on comparing instead of stopping.
    const nlohmann::json& City(const std::string& name) const {
        for (const auto& c : manifest) {
            if (c["city"] == name) return c;
        }
        ADD_FAILURE() << name << " is not in the tree";
        return manifest[0];
    }
};

TEST_F(ChartTextLinePlaceTest, ALineWithoutPositionOrUniversalTimeTakesThemFromTheReferenceData) {
    struct Case {
        std::u16string line;
        std::string zone, local, city, state, country;
    };
    // Each line ends in "; ", so its last field is a blank, not empty, and the line keeps its
    // thirteen (or eleven) fields. The second case gives a latitude and a universal time, but its
    // empty longitude still sends it to the search, which replaces both.
    const std::vector<Case> cases = {
        {u"A;B;;F;1975-06-21 14:30:00.00 GD;A;Paris;;;France;;; ", "Europe/Paris",
         "1975-06-21 14:30:00", "Paris", "", "France"},
        // Latitude and universal time given: the search still replaces them.
        {u"A;B;;F;1990-07-14 12:00:00.00 GD;A;Paris;;;France;; 10d00'00.00\" N;2000-01-01 "
         u"00:00:00.00 GD",
         "Europe/Paris", "1990-07-14 12:00:00", "Paris", "", "France"},
        {u"A;B;;F;1950-03-01 08:00:00.00 GD;A;Lyon;Rh\u00f4ne;;France;;; ", "Europe/Paris",
         "1950-03-01 08:00:00", "Lyon", "", "France"},
        // No country: the default one, in its Paris Mean Time years.
        {u"A;B;;F;1911-01-01 12:00:00.00 GD;A;Paris;;;;;; ", "Europe/Paris", "1911-01-01 12:00:00",
         "Paris", "", "France"},
        // Eleven fields and no state: the country's first state.
        {u"A;B;M;1985-11-03 09:15:00.00 GD;New York;;;\u00c9tats-Unis;;; ", "America/New_York",
         "1985-11-03 09:15:00", "New York", "New York", "\u00c9tats-Unis"},
        {u"A;B;;M;1990-01-15 08:00:00.00 GD;U;Chicago;;Illinois;\u00c9tats-Unis;;; ",
         "America/Chicago", "1990-01-15 08:00:00", "Chicago", "Illinois", "\u00c9tats-Unis"},
        // A repeated hour: the first period holding it, as zoneinfo's fold 0.
        {u"A;B;;M;2021-11-07 01:30:00.00 GD;U;Los Angeles;;Californie;\u00c9tats-Unis;;; ",
         "America/Los_Angeles", "2021-11-07 01:30:00", "Los Angeles", "Californie",
         "\u00c9tats-Unis"},
        {u"A;B;;F;2001-01-15 20:00:00.00 GD;U;Sydney;;Nouvelle-Galles du Sud;Australie;;; ",
         "Australia/Sydney", "2001-01-15 20:00:00", "Sydney", "Nouvelle-Galles du Sud",
         "Australie"},
        {u"A;B;;F;1962-05-01 06:00:00.00 GD;U;Kolkata;;;Inde;;; ", "Asia/Kolkata",
         "1962-05-01 06:00:00", "Kolkata", "", "Inde"},
        {u"A;B;;F;1968-12-01 12:00:00.00 GD;U;London;;;Royaume-Uni;;; ", "Europe/London",
         "1968-12-01 12:00:00", "London", "", "Royaume-Uni"},
    };
    // One script run computes every case's universal time from its zone and local time, printing
    // one per line in case order.
    std::vector<std::string> args = {testing::kPython,
                                     KV_SOURCE_DIR "/settings/testdata/country_tree.py", "utc"};
    for (const Case& c : cases) {
        args.push_back(c.zone);
        args.push_back(c.local);
    }
    std::string out;
    ASSERT_EQ(RunTool(args, &out), 0);
    std::istringstream utLines(out);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.city + " " + c.local);
        std::string ut;
        // Reads this case's line of the script output, which stays in step with the loop.
        std::getline(utLines, ut);
        const fs::path path = folder / "search.log";
        fs::remove(path);
        DiskFile log(PathText(path));
        ASSERT_TRUE(log.Open("wb"));
        ASSERT_TRUE(ReadChartTextLine(c.line.c_str(), u";", read.get(), &log, nullptr,
                                      inputs.options.get(), false));
        log.Close();
        // Each search leaves a "Search feedback: " entry in the log, whatever else it logs.
        EXPECT_NE(ReadFileBytes(path).find("Search feedback: "), std::string::npos);

        const DateTime expected(TextString::FromUtf8(ut).GetBuffer());
        ASSERT_TRUE(expected.IsValid()) << ut;
        // 1e-6 day is about 0.09 s, well below the minute steps of zone offsets.
        EXPECT_NEAR(read->GetDateUt().GetJd(), expected.GetJd(), 1e-6)
            << Utf8(read->GetDateUt().ToIsoText()) << " against " << ut;
        // The local date is kept as written and comes back in the reader's ISO form, with ".00 GD"
        // added.
        EXPECT_EQ(Utf8(read->GetDateLocal().ToIsoText()), c.local + ".00 GD");
        EXPECT_EQ(Utf8(read->GetBirthPlace().GetCity()), c.city);
        EXPECT_EQ(Utf8(read->GetState()), c.state);
        EXPECT_EQ(Utf8(read->GetCountry()), c.country);
        const nlohmann::json& place = City(c.city);
        EXPECT_NEAR(read->GetBirthPlace().GetLongitude().GetDegrees(),
                    place["longitude"].get<double>(), 1e-5);
        EXPECT_NEAR(read->GetBirthPlace().GetLatitude().GetDegrees(),
                    place["latitude"].get<double>(), 1e-5);
    }
}

// An unknown city logs each empty field in field order, then the search's own feedback, and then
// the error, and the read returns false.
TEST_F(ChartTextLinePlaceTest, AnUnknownCityFailsAfterTheSearchFeedback) {
    const fs::path path = folder / "search.log";
    DiskFile log(PathText(path));
    ASSERT_TRUE(log.Open("wb"));
    EXPECT_FALSE(ReadChartTextLine(u"A;B;;F;1975-06-21 14:30:00.00 GD;A;Atlantis;;;France;;; ",
                                   u";", read.get(), &log, nullptr, inputs.options.get(), false));
    log.Close();
    // The literal is split after "\xA9" because a following "e" would be taken as another hex
    // digit of the escape.
    EXPECT_EQ(ReadFileBytes(path),
              "\r\nImport Information: Cannot find Aka string\r\n"
              "\r\nImport Warning: County string is an empty string\r\n"
              "\r\nImport Warning: State string is an empty string\r\n"
              "\r\nImport Warning: City Longitude string is an empty string\r\n"
              "\r\nImport Warning: City Latidude string is an empty string\r\n"
              "\r\nImport Warning: Empty string for UT date/hour of birth \r\n"
              "\r\nSearch feedback: Ville non trouv\xC3\xA9"
              "e.\r\n"
              "\r\nImport Error: Error during city search\r\n");
}

}  // namespace
}  // namespace kv
