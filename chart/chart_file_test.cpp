/*
 * Checks that HoroscopeRecord writes one exact XML layout and reads it back, that reading
 * tolerates other layouts, and that the two escaping helpers behave as their header sets out. Each
 * test gets a fresh temporary folder named by process id and test name, and a new record holding
 * the test chart's inputs. TearDown removes the folder and unloads the ephemeris module.
 * Expected() fills the id and coordinate placeholders of kExpectedFile, so writer output can be
 * compared byte for byte. Load failures are checked through the message boxes recorded by the
 * fixture's RecordingMessagePort.
 */
#include "chart/chart_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "chart/chart_id.h"
#include "chart/chart_test_inputs.h"
#include "chart/testdata/bound_module.h"
#include "platform/recording_message_port.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::RecordingMessagePort;
using testing::ChartInputs;

// Binary mode keeps the CR LF line ends, so comparisons see the bytes exactly as written.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode writes the bytes without newline translation. The temporary stream closes at the end
// of the statement, so the file is complete before the next line runs.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TextString PathText(const fs::path& path) { return TextString::FromUtf8(path.string()); }

// What the writer gives for the test chart, line by line as the format sets it out.
const char kExpectedFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<horoscope>\r\n"
    "<version>\r\n"
    "<major>2</major>\r\n"
    "<minor>4</minor>\r\n"
    "<release>9</release>\r\n"
    "</version>\r\n"
    "<id>KV-ID</id>\r\n"
    "<person>\r\n"
    "<lastname>Durand</lastname>\r\n"
    "<firstname>\xC3\x89lise</firstname>\r\n"
    "<aka></aka>\r\n"
    "<sex>2</sex>\r\n"
    "</person>\r\n"
    "<birthdatehourut>2000-01-01 12:00:00.00 GD</birthdatehourut>\r\n"
    "<initialebirthdatehourut>2000-01-01 12:00:00.00 GD</initialebirthdatehourut>\r\n"
    "<birthdatehourlocale>2000-01-01 13:00:00.00 GD</birthdatehourlocale>\r\n"
    "<initialebirthdatehourlocale>2000-01-01 13:00:00.00 GD</initialebirthdatehourlocale>\r\n"
    "<rodden>A</rodden>\r\n"
    "<birthplace>\r\n"
    "<county>Paris</county>\r\n"
    "<city>Paris</city>\r\n"
    "<longitude>KV-LON</longitude>\r\n"
    "<latitude>KV-LAT</latitude>\r\n"
    "<timezone>12</timezone>\r\n"
    "</birthplace>\r\n"
    "<state>\xC3\x8Ele-de-France</state>\r\n"
    "<country>France</country>\r\n"
    "</horoscope>\r\n";

