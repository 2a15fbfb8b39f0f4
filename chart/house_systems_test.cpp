#include "chart/house_systems.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/sidereal_time.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

constexpr double kE = 23.4392911 * kDegToRad;
using Cusps = std::array<double, 12>;
using SystemFn = bool (*)(double[12], double, double, double);

double Rad(double degrees) { return degrees * kDegToRad; }

// a - b brought into (-pi, pi].
double Diff(double a, double b) {
    double d = std::fmod(a - b, kTwoPi);
    if (d > kPi) d -= kTwoPi;
    if (d <= -kPi) d += kTwoPi;
    return d;
}

struct Vec {
    double x, y, z;
};
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The sky seen from latitude ph at sidereal time th, in the frame x = upper meridian on the
// equator, y = east point, z = celestial north pole.
struct LocalSky {
    double th, ph;
    Vec Zenith() const { return {std::cos(ph), 0.0, std::sin(ph)}; }
    Vec North() const { return {-std::sin(ph), 0.0, std::cos(ph)}; }
    Vec East() const { return {0.0, 1.0, 0.0}; }
    // The point of the ecliptic (latitude 0) at longitude lon.
    Vec Ecliptic(double lon) const {
        const double x = std::cos(lon);
        const double y = std::sin(lon) * std::cos(kE);
        const double z = std::sin(lon) * std::sin(kE);
        return {x * std::cos(th) + y * std::sin(th), -x * std::sin(th) + y * std::cos(th), z};
    }
    // The point of the equator at right ascension ra.
    Vec Equator(double ra) const { return {std::cos(th - ra), -std::sin(th - ra), 0.0}; }
    // Distance of p from the great circle through the north and south points and q.
    double OffCircle(Vec p, Vec q) const {
        Vec n = Cross(North(), q);
        const double len = std::sqrt(Dot(n, n));
        return Dot(p, n) / len;
    }
};

double RightAscension(double lon) { return std::atan2(std::sin(lon) * std::cos(kE), std::cos(lon)); }

Cusps Cast(SystemFn fn, double th, double ph, bool* ok = nullptr) {
    Cusps c;
    const bool result = fn(c.data(), th, ph, kE);
    if (ok) *ok = result;
    return c;
}

struct GridPoint {
    double th, ph;
};

std::vector<GridPoint> Grid() {
    std::vector<GridPoint> grid;
    for (int lat = -66; lat <= 66; lat += 6) {
        for (int st = 5; st < 360; st += 10) grid.push_back({Rad(st), Rad(lat)});
    }
    return grid;
}

void ExpectAnglesAndOpposites(const Cusps& c, const char* system, GridPoint g) {
    for (int k = 0; k < 6; ++k) {
        ASSERT_NEAR(std::fabs(Diff(c[k + 6], c[k])), kPi, 1e-12) << system << " cusp " << k;
    }
    const LocalSky sky{g.th, g.ph};
    const Vec asc = sky.Ecliptic(c[0]);
    EXPECT_NEAR(Dot(asc, sky.Zenith()), 0.0, 1e-12) << system;  // on the horizon
    EXPECT_GT(Dot(asc, sky.East()), 0.0) << system;              // in the east
    const Vec mc = sky.Ecliptic(c[9]);
    EXPECT_NEAR(mc.y, 0.0, 1e-12) << system;  // on the meridian
    EXPECT_GT(mc.x, 0.0) << system;           // the upper one
}

// Cusps 7, 8, 10 and 11 lie within the half circle that ends at the ascendant, and the
// houses follow each other from the midheaven to the ascendant.
void ExpectPlacedAndOrdered(const Cusps& c, const char* system) {
    for (int k : {7, 8, 10, 11}) {
        EXPECT_LE(Mod2Pi(c[0] - c[k]), kPi) << system << " cusp " << k;
    }
    const double toAsc = Mod2Pi(c[0] - c[9]);
    EXPECT_LT(Mod2Pi(c[10] - c[9]), Mod2Pi(c[11] - c[9])) << system;
    EXPECT_LT(Mod2Pi(c[11] - c[9]), toAsc) << system;
}

