#include <gtest/gtest.h>

#include <cmath>

#include "chart/drishti.h"
#include "chart/indian_test_chart.h"
#include "chart/shadbala.h"
#include "platform/recording_message_port.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

using test::Body;
using test::Degrees;

// A small chart, every value below worked out by hand from these positions.
struct HandChart {
    BodyPositionTable sidereal;
    BodyPositionTable tropical;
    BodyPositionTable heliocentric;
    EquatorialTable equatorial;
    ExaltationTable exaltations;
    VargaTable vargas;
    CompoundRelationshipTable relationships;
    DrishtiTable drishti;
    DateTime birth{1990, 6, 15, 8, 0, 0.0};

    HandChart() {
        // Sun Leo, Moon Taurus, Mercury Virgo, Venus Libra, Mars Aries, Jupiter Sagittarius,
        // Saturn Aquarius; ascendant 100, midheaven 10.
        const double lon[9] = {130, 55, 155, 185, 12, 246, 305, 100, 10};
        for (int b = 0; b < 9; ++b) sidereal.Set(b, Body(b, lon[b]));
        tropical.Set(0, Body(0, 154));
        tropical.Set(1, Body(1, 79));
        const double helio[7] = {0, 0, 100, 200, 300, 40, 250};
        for (int b = 2; b < 7; ++b) heliocentric.Set(b, Body(b, helio[b]));
        const double declination[7] = {30, -10, -5, 10, 0, -24, 20};
        for (int b = 0; b < 7; ++b) equatorial.Set(b, EquatorialEntry{Degrees(0), Degrees(declination[b]), b});
        exaltations.absoluteLongitudes = 1;
        const double debilitation[6] = {190, 213, 345, 177, 118, 275};
        for (int b = 0; b < 6; ++b) exaltations.entries[b].point = Degrees(debilitation[b]);
        exaltations.entries[6].point.MakeUndefined();
        const int rasi[7] = {4, 1, 5, 6, 0, 8, 10};
        for (int b = 0; b < 7; ++b)
            for (int kind = 0; kind < 7; ++kind)
                vargas.Set(kind, b, static_cast<uint8_t>(b == 5 && kind > 0 ? 0 : rasi[b]));
        for (int a = 0; a < 7; ++a)
            for (int b = 0; b < 7; ++b) relationships.Set(a, b, 0, a == b ? 3 : 0);
        relationships.Set(1, 3, 0, 1);   // Moon friend of Venus
        relationships.Set(5, 4, 0, -1);  // Jupiter enemy of Mars
        ComputePlanetDrishti(drishti, sidereal);
    }

    ShadbalaInputs Inputs(int tithi = 10, int hour = 13, uint8_t dayLord = 6, uint8_t hourLord = 4) const {
        return ShadbalaInputs{heliocentric, sidereal, tropical,      equatorial, exaltations,
                              DateTime(),   vargas,   relationships, drishti,    tithi,
                              birth,        2.35,     hour,          6,          1,
                              dayLord,      hourLord};
    }
};

