/*
 * Checks DateTime and DeltaTSeconds against outside references and against each other. Calendar
 * conversions are compared in both directions, from fields to Julian day and back, with tables
 * made by ERFA and with worked examples. Other cases cover the 1582 switch, weekdays, an overlong
 * day rolling into the next month, rounding near midnight, month lengths, typed versus stored
 * text, the raw 40-byte layout, and the setters for the start of a month or year. The Delta T
 * cases check table values, interpolation, continuity where the table meets the long-term
 * polynomial, and closeness to TT - UTC near the present.
 */
#include "util/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/code_page.h"
#include "util/delta_t.h"

namespace kv {
namespace {

// Expected calendar fields, held as ints so EXPECT_EQ compares the int16_t and uint8_t getters as
// numbers.
struct Fields {
    int year, month, day, hour, minute;
    double second;
};

// ASSERT_TRUE returns only from this helper, so an invalid value skips the field checks while the
// calling test goes on.
void ExpectFields(const DateTime& t, const Fields& f, const std::string& where) {
    ASSERT_TRUE(t.IsValid()) << where;
    EXPECT_EQ(t.GetYear(), f.year) << where;
    EXPECT_EQ(t.GetMonth(), f.month) << where;
    EXPECT_EQ(t.GetDay(), f.day) << where;
    EXPECT_EQ(t.GetHour(), f.hour) << where;
    EXPECT_EQ(t.GetMinute(), f.minute) << where;
    EXPECT_NEAR(t.GetSecond(), f.second, 1e-6) << where;
}

// ERFA cal2jd/jd2cal and Python datetime, made by testdata/make_calendar_table.py.
TEST(DateTime, GregorianAgainstErfaTable) {
    std::ifstream in(KV_TESTDATA_DIR "/calendar_gregorian.csv");
    ASSERT_TRUE(in) << "calendar_gregorian.csv";
    std::string line;
    int calendarRows = 0, jdRows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> c;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) c.push_back(cell);
        // A "C" row holds year, month, day, hour, minute, second and jd, and checks fields to jd.
        // Any other row holds jd, the fields and the weekday, and checks jd to fields.
        if (c[0] == "C") {
            const Fields f{std::stoi(c[1]), std::stoi(c[2]), std::stoi(c[3]), std::stoi(c[4]),
                           std::stoi(c[5]), std::stod(c[6])};
            const DateTime t(false, f.year, f.month, f.day, f.hour, f.minute, f.second);
            // 1e-9 day is under 0.1 ms.
            EXPECT_NEAR(t.GetJd(), std::stod(c[7]), 1e-9) << line;
            ExpectFields(t, f, line);  // and back
            ++calendarRows;
        } else {
            DateTime t;
            t.SetFromJd(std::stod(c[1]));
            // Each jd row is expected to read as Gregorian, so those rows must lie at or after
            // kGregorianStartJd.
            EXPECT_FALSE(t.IsJulian()) << line;
            ExpectFields(t, {std::stoi(c[2]), std::stoi(c[3]), std::stoi(c[4]), std::stoi(c[5]),
                             std::stoi(c[6]), std::stod(c[7])}, line);
            EXPECT_EQ(t.GetWeekday(), std::stoi(c[8])) << line;
            ++jdRows;
        }
    }
    // The minimum row counts keep a missing or truncated table from passing with nothing checked.
    EXPECT_GT(calendarRows, 250);
    EXPECT_GT(jdRows, 350);
}

struct WorkedExample {
    bool julian;
    Fields f;
    double jd;
};

