/*
 * Checks what BuildDbValueList makes of a HoroscopeRecord and its options: a list of named values,
 * each with a position, a kind and a number, small integer, text, date, time or timestamp. The
 * fixture keeps one empty record, which every test fills through ChartInputs::Set and sometimes
 * the record's setters. It then builds the list with Build and reads entries by name with Get. The
 * tests check the names and their order against a data file, trace each value to the table entry
 * it comes from, check how dates, years and longitudes are encoded, and check how missing and NaN
 * numbers come out.
 */
#include "exchange/db_value_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "chart/chart_test_inputs.h"

namespace kv {
namespace {

using testing::ChartInputs;

std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

AngleValue Degrees(double d) {
    return AngleValue(d, AngleUnit::Degrees);
}

class DbValueListTest : public ::testing::Test {
  protected:
    testing::ChartTestSettings settings;
    ChartInputs inputs;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();

    std::unique_ptr<DbValueList> Build() {
        auto list = BuildDbValueList(*chart, *inputs.options);
        EXPECT_NE(list, nullptr);
        return list;
    }
    // Reports a name the list lacks as a non-fatal failure and returns a default DbValue, kept
    // static so the reference stays valid, letting the caller's checks fail on its fields.
    static const DbValue& Get(DbValueList& list, std::u16string_view name) {
        const DbValue* v = list.Find(name);
        EXPECT_NE(v, nullptr) << Utf8(name);
        static const DbValue none;
        return v != nullptr ? *v : none;
    }
};

TEST_F(DbValueListTest, NamesAreTheTablesThousandAndElevenInOrder) {
    std::ifstream in(KV_TESTDATA_DIR "/db_value_names.txt");
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) {
        // Lines beginning with '#' are the data file's comments; rfind from position 0 matches
        // only at the start.
        if (line.rfind("#", 0) != 0) expected.push_back(line);
    }
    // Also fails when the file cannot be opened, since getline then yields no lines.
    ASSERT_EQ(expected.size(), 1011u);

    const std::vector<std::u16string>& names = DbValueNames();
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Utf8(names[i]), expected[i]) << i;

    // Whatever the chart (here one never computed), every value is there under its name.
    ASSERT_TRUE(inputs.Set(*chart));
    auto list = Build();
    ASSERT_EQ(list->Count(), kDbValueCount);
    // Each entry's position is its index and its name the file's line at that index, and even with
    // nothing computed no entry is left Unset.
    for (int i = 0; i < list->Count(); ++i) {
        EXPECT_EQ(list->At(i).position, i);
        EXPECT_EQ(Utf8(list->At(i).name), expected[i]);
        EXPECT_NE(list->At(i).kind, DbValueKind::Unset) << expected[i];
    }
    // Find takes the exact name only: "Id Field" exists, but other spacings and cases do not.
    EXPECT_EQ(list->Find(u"IdField"), nullptr);
    EXPECT_EQ(list->Find(u"id field"), nullptr);
}