TEST(Shadbala, ComponentsOfAHandMadeChart) {
    platform::RecordingMessagePort port;
    HandChart chart;
    ShadbalaTable table;
    ASSERT_TRUE(ComputeShadbala(table, chart.Inputs(), nullptr));
    EXPECT_TRUE(port.Boxes().empty());

    // Hour augment, worked by hand from the equation of time of the 1900 epoch for
    // 1990-06-15 8h UT (JD 2448057.833333, TT with Delta T 57.2 s): T = 0.90452660 century,
    // L = 83.349967, M = 160.573710, eps = 23.440523 degrees, y = tan^2(eps/2) = 0.04303918,
    // e = 0.01671313; E = 2e sin M - y sin 2L - 4ey sin M cos 2L + y^2/2 sin 4L + 5/4 e^2 sin 2M
    // = 0.001513721 rad = 0.086729832 degrees. K = 2.35 + 15 x 8 - 0.086729832 = 122.263270168,
    // M = K / 3 (a second of Delta T moves it by 2e-8).
    const double m = 40.754423389;
    // Motional strengths, worked by hand. Sun and Moon: Y = (2448057.833333 - 2415021) / 365.25
    // = 90.449920146 years; Sun point 281.217 + 0.0171 Y = 282.763693634, less the tropical Sun
    // 154: 128.763693634, / 3; Moon point 334 + 40.69 Y = 4014.407250742 = 54.407250742 (mod
    // 360), less the tropical Moon 79: 335.407250742, folded 24.592749258, / 3. The Earth at
    // 154 + 180 = 334; x = e (taken into -180..180) + 180, e = 334 - h for Mercury and Venus,
    // h - 334 for the others; y = x k1 / k2 (mod 360), folded, / 3:
    //   Mercury h 100: e 234, x 54, y 54 x 4.094 / 3.109 = 71.108394982
    //   Venus   h 200: e 134, x 314, y 314 x 1.602 / 0.617 = 815.280388979 = 95.280388979
    //   Mars    h 300: e 326, x 146, y 146 x 0.524 / 0.461 = 165.952277657
    //   Jupiter h 40:  e 66,  x 246, y 246 x 0.083 / 0.902 = 22.636363636
    //   Saturn  h 250: e 276, x 96,  y 96 x 0.034 / 0.951 = 3.432176656
    const double cheshta[7] = {42.921231211, 8.197583086, 23.702798327, 31.760129660,
                               55.317425886, 7.545454545, 1.144058885};
    // Rows Sun .. Saturn, columns the sixteen components.
    const double expected[7][16] = {
        // Sun: 130 from 190 is 300 -> 60; own sign seven times; moolatrikona; Leo and Leo;
        // fixed; decan 1; 130 from 190; day: M; paksha P = fold(55 - 130) / 3 = 25; hour 13;
        // no lord; declination 30 -> 24.
        {20, 210, 15, 30, 30, 0, 20, m, 35, 0, 0, 120, 0, cheshta[0], 60, -3.875},
        // Moon: 55 from 213 -> 158; Venus friend 15 x 7; 45 - 15; Taurus twice; decan 2;
        // 55 from 10; 2P; hour 13; month lord; 24 + 10.
        {158.0 / 3, 105, 30, 30, 30, 15, 15, 60 - m, 50, 60, 30, 42.5, 0, cheshta[1], 51.43, NAN},
        // Mercury: 155 from 345 -> 170; dig point 280: 125; benefic: P.
        {170.0 / 3, 210, 0, 0, 15, 0, 125.0 / 3, 60, 25, 0, 0, 29 * 1.25, 0, cheshta[2], 25.7,
         8.375},
        // Venus: 185 from 177 -> 8; Libra even index; cardinal; dig point 10: 175.
        {8.0 / 3, 210, 15, 0, 60, 0, 175.0 / 3, m, 25, 0, 0, 42.5, 0, cheshta[3], 42.85, NAN},
        // Mars: 12 from 118 -> 106; dig point 190: 178; hour lord.
        {106.0 / 3, 210, 15, 30, 60, 0, 178.0 / 3, 60 - m, 35, 0, 60, 30, 0, cheshta[4], 17.14,
         NAN},
        // Jupiter: 246 from 275 -> 29; own rasi 30 + six enemy divisions 3.75; decan 0;
        // dig point 280: 34.
        {29.0 / 3, 52.5, 15, 30, 15, 15, 34.0 / 3, m, 25, 60, 0, 0, 0, cheshta[5], 34.28, NAN},
        // Saturn: no exaltation point; dig point 100: 205; year and day lord.
        {0, 210, 15, 30, 30, 0, 155.0 / 3, 60 - m, 35, 0, 60, 5, 0, cheshta[6], 8.57, NAN},
    };
    for (int p = 0; p < 7; ++p) {
        const ShadbalaEntry e = table.Get(p);
        EXPECT_EQ(e.planet, p);
        double total = 0;
        for (int c = 0; c < 16; ++c) {
            total += e.GetComponent(c);
            if (!std::isnan(expected[p][c])) {
                EXPECT_NEAR(e.GetComponent(c), expected[p][c], 1e-7) << p << " " << c;
            }
        }
        EXPECT_NEAR(e.GetTotal(), total, 1e-9);
    }
    EXPECT_EQ(table.Get(7).planet, kNoBody);
}

