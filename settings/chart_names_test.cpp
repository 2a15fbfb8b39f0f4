/*
 * Checks every naming function against literal expectations. These cover the three forms of each
 * body including the fallback for identifiers out of range, the zero-filling and cutting of
 * buffers, and the exactness of each parser. The helpers copy a caller buffer into a
 * std::u16string up to its first zero unit.
 */
#include "settings/chart_names.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

std::u16string English(int body) {
    char16_t buffer[kBodyNameUnits];
    BodyNameEnglish(body, buffer);
    return buffer;
}

// The capacity may be lowered to test cutting, but must stay within the 50 units of the buffer.
std::u16string French(int body, bool shortForm, int capacity = 50) {
    char16_t buffer[50];
    BodyNameFrench(body, buffer, capacity, shortForm);
    return buffer;
}

TEST(BodyNames, EveryBodyInThreeForms) {
    const struct {
        int id;
        const char16_t* english;
        const char16_t* french;
        const char16_t* shortFrench;
    } cases[] = {
        {0, u"Sun", u"Soleil", u"Sol"},      {3, u"Venus", u"Vénus", u"Ven"},
        {7, u"AS", u"AS", u"AS"},            {8, u"MH", u"MC", u"MC"},
        {13, u"Pluto", u"Pluton", u"Plu"},   {14, u"Fortun", u"Fortune", u"For"},
        {17, u"Arudha", u"Arudha", u"Aru"},  {18, u"Earth", u"Terre", u"Ter"},
        {19, u"Unknown planet", u"Planète inconnue", u"PI"},
        {-1, u"Unknown planet", u"Planète inconnue", u"PI"},
    };
    // Identifiers 19 and -1 lie outside kSun..kEarth and must give the fallback names in all three
    // forms.
    for (const auto& c : cases) {
        EXPECT_EQ(English(c.id), c.english) << c.id;
        EXPECT_EQ(French(c.id, false), c.french) << c.id;
        EXPECT_EQ(French(c.id, true), c.shortFrench) << c.id;
    }
}

TEST(BodyNames, EnglishBufferIsZeroFilledToItsFullSize) {
    char16_t buffer[kBodyNameUnits];
    // The buffer is pre-filled with 'x' so that any unit left unwritten behind the text would
    // show.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    BodyNameEnglish(2, buffer);
    EXPECT_EQ(std::u16string(buffer), u"Mercury");
    // "Mercury" has 7 units, so every unit from index 7 up to the last of the 280 must be zero.
    for (int i = 7; i < kBodyNameUnits; ++i) ASSERT_EQ(buffer[i], 0) << i;
}

TEST(BodyNames, FrenchNameIsCutToTheCapacity) {
    // A capacity of 4 keeps 3 units and the terminator, so "Soleil" is cut to "Sol", the same text
    // as the short form. "Pluton" likewise becomes "Plu".
    EXPECT_EQ(French(0, false, 4), u"Sol");
    EXPECT_EQ(French(13, false, 4), u"Plu");
}

TEST(BodyNames, ParserTakesEnglishAndFrenchExactly) {
    const struct {
        const char16_t* text;
        int id;
    } cases[] = {
        {u"Sun", 0},     {u"Soleil", 0},  {u"Vénus", 3},   {u"Venus", 3},   {u"MH", 8},
        {u"MC", 8},      {u"Fortun", 14}, {u"Fortune", 14}, {u"Pluton", 13}, {u"Terre", 18},
        {u"Sol", -1},    {u"sun", -1},    {u"SUN", -1},    {u" Sun", -1},   {u"", -1},
        {u"Mar", -1},    {u"Earth ", -1},
    };
    for (const auto& c : cases) {
        // Three-letter forms, other letter cases, blanks before or after, and the empty text all
        // give -1. Both the English and the French spellings are accepted.
        EXPECT_EQ(BodyIdFromName(TextString(c.text)), c.id) << TextString(c.text).ToUtf8();
    }
    EXPECT_EQ(BodyIdFromName(TextString()), -1);
}

