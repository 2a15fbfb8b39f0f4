/*
 * Checks the slash date writer and reader, the two field-text builders and the weekday and month
 * name readers. The tests compare exact texts and messages. Parse runs ParseSlashDateTime on
 * outputs and messages that are pre-filled, so each case can show both what was written and what
 * was left alone. The round-trip test feeds FormatSlashDate output back to the reader in both
 * languages.
 */
#include "util/slash_date.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

const LanguageWord kFrench(LanguageWord::kFrench);
const LanguageWord kEnglish(LanguageWord::kEnglish);

// Converts to std::u16string so that EXPECT_EQ can compare against u"" literals and print the
// difference.
std::u16string Text(const TextString& s) { return std::u16string(s.View()); }

// The fields default to -1 so that a failed parse shows its outputs untouched.
struct Parsed {
    bool ok = false;
    int day = -1, month = -1, year = -1, hour = -1, minute = -1;
    double second = -1;
    bool julian = false;
    std::u16string message;
};

// Messages start as "old" and every output field as -1, so a case can tell whether the reader
// cleared the messages and whether it wrote *out.
Parsed Parse(LanguageWord language, const TextString& text) {
    Parsed p;
    TextString messages(u"old");
    CalendarDateTime read{-1, -1, -1, -1, -1, -1.0, false};
    p.ok = ParseSlashDateTime(language, text, &read, &messages);
    p.day = read.day;
    p.month = read.month;
    p.year = read.year;
    p.hour = read.hour;
    p.minute = read.minute;
    p.second = read.second;
    p.julian = read.julian;
    p.message = Text(messages);
    return p;
}

// The same arguments give 03/02 in French and 02/03 in English. 7.256 seconds rounds to 07.26, and
// the five-digit year 12345 is printed whole.
TEST(SlashDate, FormatsInBothOrders) {
    EXPECT_EQ(Text(FormatSlashDate(kFrench, 3, 2, -134, 12, 0, 0.0, true)),
              u"03/02/-134 12h00'00.00\" JD");
    EXPECT_EQ(Text(FormatSlashDate(kEnglish, 3, 2, 1950, 12, 30, 15.0, false)),
              u"02/03/1950 12h30'15.00\" GD");
    EXPECT_EQ(Text(FormatSlashDate(kFrench, 31, 12, 12345, 23, 59, 7.256, false)),
              u"31/12/12345 23h59'07.26\" GD");
}

TEST(SlashDate, ParsesTheWorkedExamples) {
    // The à and the blanks around it become a single separator, and the GD mark selects the
    // Gregorian calendar even though the date alone would too.
    Parsed fr = Parse(kFrench, TextString(u"03/02/1950 à 12h30'15\" GD"));
    ASSERT_TRUE(fr.ok) << TextString(fr.message.c_str()).ToUtf8();
    EXPECT_EQ(fr.day, 3);
    EXPECT_EQ(fr.month, 2);
    EXPECT_EQ(fr.year, 1950);
    EXPECT_EQ(fr.hour, 12);
    EXPECT_EQ(fr.minute, 30);
    EXPECT_EQ(fr.second, 15.0);
    EXPECT_FALSE(fr.julian);
    EXPECT_EQ(fr.message, u"");

    // In English the first number is the month, so 03/02 reads as March 2.
    Parsed en = Parse(kEnglish, TextString(u"03/02/1950 at 12h30'15\" GD"));
    ASSERT_TRUE(en.ok);
    EXPECT_EQ(en.month, 3);
    EXPECT_EQ(en.day, 2);

    // With only three pieces, the hour, minute and second keep their zero defaults.
    Parsed midnight = Parse(kFrench, TextString(u"03/02/1950"));
    ASSERT_TRUE(midnight.ok);
    EXPECT_EQ(midnight.hour, 0);
    EXPECT_EQ(midnight.minute, 0);
    EXPECT_EQ(midnight.second, 0.0);

    EXPECT_TRUE(Parse(kFrench, TextString(u"31/02/2000")).ok);  // no month-length check
    // The outer blanks are trimmed and the three inner blanks collapse into one separator. The
    // seconds piece is read as a double, so 15.25 survives.
    Parsed seconds = Parse(kFrench, TextString(u"  03/02/1950   12h30'15.25\"  "));
    ASSERT_TRUE(seconds.ok) << TextString(seconds.message.c_str()).ToUtf8();
    EXPECT_EQ(seconds.second, 15.25);
}