// The worked examples of the published algorithm (astronomical years, Julian calendar
// before 1582-10-15).
TEST(DateTime, PublishedWorkedExamples) {
    // Years are astronomical, so -123 is the year 124 before Christ, and -4712-01-01 12:00 is jd
    // 0.
    const std::vector<WorkedExample> cases = {
        {false, {1957, 10, 4, 19, 26, 24}, 2436116.31},
        {true, {333, 1, 27, 12, 0, 0}, 1842713.0},
        {false, {2000, 1, 1, 12, 0, 0}, 2451545.0},
        {false, {1987, 6, 19, 12, 0, 0}, 2446966.0},
        {false, {1988, 1, 27, 0, 0, 0}, 2447187.5},
        {false, {1900, 1, 1, 0, 0, 0}, 2415020.5},
        {false, {1600, 12, 31, 0, 0, 0}, 2305812.5},
        {true, {837, 4, 10, 7, 12, 0}, 2026871.8},
        {true, {-123, 12, 31, 0, 0, 0}, 1676496.5},
        {true, {-122, 1, 1, 0, 0, 0}, 1676497.5},
        {true, {-1000, 7, 12, 12, 0, 0}, 1356001.0},
        {true, {-1000, 2, 29, 0, 0, 0}, 1355866.5},
        {true, {-1001, 8, 17, 21, 36, 0}, 1355671.4},
        {true, {-4712, 1, 1, 12, 0, 0}, 0.0},
        {true, {-584, 5, 28, 15, 7, 12}, 1507900.13},
        {true, {-134, 2, 3, 12, 0, 0}, 1672148.0},
        {true, {1582, 10, 4, 0, 0, 0}, 2299159.5},
        {false, {1582, 10, 15, 0, 0, 0}, 2299160.5},
    };
    // Each case is checked both ways: the date alone must pick the calendar and give jd, and
    // SetFromJd must pick the same calendar and give the fields back.
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.f.year) + "-" + std::to_string(c.f.month) + "-" +
                                  std::to_string(c.f.day);
        // Calendar chosen by the date itself.
        const DateTime t(c.f.year, c.f.month, c.f.day, c.f.hour, c.f.minute, c.f.second);
        EXPECT_EQ(t.IsJulian(), c.julian) << where;
        EXPECT_NEAR(t.GetJd(), c.jd, 1e-9) << where;
        DateTime back;
        back.SetFromJd(c.jd);
        EXPECT_EQ(back.IsJulian(), c.julian) << where;
        ExpectFields(back, c.f, where);
    }
}

TEST(DateTime, CalendarSwitchAndWeekdays) {
    const DateTime thu(1582, 10, 4, 0, 0, 0);
    const DateTime fri(1582, 10, 15, 0, 0, 0);
    // Ten calendar dates are skipped, yet the two Julian days are consecutive.
    EXPECT_EQ(fri.GetJd() - thu.GetJd(), 1.0);
    EXPECT_EQ(thu.GetWeekday(), 4);
    EXPECT_EQ(fri.GetWeekday(), 5);
    EXPECT_EQ(DateTime(1954, 6, 30, 0, 0, 0).GetWeekday(), 3);  // a Wednesday

    // Inside the dropped days the date is read as Julian and keeps its fields.
    const DateTime gap(1582, 10, 10, 0, 0, 0);
    EXPECT_TRUE(gap.IsJulian());
    ExpectFields(gap, {1582, 10, 10, 0, 0, 0}, "1582-10-10");

    DateTime g = thu;
    EXPECT_TRUE(g.ToGregorian());
    ExpectFields(g, {1582, 10, 14, 0, 0, 0}, "to Gregorian");
    EXPECT_EQ(g.GetJd(), thu.GetJd());

    // Adding days keeps the source calendar.
    const DateTime later = DateTime(1582, 10, 1, 0, 0, 0).AddDays(10);
    EXPECT_TRUE(later.IsJulian());
    ExpectFields(later, {1582, 10, 11, 0, 0, 0}, "AddDays");
}