TEST(BodyNames, ParserIgnoresTheCodePageTag) {
    // The text differs from a plain TextString only in its UTF-8 tag, and the parser compares
    // units alone.
    TextString name = TextString::FromUtf8("Vénus");
    CodePageTag utf8;
    utf8.SetUtf8();
    name.SetCodePageTag(utf8);
    EXPECT_EQ(BodyIdFromName(name), 3);
}

TEST(SignNames, NamesAndParser) {
    char16_t buffer[20];
    SignName(9, buffer, 20);
    EXPECT_EQ(std::u16string(buffer), u"Capricornus");
    SignName(12, buffer, 20);
    EXPECT_EQ(std::u16string(buffer), u"Unknown sign");
    // A capacity of 5 cuts the fallback text for -1 to four units.
    SignName(-1, buffer, 5);
    EXPECT_EQ(std::u16string(buffer), u"Unkn");
    EXPECT_EQ(SignIdFromName(TextString(u"Aries")), 0);
    EXPECT_EQ(SignIdFromName(TextString(u"Pisces")), 11);
    // The short name "Capricorn", the French "Bélier" and lower case are all refused.
    EXPECT_EQ(SignIdFromName(TextString(u"Capricorn")), -1);
    EXPECT_EQ(SignIdFromName(TextString(u"Bélier")), -1);
    EXPECT_EQ(SignIdFromName(TextString(u"leo")), -1);
}

TEST(HouseLabels, BothDirectionsAndOutOfRange) {
    const char16_t* forward[12] = {u"AS", u"II", u"III", u"FC", u"V", u"VI",
                                   u"DS", u"VIII", u"IX", u"MC", u"XI", u"XII"};
    const char16_t* backward[12] = {u"AS", u"XII", u"XI", u"MC", u"IX", u"VIII",
                                    u"DS", u"VI", u"V", u"FC", u"III", u"II"};
    for (int8_t i = 0; i < 12; ++i) {
        EXPECT_EQ(HouseLabel(i, 1), TextString(forward[i]));
        // Directions 0 and 2 give the same labels, since only 1 selects the forward table.
        EXPECT_EQ(HouseLabel(i, 0), TextString(backward[i]));
        EXPECT_EQ(HouseLabel(i, 2), TextString(backward[i]));
    }
    EXPECT_EQ(HouseLabel(12, 1), TextString(u"ERROR"));
    EXPECT_EQ(HouseLabel(-1, 1), TextString(u"ERROR"));
    char16_t buffer[3];
    // Forward index 7 is "VIII", and a three-unit buffer keeps "VI".
    HouseLabelToBuffer(7, 1, buffer, 3);
    EXPECT_EQ(std::u16string(buffer), u"VI");
}

TEST(HouseLabels, RomanNumeralParser) {
    EXPECT_EQ(HouseIndexFromRoman(TextString(u"I")), 0);
    EXPECT_EQ(HouseIndexFromRoman(TextString(u"IV")), 3);
    EXPECT_EQ(HouseIndexFromRoman(TextString(u"XII")), 11);
    EXPECT_EQ(HouseIndexFromRoman(TextString(u"iv")), -1);
    EXPECT_EQ(HouseIndexFromRoman(TextString(u"XIII")), -1);
    EXPECT_EQ(HouseIndexFromRoman(TextString(u"AS")), -1);
}

TEST(DashStyles, NamesAndParser) {
    const char16_t* names[5] = {u"Plein", u"Tiret", u"Pointillé", u"Tiret Point",
                                u"Tiret Point Point"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DashStyleName(i), TextString(names[i]));
        EXPECT_EQ(DashStyleFromName(TextString(names[i])), i);
    }
    // The parser refuses the fallback name for out-of-range styles, the name without its accent,
    // and lower case.
    EXPECT_EQ(DashStyleName(5), TextString(u"Inconnu"));
    EXPECT_EQ(DashStyleName(-1), TextString(u"Inconnu"));
    EXPECT_EQ(DashStyleFromName(TextString(u"Inconnu")), -1);
    EXPECT_EQ(DashStyleFromName(TextString(u"Pointille")), -1);
    EXPECT_EQ(DashStyleFromName(TextString(u"tiret")), -1);
}

}  // namespace
}  // namespace kv
