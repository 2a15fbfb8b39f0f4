/*
 * Tests the ayanamsa tools. It checks that ZeroDateForAyanamsa inverts AyanamsaBetween across
 * dates and offsets, matches an independent reference value, and refuses half turns and unitless
 * angles. It also checks that the three computes format their results and name the right message
 * and field for each refusal. Dates come from ISO text or from TT Julian days through FromJdTT,
 * and the typed-date cases come from a shared table.
 */
#include "tools/ayanamsa_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/sidereal_time.h"
#include "tools/tools_ids.h"
#include "util/code_page.h"
#include "util/typed_date_test_cases.h"

namespace kv {
namespace {

// Builds a date directly from a dynamical-time Julian day.
DateTime FromJdTT(double jdTT) {
    DateTime d;
    d.SetFromJdTT(jdTT);
    return d;
}

// Three dates times eight offsets make 24 round trips.
TEST(ZeroDateForAyanamsa, InvertsTheAyanamsaOverFourThousandYearsEitherSide) {
    for (const char16_t* dateText : {u"2000-01-01 12:00:00", u"1500-06-15 03:30:00 JD",
                                     u"-700-03-21 00:00:00"}) {
        const DateTime date(dateText);
        ASSERT_TRUE(date.IsValid());
        // An offset of 0 makes the zero date the date itself, which gives an ayanamsa of zero.
        for (double years : {-4000.0, -2500.5, -1000.0, -0.25, 0.0, 10.0, 1500.0, 4000.0}) {
            SCOPED_TRACE(Utf16ToUtf8(dateText) + " " + std::to_string(years));
            // Years are 365.25 days, so -0.25 puts the zero date about 91 days before the date.
            const DateTime zero = FromJdTT(date.GetJdTT() + years * 365.25);
            AngleValue ayanamsa;
            ASSERT_TRUE(AyanamsaBetween(date, zero, ayanamsa));
            DateTime found;
            // The 3.0 / 24.0 tolerance below is three hours of Julian day, which leaves a margin
            // over the search's stopping point.
            ASSERT_TRUE(ZeroDateForAyanamsa(ayanamsa, date, &found));
            // The search stops within 2.8e-6 degrees: about two hours of precession.
            EXPECT_NEAR(found.GetJdTT(), zero.GetJdTT(), 3.0 / 24.0);
        }
    }
}

TEST(ZeroDateForAyanamsa, FindsTheZeroDateOfAnIndependentAyanamsa) {
    // From chart/testdata/ayanamsa_reference.txt (erfa): at JD(TT) 2451545.3 the zero date
    // JD(TT) 1672148.125 gives 29.669130432 degrees. The precession used here differs from
    // erfa's by up to 0.4", a few days of precession.
    AngleValue ayanamsa;
    ayanamsa.SetDegrees(29.669130432);
    DateTime found;
    ASSERT_TRUE(ZeroDateForAyanamsa(ayanamsa, FromJdTT(2451545.3), &found));
    // Three days of tolerance cover the precession difference noted above.
    EXPECT_NEAR(found.GetJdTT(), 1672148.125, 3.0);
}

TEST(ZeroDateForAyanamsa, RefusesHalfATurnAndValuesWithoutUnit) {
    const DateTime date(u"2000-01-01 12:00:00");
    AngleValue plain;
    plain.SetUnitless(24.0);
    // 12 hours is 180 degrees and is refused as a half turn; AngleValue() and plain have no unit.
    for (const AngleValue& refused :
         {AngleValue(180.0, AngleUnit::Degrees), AngleValue(-180.0, AngleUnit::Degrees),
          AngleValue(12.0, AngleUnit::Hours), AngleValue(), plain}) {
        // found starts valid, so the test shows that a refusal leaves it undefined.
        DateTime found(u"2000-01-01");
        EXPECT_FALSE(ZeroDateForAyanamsa(refused, date, &found)) << refused.GetValue();
        EXPECT_FALSE(found.IsValid());
    }
    DateTime found;
    // Values short of a half turn, 170 degrees of either sign, are accepted.
    EXPECT_TRUE(ZeroDateForAyanamsa(AngleValue(170.0, AngleUnit::Degrees), date, &found));
    EXPECT_TRUE(ZeroDateForAyanamsa(AngleValue(-170.0, AngleUnit::Degrees), date, &found));
}

TEST(AyanamsaTools, AyanamsaToZeroDateAndBack) {
    struct Case {
        const char16_t* date;
        const char16_t* ayanamsa;
        StringId message;  // 0: computes
        int field;
    };
    // Month 13 and vingt do not read; 24.0861 reads but has no unit, so only the search refuses
    // it; plus and minus 180d are half turns.
    const Case cases[] = {
        {u"2000-01-31 12:00:00", u"24d5'10\"", StringId{}, 0},
        {u"1985-06-15", u"-3d", StringId{}, 0},
        {u"2000-13-01 12:00:00", u"24d5'10\"", kStrInvalidDate, tools::kIdDate},
        {u"2000-01-31 12:00:00", u"vingt", kStrInvalidAyanamsa, tools::kIdAyanamsa},
        {u"2000-01-31 12:00:00", u"24.0861", kStrCannotComputeZeroDate, tools::kIdAyanamsa},
        {u"2000-01-31 12:00:00", u"180d", kStrCannotComputeZeroDate, tools::kIdAyanamsa},
        {u"2000-01-31 12:00:00", u"-180d", kStrCannotComputeZeroDate, tools::kIdAyanamsa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.date) + " " + Utf16ToUtf8(c.ayanamsa));
        const ToolResult toDate = ComputeAyanamsaToZeroDate(c.date, c.ayanamsa);
        // A result is ok exactly when the case expects no message.
        EXPECT_EQ(toDate.ok, c.message == StringId{});
        if (!toDate.ok) {
            EXPECT_EQ(toDate.message, c.message);
            EXPECT_EQ(toDate.field, c.field);
            continue;
        }
        // The zero date found gives the ayanamsa back at the date.
        const ToolResult back = ComputeZeroDateToAyanamsa(c.date, toDate.texts[0]);
        ASSERT_TRUE(back.ok);
        // The 2e-5 degrees covers the search's tolerance and the rounding of both printed texts.
        EXPECT_NEAR(AngleValue(back.texts[0].c_str()).GetDegrees(),
                    AngleValue(c.ayanamsa).GetDegrees(), 2e-5);
    }
    // What the dialog shows: the numeric form of the zero date.
    const ToolResult shown = ComputeAyanamsaToZeroDate(u"2000-01-31 12:00:00", u"24d5'10\"");
    // Only the length and the JD ending are checked, not the date itself.
    ASSERT_EQ(shown.texts[0].size(), std::u16string(u"0285-07-11 08:27:52.10 JD").size());
    EXPECT_EQ(shown.texts[0].substr(shown.texts[0].size() - 3), u" JD");
}

TEST(AyanamsaTools, ZeroDateToAyanamsa) {
    // The erfa row of the default zero date: 29.669130432 degrees at JD(TT) 2451545.3.
    const std::u16string date(FromJdTT(2451545.3).ToIsoText().View());
    // The reference Julian days go through ISO text, as the dialog would show them.
    const std::u16string zero(FromJdTT(1672148.125).ToIsoText().View());
    const ToolResult result = ComputeZeroDateToAyanamsa(date, zero);
    ASSERT_TRUE(result.ok);
    EXPECT_NEAR(AngleValue(result.texts[0].c_str()).GetDegrees(), 29.669130432, 0.4 / 3600);
    // The degrees are right-aligned with leading spaces, as the length check on the next line
    // shows.
    EXPECT_EQ(result.texts[0].substr(0, 4), u"  29");  // degrees-minutes-seconds, 5 decimals
    EXPECT_EQ(result.texts[0].size(), std::u16string(u"  29d40'08.86955\"").size());

    // A zero date equal to the date gives exactly zero.
    EXPECT_EQ(ComputeZeroDateToAyanamsa(date, date).texts[0], u"   0d00'00.00000\"");
    const ToolResult later = ComputeZeroDateToAyanamsa(u"2000-01-01", u"2100-01-01");
    // A zero date a century later gives a negative ayanamsa, below -1.39 degrees.
    EXPECT_LT(AngleValue(later.texts[0].c_str()).GetDegrees(), -1.39);

    const ToolResult badDate = ComputeZeroDateToAyanamsa(u"2000-13-01", u"2000-01-01");
    EXPECT_EQ(badDate.message, kStrInvalidDate);
    EXPECT_EQ(badDate.field, tools::kIdDate);
    // An empty text is refused as a zero date.
    const ToolResult badZero = ComputeZeroDateToAyanamsa(u"2000-01-01", u"");
    EXPECT_EQ(badZero.message, kStrInvalidZeroDate);
    EXPECT_EQ(badZero.field, tools::kIdZeroDate);
}

TEST(AyanamsaTools, EquinoxChange) {
    // Equal equinoxes give the position back.
    const ToolResult same = ComputeEquinoxChange(u"1950-01-01", u"1950-01-01", u"123d45'06.7\"",
                                                 u"-5d30'", u"1.5", false);
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.texts[0], u" 123d45'06.70000\"");
    EXPECT_EQ(same.texts[1], u"  -5d30'00.00000\"");
    // The distance is printed with five decimals and no unit.
    EXPECT_EQ(same.texts[2], u"01.50000");
    // The distance is taken as typed, whatever its unit letter.
    EXPECT_EQ(ComputeEquinoxChange(u"1950-01-01", u"2000-01-01", u"1d", u"0d", u"2d", false)
                  .texts[2],
              u"02.00000");