TEST(HouseSystems, CampanusCuspsLieOnTheirPrimeVerticalCircles) {
    for (const GridPoint g : Grid()) {
        bool ok = false;
        const Cusps c = Cast(CampanusCusps, g.th, g.ph, &ok);
        ASSERT_TRUE(ok);
        ExpectAnglesAndOpposites(c, "Campanus", g);
        ExpectPlacedAndOrdered(c, "Campanus");
        const LocalSky sky{g.th, g.ph};
        const struct {
            int k;
            double a;
        } circles[] = {{11, 30}, {10, 60}, {8, 120}, {7, 150}};
        for (const auto& circle : circles) {
            const double a = Rad(circle.a);
            const Vec zen = sky.Zenith();  // q = cos A east + sin A zenith
            const Vec q = {std::sin(a) * zen.x, std::cos(a), std::sin(a) * zen.z};
            EXPECT_NEAR(sky.OffCircle(sky.Ecliptic(c[circle.k]), q), 0.0, 1e-9)
                << "cusp " << circle.k << " th " << g.th << " ph " << g.ph;
        }
    }
}

TEST(HouseSystems, RegiomontanusCuspsLieOnCirclesThroughEquatorPoints) {
    for (const GridPoint g : Grid()) {
        bool ok = false;
        const Cusps c = Cast(RegiomontanusCusps, g.th, g.ph, &ok);
        ASSERT_TRUE(ok);
        ExpectAnglesAndOpposites(c, "Regiomontanus", g);
        ExpectPlacedAndOrdered(c, "Regiomontanus");
        const LocalSky sky{g.th, g.ph};
        const struct {
            int k;
            double offset;
        } circles[] = {{11, 60}, {10, 30}, {8, -30}, {7, -60}};
        for (const auto& circle : circles) {
            const Vec q = sky.Equator(g.th + Rad(circle.offset));
            EXPECT_NEAR(sky.OffCircle(sky.Ecliptic(c[circle.k]), q), 0.0, 1e-9)
                << "cusp " << circle.k << " th " << g.th << " ph " << g.ph;
        }
    }
}

// Alcabitius trisects the ascendant's semi-arcs on the equator and takes the ecliptic
// points of those right ascensions; Abenragel passes circles through the same equator points.
TEST(HouseSystems, AlcabitiusAndAbenragelShareTheirEquatorPoints) {
    for (const GridPoint g : Grid()) {
        bool ok = false;
        const Cusps alc = Cast(AlcabitiusCusps, g.th, g.ph, &ok);
        ASSERT_TRUE(ok);
        const Cusps abe = Cast(AbenragelCusps, g.th, g.ph, &ok);
        ASSERT_TRUE(ok);
        ExpectAnglesAndOpposites(alc, "Alcabitius", g);
        ExpectAnglesAndOpposites(abe, "Abenragel", g);
        // From 60 degrees on, where the ecliptic runs close to the horizon, the circles
        // through the trisection points may meet it outside the quadrant.
        if (std::fabs(g.ph) < Rad(57)) ExpectPlacedAndOrdered(abe, "Abenragel");

        const double raAsc = RightAscension(alc[0]);
        const double day = Mod2Pi(raAsc - g.th);          // midheaven to ascendant
        const double night = Mod2Pi(g.th - raAsc - kPi);  // descendant to midheaven
        const double ra[4] = {raAsc - day / 3, raAsc - 2 * day / 3, g.th - night / 3,
                              g.th - 2 * night / 3};
        const int ks[4] = {11, 10, 8, 7};
        const LocalSky sky{g.th, g.ph};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Diff(RightAscension(alc[ks[i]]), ra[i]), 0.0, 1e-9) << ks[i];
            EXPECT_NEAR(sky.OffCircle(sky.Ecliptic(abe[ks[i]]), sky.Equator(ra[i])), 0.0, 1e-9)
                << ks[i];
        }
    }
}