TEST(DateTime, LenientDaysAndRounding) {
    // February 2021 has 28 days, so day 30 is two days past its end and becomes March 2.
    ExpectFields(DateTime(2021, 2, 30, 0, 0, 0), {2021, 3, 2, 0, 0, 0}, "2021-02-30");
    EXPECT_FALSE(DateTime(2021, 13, 1, 0, 0, 0).IsValid());
    EXPECT_FALSE(DateTime(2021, 1, 32, 0, 0, 0).IsValid());
    // Hour 24 is refused when a value is built, although IsValid accepts it in a raw record below.
    EXPECT_FALSE(DateTime(2021, 1, 1, 24, 0, 0).IsValid());
    EXPECT_FALSE(DateTime(2021, 1, 1, 0, 0, 60.0).IsValid());
    EXPECT_FALSE(DateTime(40000, 1, 1, 0, 0, 0).IsValid());  // beyond the 16-bit year

    DateTime t;
    // 1e-7 day before midnight is about 0.0086 s, more than 0.005 s, so it shows as 23:59:59.99 on
    // Saturday.
    t.SetFromJd(2451545.4999999);
    ExpectFields(t, {2000, 1, 1, 23, 59, 59.99}, "just before midnight");
    EXPECT_EQ(t.GetWeekday(), 6);
    // 0.004 s before midnight rounds to the next midnight, a Sunday.
    t.SetFromJd(2451545.5 - 0.004 / 86400);
    ExpectFields(t, {2000, 1, 2, 0, 0, 0}, "within 0.005 s of midnight");
    EXPECT_EQ(t.GetWeekday(), 0);

    // After a NaN jd, the getters return the undefined markers.
    EXPECT_FALSE(t.SetFromJd(std::nan("")));
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.GetYear(), DateTime::kUndefinedYear);
    EXPECT_EQ(t.GetMonth(), DateTime::kUndefinedField);
    EXPECT_EQ(t.GetSecond(), kUndefined);
}

// Month lengths agree with the Julian days of the calendar code (checked against ERFA
// above) across both calendars and negative years.
TEST(DateTime, DaysInMonthMatchesTheJulianDays) {
    for (const bool julian : {true, false}) {
        // The range covers negative years, year 0 and several century years in both calendars, so
        // any disagreement between DaysInMonth's leap rule and JdFromCalendar shows up.
        for (int year = -404; year <= 2404; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const DateTime first(julian, year, month, 1, 0, 0, 0);
                // month % 12 + 1 turns December into January, with the year moved on by one.
                const DateTime next(julian, month == 12 ? year + 1 : year, month % 12 + 1, 1, 0,
                                    0, 0);
                ASSERT_EQ(static_cast<double>(DaysInMonth(year, month, julian)),
                          next.GetJd() - first.GetJd())
                    << year << "-" << month << (julian ? " JD" : " GD");
            }
        }
    }
    EXPECT_EQ(DaysInMonth(1900, 2, false), 28);
    // 1900 is a leap year only in the Julian calendar.
    EXPECT_EQ(DaysInMonth(1900, 2, true), 29);
    EXPECT_EQ(DaysInMonth(0, 2, true), 29);  // 1 before Christ
    EXPECT_EQ(DaysInMonth(-1, 2, true), 28);
    EXPECT_EQ(DaysInMonth(2000, 0, false), 0);
    EXPECT_EQ(DaysInMonth(2000, 13, false), 0);
}

// Typed dates refuse a day beyond its month; files and scripts keep rolling it over.
TEST(DateTime, TypedTextRefusesADayBeyondItsMonth) {
    struct Case {
        const char16_t* text;
        bool typedOk;
    };
    // A day past the end of its month is refused only by SetFromTypedText; SetFromText must accept
    // every case.
    const Case cases[] = {
        {u"1985-02-31 12:00:00 GD", false},
        {u"1985-02-28 12:00:00 GD", true},
        {u"1900-02-29 00:00:00 GD", false},
        {u"1900-02-29 00:00:00 JD", true},
        {u"2000-02-29", true},
        {u"1984-02-29 12:00:00", true},
        {u"2001-04-31", false},
        {u"0-02-29 00:00:00 JD", true},
        {u"-1-02-29 00:00:00 JD", false},
        {u"1500-02-29", true},  // no mark: Julian before 1582
        {u"1700-02-29", false},
    };
    for (const Case& test : cases) {
        DateTime typed;
        EXPECT_EQ(typed.SetFromTypedText(TextString(test.text)), test.typedOk)
            << Utf16ToUtf8(test.text);
        EXPECT_EQ(typed.IsValid(), test.typedOk);
        DateTime stored;
        ASSERT_TRUE(stored.SetFromText(TextString(test.text)));
        if (test.typedOk) {
            // When both accept the text, they must give the same instant.
            EXPECT_EQ(typed, stored);
        }
    }
    DateTime stored;
    ASSERT_TRUE(stored.SetFromText(TextString(u"1985-02-31 12:00:00 GD")));
    ExpectFields(stored, {1985, 3, 3, 12, 0, 0}, "rolled over");
    DateTime typed(2000, 1, 1, 0, 0, 0);
    // A failed typed parse also leaves a value that was valid before undefined.
    EXPECT_FALSE(typed.SetFromTypedText(TextString(u"not a date")));
    EXPECT_FALSE(typed.IsValid());
}