    struct Refusal {
        const char16_t* initial;
        const char16_t* final;
        const char16_t* longitude;
        const char16_t* latitude;
        const char16_t* distance;
        StringId message;
        int field;
    };
    // Each row breaks one field in dialog order: a bad month, an empty final date, a unitless
    // longitude, an empty and then a unitless latitude, and an unreadable distance.
    const Refusal refusals[] = {
        {u"1950-13-01", u"2000-01-01", u"1d", u"1d", u"1", kStrInvalidInitialDate,
         tools::kIdInitialEquinox},
        {u"1950-01-01", u"", u"1d", u"1d", u"1", kStrInvalidFinalDate, tools::kIdFinalEquinox},
        {u"1950-01-01", u"2000-01-01", u"12.5", u"1d", u"1", kStrInvalidLongitude,
         tools::kIdLongitude},
        {u"1950-01-01", u"2000-01-01", u"1d", u"", u"1", kStrInvalidLatitude, tools::kIdLatitude},
        {u"1950-01-01", u"2000-01-01", u"1d", u"2", u"1", kStrInvalidLatitude, tools::kIdLatitude},
        {u"1950-01-01", u"2000-01-01", u"1d", u"1d", u"loin", kStrInvalidDistance,
         tools::kIdDistance},
    };
    for (const Refusal& r : refusals) {
        const ToolResult result =
            ComputeEquinoxChange(r.initial, r.final, r.longitude, r.latitude, r.distance, false);
        EXPECT_FALSE(result.ok);
        // The longitude is streamed into the message to tell which row failed.
        EXPECT_EQ(result.message, r.message) << Utf16ToUtf8(r.longitude);
        EXPECT_EQ(result.field, r.field) << Utf16ToUtf8(r.longitude);
    }
}