TEST(HouseSystems, HinduTrisectsTheQuadrantsInLongitude) {
    for (const GridPoint g : Grid()) {
        bool ok = false;
        const Cusps c = Cast(HinduCusps, g.th, g.ph, &ok);
        ASSERT_TRUE(ok);
        ExpectAnglesAndOpposites(c, "Hindu", g);
        ExpectPlacedAndOrdered(c, "Hindu");
        const double q1 = Mod2Pi(c[0] - c[9]) / 3;
        EXPECT_NEAR(Diff(c[10], c[9]), q1, 1e-12);
        EXPECT_NEAR(Diff(c[11], c[10]), q1, 1e-12);
        const double q2 = Mod2Pi(c[9] - c[6]) / 3;
        EXPECT_NEAR(Diff(c[7], c[6]), q2, 1e-12);
        EXPECT_NEAR(Diff(c[8], c[7]), q2, 1e-12);
    }
}

TEST(HouseSystems, ModusAequalisIsThirtyDegreesApartFromTheAscendant) {
    for (const GridPoint g : Grid()) {
        const Cusps c = Cast(EqualCusps, g.th, g.ph);
        const Cusps hindu = Cast(HinduCusps, g.th, g.ph);
        EXPECT_DOUBLE_EQ(c[0], hindu[0]);
        for (int k = 1; k < 12; ++k) EXPECT_NEAR(Diff(c[k], c[k - 1]), Rad(30), 1e-12);
        EXPECT_NEAR(Diff(c[9], c[0]), -kPi / 2, 1e-12);  // asc + 270, not the midheaven
    }
}

// Inside the polar circles every intermediate cusp trisects its own diurnal semi-arc, and the
// houses follow each other up to 66 degrees (where fixed poles turned cusp XII past the
// ascendant).
TEST(HouseSystems, PlacidusTrisectsTheSemiArcsOrderAndHemisphereSymmetry) {
    struct Trisection {
        int k;
        double fraction;  // of the diurnal semi-arc, east of the midheaven positive
    } const trisections[] = {{11, 2.0 / 3}, {10, 1.0 / 3}, {8, -1.0 / 3}, {7, -2.0 / 3}};
    for (const GridPoint g : Grid()) {
        bool ok = false;
        const Cusps c = Cast(PlacidusCusps, g.th, g.ph, &ok);
        ASSERT_TRUE(ok);
        ExpectAnglesAndOpposites(c, "Placidus", g);
        ExpectPlacedAndOrdered(c, "Placidus");
        for (const Trisection& t : trisections) {
            const double dec = std::asin(std::sin(kE) * std::sin(c[t.k]));
            const double semiArc = kPi / 2 + std::asin(std::tan(g.ph) * std::tan(dec));
            EXPECT_NEAR(Diff(RightAscension(c[t.k]), g.th), t.fraction * semiArc, 1e-9)
                << "cusp " << t.k << " th " << g.th << " ph " << g.ph;
        }
        // The same horizon seen from the antipodal zenith: every cusp turns half a circle.
        const Cusps mirrored = Cast(PlacidusCusps, g.th + kPi, -g.ph);
        for (int k = 0; k < 12; ++k) {
            EXPECT_NEAR(std::fabs(Diff(mirrored[k], c[k])), kPi, 1e-9) << k;
        }
    }
}

// Against cusps solved from the semi-arc definition by bisection (both hemispheres worked
// directly), with the fixed-pole values where a quadrant holds a circumpolar point; made by
// testdata/make_placidus_reference.py.
TEST(HouseSystems, PlacidusMatchesTheSemiArcReference) {
    std::ifstream in(std::string(KV_TESTDATA_DIR) + "/placidus_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    int fixedPolePairs = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        double lat = 0, st = 0;
        fields >> lat >> st;
        const Cusps c = Cast(PlacidusCusps, Rad(st), Rad(lat));
        for (int k = 0; k < 12; ++k) {
            double expected = 0;
            fields >> expected;
            EXPECT_NEAR(Diff(c[k], Rad(expected)), 0.0, 1e-9)
                << "lat " << lat << " st " << st << " cusp " << k;
        }
        int pairs = 0;
        fields >> pairs;
        fixedPolePairs += pairs;
        ++rows;
    }
    EXPECT_EQ(rows, 72);
    EXPECT_EQ(fixedPolePairs, 20);  // all beyond the polar circles
}

