/*
 * Checks the text forms that LanguageWord, AngleValue and DateTime write and read: angles, month
 * and weekday names, long, short and numeric dates, and the readers of angles and numeric dates.
 * Expected texts are compared as UTF-8. Two tests build their expected dates with snprintf on
 * thousands of random seconds, to show that the numeric form rounds exactly as printf does. The
 * round-trip tests format a value, parse it back and allow half of the last printed step as error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/language_word.h"

namespace kv {
namespace {

// Default-constructed; the expectations below treat it as French.
const LanguageWord kFr;
const LanguageWord kEn(LanguageWord::kEnglish);

std::string U8(const TextString& t) { return t.ToUtf8(); }

// One FormatAngle call, with its magnitude, unit, kind, sign flag and decimals, and the text it
// must give.
struct AngleForm {
    double value;
    AngleUnit unit;
    AngleKind kind;
    bool negative;
    int decimals;
    const char* text;
};

TEST(TextForms, AngleExamples) {
    using U = AngleUnit;
    using K = AngleKind;
    const std::vector<AngleForm> cases = {
        {12.5, U::Degrees, K::EastWest, false, 2, " 12d30'00.00\" E"},
        {12.5, U::Degrees, K::EastWest, true, 2, " 12d30'00.00\" W"},
        {48.8333333, U::Degrees, K::NorthSouth, false, 0, " 48d50'00\" N"},
        {1.5, U::Hours, K::Plain, false, 2, " 01h30'00.00\""},
        {1.0234, U::None, K::Plain, false, 4, "01.0234"},
        {123.5, U::None, K::Plain, false, 2, "123.50"},
        {0.5, U::None, K::Plain, true, 2, "-0.50"},
        {0.0, U::None, K::Plain, false, 0, "0"},
        {1.5, U::Radians, K::Plain, false, 2, "01.50"},
        {5.5, U::Degrees, K::Plain, false, 2, "   5d30'00.00\""},
        {5.5, U::Degrees, K::Plain, true, 2, "  -5d30'00.00\""},
        {23.999999, U::Hours, K::Plain, false, 2, " 24h00'00.00\""},
        {12.5, U::Degrees, K::NorthSouth, true, 1, " 12d30'00.0\" S"},
        {-1.0, U::Degrees, K::Plain, false, 2, "ERROR"},
        {kUndefined, U::Degrees, K::Plain, false, 2, "ERROR"},
        {std::nan(""), U::None, K::Plain, false, 2, "ERROR"},
        {1.0, static_cast<U>(7), K::Plain, false, 2, "ERROR"},
        // No decimals printed: the seconds are still rounded and carried.
        {10 + 59.0 / 60 + 59.7 / 3600, U::Degrees, K::Plain, false, -1, "  11d00'0\""},
        {10 + 59.0 / 60 + 59.3 / 3600, U::Degrees, K::Plain, false, -1, "  10d59'59\""},
        {1 + 59.0 / 60 + 59.7 / 3600, U::Hours, K::EastWest, true, -1, "02h00'0\" W"},
    };
    for (const auto& c : cases) {
        // Every case is also checked in English, since the angle form does not depend on language.
        EXPECT_EQ(U8(kFr.FormatAngle(c.value, c.unit, c.kind, c.negative, c.decimals)), c.text)
            << c.value << " " << c.decimals;
        // The language does not change the angle form.
        EXPECT_EQ(U8(kEn.FormatAngle(c.value, c.unit, c.kind, c.negative, c.decimals)), c.text);
    }
}

TEST(TextForms, NamesAndMarks) {
    const char* fr[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août",
                        "Septembre", "Octobre", "Novembre", "Décembre"};
    const char* en[] = {"January", "February", "March", "April", "May", "June", "July",
                        "August", "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(U8(kFr.MonthName(m)), fr[m - 1]);
        EXPECT_EQ(U8(kEn.MonthName(m)), en[m - 1]);
    }
    const char* dfr[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    const char* den[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(U8(kFr.WeekdayName(d)), dfr[d]);
        EXPECT_EQ(U8(LanguageWord(0).WeekdayName(d)), den[d]);  // anything but 1 is English
    }
    EXPECT_EQ(U8(kFr.MonthName(0)), "???");
    EXPECT_EQ(U8(kEn.MonthName(13)), "???");
    EXPECT_EQ(U8(kFr.WeekdayName(7)), "???");
    EXPECT_EQ(U8(kFr.WeekdayName(-1)), "???");
    EXPECT_EQ(U8(LanguageWord::SecondMarkText()), "\"");
    EXPECT_EQ(U8(LanguageWord::JulianMarkText()), "JD");
    EXPECT_EQ(U8(LanguageWord::GregorianMarkText()), "GD");
    EXPECT_EQ(U8(LanguageWord::MinuteMarkText()), "'");
}

// The arguments are weekday, day, month, year, then the time. Year -134 is 135 BC, because year 0
// counts as 1 BC, as the 15 Août 0 case shows. Year 1 gets no suffix.
TEST(TextForms, DateExamples) {
    EXPECT_EQ(U8(kFr.FormatLongDate(3, 3, 2, -134, 12, 0, 0.0, true)),
              "Mercredi 3 Février -134 12h0' 0.00\" JD (135 avant J.C.)");
    EXPECT_EQ(U8(kEn.FormatLongDate(3, 3, 2, -134, 12, 0, 0.0, true)),
              "Wednesday February 3, -134 12h0' 0.00\" JD (135 B.C.)");
    EXPECT_EQ(U8(kFr.FormatLongDate(0, 25, 12, 2022, 9, 5, 7.25, false)),
              "Dimanche 25 Décembre 2022 9h5' 7.25\" GD");
    EXPECT_EQ(U8(kEn.FormatShortDate(3, 2, -134, true)), "February 3, -134  JD (135 B.C.)");
    EXPECT_EQ(U8(kFr.FormatShortDate(3, 2, -134, true)), "3 Février -134  JD (135 avant J.C.)");
    EXPECT_EQ(U8(kFr.FormatShortDate(15, 8, 0, true)), "15 Août 0  JD (1 avant J.C.)");
    EXPECT_EQ(U8(kEn.FormatShortDate(1, 1, 1, true)), "January 1, 1  JD");
    // The numeric form pads the year to four characters with the sign counted, so 5 gives 0005 and
    // -5 gives -005.
    EXPECT_EQ(U8(kFr.FormatIsoDate(1, 1, 5, 12, 0, 0.0, false)), "0005-01-01 12:00:00.00 GD");
    EXPECT_EQ(U8(kFr.FormatIsoDate(3, 2, -134, 12, 0, 0.0, true)), "-134-02-03 12:00:00.00 JD");
    EXPECT_EQ(U8(kEn.FormatIsoDate(3, 2, -5, 1, 2, 3.5, true)), "-005-02-03 01:02:03.50 JD");
}

// The numeric form agrees with the C library's printf of the same format, seconds rounded
// alike (ties of exact binary values, 59.995 that rounds up to 60.00).
TEST(TextForms, IsoDatesAgreeWithPrintf) {
    // A fixed seed keeps the 2009 seconds values the same on every run.
    std::mt19937 random(7);
    std::vector<double> seconds = {0.0, 0.125, 0.375, 5.3, 9.995, 9.994999, 59.995, 59.999, 60.0};
    for (int i = 0; i < 2000; ++i)
        seconds.push_back(std::uniform_real_distribution(0.0, 60.0)(random));
    for (size_t i = 0; i < seconds.size(); ++i) {
        // The fields come from the index: i = 13 gives year 481, month 2, day 14, hour 13, minute
        // 13 and, being odd, JD.
        const int year = static_cast<int>(i * 37 % 10000);
        const int month = 1 + static_cast<int>(i % 12);
        const int day = 1 + static_cast<int>(i % 31);
        const int hour = static_cast<int>(i % 24);
        const int minute = static_cast<int>(i % 60);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%05.2f %s", year, month,
                      day, hour, minute, seconds[i], i % 2 ? "JD" : "GD");
        EXPECT_EQ(U8(kFr.FormatIsoDate(day, month, year, hour, minute, seconds[i], i % 2 == 1)),
                  expected)
            << seconds[i];
    }
}

// The defaults let a failing case give only the text and false.
struct AngleParse {
    const char16_t* text;
    bool ok;
    AngleUnit unit = AngleUnit::None;
    AngleKind kind = AngleKind::Plain;
    double value = 0;
    bool negative = false;
};

TEST(TextForms, ParseAngle) {
    using U = AngleUnit;
    using K = AngleKind;
    const std::vector<AngleParse> cases = {
        {u" 12d30'00.00\" W", true, U::Degrees, K::EastWest, 12.5, true},
        {u"-12d30'", true, U::Degrees, K::Plain, 12.5, true},
        {u"-12d30' E", false},
        {u"200d E", false},
        {u"100d N", true, U::Degrees, K::NorthSouth, 100, false},
        {u"12.5d", false},
        {u"12.5", true, U::None, K::Plain, 12.5, false},
        {u" 01h30'00.00\"", true, U::Hours, K::Plain, 1.5, false},
        {u"13h E", false},
        {u"12h W", true, U::Hours, K::EastWest, 12, true},
        {u"48d50'00\" S", true, U::Degrees, K::NorthSouth, 48 + 50 / 60.0, true},
        {u"12d60'", false},
        {u"12d30'60\"", false},
        {u"12d30'10\"x", false},
        {u"d30'", false},
        {u"12d", true, U::Degrees, K::Plain, 12, false},
        {u"   ", false},
        {u"-0.50", true, U::None, K::Plain, 0.5, true},
        {u"abc", false},
        // Beyond what the writer can print (2^31 seconds of arc, in degrees too).
        {u"1111111h", false},
        {u"39768h", true, U::Hours, K::Plain, 39768, false},
        {u"39769h", false},
        {u"596523d", true, U::Degrees, K::Plain, 596523, false},
        {u"596524d N", false},
        {u"+-133 6025hS", false},  // a whole part read as negative counts as much
    };
    for (const auto& c : cases) {
        AngleUnit unit;
        AngleKind kind;
        double value;
        bool negative;
        const bool ok = kFr.ParseAngle(TextString(c.text), &unit, &kind, &value, &negative);
        ASSERT_EQ(ok, c.ok) << TextString(c.text).ToUtf8();
        if (!ok) continue;
        EXPECT_EQ(unit, c.unit) << TextString(c.text).ToUtf8();
        EXPECT_EQ(kind, c.kind) << TextString(c.text).ToUtf8();
        EXPECT_NEAR(value, c.value, 1e-12) << TextString(c.text).ToUtf8();
        EXPECT_EQ(negative, c.negative) << TextString(c.text).ToUtf8();
    }
    // A null text fails even with no outputs given.
    EXPECT_FALSE(kFr.ParseAngle(TextString(), nullptr, nullptr, nullptr, nullptr));
}

// The expected fields are listed year first, unlike CalendarDateTime, which the binding below
// unpacks day first.
struct DateParse {
    const char16_t* text;
    bool ok;
    int year, month, day, hour, minute;
    double second;
    bool julian;
    const char* messages;
};

// The ISO form is printf's "%04d-%02d-%02d %02d:%02d:%05.2f %s", rounding and padding
// included, for the dates the program writes and for values no date holds.
TEST(TextForms, IsoDateIsPrintfsForm) {
    // Includes values no date holds: negative zero, a negative value, huge values and a tiny
    // value.
    std::vector<double> seconds = {
        0.0,   0.004999,  0.005,  0.015,   0.125,  0.375, 0.625,  2.5,        9.995, 9.994999,
        59.99, 59.994999, 59.995, 59.9999, 1e-300, -0.0,  -1.255, 123456.789, 1e20};
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> uniform(0.0, 60.0);
    for (int i = 0; i < 2000; ++i) seconds.push_back(uniform(rng));
    // Seconds rounded to thousandths test the ties at the second decimal.
    for (int i = 0; i < 200; ++i) seconds.push_back(std::round(uniform(rng) * 1000.0) / 1000.0);
    const int years[] = {-2147483647 - 1, -4713, -134, -5, 0, 5, 999, 2024, 12345};
    size_t k = 0;
    for (const double second : seconds) {
        // k is incremented before it is used, so the first text uses years[0] with k = 1: month 1,
        // day 1, hour 1, minute 1, GD.
        const int year = years[k++ % std::size(years)];
        const bool julian = k % 2 == 0;
        char expected[128];
        // k % 13, k % 32, k % 25 and k % 61 also give month 0, day 0, hour 24 and minute 60. The
        // writer pads them as printf does and does not check them.
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%05.2f %s", year,
                      static_cast<int>(k % 13), static_cast<int>(k % 32), static_cast<int>(k % 25),
                      static_cast<int>(k % 61), second, julian ? "JD" : "GD");
        EXPECT_EQ(U8(kFr.FormatIsoDate(static_cast<int>(k % 32), static_cast<int>(k % 13), year,
                                       static_cast<int>(k % 25), static_cast<int>(k % 61), second,
                                       julian)),
                  expected)
            << second;
    }
}

TEST(TextForms, ParseDateTime) {
    const std::vector<DateParse> cases = {
        {u"2020-05-17", true, 2020, 5, 17, 0, 0, 0, false,
         " warning: hour is empty  warning: minute is empty  warning: second is empty "},
        {u"1582-10-14 00:00:00", true, 1582, 10, 14, 0, 0, 0, true, ""},
        {u"1582-10-15 00:00:00", true, 1582, 10, 15, 0, 0, 0, false, ""},
        {u"1700-01-01 00:00:00 JD", true, 1700, 1, 1, 0, 0, 0, true, ""},
        {u"1000-01-01 00:00:00 GD", true, 1000, 1, 1, 0, 0, 0, false, ""},
        {u"2020-02-31 10:00:00", true, 2020, 2, 31, 10, 0, 0, false, ""},
        {u" -134-02-03 12:00:00.00 JD ", true, -134, 2, 3, 12, 0, 0, true, ""},
        {u"-5-06-07 01:02:03.25", true, -5, 6, 7, 1, 2, 3.25, true, ""},
        {u"2020-13-01", false, 0, 0, 0, 0, 0, 0, false, " out of range month "},
        {u"", false, 0, 0, 0, 0, 0, 0, false, " date hour string null or blank"},
        {u"JD", false, 0, 0, 0, 0, 0, 0, false, " year is empty "},
        {u"2020", false, 0, 0, 0, 0, 0, 0, false, " month is empty "},
        {u"2020-05", false, 0, 0, 0, 0, 0, 0, false, " day is empty "},
        {u"x-05-01", false, 0, 0, 0, 0, 0, 0, false, " cannot get year int "},
        {u"2020-x-01", false, 0, 0, 0, 0, 0, 0, false, " cannot get month int "},
        {u"2020-01-x", false, 0, 0, 0, 0, 0, 0, false, " cannot get day int "},
        {u"2020-01-32", false, 0, 0, 0, 0, 0, 0, false, " out of range day "},
        {u"2020-01-01 x:00:00", false, 0, 0, 0, 0, 0, 0, false, " cannot get hour int "},
        {u"2020-01-01 24:00:00", false, 0, 0, 0, 0, 0, 0, false, " out of range hour  "},
        {u"2020-01-01 10:x:00", false, 0, 0, 0, 0, 0, 0, false, " cannot get minute int "},
        {u"2020-01-01 10:60", false, 0, 0, 0, 0, 0, 0, false, " out of range minute  "},
        {u"2020-01-01 10:00:x", false, 0, 0, 0, 0, 0, 0, false, " cannot get second "},
        {u"2020-01-01 10:00:60", false, 0, 0, 0, 0, 0, 0, false, " out of range second "},
        // Forms the one-pass reader leaves to the general one, and its own.
        {u"2000-1-2 3:4:5.125JD", true, 2000, 1, 2, 3, 4, 5.125, true, ""},
        {u"0-01-01 00:00:00", true, 0, 1, 1, 0, 0, 0, true, ""},
        {u"2020-01-01 10:00:59.9999999999", true, 2020, 1, 1, 10, 0, 59.9999999999, false, ""},
        {u"2020-01-01  10:00:00", true, 2020, 1, 1, 10, 0, 0, false, ""},
        {u"2020-01-01 10:00:+5", true, 2020, 1, 1, 10, 0, 5, false, ""},
        {u"--134-02-03 12:00:00", true, -134, 2, 3, 12, 0, 0, true, ""},
        {u"2020-01-01 10:00:07.", false, 0, 0, 0, 0, 0, 0, false, " cannot get second "},
        {u"2020-01-01 10:00:00 XD", false, 0, 0, 0, 0, 0, 0, false, " cannot get second "},
    };
    for (const auto& c : cases) {
        const std::string where = TextString(c.text).ToUtf8();
        CalendarDateTime read;
        // The second is set to -1 and julian to the opposite of the expected value, so a passing
        // case shows that both were really written.
        read.second = -1;
        read.julian = !c.julian;
        TextString messages(u"stale");
        const bool ok = kFr.ParseDateTime(TextString(c.text), &read, &messages);
        const auto [day, month, year, hour, minute, second, julian] = read;
        ASSERT_EQ(ok, c.ok) << where;
        EXPECT_EQ(U8(messages), c.messages) << where;
        // The fields are not checked after a failure.
        if (!ok) continue;
        EXPECT_EQ(year, c.year) << where;
        EXPECT_EQ(month, c.month) << where;
        EXPECT_EQ(day, c.day) << where;
        EXPECT_EQ(hour, c.hour) << where;
        EXPECT_EQ(minute, c.minute) << where;
        EXPECT_EQ(second, c.second) << where;
        EXPECT_EQ(julian, c.julian) << where;
    }
}

// parse(format(x)) gives x back to the printed precision, in every kind.
TEST(TextForms, AngleRoundTrip) {
    std::mt19937 rng(7);
    struct Range {
        AngleUnit unit;
        AngleKind kind;
        double limit;
    };
    const std::vector<Range> ranges = {
        {AngleUnit::Degrees, AngleKind::Plain, 720}, {AngleUnit::Degrees, AngleKind::EastWest, 180},
        {AngleUnit::Degrees, AngleKind::NorthSouth, 90}, {AngleUnit::Hours, AngleKind::Plain, 48},
        {AngleUnit::Hours, AngleKind::EastWest, 12}, {AngleUnit::Hours, AngleKind::NorthSouth, 24}};
    for (const auto& r : ranges) {
        std::uniform_real_distribution<double> pick(-r.limit, r.limit);
        // Each range tests zero, both limits and a value just inside the negative limit, plus 200
        // random values.
        std::vector<double> values = {0.0, r.limit, -r.limit, 1e-9, -(r.limit - 1e-7)};
        for (int i = 0; i < 200; ++i) values.push_back(pick(rng));
        for (double v : values) {
            for (int decimals : {-1, 0, 2, 4}) {
                // The magnitude and the sign are passed apart, since a negative magnitude prints
                // ERROR.
                const TextString text = kFr.FormatAngle(std::fabs(v), r.unit, r.kind, v < 0, decimals);
                AngleUnit unit;
                AngleKind kind;
                double value;
                bool negative;
                ASSERT_TRUE(kFr.ParseAngle(text, &unit, &kind, &value, &negative)) << U8(text);
                EXPECT_EQ(unit, r.unit) << U8(text);
                EXPECT_EQ(kind, r.kind) << U8(text);
                const double back = negative ? -value : value;
                // The printed seconds have a step of 10^-decimals, and -1 decimals counts as 0. In
                // the angle's own unit that step is divided by 3600, and rounding errs by at most
                // half of it: 2 decimals allow about 1.39e-6.
                const double step = std::pow(10.0, -std::max(decimals, 0)) / 3600;
                EXPECT_NEAR(back, v, step / 2 + 1e-12) << U8(text);
            }
        }
    }
    // Radians read back as a number of unit none.
    const TextString text = kFr.FormatAngle(1.25, AngleUnit::Radians, AngleKind::Plain, true, 3);
    AngleValue a;
    ASSERT_TRUE(a.SetFromText(text));
    EXPECT_EQ(a.GetUnit(), AngleUnit::None);
    EXPECT_EQ(a.GetValue(), -1.25);
}

TEST(TextForms, AngleValueTexts) {
    // -12.5 degrees east-west prints as a magnitude with W. In hours it is 12.5 / 15 = 0.8333 h,
    // which is 00h50'.
    AngleValue lon(-12.5, AngleUnit::Degrees, AngleKind::EastWest);
    EXPECT_EQ(U8(lon.ToText(2)), " 12d30'00.00\" W");
    EXPECT_EQ(U8(lon.ToHoursText(2)), "00h50'00.00\" W");
    AngleValue back(u" 12d30'00.00\" W");
    EXPECT_TRUE(back == lon);

    // Only the exact text NA marks a missing value. ERROR and any other unreadable text leave the
    // value undefined, and each of these returns false.
    AngleValue a;
    EXPECT_FALSE(a.SetFromText(u"NA"));
    EXPECT_TRUE(a.IsMissing());
    EXPECT_EQ(U8(a.ToText(2)), "NA");
    EXPECT_FALSE(a.SetFromText(u" NA"));  // only the exact text is the marker
    EXPECT_TRUE(a.IsUndefined());
    EXPECT_FALSE(a.SetFromText(u"ERROR"));
    EXPECT_TRUE(a.IsUndefined());
    EXPECT_EQ(U8(a.ToText(2)), "ERROR");
    EXPECT_FALSE(a.SetFromText(static_cast<const char16_t*>(nullptr)));
    EXPECT_EQ(U8(AngleValue(std::nan(""), AngleUnit::Degrees).ToText(2)), "ERROR");

    AngleValue plain(3.25, AngleUnit::None);
    EXPECT_EQ(U8(plain.ToText(2)), "03.25");
    EXPECT_EQ(U8(plain.ToDegreesText(2)), "");
    // An 8-character buffer keeps only the first 7 characters plus the terminator. Truncation
    // still returns true, while a null buffer returns false.
    char16_t buffer[8];
    EXPECT_TRUE(lon.ToText(buffer, 8, 2));
    EXPECT_EQ(TextString(buffer).ToUtf8(), " 12d30'");
    EXPECT_FALSE(lon.ToText(nullptr, 8, 2));

    // An ordinary value has no marker text: the result is false and the text is emptied. A default
    // AngleValue is undefined and gives ERROR.
    TextString marker(u"x");
    EXPECT_FALSE(lon.GetMarkerText(marker));
    EXPECT_TRUE(marker.IsEmpty());
    EXPECT_FALSE(lon.GetMarkerText(buffer, 8));
    EXPECT_TRUE(AngleValue().GetMarkerText(buffer, 8));
    EXPECT_EQ(TextString(buffer).ToUtf8(), "ERROR");
}

TEST(TextForms, ZodiacAndSexagesimalParts) {
    char16_t buffer[32];
    int sign = 99;
    // -10 degrees is taken as 350, which is sign 11 at 20 degrees into it. 360 wraps to sign 0 at
    // 0 degrees.
    EXPECT_TRUE(AngleValue(-10, AngleUnit::Degrees).ToZodiacText(buffer, 32, 2, &sign));
    EXPECT_EQ(sign, 11);
    EXPECT_EQ(TextString(buffer).ToUtf8(), "  20d00'00.00\"");
    EXPECT_TRUE(AngleValue(360, AngleUnit::Degrees).ToZodiacText(buffer, 32, 0, &sign));
    EXPECT_EQ(sign, 0);
    EXPECT_EQ(TextString(buffer).ToUtf8(), "   0d00'00\"");
    // π radians is 180 degrees, sign 6. A null buffer still gives the sign.
    EXPECT_TRUE(AngleValue(kPi, AngleUnit::Radians).ToZodiacText(nullptr, 0, 0, &sign));
    EXPECT_EQ(sign, 6);
    sign = 99;
    AngleValue missing(kMissing, AngleUnit::Degrees);
    // A missing value writes NA, returns false and leaves the sign alone. A value with no unit
    // writes ERROR and sets the sign to -1.
    EXPECT_FALSE(missing.ToZodiacText(buffer, 32, 2, &sign));
    EXPECT_EQ(sign, 99);
    EXPECT_EQ(TextString(buffer).ToUtf8(), "NA");
    EXPECT_FALSE(AngleValue(5, AngleUnit::None).ToZodiacText(buffer, 32, 2, &sign));
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(TextString(buffer).ToUtf8(), "ERROR");

    TextString d, m, s, side;
    // 48°59'59.7" keeps its parts at two decimals. At -1 decimals the seconds round to 60 and
    // carry up to 49|0|0. The parts carry no padding and no minus sign.
    AngleValue lat(-(48 + 59.0 / 60 + 59.7 / 3600), AngleUnit::Degrees, AngleKind::NorthSouth);
    ASSERT_TRUE(lat.ToSexagesimalParts(d, m, s, side, true, 2));
    EXPECT_EQ(U8(d) + "|" + U8(m) + "|" + U8(s) + "|" + U8(side), "48|59|59.70|S");
    ASSERT_TRUE(lat.ToSexagesimalParts(d, m, s, side, true, -1));
    EXPECT_EQ(U8(d) + "|" + U8(m) + "|" + U8(s) + "|" + U8(side), "49|0|0|S");
    AngleValue hours(-1.5, AngleUnit::Hours);
    ASSERT_TRUE(hours.ToSexagesimalParts(d, m, s, side, false, 1));
    EXPECT_EQ(U8(d) + "|" + U8(m) + "|" + U8(s) + "|" + U8(side), "1|30|0.0|");
    // A value with no unit fails and empties the parts.
    EXPECT_FALSE(AngleValue(1, AngleUnit::None).ToSexagesimalParts(d, m, s, side, true, 2));
    EXPECT_TRUE(d.IsEmpty());
}

TEST(TextForms, DateTimeTexts) {
    // The numeric form gives the instant JD 1672148.0, and the date prints back unchanged in the
    // ISO, long and short forms.
    const DateTime ayanamsa(u"-134-02-03 12:00:00.00 JD");
    ASSERT_TRUE(ayanamsa.IsValid());
    EXPECT_EQ(ayanamsa.GetJd(), 1672148.0);
    EXPECT_EQ(U8(ayanamsa.ToIsoText()), "-134-02-03 12:00:00.00 JD");
    EXPECT_EQ(U8(ayanamsa.ToLongText()), "Mercredi 3 Février -134 12h0' 0.00\" JD (135 avant J.C.)");
    EXPECT_EQ(U8(ayanamsa.ToShortText()), "3 Février -134  JD (135 avant J.C.)");
    // The copy changes only its language, so the same date gets the English short form.
    DateTime english = ayanamsa;
    english.SetLanguage(kEn);
    EXPECT_EQ(U8(english.ToShortText()), "February 3, -134  JD (135 B.C.)");

    const DateTime bad(u"2020-13-01");
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(U8(bad.ToIsoText()), "ERROR");
    EXPECT_EQ(U8(bad.ToLongText()), "ERROR");
    char16_t buffer[40];
    EXPECT_FALSE(bad.ToIsoText(buffer, 40));
    // A buffer of one character cannot hold the text, so the call returns false.
    EXPECT_FALSE(ayanamsa.ToIsoText(buffer, 1));
    ASSERT_TRUE(ayanamsa.ToIsoText(buffer, 40));
    EXPECT_EQ(TextString(buffer).ToUtf8(), "-134-02-03 12:00:00.00 JD");

    // 30 February 2021 is read without a month-length check and comes out normalised: February
    // 2021 has 28 days, so it becomes 2 March.
    DateTime t(u"2021-02-30 10:00:00");
    EXPECT_EQ(U8(t.ToIsoText()), "2021-03-02 10:00:00.00 GD");
    DateTime keep;
    // With the no-delta-T setting, the TT instant equals the plain instant.
    keep.SetNoDeltaT(true);
    EXPECT_TRUE(keep.SetFromText(TextString(u"2000-01-01 12:00:00")));
    EXPECT_EQ(keep.GetJdTT(), keep.GetJd());
}

// The numeric date form reads back to the same fields and instant, in both calendars.
TEST(TextForms, DateRoundTrip) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pick(0.0, 3.6e6);  // -4712 to about 5100
    // Besides the random instants, fixed values are checked, including JD 0.
    std::vector<double> jds = {1672148.0, 2299159.5, 2299160.5, 2451545.4999999, 0.0};
    for (int i = 0; i < 500; ++i) jds.push_back(pick(rng));
    for (double jd : jds) {
        DateTime t;
        ASSERT_TRUE(t.SetFromJd(jd)) << jd;
        const TextString text = t.ToIsoText();
        const DateTime back(text.GetBuffer());
        ASSERT_TRUE(back.IsValid()) << U8(text);
        EXPECT_EQ(U8(back.ToIsoText()), U8(text));
        EXPECT_EQ(back.IsJulian(), t.IsJulian()) << U8(text);
        // 0.0051 / 86400 days is 0.0051 seconds, just over the 0.005-second rounding of two
        // printed decimals.
        EXPECT_NEAR(back.GetJd(), jd, 0.0051 / 86400) << U8(text);
    }
}

}  // namespace
}  // namespace kv