// Each date of the three tools refuses a day beyond its month in the date's calendar with
// its own text, and takes the 29th of February of a leap year.
TEST(AyanamsaTools, DatesRefuseADayBeyondTheirMonth) {
    const std::u16string good = u"2000-01-01 12:00:00";
    for (const test::TypedDateCase& test : test::kDayBeyondMonthCases) {
        SCOPED_TRACE(Utf16ToUtf8(test.text));
        struct Outcome {
            ToolResult result;
            StringId message;
            int field;
        };
        // Each bad date is tried in all five date fields of the three tools.
        const Outcome outcomes[] = {
            {ComputeAyanamsaToZeroDate(test.text, u"24d"), kStrInvalidDate, tools::kIdDate},
            {ComputeZeroDateToAyanamsa(test.text, good), kStrInvalidDate, tools::kIdDate},
            {ComputeZeroDateToAyanamsa(good, test.text), kStrInvalidZeroDate, tools::kIdZeroDate},
            {ComputeEquinoxChange(test.text, good, u"1d", u"1d", u"1", false),
             kStrInvalidInitialDate, tools::kIdInitialEquinox},
            {ComputeEquinoxChange(good, test.text, u"1d", u"1d", u"1", false),
             kStrInvalidFinalDate, tools::kIdFinalEquinox},
        };
        for (const Outcome& o : outcomes) {
            // A taken date, such as 29 February of a leap year, must compute in every field;
            // otherwise each refusal names its own message and field.
            EXPECT_EQ(o.result.ok, test.taken) << o.field;
            if (test.taken) continue;
            EXPECT_EQ(o.result.message, o.message) << o.field;
            EXPECT_EQ(o.result.field, o.field);
        }
    }
}

TEST(AyanamsaTools, IgnoringDeltaTChangesOnlyTheJulianDays) {
    // Dates typed earlier by their Delta T, read with it, give the dynamical-time Julian days
    // that the dates read without it have: the results agree. Delta T is hours in -500.
    auto earlierByDeltaT = [](const char16_t* text) {
        // d.GetJdTT() - d.GetJd() is Delta T in days, and subtracting it moves the date earlier by
        // that much.
        const DateTime d(text);
        return std::u16string(d.AddDays(-(d.GetJdTT() - d.GetJd())).ToIsoText().View());
    };
    const char16_t* from = u"-500-03-01 12:00:00";
    const char16_t* to = u"2000-01-01 12:00:00";
    // ignored reads the dates without Delta T, shifted reads the earlier dates with it, and
    // withDeltaT reads the same dates with it.
    const ToolResult ignored = ComputeEquinoxChange(from, to, u"10d", u"1d", u"1", true);
    const ToolResult shifted = ComputeEquinoxChange(earlierByDeltaT(from).c_str(),
                                                    earlierByDeltaT(to).c_str(), u"10d", u"1d",
                                                    u"1", false);
    const ToolResult withDeltaT = ComputeEquinoxChange(from, to, u"10d", u"1d", u"1", false);
    ASSERT_TRUE(ignored.ok && shifted.ok && withDeltaT.ok);
    EXPECT_EQ(ignored.texts[0], shifted.texts[0]);
    EXPECT_EQ(ignored.texts[1], shifted.texts[1]);
    // Delta T, some hours in -500, changes the longitude, while the distance comes through
    // unchanged.
    EXPECT_NE(ignored.texts[0], withDeltaT.texts[0]);
    EXPECT_EQ(ignored.texts[2], withDeltaT.texts[2]);
}

}  // namespace
}  // namespace kv