TEST(HouseSystems, PlacidusAtThePolesUsesARightAnglePole) {
    for (double lat : {90.0, -90.0}) {
        bool ok = false;
        const Cusps c = Cast(PlacidusCusps, Rad(40), Rad(lat), &ok);
        EXPECT_TRUE(ok);
        // A pole of 90 degrees puts every intermediate cusp on the equinoxes.
        for (int k : {7, 8, 10, 11}) {
            EXPECT_NEAR(std::fabs(std::sin(c[k])), 0.0, 1e-9) << lat << " " << k;
        }
    }
}

TEST(HouseSystems, UndefinedAscendant) {
    // sin th cos e + sin e tan ph is exactly 0: no ascendant.
    HouseCuspTable table;
    const AngleValue th(0.0, AngleUnit::Radians);
    const AngleValue ph(0.0, AngleUnit::Radians);
    const AngleValue e(kE, AngleUnit::Radians);
    for (uint8_t s : {1, 2, 3, 5}) {
        EXPECT_FALSE(ComputeHouseCusps(s, table, th, ph, e)) << int(s);
        EXPECT_EQ(table.Get(kAscendantCusp).GetIndex(), kNoEntry);
    }
    for (uint8_t s : {0, 4}) {
        ASSERT_TRUE(ComputeHouseCusps(s, table, th, ph, e)) << int(s);
        EXPECT_EQ(table.Get(kAscendantCusp).GetIndex(), kAscendantCusp);
        EXPECT_TRUE(table.Get(kAscendantCusp).longitude.IsUndefined());
        EXPECT_TRUE(table.Get(kDescendantCusp).longitude.IsUndefined());
        EXPECT_TRUE(table.Get(kMidheavenCusp).longitude.IsDefined());
    }
    ASSERT_TRUE(ComputeHouseCusps(6, table, th, ph, e));
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(table.Get(k).GetIndex(), k);
        EXPECT_TRUE(table.Get(k).longitude.IsUndefined());
        EXPECT_EQ(table.Get(k).latitude.GetRadians(), 0.0);
    }
}

TEST(ComputeHouseCusps, FillsTheTableInRadians) {
    HouseCuspTable table;
    const AngleValue th(7.0, AngleUnit::Hours);
    const AngleValue ph(48.8333, AngleUnit::Degrees, AngleKind::NorthSouth);
    const AngleValue e(kE, AngleUnit::Radians);
    ASSERT_TRUE(ComputeHouseCusps(4, table, th, ph, e));
    const Cusps direct = Cast(PlacidusCusps, Rad(105), Rad(48.8333));
    for (int k = 0; k < 12; ++k) {
        const CuspEntry cusp = table.Get(k);
        EXPECT_EQ(cusp.GetIndex(), k);
        EXPECT_EQ(cusp.longitude.GetUnit(), AngleUnit::Radians);
        EXPECT_NEAR(cusp.longitude.GetRadians(), direct[k], 1e-12);
        EXPECT_EQ(cusp.latitude.GetRadians(), 0.0);
    }
    EXPECT_EQ(table.Get(12).GetIndex(), -1);
    EXPECT_TRUE(table.Get(-1).longitude.IsUndefined());
}