// Only the first occurrence is replaced, and an absent pattern leaves the text unchanged; for
// example Replace("a<b>a", "a", "x") gives "x<b>a".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Members are built in declaration order: settings, folder, inputs, chart, then port. SetUp then
// writes inputs into chart.
class ChartFileTest : public ::testing::Test {
protected:
    testing::ChartTestSettings settings;
    void SetUp() override {
        // The process id and test name keep concurrent runs and different tests apart. remove_all
        // first clears anything left by an earlier run.
        folder = fs::temp_directory_path() /
                 ("kv_chart_file_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // An ASSERT in SetUp stops the test before its body when the inputs cannot be set on the
        // chart.
        ASSERT_TRUE(inputs.Set(*chart));
    }
    void TearDown() override {
        fs::remove_all(folder);
        // Unloading here keeps a module bound during one test (BindReal in the loading test) from
        // carrying over into the next.
        UnloadEphemerisModule();
    }

    // The expected file of the test chart, with its id and coordinates.
    std::string Expected() const {
        // Each placeholder occurs once in kExpectedFile, so one substitution each suffices.
        // Coordinates are escaped because their seconds mark is written as &quot;.
        std::string text = kExpectedFile;
        text = Replace(text, "KV-ID", Id());
        text = Replace(text, "KV-LON", Lon());
        text = Replace(text, "KV-LAT", EscapeXmlText(inputs.place.GetLatitude().ToDegreesText(2).ToUtf8()));
        return text;
    }

    // The id is escaped like any text element, so it compares with the writer's output.
    std::string Id() const { return EscapeXmlText(chart->GetChartId().ToUtf8()); }
    // The place's coordinates in the unit they were entered in (degrees for both).
    std::string Lon() const {
        return EscapeXmlText(inputs.place.GetLongitude().ToText(2).ToUtf8());
    }
    std::string Lat() const { return EscapeXmlText(inputs.place.GetLatitude().ToText(2).ToUtf8()); }
    // A place coordinate in the customary text form (hours for a longitude).
    static std::string AngleText(double degrees, bool longitude) {
        const AngleValue angle = longitude ? AngleValue(degrees / 15.0, AngleUnit::Hours, AngleKind::EastWest)
                                           : AngleValue(degrees, AngleUnit::Degrees, AngleKind::NorthSouth);
        return EscapeXmlText((longitude ? angle.ToHoursText(2) : angle.ToDegreesText(2)).ToUtf8());
    }

    // Parses from memory through ParseXml, without touching the disk.
    bool Parse(HoroscopeRecord& target, const std::string& utf8) {
        return target.ParseXml(TextString::FromUtf8(utf8));
    }

    fs::path folder;
    ChartInputs inputs;
    // A fresh record per test, created before SetUp runs.
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    // Collects the message boxes shown while loading; the load tests read them back with Boxes().
    RecordingMessagePort port;
};

// Besides the full comparison, the two finds pin the coordinate texts: the leading padding spaces
// and the escaped seconds mark.
TEST_F(ChartFileTest, WritesTheFixedLayout) {
    EXPECT_EQ(chart->ToXml().ToUtf8(), Expected());
    EXPECT_NE(Expected().find("<longitude>  2d21'00.00&quot; E</longitude>"), std::string::npos);
    EXPECT_NE(Expected().find("<latitude> 48d51'00.00&quot; N</latitude>"), std::string::npos);
}

// A place keeps the unit it was entered in through a save and a load: the reopened chart
// shows its coordinates as they were typed, in hours or in degrees.
TEST_F(ChartFileTest, APlaceReadsBackInTheUnitItWasEnteredIn) {
    // A place as entered, and the texts its coordinates must show after a save and a parse.
    struct Case {
        AngleValue longitude, latitude;
        const char* longitudeText;
        const char* latitudeText;
    };
    // Degrees for both, then an hours longitude with a degrees latitude, then hours for both.
    // Second longitude: (9 + 20/60) / 60 = 0.15556 h, which is 9 min 20 s of time west,
    // "00h09'20.00\" W". Third latitude: 33.45 / 15 = 2.23 h, which is 2 h 13.8 min,
    // "02h13'48.00\" S".
    const Case cases[] = {
        {AngleValue(2.0 + 20.0 / 60, AngleUnit::Degrees, AngleKind::EastWest),
         AngleValue(48.85, AngleUnit::Degrees, AngleKind::NorthSouth), "  2d20'00.00\" E",
         " 48d51'00.00\" N"},
        {AngleValue(-(9.0 + 20.0 / 60) / 60, AngleUnit::Hours, AngleKind::EastWest),
         AngleValue(-(33.0 + 27.0 / 60), AngleUnit::Degrees, AngleKind::NorthSouth),
         "00h09'20.00\" W", " 33d27'00.00\" S"},
        {AngleValue(-(70.0 + 40.0 / 60) / 15, AngleUnit::Hours, AngleKind::EastWest),
         AngleValue(-(33.0 + 27.0 / 60) / 15, AngleUnit::Hours, AngleKind::NorthSouth),
         "04h42'40.00\" W", "02h13'48.00\" S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitudeText);
        ChartInputs entered;
        entered.place.SetLongitude(c.longitude);
        // SetLatitude can refuse a value, so its result is asserted before the save.
        ASSERT_TRUE(entered.place.SetLatitude(c.latitude));
        ASSERT_TRUE(entered.Set(*chart, true));
        const fs::path path = folder / "unit.xml";
        // The value goes through a real file and then a fresh record, so the unit can only survive
        // by being carried in the file's text.
        ASSERT_TRUE(chart->SaveToFile(PathText(path)));
        auto read = HoroscopeRecord::Create();
        ASSERT_TRUE(Parse(*read, ReadFile(path)));
        EXPECT_EQ(read->GetBirthPlace().GetLongitude().ToText(2).ToUtf8(), c.longitudeText);
        EXPECT_EQ(read->GetBirthPlace().GetLatitude().ToText(2).ToUtf8(), c.latitudeText);
        // The stored unit is compared as well as the shown text.
        EXPECT_EQ(read->GetBirthPlace().GetLongitude().GetUnit(), c.longitude.GetUnit());
    }
}

// Names containing markup characters, a closing tag, an entity, CDATA markers and non-ASCII text
// must still give a well-formed file that reads back equal. The check needs xmllint on the PATH;
// on failure the file's contents are printed.
TEST_F(ChartFileTest, SavedFilePassesXmllintAndReadsBackEqualWithAwkwardNames) {
    Person person = inputs.person;
    // The last name holds all four escaped characters and a closing tag. The first name holds a
    // literal entity, which must come back as the six characters "a&amp;b", not as "a&b".
    person.SetLastName(u"Smith & Jones <\"Ltd\"> </lastname>");
    person.SetFirstName(u"a&amp;b");
    // CDATA markers inside a name must stay plain text and must not open a CDATA section in the
    // file.
    person.SetAka(u"]]> <![CDATA[ x");
    chart->SetPerson(person);
    chart->SetState(u"<state>");
    // The country holds a two-byte and a four-byte UTF-8 character.
    chart->SetCountry(u"C\u00f4te d'Ivoire \U0001F30D");
    const fs::path path = folder / "awkward.xml";
    ASSERT_TRUE(chart->SaveToFile(PathText(path)));

    // The single quotes keep the shell from splitting the path. xmllint's output goes to stdout,
    // so it cannot mix with the test's stderr.
    const std::string command = "xmllint --noout '" + path.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(path);

    auto read = HoroscopeRecord::Create();
    ASSERT_TRUE(Parse(*read, ReadFile(path)));
    EXPECT_TRUE(read->GetPerson().Equals(person));
    EXPECT_EQ(read->GetState(), TextString(u"<state>"));
    EXPECT_EQ(read->GetCountry(), chart->GetCountry());
    EXPECT_EQ(read->GetChartId(), chart->GetChartId());
    EXPECT_EQ(read->GetDateUt(), chart->GetDateUt());
    EXPECT_EQ(read->GetDateLocal(), chart->GetDateLocal());
    EXPECT_EQ(read->GetInitialDateUt(), chart->GetInitialDateUt());
    // The file's Rodden text "A" reads back as value 3.
    EXPECT_EQ(read->GetRodden().GetValue(), 3);
    EXPECT_EQ(read->GetBirthPlace().GetCity(), TextString(u"Paris"));
    EXPECT_EQ(read->GetBirthPlace().GetTimeZoneIndex(), 12);
    // Coordinates come back as their two-decimal texts give them.
    EXPECT_NEAR(read->GetBirthPlace().GetLongitude().GetDegrees(), 2.35, 0.01 / 240.0);
    // The tolerance for the latitude is 0.01 arc second (0.01/3600 degree). The longitude line
    // above allows 0.01 s of time: one second of time is 1/240 degree, so 0.01 s is 0.01/240
    // degree.
    EXPECT_NEAR(read->GetBirthPlace().GetLatitude().GetDegrees(), 48.85, 0.01 / 3600.0);
}

// Set(*chart, false) moves the birth dates but leaves the initial dates, as the ASSERT_NE
// confirms. A successful save must then copy both birth dates into the initial dates.
TEST_F(ChartFileTest, SavingMakesTheBirthDatesInitial) {
    ChartInputs moved;
    // Three days apart from the inputs' dates, so the initial and birth dates differ before the
    // save.
    moved.ut = moved.ut.AddDays(3.0);
    moved.local = moved.local.AddDays(3.0);
    ASSERT_TRUE(moved.Set(*chart, false));
    ASSERT_NE(chart->GetInitialDateUt(), chart->GetDateUt());
    ASSERT_TRUE(chart->SaveToFile(PathText(folder / "moved.xml")));
    EXPECT_EQ(chart->GetInitialDateUt(), moved.ut);
    EXPECT_EQ(chart->GetInitialDateLocal(), moved.local);
}

// A failing save must keep the previous file byte for byte, leave no extra file in the folder, and
// not move the initial date.
TEST_F(ChartFileTest, AFailedSaveLeavesTheOldFileAndTheChart) {
    const fs::path path = folder / "kept.xml";
    WriteFile(path, "old contents");
    ChartInputs moved;
    moved.ut = moved.ut.AddDays(3.0);
    ASSERT_TRUE(moved.Set(*chart, false));

    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    // The current limit is kept so it can be restored right after the save.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Once the
    // signal is ignored, the write fails with EFBIG instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 100 bytes is far below the several hundred bytes of a written chart, so the write stops
    // part-way.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = chart->SaveToFile(PathText(path));
    // The limit is restored before anything else writes, so later files of this test and of gtest
    // are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadFile(path), "old contents");
    // One entry means no temporary or half-written file remains beside kept.xml.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(chart->GetInitialDateUt(), inputs.ut);  // not moved to the birth date
    // An empty path fails as well.
    EXPECT_FALSE(chart->SaveToFile(TextString()));
}

// A value the writer can only give as "ERROR" (a longitude of 999,999 h) fails the save and
// leaves the old file: a file holding it would never open again.
TEST_F(ChartFileTest, ASaveThatWouldWriteErrorFailsAndKeepsTheOldFile) {
    // A good file is saved first, so the failing save has an old file to keep.
    const fs::path path = folder / "kept.xml";
    ASSERT_TRUE(chart->SaveToFile(PathText(path)));
    const std::string before = ReadFile(path);
    BirthPlace place = inputs.place;
    place.SetLongitude(AngleValue(999999.0, AngleUnit::Hours, AngleKind::EastWest));
    // Precondition: the formatter cannot give 999,999 h in text and returns "ERROR".
    ASSERT_EQ(place.GetLongitude().ToHoursText(2).ToUtf8(), "ERROR");
    chart->SetBirthPlace(place);
    std::string text;
    // WriteXml still fills the text, with ERROR in it, but reports failure. SaveToFile then
    // refuses and leaves the file as it was.
    EXPECT_FALSE(chart->WriteXml(&text));
    EXPECT_NE(text.find("<longitude>ERROR</longitude>"), std::string::npos);
    EXPECT_FALSE(chart->SaveToFile(PathText(path)));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A place off the Earth (from a web reply, a city file or a script) is written by no save:
// the reader would refuse the file. The poles and the date line are places.
TEST_F(ChartFileTest, APlaceOffTheEarthIsNotWritten) {
    const fs::path path = folder / "kept.xml";
    ASSERT_TRUE(chart->SaveToFile(PathText(path)));
    const std::string before = ReadFile(path);
    // Longitudes and latitudes in degrees. For example, 105 with Hours is stored as 7 h, which is
    // 105 degrees and refused; 89 with Hours is stored as 89/15 h and written. Exactly 90, -90 and
    // -180 are on the Earth and are written.
    const struct {
        double longitude, latitude;  // degrees
        AngleUnit latitudeUnit;
        bool written;
    } cases[] = {
        {2.35, 90.5, AngleUnit::Degrees, false},   {2.35, -96.85, AngleUnit::Degrees, false},
        {2.35, 500.0, AngleUnit::Degrees, false},  {2.35, 105.0, AngleUnit::Hours, false},
        {180.5, 10.0, AngleUnit::Degrees, false},  {2.35, 90.0, AngleUnit::Degrees, true},
        {-180.0, -90.0, AngleUnit::Degrees, true}, {2.35, 89.0, AngleUnit::Hours, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.longitude << " " << c.latitude);
        BirthPlace place = inputs.place;
        // Every longitude is entered in hours: the degrees divided by 15.
        place.SetLongitude(AngleValue(c.longitude / 15.0, AngleUnit::Hours, AngleKind::EastWest));
        const double latitude = c.latitudeUnit == AngleUnit::Hours ? c.latitude / 15.0 : c.latitude;
        // SetLatitude accepts even 500 degrees, so the refusal must come from the writer.
        ASSERT_TRUE(place.SetLatitude(AngleValue(latitude, c.latitudeUnit, AngleKind::NorthSouth)));
        chart->SetBirthPlace(place);
        std::string text;
        EXPECT_EQ(chart->WriteXml(&text), c.written);
        // Whatever the writer accepts must also parse again.
        if (c.written) {
            auto again = HoroscopeRecord::Create();
            EXPECT_TRUE(Parse(*again, text));
            continue;
        }
        // A refused place fails SaveToFile and leaves the earlier file unchanged.
        EXPECT_FALSE(chart->SaveToFile(PathText(path)));
        EXPECT_EQ(ReadFile(path), before);
    }
}

// A chart the user made private stays private after a save.
TEST_F(ChartFileTest, ASaveKeepsTheFileMode) {
    const fs::path path = folder / "private.xml";
    WriteFile(path, "old");
    // Owner read and write only; the saved file must end up with exactly this mode again.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(chart->SaveToFile(PathText(path)));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Each variant must parse to the same chart, which shows as the writer's exact output.
TEST_F(ChartFileTest, ReadsAByteOrderMarkReorderedIndentedAndOlderFiles) {
    const std::string expected = Expected();
    struct Case {
        const char* what;
        std::string text;
    };
    // Every element on its own indented line, and the order turned about.
    std::string reordered =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<horoscope>\n"
        "  <country>France</country>\n  <state>\xC3\x8Ele-de-France</state>\n"
        "  <birthplace>\n    <timezone> 12 </timezone>\n"
        "    <latitude>" + inputs.place.GetLatitude().ToText(2).ToUtf8() + "</latitude>\n"
        "    <longitude>" + inputs.place.GetLongitude().ToText(2).ToUtf8() + "</longitude>\n"
        "    <city>Paris</city>\n    <county>Paris</county>\n  </birthplace>\n"
        "  <rodden>A</rodden>\n"
        "  <initialebirthdatehourlocale>2000-01-01 13:00:00.00 GD</initialebirthdatehourlocale>\n"
        "  <birthdatehourlocale>2000-01-01 13:00:00.00 GD</birthdatehourlocale>\n"
        "  <initialebirthdatehourut>2000-01-01 12:00:00.00 GD</initialebirthdatehourut>\n"
        "  <birthdatehourut>\n    2000-01-01 12:00:00.00 GD\n  </birthdatehourut>\n"
        "  <person><sex>2</sex><aka></aka><firstname>\xC3\x89lise</firstname>"
        "<lastname>Durand</lastname></person>\n"
        "  <id>" + chart->GetChartId().ToUtf8() + "</id>\n"
        "  <comment>ignored</comment>\n</horoscope>\n";
    // The reordered case also has spaces around the time zone number, a date split across lines,
    // and an unknown comment element. The version cases show that the output carries the writer's
    // own version 2.4.9 whatever the file held, or when it held none.
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + expected},
        {"reordered and indented", reordered},
        {"major version 1", Replace(expected, "<major>2</major>", "<major>1</major>")},
        {"no version", Replace(Replace(Replace(Replace(Replace(expected, "<version>\r\n", ""),
                                                     "<major>2</major>\r\n", ""),
                                             "<minor>4</minor>\r\n", ""),
                                     "<release>9</release>\r\n", ""),
                             "</version>\r\n", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = HoroscopeRecord::Create();
        ASSERT_TRUE(Parse(*read, c.text));
        EXPECT_EQ(read->ToXml().ToUtf8(), expected);
    }
}

// Rodden, state, country and id may be missing. A missing Rodden gives value 8; missing texts give
// empty ones.
TEST_F(ChartFileTest, MissingOptionalElementsTakeTheirDefaults) {
    std::string text = Expected();
    for (const char* line : {"<rodden>A</rodden>\r\n", "<state>\xC3\x8Ele-de-France</state>\r\n",
                             "<country>France</country>\r\n"})
        text = Replace(text, line, "");
    // The id line is removed on its own because its text is computed, not taken from
    // kExpectedFile.
    text = Replace(text, "<id>" + Id() + "</id>\r\n", "");
    auto read = HoroscopeRecord::Create();
    // A state set before parsing must be cleared by a file without one, not kept.
    read->SetState(u"left over");
    ASSERT_TRUE(Parse(*read, text));
    EXPECT_EQ(read->GetRodden().GetValue(), 8);
    EXPECT_TRUE(read->GetState().IsEmpty());
    EXPECT_TRUE(read->GetCountry().IsEmpty());
    EXPECT_TRUE(read->GetChartId().IsEmpty());
    EXPECT_EQ(read->GetDateUt(), inputs.ut);
}

// Files written before texts were escaped hold raw "<" and "&" in their names.
TEST_F(ChartFileTest, ReadsOldFilesWithRawMarkupCharactersInTexts) {
    // The last name holds a raw tag and a raw ampersand. The city mixes a raw "<" with the entity
    // &amp;, which must read back as a single "&".
    std::string text = Replace(Expected(), "<lastname>Durand</lastname>",
                               "<lastname>Durand <b> & Fils</lastname>");
    text = Replace(text, "<city>Paris</city>", "<city>Paris<3 &amp; co</city>");
    auto read = HoroscopeRecord::Create();
    ASSERT_TRUE(Parse(*read, text));
    EXPECT_EQ(read->GetPerson().GetLastName(), TextString(u"Durand <b> & Fils"));
    EXPECT_EQ(read->GetBirthPlace().GetCity(), TextString(u"Paris<3 & co"));

    // Inside text elements, "<" and "&c" are escaped, while "&#38;" is kept because it begins an
    // entity reference. The tags themselves stay as they are.
    EXPECT_EQ(EscapeRawTextElements("<aka>a<b&c&#38;d</aka><sex>1</sex>"),
              "<aka>a&lt;b&amp;c&#38;d</aka><sex>1</sex>");
}

// A damaged file fails and leaves the chart as it was.
TEST_F(ChartFileTest, DamagedFilesFailAndChangeNothing) {
    const std::string good = Expected();
    struct Case {
        const char* what;
        std::string text;
    };
    // Time zone bounds: 40000 is above 16 bits, -2 is below -1, and 1.5 is not an integer. A sex
    // of 3 is refused. The coordinate cases lie just beyond the poles and the date line: 195
    // degrees is 13 h East, -180.15 degrees is 12.01 h West.
    const Case cases[] = {
        {"empty", ""},
        {"blank", "   "},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the end tag", Replace(good, "</horoscope>\r\n", "")},
        {"wrong root", Replace(Replace(good, "<horoscope>", "<chart>"), "</horoscope>", "</chart>")},
        {"not XML", "lastname=Durand"},
        {"no time zone", Replace(good, "<timezone>12</timezone>\r\n", "")},
        {"time zone above 16 bits", Replace(good, "<timezone>12</timezone>", "<timezone>40000</timezone>")},
        {"time zone below -1", Replace(good, "<timezone>12</timezone>", "<timezone>-2</timezone>")},
        {"time zone not a number", Replace(good, "<timezone>12</timezone>", "<timezone>1.5</timezone>")},
        {"sex 3", Replace(good, "<sex>2</sex>", "<sex>3</sex>")},
        {"no sex", Replace(good, "<sex>2</sex>\r\n", "")},
        {"no first name", Replace(good, "<firstname>\xC3\x89lise</firstname>\r\n", "")},
        {"no person", Replace(Replace(good, "<person>", "<who>"), "</person>", "</who>")},
        {"bad longitude", Replace(good, "<longitude>", "<longitude>x")},
        {"empty latitude", Replace(good, "<latitude>" + EscapeXmlText(inputs.place.GetLatitude().ToDegreesText(2).ToUtf8()), "<latitude>")},
        {"bad date", Replace(good, "<birthdatehourut>2000-01-01", "<birthdatehourut>2000-13-01")},
        {"undefined date", Replace(good, "<birthdatehourlocale>2000-01-01 13:00:00.00 GD", "<birthdatehourlocale>ERROR")},
        {"no initial date", Replace(good, "<initialebirthdatehourut>2000-01-01 12:00:00.00 GD</initialebirthdatehourut>\r\n", "")},
        {"no birthplace", Replace(Replace(good, "<birthplace>", "<place>"), "</birthplace>", "</place>")},
        {"latitude 120 N", Replace(good, "<latitude>" + Lat(), "<latitude>" + AngleText(120.0, false))},
        {"latitude 90.01 S", Replace(good, "<latitude>" + Lat(), "<latitude>" + AngleText(-90.01, false))},
        {"longitude 13 h E", Replace(good, "<longitude>" + Lon(), "<longitude>" + AngleText(195.0, true))},
        {"longitude 12.01 h W", Replace(good, "<longitude>" + Lon(), "<longitude>" + AngleText(-180.15, true))},
    };
    // A chart with a different last name, so any field taken over by a failing parse would show in
    // the comparison.
    ChartInputs other;
    other.person.SetLastName(u"Martin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = HoroscopeRecord::Create();
        ASSERT_TRUE(other.Set(*read));
        // The full written text before parsing; a failed parse must leave every field, and so this
        // text, unchanged.
        const std::string before = read->ToXml().ToUtf8();
        EXPECT_FALSE(Parse(*read, c.text));
        EXPECT_EQ(read->ToXml().ToUtf8(), before);
    }
}

TEST_F(ChartFileTest, LoadingComputesTheChartAndRebuildsIdAndInitialDates) {
    ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
    // The file carries a foreign id and an initial date unlike the birth date. Loading must
    // rebuild both from the birth date and place.
    std::string text = Replace(Expected(), "<id>" + Id() + "</id>",
                               "<id>someone else's id</id>");
    text = Replace(text,
                   "<initialebirthdatehourut>2000-01-01 12:00:00.00 GD</initialebirthdatehourut>",
                   "<initialebirthdatehourut>1999-05-05 00:00:00.00 GD</initialebirthdatehourut>");
    const fs::path path = folder / "Durand_Elise.xml";
    WriteFile(path, text);

    ThreadTable threads;
    auto loaded = HoroscopeRecord::Create();
    ASSERT_TRUE(loaded->LoadFromFile(PathText(path), *inputs.options, nullptr, &threads));
    // A successful load shows no message box.
    EXPECT_TRUE(port.Boxes().empty());
    EXPECT_FALSE(loaded->IsForced());
    // Loading computes the chart, so the first tropical position has a defined longitude.
    EXPECT_TRUE(loaded->GetTropicalPositions().Get(0).longitude.IsDefined());
    EXPECT_EQ(loaded->GetInitialDateUt(), inputs.ut);
    EXPECT_EQ(loaded->GetChartId(),
              ChartId(false, inputs.ut, loaded->GetBirthPlace()));
    // The loaded chart takes the options passed to LoadFromFile.
    EXPECT_TRUE(loaded->GetOptions().Equals(*inputs.options));
}

TEST_F(ChartFileTest, LoadFailuresShowThePathUnderTheirCaption) {
    ThreadTable threads;
    const fs::path missing = folder / "missing.xml";
    const fs::path damaged = folder / "damaged.xml";
    // Well-formed XML whose person is empty, so it must fail as a format error, not as an open
    // error.
    WriteFile(damaged, "<horoscope><person></person></horoscope>");
    auto read = HoroscopeRecord::Create();
    EXPECT_FALSE(read->LoadFromFile(PathText(missing), *inputs.options, nullptr, &threads));
    EXPECT_FALSE(read->LoadFromFile(PathText(damaged), *inputs.options, nullptr, &threads));
    EXPECT_FALSE(read->LoadFromFile(TextString(), *inputs.options, nullptr, &threads));
    // One box per failure, in call order. A missing file gets the open caption, and a damaged one
    // the format caption; both show their path as the text. An empty path shows "NULL" with a
    // warning icon.
    const auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, u"Impossible d'ouvrir le fichier:");
    EXPECT_EQ(TextString(boxes[0].text.c_str()), PathText(missing));
    EXPECT_EQ(boxes[1].caption, u"Format de fichier carte du ciel incorrect:");
    EXPECT_EQ(TextString(boxes[1].text.c_str()), PathText(damaged));
    EXPECT_EQ(boxes[2].text, u"NULL");
    EXPECT_EQ(boxes[2].icon, platform::MessageIcon::Warning);
}

// What is no regular file cannot be opened (a FIFO does not block, a device does not read for
// ever); a file far above any chart's size is a bad format and is not read into memory.
TEST_F(ChartFileTest, NoRegularFileOrAHugeOneIsRefusedUnread) {
    ThreadTable threads;
    const fs::path fifo = folder / "fifo.xml";
    // A FIFO with no writer; opening it for reading would wait for one, so it must be refused
    // before it is read.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = folder / "huge.xml";
    WriteFile(huge, Expected());
    // 600 << 20 is 629,145,600 bytes, far above any chart file.
    fs::resize_file(huge, std::uintmax_t{600} << 20);  // sparse: nothing allocated
    auto read = HoroscopeRecord::Create();
    // The FIFO, /dev/zero and the folder are not regular files and get the open caption. The huge
    // regular file gets the format caption.
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), folder, huge})
        EXPECT_FALSE(read->LoadFromFile(PathText(path), *inputs.options, nullptr, &threads));
    const auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes[i].caption, u"Impossible d'ouvrir le fichier:");
    EXPECT_EQ(boxes[3].caption, u"Format de fichier carte du ciel incorrect:");
    EXPECT_EQ(TextString(boxes[3].text.c_str()), PathText(huge));
}

// The repair of raw markup in old files runs in one pass: a file of a megabyte of open tags
// with no closing tag, or of many short elements, is repaired like a small one.
TEST_F(ChartFileTest, RawMarkupRepairOfLargeCraftedTexts) {
    std::string unclosed;
    // 40000 copies of "<aka>&<" make 280,000 bytes. No element is closed, so there is no text
    // element to repair and the output equals the input. Searching ahead from each of the 40000
    // opening tags to the end would mean that many scans of the whole text.
    for (int i = 0; i < 40000; ++i) unclosed += "<aka>&<";
    EXPECT_EQ(EscapeRawTextElements(unclosed), unclosed);
    std::string many, repaired;
    for (int i = 0; i < 40000; ++i) {
        // Each pair has a raw "<" in the city and an "&x" with no semicolon in the aka. Neither
        // begins an entity reference, so both are escaped in every one of the 40000 pairs.
        many += "<city>a<b</city><aka>&x</aka>";
        repaired += "<city>a&lt;b</city><aka>&amp;x</aka>";
    }
    EXPECT_EQ(EscapeRawTextElements(many), repaired);
}

}  // namespace
}  // namespace kv