// Without a mark, the date rule decides: 04/10/1582 packs to 1582.1004 and is Julian. With a mark,
// the mark decides, so 01/01/2000 JD is Julian and 01/01/1000 GD is Gregorian.
TEST(SlashDate, CalendarFromTheMarkOrTheDate) {
    struct {
        const char16_t* text;
        bool julian;
    } cases[] = {
        {u"04/10/1582", true},          {u"15/10/1582", false}, {u"14/10/1582", true},
        {u"01/01/2000 JD", true},       {u"01/01/1000 GD", false},
        {u"01/01/-4000", true},         {u"01/01/0", true},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(kFrench, TextString(c.text));
        ASSERT_TRUE(p.ok) << TextString(c.text).ToUtf8();
        EXPECT_EQ(p.julian, c.julian) << TextString(c.text).ToUtf8();
    }
}

// Each input fails at exactly one check, so its message is the only one left after the "old" text
// is cleared.
TEST(SlashDate, EachFailureHasOneMessage) {
    struct {
        const char16_t* text;
        const char16_t* message;
    } cases[] = {
        {u"", u" date hour string empty"},
        {u"03/02", u" missing hour string"},
        {u"1/2/3/4/5/6/7", u" extra char found"},
        {u"/02/1950", u" cannot get first value"},
        {u"x/02/1950", u" first value must be int"},
        {u"03//1950", u" cannot second value"},
        {u"03/2.5/1950", u" second value must be int"},
        {u"03/02/ /1", u" cannot get third value"},
        {u"03/02/19x", u" third value must be int"},
        {u"32/02/1950", u" day must be between 1 and 31"},
        {u"03/13/1950", u" month must be between 1 and 12"},
        {u"03/02/1950 x", u" cannot get hour value"},
        {u"03/02/1950 12hx", u" cannot get minute value"},
        {u"03/02/1950 12h30'1,5", u" cannot get second value"},
        {u"03/02/1950 24h00", u" hour must be betwenn 0 and 23"},
        {u"03/02/1950 -1h00", u" hour must be betwenn 0 and 23"},
        {u"03/02/1950 12h60", u" minute must be between 0 and 59"},
        {u"03/02/1950 12h00'60", u" second must be > 0 and < 60"},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(kFrench, TextString(c.text));
        EXPECT_FALSE(p.ok) << TextString(c.text).ToUtf8();
        EXPECT_EQ(p.message, c.message) << TextString(c.text).ToUtf8();
        // Day stays at Parse's -1, which shows that *out is written only on success.
        EXPECT_EQ(p.day, -1);  // outputs untouched on failure
    }
    // A default TextString is null, which gives a different message from the empty u"" text in the
    // first case.
    Parsed null = Parse(kFrench, TextString());
    EXPECT_EQ(null.message, u" date hour string null");
}

// Covers 2 languages × 6 years × 4 months × 3 days × 3 seconds = 432 texts. The seconds are exact
// binary values that print with two decimals, so EXPECT_EQ on the double holds.
TEST(SlashDate, FormatAndParseRoundTrip) {
    for (LanguageWord language : {kFrench, kEnglish}) {
        for (int year : {-4712, -134, 0, 1582, 1950, 2024}) {
            for (int month : {1, 2, 10, 12}) {
                for (int day : {1, 15, 31}) {
                    for (double second : {0.0, 7.25, 59.5}) {
                        // The explicit mark is what makes the 1582 dates read back as Gregorian,
                        // because the date rule alone would make 01/01/1582 Julian.
                        bool julian = year < 1582;
                        TextString text =
                            FormatSlashDate(language, day, month, year, 23, 5, second, julian);
                        Parsed p = Parse(language, text);
                        ASSERT_TRUE(p.ok) << text.ToUtf8();
                        EXPECT_EQ(p.day, day) << text.ToUtf8();
                        EXPECT_EQ(p.month, month) << text.ToUtf8();
                        EXPECT_EQ(p.year, year) << text.ToUtf8();
                        EXPECT_EQ(p.hour, 23);
                        EXPECT_EQ(p.minute, 5);
                        EXPECT_EQ(p.second, second);
                        EXPECT_EQ(p.julian, julian);
                    }
                }
            }
        }
    }
}