TEST(ComputeHouseCusps, RefusesUnknownSystemsAndUndefinedInputs) {
    HouseCuspTable table;
    const AngleValue th(1.0, AngleUnit::Radians);
    const AngleValue ph(0.5, AngleUnit::Radians);
    const AngleValue e(kE, AngleUnit::Radians);
    ASSERT_TRUE(ComputeHouseCusps(0, table, th, ph, e));
    EXPECT_FALSE(ComputeHouseCusps(7, table, th, ph, e));
    EXPECT_EQ(table.Get(0).GetIndex(), -1);  // reset
    EXPECT_FALSE(ComputeHouseCusps(255, table, th, ph, e));
    EXPECT_FALSE(ComputeHouseCusps(0, table, AngleValue(), ph, e));
    EXPECT_FALSE(ComputeHouseCusps(0, table, th, ph, AngleValue(1.0, AngleUnit::None)));
    AngleValue missing(1.0, AngleUnit::Radians);
    missing.MakeMissing();
    EXPECT_FALSE(ComputeHouseCusps(0, table, th, missing, e));
    EXPECT_EQ(table.Get(5).GetIndex(), -1);
}

TEST(CuspsToSidereal, ShiftsByTheAyanamsa) {
    const DateTime date(1990, 5, 17, 14, 20, 0.0);
    const DateTime zero(u"-134-02-03 12:00:00.00 JD");
    AngleValue ayanamsa;
    AyanamsaBetween(date, zero, ayanamsa);
    for (uint8_t system = 0; system < 7; ++system) {
        HouseCuspTable tropical;
        ASSERT_TRUE(ComputeHouseCusps(system, tropical, AngleValue(2.0, AngleUnit::Radians),
                                      AngleValue(40.0, AngleUnit::Degrees),
                                      AngleValue(kE, AngleUnit::Radians)));
        HouseCuspTable sidereal;
        ASSERT_TRUE(CuspsToSidereal(tropical, sidereal, date, zero));
        for (int k = 0; k < 12; ++k) {
            const CuspEntry s = sidereal.Get(k);
            EXPECT_EQ(s.GetIndex(), k);
            const double lon = tropical.Get(k).longitude.GetRadians();
            // The ecliptic itself moves a little between the two equinoxes: a few hundredths.
            EXPECT_NEAR(Diff(lon - s.longitude.GetRadians(), ayanamsa.GetRadians()), 0.0,
                        Rad(0.05))
                << int(system) << " " << k;
            // Each cusp precessed on its own, opposite cusps included.
            EclipticPosition out;
            PrecessEclipticCoordinates(date.GetJdTT(), zero.GetJdTT(), {lon, 0.0, 1.0}, &out);
            const double lonOut = out.lon, latOut = out.lat;
            EXPECT_NEAR(Diff(s.longitude.GetRadians(), lonOut), 0.0, 1e-12) << int(system);
            EXPECT_NEAR(s.latitude.GetRadians(), latOut, 1e-12) << int(system);
        }
    }
}

TEST(CuspsToSidereal, SameDateInvalidDatesAndInvalidCusps) {
    HouseCuspTable tropical;
    ASSERT_TRUE(ComputeHouseCusps(0, tropical, AngleValue(0.0, AngleUnit::Radians),
                                  AngleValue(0.0, AngleUnit::Radians), AngleValue(kE, AngleUnit::Radians)));
    ASSERT_TRUE(tropical.Get(kAscendantCusp).longitude.IsUndefined());
    const DateTime date(2010, 1, 1, 0, 0, 0.0);
    HouseCuspTable sidereal;
    ASSERT_TRUE(CuspsToSidereal(tropical, sidereal, date, date));
    // An undefined tropical cusp stays invalid.
    EXPECT_EQ(sidereal.Get(kAscendantCusp).GetIndex(), kNoEntry);
    for (int k : {3, 9, 11}) {
        EXPECT_NEAR(sidereal.Get(k).longitude.GetRadians(),
                    tropical.Get(k).longitude.GetRadians(), 1e-12);
    }
    EXPECT_FALSE(CuspsToSidereal(tropical, sidereal, DateTime(), date));
    EXPECT_EQ(sidereal.Get(9).GetIndex(), -1);
    EXPECT_FALSE(CuspsToSidereal(tropical, sidereal, date, DateTime()));
}

}  // namespace
}  // namespace kv