// Tables filled with values that tell their sources apart, so that a value read from the
// wrong table, body, cusp or direction shows.
TEST_F(DbValueListTest, EachValueComesFromItsTableEntry) {
    inputs.person.SetSex(7);
    ASSERT_TRUE(inputs.Set(*chart));
    BodyPositionTable tables[4];  // tropical, sidereal, heliocentric of date, referred
    for (int t = 0; t < 4; ++t) {
        for (int b = 0; b < 17; ++b) {  // Arudha stays missing
            // Worked example: table 0, body 1 gives 101.25 and -10.01, read back as Moon Geo Mov;
            // table 1, body 4 gives 204.25 for Mars Geo Fix; table 3, body 3 gives latitude -40.03
            // for Venus Helio Fix. The hundreds give the table, the units the body.
            const double lon = 100.0 * (t + 1) + b + 0.25;
            const double lat = -(10.0 * (t + 1) + b / 100.0);
            // The heliocentric table of date in radians: the list converts to degrees.
            const AngleValue lonAngle =
                t == 2 ? AngleValue(lon * kDegToRad, AngleUnit::Radians) : Degrees(lon);
            tables[t].Set(b, BodyPosition(b, lonAngle, Degrees(lat), AngleValue(), 0));
        }
    }
    chart->SetTropicalPositions(tables[0]);
    chart->SetSiderealPositions(tables[1]);
    chart->SetHeliocentricOfDate(tables[2]);
    chart->SetHeliocentricReferred(tables[3]);
    HouseCuspTable tropical, sidereal;
    for (int i = 0; i < 12; ++i) {
        // House i+1 gets 30i+1 tropical and 30i+2 sidereal; Mov names read the tropical cusps and
        // Fix names the sidereal ones. Names ending SHSD take house n from entry n-1 (House 3 Fix
        // gives 62), names ending SHOD from entry (13-n) mod 12 (House 2 Mov gives 331, entry 11;
        // House 12 Fix gives 32, entry 1).
        tropical.Set(i, CuspEntry{i, Degrees(30.0 * i + 1.0), AngleValue()});
        sidereal.Set(i, CuspEntry{i, Degrees(30.0 * i + 2.0), AngleValue()});
    }
    chart->SetTropicalCusps(tropical);
    chart->SetSiderealCusps(sidereal);
    ShadbalaTable shadbala;
    for (int p = 0; p < 7; ++p) {
        ShadbalaEntry e;
        e.planet = static_cast<uint8_t>(p);
        // Planet p totals 400+p, so Saturn Strength 406 is entry 6.
        e.total = 400.0 + p;
        shadbala.Set(p, e);
    }
    chart->SetShadbala(shadbala);
    BhavaBalaTable bhava;
    for (int h = 0; h < 12; ++h) {
        BhavaBalaEntry e;
        e.house = static_cast<uint8_t>(h);
        // House h+1 totals 500+h, so House 12 Strength SHSD reads 511.
        e.total = 500.0 + h;
        bhava.Set(h, e);
    }
    chart->SetBhavaBala(bhava);
    chart->SetSiderealTime(AngleValue(1.5, AngleUnit::Hours));
    // Read back as year Mars (4), month Unknown planet (255), day Sun (0) and hour Saturn (6).
    chart->SetTimeLords(TimeLords{4, 255, 0, 6});
    VargaTable vargas;
    vargas.Set(0, 0, 9);  // Sun in Capricornus in the rasi chart
    vargas.Set(4, 1, 0);  // Moon in Aries in the navamsa
    chart->SetVargas(vargas);
    AshtakavargaTable bindus;
    // The flag picks the count before (true) or after (false) reduction; a cell never set, such as
    // Aries in the Sun's table, reads -1.
    bindus.Set(3, 3, true, 5);  // Cancer, Venus
    bindus.Set(3, 3, false, 2);
    chart->SetAshtakavarga(bindus);
    DrishtiTable drishti;
    drishti.Set(0, 1, DrishtiCell{45.5, 30.0});  // the Moon's aspect on the Sun
    chart->SetPlanetDrishti(drishti);

    auto list = Build();
    using Expected = std::variant<double, int, std::u16string>;
    // The variant's alternative picks the DbValueKind checked below. Missing values read
    // kUndefined as doubles and -1 as small integers (Angle_Moon_Sun, never set, reads -1.0), and
    // sex 7 reads "?".
    const std::vector<std::pair<std::u16string, Expected>> cases = {
        {u"Sex", u"?"},
        {u"Rodden", u"A"},
        {u"Moon Geo Mov Longitude Degrees", 101.25},
        {u"Moon Geo Mov Latitude Degrees", -10.01},
        {u"Mars Geo Fix Longitude Degrees", 204.25},
        {u"Mercury Helio Mov Longitude Degrees", 302.25},
        {u"Venus Helio Fix Latitude Degrees", -40.03},
        {u"Arudha Helio Fix Longitude Degrees", kUndefined},
        {u"Mov Longitude degrees House 1 SHSD", 1.0},
        {u"Mov Longitude degrees House 2 SHOD", 331.0},
        {u"Fix Longitude degrees House 3 SHSD", 62.0},
        {u"Fix Longitude degrees House 12 SHOD", 32.0},
        {u"Saturn Strength", 406.0},
        {u"House 12 Strength SHSD", 511.0},
        {u"Sidereal Time Decimal Hours", 1.5},
        {u"House division type", u" PLACIDUS"},
        {u"Year Lord", u"Mars"},
        {u"Month Lord", u"Unknown planet"},
        {u"Day Lord", u"Sun"},
        {u"Hour Lord", u"Saturn"},
        {u"Sun 1/1", u"Capricornus"},
        {u"Moon 1/9", u"Aries"},
        {u"Arudha 1/60", u"?"},
        {u"Cancer Bindus in Venus Ashtakavarga Before Reduction", 5},
        {u"Cancer Bindus in Venus Ashtakavarga After Reduction", 2},
        {u"Aries Bindus in Sun Ashtakavarga Before Reduction", -1},
        {u"Angle_Sun_Moon", 45.5},
        {u"Angle_Moon_Sun", -1.0},
        {u"H_Arudha_SHSD", -1},
        {u"H_Arudha_SHOD", -1},
        {u"Lunar Day", -1},  // never computed
        {u"Zero Date UT Encode", 0},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(Utf8(name));
        const DbValue& v = Get(*list, name);
        if (const double* d = std::get_if<double>(&expected)) {
            ASSERT_EQ(v.kind, DbValueKind::Double);
            // kUndefined is compared exactly: EXPECT_NEAR on two infinities would compute inf -
            // inf, a NaN, and fail.
            if (std::isinf(*d)) {
                EXPECT_EQ(v.number, kUndefined);
            } else {
                EXPECT_NEAR(v.number, *d, 1e-9);
            }
        } else if (const int* n = std::get_if<int>(&expected)) {
            if (name == u"Zero Date UT Encode") {
                // The default zero date, astronomical year -134, is stored one lower.
                ASSERT_EQ(v.kind, DbValueKind::Date);
                EXPECT_EQ(v.date.year, -135);
                EXPECT_EQ(v.date.month, 2);
                EXPECT_EQ(v.date.day, 3);
            } else {
                ASSERT_EQ(v.kind, DbValueKind::SmallInt);
                EXPECT_EQ(v.smallInt, *n);
            }
        } else {
            ASSERT_EQ(v.kind, DbValueKind::Text);
            EXPECT_EQ(Utf8(v.text.View()), Utf8(std::get<std::u16string>(expected)));
        }
    }
    EXPECT_EQ(Utf8(Get(*list, u"Id Field").text.View()), Utf8(chart->GetChartId().View()));
}