TEST(DateTime, RawRecordWithHour24IsValidButNotBuildable) {
    DateTime t(2020, 5, 17, 23, 0, 0);
    unsigned char raw[40];
    std::memcpy(raw, &t, sizeof raw);
    // The byte offsets follow DateTimeLayout: 6, 7 and 19 are the unused bytes, which must be
    // zero, 0 holds the year, 4 the hour and 16 the weekday.
    EXPECT_EQ(raw[6], 0);
    EXPECT_EQ(raw[7], 0);
    EXPECT_EQ(raw[19], 0);
    int16_t year;
    std::memcpy(&year, raw, 2);
    EXPECT_EQ(year, 2020);
    EXPECT_EQ(raw[16], 0);  // Sunday
    // Writes hour 24 straight into the bytes, as a stored record may hold.
    raw[4] = 24;
    std::memcpy(static_cast<void*>(&t), raw, sizeof raw);
    EXPECT_TRUE(t.IsValid());
    EXPECT_EQ(t.GetHour(), 24);
}

TEST(DateTime, StartOfMonthAndYear) {
    // 1200 is set as Julian explicitly, and both setters must keep that flag.
    DateTime t(true, 1200, 7, 19, 13, 5, 1.5);
    ASSERT_TRUE(t.SetStartOfMonth());
    ExpectFields(t, {1200, 7, 1, 0, 0, 0}, "month");
    EXPECT_TRUE(t.IsJulian());
    ASSERT_TRUE(t.SetStartOfYear());
    ExpectFields(t, {1200, 1, 1, 0, 0, 0}, "year");
    DateTime u;
    // A default-built value is undefined, so the setter refuses it.
    EXPECT_FALSE(u.SetStartOfYear());
    DateTime now;
    // The result depends on the machine's clock, so only success and the Gregorian flag are
    // checked.
    EXPECT_TRUE(now.SetNow());
    EXPECT_FALSE(now.IsJulian());
}

TEST(DeltaT, ObservedValuesFrom1996) {
    EXPECT_NEAR(DeltaTSeconds(2451544.5), 63.83, 1e-12);  // 2000-01-01
    EXPECT_NEAR(DeltaTSeconds(2452275.5), 64.30, 1e-12);  // 2002-01-01
    // Halfway between two table entries the value is their mean.
    EXPECT_NEAR(DeltaTSeconds((2451544.5 + 2452275.5) / 2), (63.83 + 64.30) / 2, 1e-12);
    EXPECT_NEAR(DeltaTSeconds(2450083.5), 61.63, 1e-12);  // 1996-01-01
    EXPECT_NEAR(DeltaTSeconds(2449353.5), 60.0, 1e-12);   // 1994-01-01, historical table
    EXPECT_NEAR(DeltaTSeconds(2415020.5), -2.7, 1e-12);   // 1900-01-01
    EXPECT_NEAR(DeltaTSeconds(2312752.5), 124.0, 1e-12);  // 1620-01-01
    EXPECT_NEAR(DeltaTSeconds(2460310.5), 69.18, 1e-12);  // 2024-01-01
    EXPECT_EQ(DeltaTTableFirstJd(), 2312752.5);
    EXPECT_EQ(DeltaTTableLastJd(), 2460310.5);

    DateTime t(2000, 1, 1, 0, 0, 0);
    // The difference of the two Julian days, in seconds, must match the table value for 2000.
    EXPECT_NEAR((t.GetJdTT() - t.GetJd()) * 86400, 63.83, 1e-4);
    t.SetNoDeltaT(true);
    EXPECT_EQ(t.GetJdTT(), t.GetJd());
    t.SetNoDeltaT(false);
    EXPECT_NEAR((t.GetJdTT() - t.GetJd()) * 86400, 63.83, 1e-4);
}