TEST(FieldTexts, BuildSlashDateChecksFieldsInOrder) {
    // Always writes French with julian false, so the texts are day first and end with GD.
    auto build = [](const char16_t* d, const char16_t* m, const char16_t* y, const char16_t* h,
                    const char16_t* mi, const char16_t* s, TextString* messages) {
        return Text(BuildSlashDate(kFrench,
                                   {TextString(d), TextString(m), TextString(y), TextString(h),
                                    TextString(mi), TextString(s)},
                                   false, messages));
    };
    // Starts as "old" so that the first success shows the messages being emptied.
    TextString messages(u"old");
    // The month name Mars becomes 3 through MonthFromText.
    EXPECT_EQ(build(u"3", u"Mars", u"1950", u"12", u"30", u"15", &messages),
              u"03/03/1950 12h30'15.00\" GD");
    EXPECT_TRUE(messages.IsEmpty());
    // ToInt accepts the blanks around 03 and 02, and the negative year is written unpadded.
    EXPECT_EQ(build(u" 03 ", u" 02 ", u"-134", u"0", u"0", u"0", &messages),
              u"03/02/-134 00h00'00.00\" GD");

    struct {
        const char16_t* fields[6];
        const char16_t* message;
    } cases[] = {
        {{u" ", u"2", u"1950", u"1", u"1", u"1"}, u" Missing day\n"},
        {{u"32", u"2", u"1950", u"1", u"1", u"1"}, u" Bad day value\n"},
        {{u"x", u"2", u"1950", u"1", u"1", u"1"}, u" Bad day value\n"},
        {{u"3", u"", u"1950", u"1", u"1", u"1"}, u" Missing month\n"},
        {{u"3", u"fév", u"1950", u"1", u"1", u"1"}, u" Bad month value\n"},
        {{u"3", u"2", nullptr, u"1", u"1", u"1"}, u" Missing year\n"},
        {{u"3", u"2", u"19.5", u"1", u"1", u"1"}, u" Bad year value\n"},
        {{u"3", u"2", u"1950", u"", u"1", u"1"}, u" Missing hour\n"},
        {{u"3", u"2", u"1950", u"24", u"1", u"1"}, u" Bad hour value\n"},
        {{u"3", u"2", u"1950", u"1", u"", u"1"}, u" Missing minute\n"},
        {{u"3", u"2", u"1950", u"1", u"60", u"1"}, u" Bad minute value\n"},
        {{u"3", u"2", u"1950", u"1", u"1", u""}, u" Missing second\n"},
        {{u"3", u"2", u"1950", u"1", u"1", u"12.5"}, u" Bad second value\n"},
        {{u"32", u"", u"", u"", u"", u""}, u" Bad day value\n"},  // the first failure only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build(c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.fields[4],
                        c.fields[5], &messages),
                  u"");
        EXPECT_EQ(Text(messages), c.message);
    }
}