TEST_F(DbValueListTest, DatesYearsAndTheLongitudeClock) {
    // Each case gives the time and place and the expected year, year as stored in database dates,
    // whole second, Julian flag, longitude as a clock time, and west and south flags.
    struct Case {
        const char* what;
        DateTime ut;
        double longitude, latitude;  // degrees
        int year, dbYear, second, julian;
        DbTime longitudeTime;
        int west, south;
    };
    // Worked numbers: 2°20' east is 2.3333°/15 = 0.15556 h = 9 min 20 s; 75.5° west is 5.0333 h =
    // 5 h 2 min 0 s. Seconds are truncated (56.78 to 56, 59.99 to 59, not 60). Years 0 and -134
    // are stored one lower, as -1 and -135, while 2024 is kept.
    const Case cases[] = {
        {"year 0, 2°20' east",
         DateTime(true, 0, 6, 1, 12, 34, 56.78),
         2.0 + 20.0 / 60,
         48.85,
         0,
         -1,
         56,
         1,
         {0, 9, 20},
         0,
         0},
        {"year -134, west and south",
         DateTime(true, -134, 2, 3, 23, 59, 59.99),
         -75.5,
         -33.9,
         -134,
         -135,
         59,
         1,
         {5, 2, 0},
         1,
         1},
        {"year 1, Gregorian today",
         DateTime(2024, 2, 29, 0, 0, 0.5),
         0.0,
         0.0,
         2024,
         2024,
         0,
         0,
         {0, 0, 0},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputs.ut = c.ut;
        // Local time equals universal time, so both date encodings compare against the same month
        // and stored year.
        inputs.local = c.ut;
        inputs.place.SetLongitude(AngleValue(c.longitude, AngleUnit::Degrees, AngleKind::EastWest));
        inputs.place.SetLatitude(AngleValue(c.latitude, AngleUnit::Degrees, AngleKind::NorthSouth));
        ASSERT_TRUE(inputs.Set(*chart));
        auto list = Build();
        EXPECT_EQ(Get(*list, u"Year").smallInt, c.year);
        EXPECT_EQ(Get(*list, u"Second").smallInt, c.second);
        EXPECT_EQ(Get(*list, u"Is Julian Date").smallInt, c.julian);
        for (const char16_t* name : {u"Date UT Encode", u"Date Local Encode"}) {
            EXPECT_EQ(Get(*list, name).date.year, c.dbYear);
            EXPECT_EQ(Get(*list, name).date.month, c.ut.GetMonth());
        }
        const DbValue& stamp = Get(*list, u"Date/Hour UT Encode");
        EXPECT_EQ(stamp.kind, DbValueKind::Timestamp);
        EXPECT_EQ(stamp.timestamp.year, c.dbYear);
        EXPECT_EQ(stamp.timestamp.second, c.second);
        // The timestamp drops the fraction of a second, but its source keeps the exact Julian day.
        EXPECT_EQ(stamp.timestamp.fraction, 0u);
        EXPECT_EQ(stamp.source.GetJd(), c.ut.GetJd());
        const DbTime hour = Get(*list, u"Hour UT Encode").time;
        EXPECT_EQ(hour.hour, c.ut.GetHour());
        EXPECT_EQ(hour.second, c.second);
        const DbTime clock = Get(*list, u"City Longitude Hours Encode Abs").time;
        EXPECT_EQ(clock.hour, c.longitudeTime.hour);
        EXPECT_EQ(clock.minute, c.longitudeTime.minute);
        EXPECT_EQ(clock.second, c.longitudeTime.second);
        EXPECT_NEAR(Get(*list, u"City Longitude Decimal Hours Abs").number,
                    std::fabs(c.longitude) / 15.0, 1e-12);
        EXPECT_EQ(Get(*list, u"City Longitude Is West").smallInt, c.west);
        EXPECT_EQ(Get(*list, u"City Latitude Is South").smallInt, c.south);
    }
}

TEST_F(DbValueListTest, UndefinedNumbersArePlusInfinityAndARawNaNIsKept) {
    ASSERT_TRUE(inputs.Set(*chart));  // never computed: every position missing
    BodyPositionTable tropical;
    // An angle holding NaN counts as undefined; the strengths are raw doubles.
    tropical.Set(0, BodyPosition(0, Degrees(std::nan("")), Degrees(1.0), AngleValue(), 0));
    chart->SetTropicalPositions(tropical);
    ShadbalaTable shadbala;
    ShadbalaEntry sun;
    sun.planet = 0;
    sun.total = std::nan("");
    shadbala.Set(0, sun);
    chart->SetShadbala(shadbala);
    auto list = Build();
    int positions = 0;
    for (int i = 0; i < list->Count(); ++i) {
        const DbValue& v = list->At(i);
        if (v.name.find(u" Geo ") == std::u16string_view::npos &&
            v.name.find(u" Helio ") == std::u16string_view::npos) {
            continue;
        }
        ++positions;
        // Only the Sun's tropical latitude was set; the NaN longitude beside it and every other
        // position read kUndefined.
        EXPECT_EQ(v.number, v.name == u"Sun Geo Mov Latitude Degrees" ? 1.0 : kUndefined)
            << Utf8(v.name);
    }
    // 18 bodies (the 17 of the tables test plus Arudha), four tables, longitude and latitude: 18 ×
    // 4 × 2.
    EXPECT_EQ(positions, 144);
    // A NaN strength passes through unchanged, while the Moon, with no entry, reads kUndefined.
    EXPECT_TRUE(std::isnan(Get(*list, u"Sun Strength").number));
    EXPECT_EQ(Get(*list, u"Moon Strength").number, kUndefined);
}

}  // namespace
}  // namespace kv