// Long-term Delta T polynomial in seconds, with t in centuries from jd 2415020; it is the curve
// the table fades into.
double Polynomial(double jd) {
    const double t = (jd - 2415020) / 36525;
    return 4.87 + 35.06 * t + 36.79 * t * t;
}

TEST(DeltaT, ContinuousAtBothEndsAndFadesToThePolynomial) {
    const double first = 2312752.5, last = 2460310.5, century = 36525;
    for (double eps : {1e-6, 1e-3, 1.0}) {
        // Just past either end of the table, Delta T moves away from the end value by at most 0.01
        // s for each day beyond, so there is no jump.
        EXPECT_NEAR(DeltaTSeconds(last + eps), 69.18, 0.01 * eps + 1e-6) << eps;
        EXPECT_NEAR(DeltaTSeconds(first - eps), 124.0, 0.01 * eps + 1e-6) << eps;
    }
    // Before the table, halfway through the fade half the correction remains.
    EXPECT_NEAR(DeltaTSeconds(first - century / 2),
                Polynomial(first - century / 2) + (124.0 - Polynomial(first)) / 2, 1e-9);
    // A century or more away from the table, only the polynomial remains.
    for (double jd : {last + century, last + 50000, first - century, first - 100000, 0.0}) {
        EXPECT_NEAR(DeltaTSeconds(jd), Polynomial(jd), 1e-9) << jd;
    }
    // After the table the rate is continuous too: at its start it is the mean rate of
    // 2019-2024 ((69.18 - (68.97 + 69.36) / 2) / 5 s a year), at the end the polynomial's.
    const auto rate = [](double jd) { return (DeltaTSeconds(jd + 1) - DeltaTSeconds(jd - 1)) / 2; };
    EXPECT_NEAR(rate(last + 1) * 365.25, (69.18 - (68.97 + 69.36) / 2) / 5, 1e-3);
    const double polynomialRate = (Polynomial(last + century + 1) - Polynomial(last + century - 1)) / 2;
    EXPECT_NEAR(rate(last + century - 1), polynomialRate, 1e-6);
    // In steps of 100 days across the fade century, the daily rate changes by less than 2e-4 s per
    // step.
    for (double jd = last; jd < last + century; jd += 100) {
        EXPECT_LT(std::fabs(rate(jd + 100) - rate(jd)), 2e-4) << jd;  // no kink, s/day
    }
    // The undefined marker and NaN both come back as kUndefined.
    EXPECT_EQ(DeltaTSeconds(kUndefined), kUndefined);
    EXPECT_EQ(DeltaTSeconds(std::nan("")), kUndefined);
}

// Delta T = TT - UT1 stays within 0.9 s of TT - UTC (ERFA's leap seconds, table made by
// testdata/make_delta_t_reference.py), and charts cast today are not seconds off.
TEST(DeltaT, NearTodayAgainstErfaLeapSeconds) {
    std::ifstream in(KV_TESTDATA_DIR "/delta_t_reference.txt");
    ASSERT_TRUE(in.good());
    int rows = 0;
    double lastReference = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // The classic locale makes the decimal point read as '.' whatever the machine's locale.
        fields.imbue(std::locale::classic());
        double jd = 0, ttMinusUtc = 0;
        fields >> jd >> ttMinusUtc;
        EXPECT_NEAR(DeltaTSeconds(jd), ttMinusUtc, 0.9) << jd;
        lastReference = jd;
        ++rows;
    }
    // As above, the counts keep a missing or short reference file from passing unnoticed.
    EXPECT_GE(rows, 120);
    EXPECT_GE(lastReference, 2461000.5);  // into 2025
    // Runs past the reference data to 2031, where Delta T must stay within 0.5 s of 69.1.
    for (double jd = 2460310.5; jd <= 2462867.5; jd += 30) {  // 2024-01-01 to 2031-01-01
        EXPECT_NEAR(DeltaTSeconds(jd), 69.1, 0.5) << jd;
    }
}

}  // namespace
}  // namespace kv
