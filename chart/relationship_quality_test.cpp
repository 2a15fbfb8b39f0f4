#include <gtest/gtest.h>

#include "chart/ashtakavarga.h"
#include "chart/indian_test_chart.h"
#include "chart/qualities.h"
#include "chart/relationships.h"
#include "platform/recording_message_port.h"
#include "runtime/string_ids.h"
#include "util/text_string.h"

namespace kv {
namespace {

using test::Bodies;
using test::Cusps;

VargaTable SignsOf(std::initializer_list<std::tuple<int, int, int>> bodies) {
    VargaTable table;
    for (const auto& [body, rasi, navamsa] : bodies) {
        table.Set(0, body, static_cast<uint8_t>(rasi));
        table.Set(4, body, static_cast<uint8_t>(navamsa));
    }
    return table;
}

TEST(CompoundRelationships, NaturalPlusTemporaryInBothCharts) {
    // Sun and Moon share Aries (temporary enemies) but stand three signs apart in the
    // navamsa (friends); Mars two signs after the Sun.
    const VargaTable vargas = SignsOf({{0, 0, 3}, {1, 0, 0}, {4, 2, 3}});
    RelationshipTable natural;
    CompoundRelationshipTable table;
    ASSERT_TRUE(ComputeRelationships(table, natural, vargas));
    EXPECT_EQ(table.Get(0, 1, 0), 0);  // natural friend, temporary enemy
    EXPECT_EQ(table.Get(0, 1, 1), 2);  // Moon three signs behind: friend
    EXPECT_EQ(table.Get(0, 4, 0), 2);
    EXPECT_EQ(table.Get(4, 0, 0), 2);
    EXPECT_EQ(table.Get(0, 4, 1), 0);  // same navamsa sign
    EXPECT_EQ(table.Get(0, 0, 0), 3);
    EXPECT_EQ(table.Get(11, 0, 0), 99);  // no natural value
    // Sun and Mercury: Mercury has no sign, so no temporary term.
    EXPECT_EQ(table.Get(0, 2, 0), natural.At(0, 2));
    EXPECT_EQ(table.Get(18, 0, 0), 99);
    const struct { int8_t value; std::u16string letter; } letters[] = {
        {0, u"N"}, {1, u"a"}, {2, u"A"}, {-1, u"e"}, {-2, u"E"}, {-3, u"E"}, {3, u"M"}, {99, u"-"}};
    for (const auto& c : letters) {
        table.Set(5, 6, 1, c.value);
        EXPECT_EQ(std::u16string(RelationshipLetter(table, 5, 6, 1)), c.letter) << int(c.value);
    }
    EXPECT_EQ(std::u16string(RelationshipLetter(table, 5, 18, 1)), u"-");
}

TEST(Qualities, LordshipRulesPerColumn) {
    // Sun in Aries, Moon in Taurus, Mercury in Pisces, Jupiter in Sagittarius, ascendant 0.
    const BodyPositionTable sidereal = Bodies({{0, 10}, {1, 40}, {2, 335}, {5, 245}, {7, 0}});
    VargaTable vargas;
    ComputeVargas(vargas, sidereal);
    QualityTable table;
    ASSERT_TRUE(ComputeQualities(table, vargas, sidereal, Cusps(100), 1, 1));
    for (int column = 0; column < 18; ++column) EXPECT_EQ(table.Get(5, column), 1) << column;
    // Natural benefic ruling only the 4th (Cancer from Aries), malefic only the 4th (Leo
    // from Taurus).
    EXPECT_EQ(table.Get(1, 0), -1);
    EXPECT_EQ(table.Get(0, 1), 1);
    // Cusps from Cancer: Moon lord of the 1st stays, Sun lord of the 2nd goes to 0.
    EXPECT_EQ(table.Get(1, kCuspColumn), 1);
    EXPECT_EQ(table.Get(0, kCuspColumn), 0);
    // Navamsa of the ascendant is Aries; the Moon's navamsa (Aries) is not its own.
    EXPECT_EQ(table.Get(1, kNavamsaColumn), -1);
    // A body without a sign gives its column no houses: the natural mark stays.
    EXPECT_EQ(table.Get(3, 3), 1);
    EXPECT_EQ(table.Get(0, 3), -1);
    EXPECT_EQ(table.Get(18, 0), 99);
    EXPECT_EQ(table.Get(0, 19), 99);
}

TEST(Qualities, UnknownPakshaStartsTheMoonAtUnknown) {
    const BodyPositionTable sidereal = Bodies({{0, 10}, {1, 40}, {2, 335}, {7, 0}});
    VargaTable vargas;
    ComputeVargas(vargas, sidereal);
    QualityTable table;
    ASSERT_TRUE(ComputeQualities(table, vargas, sidereal, Cusps(100), 99, 0));
    EXPECT_EQ(table.Get(1, 2), 1);    // lord of the 5th from Pisces: 99 rises to 1
    EXPECT_EQ(table.Get(1, 0), 99);   // lord of the 4th with no natural mark to take off
    EXPECT_EQ(table.Get(1, 4), 99);   // no houses in Mars's column
}

TEST(Qualities, AverageAndLetters) {
    QualityTable table;
    EXPECT_EQ(QualityAverage(table, 0), 99);
    const int8_t marks[] = {-2, -1, 0, 1};
    for (int c = 0; c < 4; ++c) table.Set(0, c, marks[c]);
    EXPECT_EQ(QualityAverage(table, 0), 0);  // -0.5
    table.Set(0, 4, -2);             // -0.8
    EXPECT_EQ(QualityAverage(table, 0), -1);
    table.Set(1, 0, 2);
    table.Set(1, 1, 1);  // 1.5
    EXPECT_EQ(QualityAverage(table, 1), 1);
    EXPECT_EQ(std::u16string(QualityAverageLetter(table, 1)), u"B");
    EXPECT_EQ(QualityAverage(table, 18), 99);
    const struct { int mark; std::u16string letter; } letters[] = {
        {-3, u"TM"}, {-2, u"TM"}, {-1, u"M"}, {0, u"N"}, {1, u"B"}, {2, u"TB"}, {99, u"I"}};
    for (const auto& c : letters) EXPECT_EQ(std::u16string(QualityLetter(c.mark)), c.letter);
    EXPECT_EQ(std::u16string(QualityLetterAt(table, 0, 30)), u"I");
    EXPECT_EQ(NaturalQuality(1, -1, 1), -1);
    EXPECT_EQ(NaturalQuality(2, 1, -1), -1);
    EXPECT_EQ(NaturalQuality(17, 1, 1), 1);
    EXPECT_EQ(NaturalQuality(18, 1, 1), 0);
}

// Mercury at 95.1 with the others placed so that the arcs onto it are (by hand): Sun 355.1
// (0 virupas), Moon 70 (25), Venus 80 (35), Mars 220 (40 + 15), Jupiter 170 (40),
// Saturn 110 (35). s = 25 p - 0 + 35 - 55 + 40 - 35 = 25 p - 15.
BodyPositionTable MercuryChart(double mercury) {
    return Bodies({{0, 100}, {1, 25.1}, {2, mercury}, {3, 15.1}, {4, 235.1}, {5, 285.1},
                   {6, 345.1}});
}

TEST(MercuryQuality, FromDrishtiAndPaksha) {
    platform::RecordingMessagePort port;
    DrishtiTable drishti;
    ComputePlanetDrishti(drishti, MercuryChart(95.1));
    EXPECT_NEAR(DrishtiStrengthAt(drishti, 2, 4), 55, 1e-9);
    EXPECT_EQ(MercuryNaturalQuality(drishti, 1, nullptr), kMercuryBenefic);
    EXPECT_EQ(MercuryNaturalQuality(drishti, -1, nullptr), kMercuryMalefic);
    TextString text;
    MercuryQualityText(drishti, text, 1);
    EXPECT_EQ(text.View(), u"Bon");
    MercuryQualityText(drishti, text, -1);
    EXPECT_EQ(text.View(), u"Mauvais");
    EXPECT_TRUE(port.Boxes().empty());

    EXPECT_EQ(MercuryNaturalQuality(drishti, 99, nullptr), kMercuryNeutral);
    ASSERT_EQ(port.Boxes().size(), 1u);
    EXPECT_EQ(port.Boxes()[0].caption, u"Erreur interne");
    EXPECT_EQ(port.Boxes()[0].icon, platform::MessageIcon::Warning);
    MercuryQualityText(drishti, text, 99);
    EXPECT_EQ(text.View(), u"Qualité de la Lune est ERREUR, qualité de Mercure est forcée à neutre.");

    // 4.9 degrees ahead of the Sun is combust; 4.9 behind (355.1 above) is not.
    ComputePlanetDrishti(drishti, MercuryChart(104.9));
    EXPECT_EQ(MercuryNaturalQuality(drishti, 1, nullptr), kMercuryMalefic);
    MercuryQualityText(drishti, text, 1);
    EXPECT_EQ(text.View(), u"La qualité naturelle de Mercure est forcée à Malé, car Mercure est combuste.");
}

int RawTotal(const AshtakavargaTable& table, int slot, int raw) {
    int sum = 0;
    for (int sign = 0; sign < 12; ++sign) sum += table.Get(sign, slot, raw);
    return sum;
}

TEST(Ashtakavarga, BindusMatchTheRowTotals) {
    // Reference points spread over the zodiac, ascendant in Leo.
    const VargaTable vargas =
        SignsOf({{0, 3, 0}, {1, 7, 0}, {2, 2, 0}, {3, 4, 0}, {4, 10, 0}, {5, 8, 0}, {6, 1, 0}, {7, 4, 0}});
    AshtakavargaTable table;
    int message = -1;
    ASSERT_TRUE(ComputeAshtakavarga(table, vargas, &message));
    EXPECT_EQ(message, 0);
    const int rows[7] = {48, 49, 54, 52, 39, 56, 39};
    for (int p = 0; p < 7; ++p) EXPECT_EQ(RawTotal(table, p, 1), rows[p]) << p;
    EXPECT_EQ(RawTotal(table, 7, 1), 337);
    // The Sun's bindus in Cancer, by hand: from the Sun (1st: yes), Moon in Scorpio (9th: no),
    // Mercury in Gemini (2nd: no), Venus in Leo (12th: yes), Mars in Aquarius (6th: no),
    // Jupiter in Sagittarius (8th: no), Saturn in Taurus (3rd: no), ascendant in Leo (12th: yes).
    EXPECT_EQ(table.Get(3, 0, 1), 3);
    int reduced = 0;
    for (int sign = 0; sign < 12; ++sign) {
        int sum = 0;
        for (int p = 0; p < 7; ++p) sum += table.Get(sign, p, 0);
        EXPECT_EQ(table.Get(sign, 7, 0), sum);
        reduced += sum;
    }
    EXPECT_LT(reduced, 337);
    EXPECT_EQ(table.Get(12, 0, 1), 255);
    EXPECT_EQ(table.Get(0, 8, 1), 255);
}

TEST(Ashtakavarga, UnknownReferenceSignFails) {
    const VargaTable vargas =
        SignsOf({{0, 3, 0}, {1, 7, 0}, {2, 2, 0}, {3, 4, 0}, {4, 10, 0}, {5, 8, 0}, {6, 1, 0}});
    AshtakavargaTable table;
    int message = 0;
    EXPECT_FALSE(ComputeAshtakavarga(table, vargas, &message));
    EXPECT_EQ(message, kStrCannotComputeBindus);
}

void SetTrine(AshtakavargaTable& table, int first, int a, int b, int c) {
    table.Set(first, 0, 0, static_cast<uint8_t>(a));
    table.Set(first + 4, 0, 0, static_cast<uint8_t>(b));
    table.Set(first + 8, 0, 0, static_cast<uint8_t>(c));
}

TEST(Ashtakavarga, TrikonaReductionCases) {
    const struct { int in[3]; int out[3]; } cases[] = {
        {{3, 0, 0}, {0, 0, 0}}, {{3, 0, 2}, {3, 0, 2}}, {{4, 2, 3}, {2, 0, 1}},
        {{5, 5, 5}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{6, 255, 2}, {4, 255, 0}}};
    for (const auto& c : cases) {
        AshtakavargaTable table;
        for (int first = 0; first < 4; ++first)
            for (int slot = 0; slot < 7; ++slot)
                for (int i = 0; i < 3; ++i) table.Set(first + 4 * i, slot, 0, 1);
        SetTrine(table, 1, c.in[0], c.in[1], c.in[2]);
        ASSERT_TRUE(TrikonaReduction(table));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(table.Get(1 + 4 * i, 0, 0), c.out[i]) << c.in[0] << c.in[1] << c.in[2];
        EXPECT_EQ(table.Get(0, 0, 0), 0);  // (1, 1, 1) is all equal
    }
}

TEST(Ashtakavarga, EkadhipatyaReductionCases) {
    // Pair Aries (0) / Scorpio (7) in slot 0; occupation by the Sun and the ascendant.
    const struct { int sunSign; int ascSign; int aries; int scorpio; int outAries; int outScorpio; } cases[] = {
        {3, 3, 3, 3, 0, 0},  // neither occupied, equal
        {3, 3, 4, 2, 2, 2},  // neither occupied, the smaller
        {0, 3, 3, 2, 3, 0},  // Aries occupied, Scorpio not above it
        {0, 3, 3, 5, 3, 3},  // Scorpio above it takes Aries's value
        {7, 3, 4, 4, 0, 4},  // Scorpio occupied, Aries equal
        {0, 7, 3, 5, 3, 5},  // both occupied
        {3, 3, 0, 5, 0, 5},  // a zero leaves the pair
    };
    for (const auto& c : cases) {
        VargaTable vargas = SignsOf({{0, c.sunSign, 0}, {7, c.ascSign, 0}});
        AshtakavargaTable table;
        for (int sign = 0; sign < 12; ++sign)
            for (int slot = 0; slot < 7; ++slot) table.Set(sign, slot, 0, 0);
        table.Set(0, 0, 0, static_cast<uint8_t>(c.aries));
        table.Set(7, 0, 0, static_cast<uint8_t>(c.scorpio));
        table.Set(1, 1, 0, 6);
        ASSERT_TRUE(EkadhipatyaReduction(table, vargas));
        EXPECT_EQ(table.Get(0, 0, 0), c.outAries) << c.sunSign << c.aries << c.scorpio;
        EXPECT_EQ(table.Get(7, 0, 0), c.outScorpio) << c.sunSign << c.aries << c.scorpio;
        EXPECT_EQ(table.Get(0, 7, 0), c.outAries);
        EXPECT_EQ(table.Get(1, 1, 0), 6);  // Taurus/Libra: Libra is 0
    }
}

}  // namespace
}  // namespace kv
