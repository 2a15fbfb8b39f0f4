/*
 * Google Test cases for TextString tokenising, printf-style formatting, number writing and number
 * parsing. Results are compared as UTF-16 through Text. Double output is checked against the C
 * library's snprintf run in the C locale. The last test runs conversions on a thread switched to a
 * French locale, where the C library writes a decimal comma. It checks that TextString still uses
 * a point and leaves that locale in place.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <string>
#include <thread>

#include "util/text_string.h"

namespace kv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kNotAnInt = static_cast<int>(0x80000002u);

// Copies the view so the result outlives the TextString it came from.
std::u16string Text(const TextString& s) { return std::u16string(s.View()); }

// Produces the reference printf output under the C locale on the calling thread. The argument
// order suits a "%.*f" format: decimals first, then the value.
std::string CLocalePrintf(const char* format, double value, int decimals) {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t previous = uselocale(c);
    char text[512];
    std::snprintf(text, sizeof text, format, decimals, value);
    uselocale(previous);
    freelocale(c);
    return text;
}

TEST(Tokens, SplitTable) {
    struct {
        const char16_t* text;
        const char16_t* separator;
        std::vector<std::u16string> tokens;  // empty: the split fails with -1
    } cases[] = {
        {u"a;;b;", u";", {u"a", u"", u"b", u""}},
        {u"abc", u"abcd", {u"abc"}},
        {u"aaa", u"aa", {u"", u"a"}},
        {u"1, 2, , 3", u", ", {u"1", u"2", u"", u"3"}},
        {u";", u";", {u"", u""}},
        {u"", u";", {}},
        {nullptr, u";", {}},
        {u"abc", u"", {}},
    };
    for (const auto& c : cases) {
        TextString s(c.text);
        int n = s.Split(c.separator);
        if (c.tokens.empty()) {
            EXPECT_EQ(n, -1);
            EXPECT_TRUE(s.GetToken(0).IsNull());
            continue;
        }
        // Splitting keeps empty tokens and searches left to right without overlap. "aaa" by "aa"
        // yields "" and "a", and a separator longer than the text yields the whole text as one
        // token.
        ASSERT_EQ(n, static_cast<int>(c.tokens.size())) << s.ToUtf8();
        EXPECT_EQ(s.GetSeparatorCount(), n - 1);
        for (int i = 0; i < n; ++i) {
            TextString token;
            s.GetToken(token, i);
            EXPECT_FALSE(token.IsNull());
            EXPECT_EQ(Text(token), c.tokens[i]) << s.ToUtf8() << " token " << i;
        }
        // Indices past the last token, or below zero, give a null token.
        EXPECT_TRUE(s.GetToken(n).IsNull());
        EXPECT_TRUE(s.GetToken(-1).IsNull());
        EXPECT_EQ(Text(s), std::u16string(c.text));  // the text itself is untouched
    }
}

TEST(Tokens, TableBelongsToTheLastSplit) {
    TextString s(u"a,b;c");
    CodePageTag utf8;
    utf8.SetUtf8();
    s.SetCodePageTag(utf8);
    EXPECT_EQ(s.Split(u","), 2);
    // Tokens carry the code page tag of the text they were split from.
    EXPECT_EQ(s.GetToken(1).GetCodePageTag().GetPage(), kUtf8CodePage);
    s.Append(u";d");  // an edit keeps the table of the text as it was split
    EXPECT_EQ(Text(s.GetToken(1)), u"b;c");
    EXPECT_EQ(s.Split(u";"), 3);
    EXPECT_EQ(Text(s.GetToken(2)), u"d");
    EXPECT_EQ(s.Split(u""), -1);  // a failed split frees the old table too
    EXPECT_TRUE(s.GetToken(0).IsNull());
    s.Split(u";");
    // ClearTokens also resets the separator count.
    s.ClearTokens();
    EXPECT_TRUE(s.GetToken(0).IsNull());
    EXPECT_EQ(s.GetSeparatorCount(), 0);
    s.Split(u";");
    // A copy starts without tokens, and assigning a new text drops the table.
    TextString copy(s);
    EXPECT_TRUE(copy.GetToken(0).IsNull());
    s = TextString(u"x");
    EXPECT_TRUE(s.GetToken(0).IsNull());
}

TEST(Tokens, SplitSequence) {
    TextString date(u"2017-03-04 10:20:30.5");
    // Separators are applied in the given order, each once, so five separators give six tokens.
    EXPECT_EQ(date.SplitSequence({u"-", u"-", u" ", u":", u":"}), 6);
    const char16_t* expected[] = {u"2017", u"03", u"04", u"10", u"20", u"30.5"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(date.GetToken(i)), expected[i]);

    TextString shortDate(u"2017-03");
    // When the text runs out early, the tokens found so far are returned: two here, although three
    // separators were given.
    EXPECT_EQ(shortDate.SplitSequence({u"-", u"-", u" "}), 2);
    EXPECT_EQ(Text(shortDate.GetToken(0)), u"2017");
    EXPECT_EQ(Text(shortDate.GetToken(1)), u"03");
    EXPECT_TRUE(shortDate.GetToken(2).IsNull());

    // Once a separator is missing, later ones are not looked for.
    TextString gap(u"a b-c");
    EXPECT_EQ(gap.SplitSequence({u"-", u"+", u"b"}), 2);
    // An empty text fails, just as it does with Split.
    EXPECT_EQ(TextString(u"").SplitSequence({u"-"}), -1);
}

TEST(Format, PrintfConventions) {
    TextString s;
    // 'L' is accepted while the value is passed as a double. "%05.2Lf" pads 3.14 with a zero to
    // width 5.
    EXPECT_TRUE(s.Format(u"%08x %05.2Lf %d:", 0xBEEFu, 3.14159, -7));
    EXPECT_EQ(Text(s), u"0000beef 03.14 -7:");
    // Unmodified %s takes UTF-16 strings, as %ls does. Widths pad by UTF-16 units, so the
    // single-unit "é" gets five spaces.
    EXPECT_TRUE(s.Format(u"%s Bindus in %ls [%6s|%-4s] %.2s", u"Mars", u"Sun", u"é", u"ab",
                         u"Venus"));
    EXPECT_EQ(Text(s), u"Mars Bindus in Sun [     é|ab  ] Ve");
    // %hs takes UTF-8 bytes, %c and %lc take UTF-16 units, and %I64u reads an unsigned 64-bit
    // value.
    EXPECT_TRUE(s.Format(u"%hs/%c%lc/%%/%5.1f/%lld/%I64u/%li/%zu", "d\xC3\xA9j\xC3\xA0", u'♈',
                         u'x', 2.25, -9000000000LL, 18000000000ULL, 123456789012L,
                         static_cast<size_t>(42)));
    EXPECT_EQ(Text(s), u"déjà/♈x/%/  2.2/-9000000000/18000000000/123456789012/42");
    // '*' reads the width and the precision from the arguments; with '-', the width aligns left.
    EXPECT_TRUE(s.Format(u"%*d|%-*d|%.*f", 4, 1, 3, 2, 3, 1.0));
    EXPECT_EQ(Text(s), u"   1|2  |1.000");
    EXPECT_TRUE(s.Format(u"%s", static_cast<const char16_t*>(nullptr)));
    EXPECT_EQ(Text(s), u"(null)");
    std::u16string big(5000, u'z');
    // The whole 5000-unit argument must appear, plus the two brackets.
    EXPECT_TRUE(s.Format(u"<%s>", big.c_str()));
    EXPECT_EQ(s.GetLength(), 5002);
}

TEST(Format, FailuresLeaveTheTextUnchanged) {
    TextString s(u"keep");
    int count = 0;
    // Each of these calls fails and leaves "keep": a null format, an empty format, %n, a '%' at
    // the end and an unknown conversion.
    EXPECT_FALSE(s.Format(nullptr));
    EXPECT_FALSE(s.Format(u""));
    EXPECT_FALSE(s.Format(u"%n", &count));
    EXPECT_FALSE(s.Format(u"trailing %"));
    EXPECT_FALSE(s.Format(u"%q", 1));
    EXPECT_EQ(Text(s), u"keep");
}

TEST(NumberTexts, Integers) {
    EXPECT_EQ(Text(TextString(-42)), u"-42");
    TextString s(u"old");
    EXPECT_EQ(Text(s.SetInt(std::numeric_limits<int>::min())), u"-2147483648");
    EXPECT_EQ(Text(s.SetLong(-9000000000L)), u"-9000000000");
    // Appends chain through the returned reference, so all four numbers land back to back after
    // "-9000000000".
    s.AppendInt(1).AppendLong(-2).AppendUnsigned(4294967295u).AppendUInt64(18446744073709551615ull);
    EXPECT_EQ(Text(s), u"-90000000001-2429496729518446744073709551615");
    TextString null;
    // Appending to a null text starts it.
    null.AppendInt(5);
    EXPECT_EQ(Text(null), u"5");
}

TEST(NumberTexts, DoublesMatchTheCLibraryInTheCLocale) {
    const double values[] = {0.0,    -0.0,   0.125,  0.375, 2.5,     -2.5,  1.0 / 3,
                             -0.4,   1e22,   1e-7,   123456789.987654321, -1e300,
                             0.1 + 0.2, 5e-324, 1.7976931348623157e308, 0.5, 1.5};
    for (double v : values) {
        // Every value is checked at 0 through 9 decimals, the range SetPrecision allows. Only a
        // bare "-0" is normalised, as DoubleText does.
        for (int decimals = 0; decimals <= 9; ++decimals) {
            std::string expected = CLocalePrintf("%.*f", v, decimals);
            if (expected == "-0") expected = "0";
            EXPECT_EQ(TextString(v, decimals).ToUtf8(), expected) << v << " " << decimals;
        }
    }
}

TEST(NumberTexts, MarkersAndPrecision) {
    EXPECT_EQ(Text(TextString(kInf, 2)), u"ERROR");
    EXPECT_EQ(Text(TextString(-kInf, 2)), u"NA");
    EXPECT_EQ(Text(TextString(0.0, 2)), u"0.00");
    // A negative value that rounds to zero keeps its sign once decimals are shown.
    EXPECT_EQ(Text(TextString(-0.001, 2)), u"-0.00");
    EXPECT_EQ(Text(TextString(-0.4, 0)), u"0");
    EXPECT_EQ(Text(TextString(2.5, 3)), u"2.500");

    TextString s;
    // Out-of-range precisions fall back to 9, not to the nearest bound.
    s.SetPrecision(12);
    EXPECT_EQ(s.GetPrecision(), 9);
    s.SetPrecision(-1);
    EXPECT_EQ(s.GetPrecision(), 9);
    s.AppendDouble(1.0);
    EXPECT_EQ(Text(s), u"1.000000000");
    s.SetPrecision(0);
    EXPECT_EQ(s.GetPrecision(), 0);
    s.AppendFloat(2.0f).AppendLongDouble(3.0L);
    // Float and long double appends share the stored precision, here 0, adding "2" and "3" after
    // "1.000000000".
    EXPECT_EQ(Text(s), u"1.00000000023");
    EXPECT_EQ(Text(s.AssignDouble(-kInf)), u"NA");
}

TEST(Parsers, ToDouble) {
    struct {
        const char16_t* text;
        bool ok;
        double value;
    } cases[] = {
        {u"1.5", true, 1.5},      {u"-.5", true, -0.5},   {u"+2", true, 2},
        {u"007.25", true, 7.25},  {u"-0", true, -0.0},    {u".5", false, kInf},
        {u"5.", false, kInf},     {u" 1", false, kInf},   {u"1,5", false, kInf},
        {u"1e3", false, kInf},    {u"--1", false, kInf},  {u"1-", false, kInf},
        {u"1.2.3", false, kInf},  {u"-", false, kInf},    {u"", false, kInf},
        {u"ERROR", false, kInf},  {u"NA", false, -kInf},  {u"nan", false, kInf},
        {u"inf", false, kInf},    {u"١", false, kInf},
    };
    // A failed read still writes +infinity, and "NA" writes -infinity while reporting failure.
    for (const auto& c : cases) {
        TextString s(c.text);
        double value = 0;
        EXPECT_EQ(s.ToDouble(&value), c.ok) << s.ToUtf8();
        EXPECT_EQ(value, c.value) << s.ToUtf8();
        EXPECT_EQ(s.ToDouble(), c.ok ? c.value : kInf) << s.ToUtf8();
    }
    double value = 0;
    EXPECT_FALSE(TextString().ToDouble(&value));
    EXPECT_EQ(value, kInf);

    // The marker test honours the page: "NA" of another page is no marker.
    TextString na(u"NA");
    CodePageTag utf8;
    utf8.SetUtf8();
    na.SetCodePageTag(utf8);
    EXPECT_FALSE(na.ToDouble(&value));
    EXPECT_EQ(value, kInf);

    EXPECT_TRUE(TextString(u"1.").IsNumberText() == false);
    EXPECT_TRUE(TextString(u"-").IsNumberText());  // a lone sign passes the character rules
}

TEST(Parsers, WrittenTextsReadBack) {
    // Nine decimals round to within 5e-10. The tolerance is scaled up for large values such as
    // 1e15 + 0.5.
    for (double v : {0.1, -123.456789, 1e15 + 0.5, 2.0 / 3}) {
        double back = 0;
        ASSERT_TRUE(TextString(v, 9).ToDouble(&back));
        EXPECT_NEAR(back, v, 5e-10 * std::max(1.0, std::fabs(v)));
    }
}

TEST(Parsers, Integers) {
    struct {
        const char16_t* text;
        bool ok;
        int value;
    } cases[] = {
        {u"2147483646", true, 2147483646}, {u"-2147483647", true, -2147483647},
        {u"2147483647", false, kNotAnInt}, {u"-2147483648", false, kNotAnInt},
        {u"007", true, 7},                 {u" -12 ", true, -12},
        {u" - 12 ", true, -12},            {u"--5", true, -5},
        {u"+-5", true, -5},                {u"-+5", true, -5},
        {u"+5", true, 5},                  {u"0", true, 0},
        {u"-0", true, 0},                  {u" +000 ", true, 0},
        {u"1.0", false, kNotAnInt},        {u"1-", false, kNotAnInt},
        {u"1 2", false, kNotAnInt},        {u"-", true, 0},  // a lone sign counts as zero
        {u"   ", false, kNotAnInt},        {u"", false, kNotAnInt},
        {u"x1", false, kNotAnInt},
    };
    // The int bounds themselves fail. Signs may be repeated or mixed, and any '-' makes the result
    // negative.
    for (const auto& c : cases) {
        TextString s(c.text);
        // value starts at 1, so each case shows what ToInt writes, including the sentinel on
        // failure.
        int value = 1;
        EXPECT_EQ(s.ToInt(&value), c.ok) << s.ToUtf8();
        EXPECT_EQ(value, c.value) << s.ToUtf8();
    }
    double big = 0;
    // ParseInteger returns a double, so values beyond the int range still parse.
    EXPECT_TRUE(TextString(u"-12345678901234").ParseInteger(&big));
    EXPECT_EQ(big, -12345678901234.0);
    EXPECT_FALSE(TextString(u"1.5").ParseInteger(&big));
    EXPECT_EQ(big, kInf);
    // 400 nines exceed the double range, so the parse fails.
    EXPECT_FALSE(TextString(std::u16string(400, u'9').c_str()).ParseInteger(&big));
}

TEST(Parsers, IntegerAndZeroForms) {
    // IsInteger accepts a lone sign.
    for (const char16_t* yes : {u"+", u"-", u"-12", u"0", u"+7"}) {
        EXPECT_TRUE(TextString(yes).IsInteger()) << TextString(yes).ToUtf8();
    }
    for (const char16_t* no : {u"1-2", u"", u" 1", u"1.0", u"++1"}) {
        EXPECT_FALSE(TextString(no).IsInteger()) << TextString(no).ToUtf8();
    }
    EXPECT_FALSE(TextString().IsInteger());
    // IsZero tolerates spaces, a sign and repeated zeros, but not a decimal point.
    for (const char16_t* zero : {u" 0 ", u"-0", u"+000", u"0"}) {
        EXPECT_TRUE(TextString(zero).IsZero()) << TextString(zero).ToUtf8();
    }
    for (const char16_t* no : {u"0.0", u"0.00", u"", u"  ", u"10", u"x"}) {
        EXPECT_FALSE(TextString(no).IsZero()) << TextString(no).ToUtf8();
    }
    EXPECT_TRUE(TextString::IsDigitChar(u'7'));
    EXPECT_FALSE(TextString::IsDigitChar(u'a'));
}

// The GUI runs with a French locale; number texts must keep the point on every thread.
TEST(NumberTexts, FrenchLocaleThreadKeepsThePoint) {
    // The reference is computed in the C locale on the main thread before the worker starts.
    std::string reference = CLocalePrintf("%.*f", 1234.5, 3);
    ASSERT_EQ(reference, "1234.500");
    bool french = false;
    std::string formatted, afterwards, doubleText;
    double parsed = 0;
    std::thread worker([&] {
        locale_t fr = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(0));
        // Without this locale the worker returns at once and french stays false, so the ASSERT
        // after join reports the missing locale.
        if (fr == static_cast<locale_t>(0)) return;
        locale_t previous = uselocale(fr);
        char probe[32];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        // Confirms that the C library really writes a comma under this locale, so the checks after
        // join mean something.
        french = std::string(probe) == "1,5";
        TextString s;
        s.Format(u"%.3f|%Lf|%s", 1234.5, 0.25, u"x");
        formatted = s.ToUtf8();
        doubleText = TextString(1234.5, 3).ToUtf8();
        if (!TextString(u"-1234.5").ToDouble(&parsed)) parsed = 0;
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);  // Format restored the thread locale
        afterwards = probe;
        uselocale(previous);
        freelocale(fr);
    });
    // The results are copied out of the worker and checked on the main thread after join.
    worker.join();
    ASSERT_TRUE(french) << "the fr_FR.UTF-8 locale is missing (scripts/install-deps makes it)";
    EXPECT_EQ(formatted, reference + "|0.250000|x");
    EXPECT_EQ(doubleText, reference);
    EXPECT_EQ(parsed, -1234.5);
    EXPECT_EQ(afterwards, "1,5");
}

}  // namespace
}  // namespace kv