TEST(Shadbala, FailuresStopAtTheirComponent) {
    HandChart chart;
    {
        platform::RecordingMessagePort port;
        ShadbalaTable table;
        EXPECT_FALSE(ComputeShadbala(table, chart.Inputs(0), nullptr));
        const auto boxes = port.Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].caption, u"Erreur interne");
        EXPECT_EQ(boxes[1].text, u"Impossible de calculer l'argument lunation de la force des planètes");
        EXPECT_EQ(boxes[1].caption, u"Erreur de calcul");
        EXPECT_EQ(boxes[1].icon, platform::MessageIcon::Warning);
        EXPECT_NEAR(table.Get(0).GetComponent(kDigBala), 20, 1e-9);
        EXPECT_EQ(table.Get(0).GetComponent(kPakshaBala), kUndefined);
    }
    const struct { int tithi; int hour; uint8_t dayLord; uint8_t hourLord; int message; } cases[] = {
        {10, 0, 6, 4, kStrCannotComputeTribhagaBala},
        {10, 25, 6, 4, kStrCannotComputeTribhagaBala},
        {10, 13, 6, 7, kStrCannotComputeLordsBala},
        {10, 13, 255, 4, kStrCannotComputeLordsBala},
    };
    for (const auto& c : cases) {
        platform::RecordingMessagePort port;
        ShadbalaTable table;
        EXPECT_FALSE(ComputeShadbala(table, chart.Inputs(c.tithi, c.hour, c.dayLord, c.hourLord), nullptr));
        ASSERT_EQ(port.Boxes().size(), 1u);
        EXPECT_EQ(port.Boxes()[0].text, std::u16string(LoadResString(c.message)));
        if (c.message == kStrCannotComputeLordsBala) {
            EXPECT_EQ(table.Get(6).GetComponent(kLordsBala), c.dayLord == 6 ? 60 : 15);
            EXPECT_EQ(table.Get(1).GetComponent(kLordsBala), 30);
        }
    }
    chart.sidereal.Set(8, BodyPosition());
    platform::RecordingMessagePort port;
    ShadbalaTable table;
    EXPECT_FALSE(ComputeShadbala(table, chart.Inputs(), nullptr));
    ASSERT_EQ(port.Boxes().size(), 1u);
    EXPECT_EQ(port.Boxes()[0].text, u"Impossible de calculer l'argument Dig Bala de la force des planètes");
}