TEST(FieldTexts, BuildAngleText) {
    // Always French with two decimals. Only the unit flag changes between cases.
    auto build = [](const char16_t* w, const char16_t* m, const char16_t* s, const char16_t* side,
                    bool degrees, TextString* messages) {
        return Text(BuildAngleText(kFrench, TextString(w), TextString(m), TextString(s),
                                   TextString(side), degrees, 2, messages));
    };
    TextString messages;
    // 12 h 30 min is 12.5 hours, written by FormatAngle with the E side.
    EXPECT_EQ(build(u"12", u"30", u"0", u"E", false, &messages), u"12h30'00.00\" E");
    EXPECT_TRUE(messages.IsEmpty());
    // SE holds E, so the angle is east-west, and it holds S, so it is negative; it prints as W.
    EXPECT_EQ(build(u"12", u"30", u"0", u"SE", false, &messages), u"12h30'00.00\" W");
    EXPECT_EQ(build(u"48", u"51", u"24.5", u"N", true, &messages), u" 48d51'24.50\" N");
    // The degree field is padded with blanks to a fixed width, as 2 shows.
    EXPECT_EQ(build(u"2", u"0", u"0", u"S", true, &messages), u"  2d00'00.00\" S");
    EXPECT_EQ(build(u"180", u"0", u"0", u"W", true, &messages), u"180d00'00.00\" W");

    struct {
        const char16_t* fields[4];
        bool degrees;
        const char16_t* message;
    } cases[] = {
        {{u"", u"0", u"0", u"E"}, true, u" Missing degree/hour\n"},
        {{u"1.5", u"0", u"0", u"E"}, true, u" cannot get hour/degree value"},
        {{u"24", u"0", u"0", u"E"}, false, u" Bad degree/hour value\n"},
        {{u"360", u"0", u"0", u"E"}, true, u" Bad degree/hour value\n"},
        {{u"-1", u"0", u"0", u"E"}, true, u" Bad degree/hour value\n"},
        {{u"1", u" ", u"0", u"E"}, true, u" Missing minute\n"},
        {{u"1", u"x", u"0", u"E"}, true, u" cannot get minute value"},
        {{u"1", u"60", u"0", u"E"}, true, u" Bad minute value\n"},
        {{u"1", u"0", u"", u"E"}, true, u" Missing second\n"},
        {{u"1", u"0", u"60", u"E"}, true, u" Bad second value\n"},
        {{u"1", u"0", u"1,5", u"E"}, true, u" Bad second value\n"},
        {{u"1", u"0", u"0", u" "}, true, u" Bad East West North South value\n"},
        {{u"1", u"0", u"0", u"x"}, true, u" Bad East West North South separator\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build(c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.degrees, &messages),
                  u"Error Longitude/Latitude");
        EXPECT_EQ(Text(messages), c.message);
    }
}

// French reads French names, then English names, so sun and Friday work. English rejects Lundi.
// Case and outer blanks are ignored, but an abbreviation as short as Lu is rejected. 128 is
// kNameNotFound.
TEST(NameParsers, Weekdays) {
    struct {
        LanguageWord language;
        const char16_t* text;
        int weekday;
    } cases[] = {
        {kFrench, u"Lundi", 1},   {kFrench, u" mer ", 3}, {kFrench, u"DIMANCHE", 0},
        {kFrench, u"sun", 0},     {kFrench, u"Friday", 5}, {kEnglish, u"Sat", 6},
        {kEnglish, u"Lundi", 128}, {kEnglish, u"thursday", 4}, {kFrench, u"Lu", 128},
        {kFrench, u"", 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeekdayFromName(c.language, TextString(c.text)), c.weekday)
            << TextString(c.text).ToUtf8();
    }
    EXPECT_EQ(WeekdayFromName(kFrench, TextString()), kNameNotFound);
}

// Numbers may have blanks around them and leading zeros, and 0 and 13 are out of range. Some
// abbreviations, such as aou and SEPT, are accepted while fév is not, and accents may be present
// or dropped.
TEST(NameParsers, Months) {
    struct {
        const char16_t* text;
        int month;
    } cases[] = {
        {u" 02 ", 2},    {u"12", 12},     {u"012", 12},     {u"13", 128},   {u"0", 128},
        {u"fév", 128},   {u"février", 2}, {u"FEVRIER", 2},  {u"SEPT", 9},   {u"août", 8},
        {u"aou", 8},     {u"Déc", 12},    {u"december", 12}, {u"May", 5},   {u"mai", 5},
        {u"Mar", 3},     {u"Jun", 6},     {u"x", 128},      {u"", 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonthFromText(TextString(c.text)), c.month) << TextString(c.text).ToUtf8();
    }
    // A text tagged with the UTF-8 code page still reads as March.
    TextString utf8Tagged(u"Mars");
    CodePageTag tag;
    tag.SetUtf8();
    utf8Tagged.SetCodePageTag(tag);
    EXPECT_EQ(MonthFromText(utf8Tagged), 3);
}

}  // namespace
}  // namespace kv