TEST(Shadbala, PlanetaryWar) {
    // Components 0..11 summing to 10 x the planet number + 100.
    auto entries = [](ShadbalaEntry out[7]) {
        for (int p = 0; p < 7; ++p)
            for (int c = 0; c < 12; ++c) out[p].components[c] = c == 0 ? 10.0 * p + 100 : 0;
    };
    const double marsJupiter = std::fabs((150.0 - 140.0) / (190.4 - 9.4));
    const double mercuryVenus = std::fabs((130.0 - 120.0) / (16.6 - 6.6));
    const struct { double mars, jupiter; bool marsRetro, jupiterRetro; double marsWar, jupiterWar; } cases[] = {
        {100.2, 100.9, false, false, marsJupiter, -marsJupiter},  // Mars behind
        {100.9, 100.2, false, false, -marsJupiter, marsJupiter},  // Jupiter behind
        {100.2, 100.9, false, true, marsJupiter, -marsJupiter},
        {100.2, 100.9, true, true, -marsJupiter, marsJupiter},
        {100.2, 100.9, true, false, 0, 0},
        {100.9, 100.2, false, true, 0, 0},   // behind retrograde, a ahead: nothing set
        {100.0, 101.0, false, false, marsJupiter, -marsJupiter},
        {100.0, 101.0001, false, false, 0, 0},
        {359.5, 0.3, false, false, marsJupiter, -marsJupiter},
    };
    for (const auto& c : cases) {
        BodyPositionTable sidereal;
        const double others[7] = {0, 0, 20, 60, 0, 0, 200};
        for (int p = 0; p < 7; ++p) sidereal.Set(p, Body(p, others[p]));
        sidereal.Set(4, Body(4, c.mars, 0, c.marsRetro));
        sidereal.Set(5, Body(5, c.jupiter, 0, c.jupiterRetro));
        ShadbalaEntry e[7];
        entries(e);
        ASSERT_TRUE(ComputeWarBala(e, sidereal));
        EXPECT_NEAR(e[4].components[kWarBala], c.marsWar, 1e-12) << c.mars << " " << c.jupiter;
        EXPECT_NEAR(e[5].components[kWarBala], c.jupiterWar, 1e-12) << c.mars << " " << c.jupiter;
        EXPECT_EQ(e[2].components[kWarBala], 0);
        EXPECT_EQ(e[4].total, 140);
    }
    // Mercury and Venus exactly one degree apart are at war.
    BodyPositionTable sidereal;
    const double lon[7] = {0, 0, 50, 51, 100, 200, 300};
    for (int p = 0; p < 7; ++p) sidereal.Set(p, Body(p, lon[p]));
    ShadbalaEntry e[7];
    entries(e);
    ComputeWarBala(e, sidereal);
    EXPECT_NEAR(e[2].components[kWarBala], mercuryVenus, 1e-12);
    EXPECT_NEAR(e[3].components[kWarBala], -mercuryVenus, 1e-12);
}

TEST(Shadbala, Helpers) {
    const struct { int relation; double points; } points[] = {
        {0, 7.5}, {1, 15}, {2, 22.5}, {3, 30}, {-1, 3.75}, {-2, 1.875}, {99, 0}, {-3, 0}};
    for (const auto& c : points) EXPECT_EQ(RelationshipPoints(c.relation), c.points);
}

TEST(BhavaBala, LordDigAndDrishti) {
    ShadbalaTable shadbala;
    ShadbalaEntry moon;
    moon.planet = 1;
    moon.total = 400;
    shadbala.Set(1, moon);
    DrishtiTable drishti;
    const double v[7] = {20, 40, 10, 8, 4, 30, 12};
    for (int b = 0; b < 7; ++b) drishti.Set(0, b, DrishtiCell{0, v[b]});
    BhavaBalaTable table;
    ASSERT_TRUE(ComputeBhavaBala(table, test::Cusps(100), shadbala, -1, 255, drishti));
    const BhavaBalaEntry first = table.Get(0);
    EXPECT_EQ(first.house, 0);
    EXPECT_EQ(first.lordStrength, 400);  // Cancer: the Moon
    EXPECT_EQ(first.digBala, 30);        // 100: no strength at 9, three houses away
    // -40/4 - 20/4 - 10 + 8/4 - 4/4 + 30 - 12/4
    EXPECT_DOUBLE_EQ(first.drishti, 3);
    EXPECT_DOUBLE_EQ(first.total, 433);
    EXPECT_EQ(table.Get(1).digBala, 20);   // 130: 3
    EXPECT_EQ(table.Get(5).digBala, 10);   // 250: 6
    EXPECT_EQ(table.Get(11).digBala, 50);  // 70: 6
    EXPECT_EQ(table.Get(1).lordStrength, kUndefined);  // the Sun's empty entry
    EXPECT_EQ(table.Get(12).house, kNoHouse);
    // Paksha and Mercury benefic turn the signs.
    ASSERT_TRUE(ComputeBhavaBala(table, test::Cusps(100), shadbala, 1, 1, drishti));
    EXPECT_DOUBLE_EQ(table.Get(0).drishti, 10 - 5 + 10 + 2 - 1 + 30 - 3);

    HouseCuspTable cusps = test::Cusps(100);
    cusps.Set(3, CuspEntry());
    EXPECT_FALSE(ComputeBhavaBala(table, cusps, shadbala, 1, 1, drishti));
}

}  // namespace
}  // namespace kv
