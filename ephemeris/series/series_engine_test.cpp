/*
 * Tests SeriesEngine through Compute and Record alone, mostly reusing one engine across calls so
 * that each later call must first make every record fresh. The tests check which fields each kind
 * of body fills: planets in both frames, the Earth heliocentric only, the Sun and Moon geocentric
 * only, and the nodes opposite and retrograde. They also check that referred values equal
 * PrecessEclipticCoordinates of the engine's own values of date, that unwanted bodies come back
 * fresh with their names, Pluto's range edge and rates, and accuracy against DE405 test points
 * read from a text file.
 */
#include "ephemeris/series/series_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/module_common.h"
#include "ephemeris/series/pluto_series.h"
#include "ephemeris/series/series_test_support.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

using namespace kv::ephemeris;

// kJd lies 8000.25 days after 2451545.0; kJdEquinox differs from it, so referred values differ
// from those of date.
constexpr double kJd = 2451545.0 + 8000.25;
constexpr double kJdEquinox = 2433282.5;

// The default member initializer leaves every unlisted body false, so Wanted{} asks for nothing.
struct Wanted {
    bool flags[SeriesEngine::kBodyCount] = {};
    Wanted(std::initializer_list<int32_t> bodies) {
        for (int32_t b : bodies) flags[b] = true;
    }
    // Every flag is set, the Earth's included, so planets also get geocentric values.
    static Wanted All() {
        Wanted w{};
        for (bool& f : w.flags) f = true;
        return w;
    }
};

double Rad(const AngleValue& v) { return v.GetRadians(); }
bool Undefined(const AngleValue& v) { return !v.IsDefined(); }
std::u16string Name(const PlanetPosition& p) { return p.NameData(); }

TEST(SeriesEngine, FullComputationFillsEachBodysFields) {
    SeriesEngine engine;
    ASSERT_TRUE(engine.Compute(Wanted::All().flags, kJd, kJdEquinox));
    for (int32_t i = 0; i < SeriesEngine::kBodyCount; ++i)
        EXPECT_EQ(Name(engine.Record(i)), CommonBodyName(i));

    for (int32_t body : {kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto}) {
        SCOPED_TRACE(body);
        const PlanetPosition& r = engine.Record(body);
        for (bool ofDate : {true, false}) {
            EXPECT_TRUE(r.GetHelioLongitude(ofDate).IsDefined());
            EXPECT_TRUE(r.GetGeoLongitude(ofDate).IsDefined());
            EXPECT_TRUE(r.GetGeoLatitude(ofDate).IsDefined());
        }
        EXPECT_TRUE(r.GetHelioLongitudeRate(true).IsDefined());
        EXPECT_TRUE(std::isfinite(r.GetHelioDistanceRate().GetValue()));
        EXPECT_TRUE(std::isfinite(r.GetGeoDistance().GetValue()));
    }
    const PlanetPosition& earth = engine.Record(kEarth);
    EXPECT_TRUE(earth.GetHelioLongitude(true).IsDefined());
    EXPECT_TRUE(Undefined(earth.GetGeoLongitude(true)));
    EXPECT_EQ(earth.IsRetrograde(), false);

    const PlanetPosition& sun = engine.Record(kSun);
    EXPECT_TRUE(Undefined(sun.GetHelioLongitude(true)));
    // Of date the Sun sits opposite the Earth to within one Mod2Pi rounding; the referred values
    // of both are precessed separately, hence the looser bound.
    EXPECT_NEAR(Rad(sun.GetGeoLongitude(true)), Mod2Pi(Rad(earth.GetHelioLongitude(true)) + kPi), 1e-15);
    EXPECT_NEAR(Rad(sun.GetGeoLongitude(false)), Mod2Pi(Rad(earth.GetHelioLongitude(false)) + kPi), 1e-12);
    EXPECT_EQ(sun.GetGeoDistance().GetValue(), earth.GetHelioDistance().GetValue());

    const PlanetPosition& moon = engine.Record(kMoon);
    EXPECT_TRUE(Undefined(moon.GetHelioLongitude(true)));
    // 0.00257 AU times 149,597,870 km is about 384,500 km.
    EXPECT_NEAR(moon.GetGeoDistance().GetValue(), 0.00257, 0.00015);

    // The nodes move backwards and lie opposite each other, of date and referred.
    const PlanetPosition& rahu = engine.Record(kRahu);
    const PlanetPosition& kethu = engine.Record(kKethu);
    EXPECT_TRUE(rahu.IsRetrograde());
    EXPECT_TRUE(kethu.IsRetrograde());
    // std::remainder wraps the difference into [-pi, pi], so its magnitude is pi for opposite
    // nodes whichever has the larger longitude.
    for (bool ofDate : {true, false})
        EXPECT_NEAR(std::fabs(std::remainder(Rad(rahu.GetGeoLongitude(ofDate)) - Rad(kethu.GetGeoLongitude(ofDate)),
                                             kTwoPi)),
                    kPi, 1e-12);
    // The nodes carry a unit distance and a zero latitude.
    EXPECT_EQ(rahu.GetGeoDistance().GetValue(), 1.0);
    EXPECT_EQ(Rad(rahu.GetGeoLatitude(true)), 0.0);
}

// Compares each referred value with the precession of the engine's own value of date, so this
// checks the engine's precession step and not the series.
TEST(SeriesEngine, ReferredValuesArePrecessedFromTheDate) {
    SeriesEngine engine;
    ASSERT_TRUE(engine.Compute(Wanted::All().flags, kJd, kJdEquinox));
    for (int32_t body : {kSun, kMoon, kMars, kPluto, kRahu}) {
        const PlanetPosition& r = engine.Record(body);
        const double lon = Rad(r.GetGeoLongitude(true)), lat = Rad(r.GetGeoLatitude(true));
        EclipticPosition referred;
        // A unit distance is passed because only the angles are compared.
        PrecessEclipticCoordinates(kJd, kJdEquinox, {lon, lat, 1.0}, &referred);
        const double lonRef = referred.lon, latRef = referred.lat;
        EXPECT_NEAR(Rad(r.GetGeoLongitude(false)), lonRef, 1e-12) << body;
        EXPECT_NEAR(Rad(r.GetGeoLatitude(false)), latRef, 1e-12) << body;
    }
    // With the requested equinox of date, referred values are those of date.
    ASSERT_TRUE(engine.Compute(Wanted::All().flags, kJd, kJd));
    for (int32_t i = 0; i < SeriesEngine::kBodyCount; ++i) {
        const PlanetPosition& r = engine.Record(i);
        EXPECT_EQ(r.GetGeoLongitude(false).GetValue(), r.GetGeoLongitude(true).GetValue()) << i;
        EXPECT_EQ(r.GetHelioLatitude(false).GetValue(), r.GetHelioLatitude(true).GetValue()) << i;
    }
}

// The full computation first fills every record, so the second call must clear them; comparing
// whole records with FreshRecord also checks the names.
TEST(SeriesEngine, BodiesOutsideTheFilterGetFreshRecordsWithTheirNames) {
    SeriesEngine engine;
    ASSERT_TRUE(engine.Compute(Wanted::All().flags, kJd, kJdEquinox));
    ASSERT_TRUE(engine.Compute(Wanted{kMoon}.flags, kJd, kJdEquinox));
    EXPECT_TRUE(engine.Record(kMoon).GetGeoLongitude(true).IsDefined());
    for (int32_t body : {kSun, kMars, kEarth, kRahu}) {
        PlanetPosition expected = FreshRecord(CommonBodyName(body));
        EXPECT_TRUE(engine.Record(body) == expected) << body;
    }
    // Nothing wanted: thirteen fresh records carrying their names, and success.
    EXPECT_TRUE(engine.Compute(Wanted{}.flags, kJd, kJdEquinox));
    for (int32_t i = 0; i < SeriesEngine::kBodyCount; ++i)
        EXPECT_TRUE(engine.Record(i) == FreshRecord(CommonBodyName(i))) << i;
}

// Mars alone gets heliocentric values only; its geocentric ones appear once the Earth is wanted
// too.
TEST(SeriesEngine, PlanetsNeedTheEarthForGeocentricValues) {
    SeriesEngine engine;
    ASSERT_TRUE(engine.Compute(Wanted{kMars}.flags, kJd, kJdEquinox));
    const PlanetPosition& mars = engine.Record(kMars);
    EXPECT_TRUE(mars.GetHelioLongitude(true).IsDefined());
    EXPECT_TRUE(Undefined(mars.GetGeoLongitude(true)));
    ASSERT_TRUE(engine.Compute(Wanted{kMars, kEarth}.flags, kJd, kJdEquinox));
    EXPECT_TRUE(engine.Record(kMars).GetGeoLongitude(true).IsDefined());
}

// These two Julian days, a tenth of a day apart, straddle the start of Pluto's series: before it,
// both distances are infinite and the longitude undefined, and after it they are finite.
TEST(SeriesEngine, PlutoOutsideItsRangeKeepsNoValues) {
    SeriesEngine engine;
    ASSERT_TRUE(engine.Compute(Wanted::All().flags, 369859.9, 369859.9));
    const PlanetPosition& pluto = engine.Record(kPluto);
    EXPECT_TRUE(std::isinf(pluto.GetHelioDistance().GetValue()));
    EXPECT_TRUE(std::isinf(pluto.GetGeoDistance().GetValue()));
    EXPECT_TRUE(Undefined(pluto.GetGeoLongitude(true)));
    ASSERT_TRUE(engine.Compute(Wanted::All().flags, 369860.0, 369860.0));
    EXPECT_TRUE(std::isfinite(engine.Record(kPluto).GetGeoDistance().GetValue()));
}

TEST(SeriesEngine, PlutoRatesAreRatesOfDate) {
    // The series works in the J2000 frame; of date, the longitude also carries the general
    // precession, about 50.3" a year.
    SeriesEngine engine;
    PlutoScratch scratch;
    // The outer dates lie about 36525 days on either side of 2451545.0.
    for (double jd : {2415020.5, 2451545.0, 2488070.0}) {
        ASSERT_TRUE(engine.Compute(Wanted{kPluto}.flags, jd, jd));
        PlutoEcliptic first, second;
        ASSERT_TRUE(ComputePlutoPair(jd, scratch, first, second));
        // The wrapped difference of the pair is divided by 10, the pair's spacing in days as this
        // test takes it, which gives a J2000-frame rate.
        const double j2000Rate = std::remainder(second.l - first.l, kTwoPi) / 10.0;
        const double ofDateRate = engine.Record(kPluto).GetHelioLongitudeRate(true).GetRadians();
        // 50.29 arcseconds a year divided by 365.25 is about 0.1377 arcseconds, or 6.68e-7
        // radians, a day; the difference between the two rates must be within 10 percent of it.
        const double precessionPerDay = ArcsecondsToRadians(50.29) / 365.25;
        EXPECT_NEAR(ofDateRate - j2000Rate, precessionPerDay, 0.1 * precessionPerDay) << jd;
    }
}

TEST(SeriesEngine, PlutoRateAcrossZeroLongitudeIsSmall) {
    SeriesEngine engine;
    double previous = -1.0;
    // Steps 10 days at a time until the heliocentric longitude wraps from above 6.2 to below 0.1
    // radians.
    for (double jd = 2378496.5; jd < 2451545.0; jd += 10.0) {
        ASSERT_TRUE(engine.Compute(Wanted{kPluto}.flags, jd, jd));
        const double l = Rad(engine.Record(kPluto).GetHelioLongitude(true));
        if (previous > 6.2 && l < 0.1) {
            // Recomputes the step just before the wrap: a rate formed from unwrapped longitudes
            // would come out near -2pi/10 per day, while Pluto's true rate is positive and far
            // below 0.001.
            ASSERT_TRUE(engine.Compute(Wanted{kPluto}.flags, jd - 10.0, jd - 10.0));
            const double rate = engine.Record(kPluto).GetHelioLongitudeRate(true).GetRadians();
            EXPECT_GT(rate, 0.0);
            EXPECT_LT(rate, 0.001);
            return;
        }
        previous = l;
    }
    // Reached only if no wrap was found in the range.
    FAIL() << "no crossing of longitude 0 found";
}

// The whole chain (series, geocentric conversion, precession to the requested equinox) against
// DE405's geocentric test points, with the requested equinox J2000.
TEST(SeriesEngine, GeocentricPositionsMeetDe405) {
    SeriesEngine engine;
    int compared = 0;
    for (const test::TestPoint& p : test::ReadTestPoints()) {
        // Only Earth-centred points are compared, and the Earth as target is skipped because its
        // record has no geocentric values.
        if (p.centre != 3) continue;
        // testpo numbers Mercury to Pluto 1 to 9, the Moon 10, the Sun 11.
        if (p.target == 3) continue;
        // Maps the test numbering onto the common body order, which this test takes to hold
        // Mercury and Venus in sequence and Mars to Pluto in sequence: target 5 gives kMars + 1.
        const int32_t body = p.target == 10   ? kMoon
                             : p.target == 11 ? kSun
                             : p.target < 3   ? kMercury + p.target - 1
                                              : kMars + p.target - 4;
        // With equinox 2451545.0 the referred values lie on the J2000 ecliptic that VsopToFk5 and
        // ElpToFk5 rotate from.
        ASSERT_TRUE(engine.Compute(Wanted::All().flags, p.jd, 2451545.0));
        const PlanetPosition& r = engine.Record(body);
        if (!r.GetGeoLongitude(false).IsDefined()) {
            EXPECT_EQ(body, kPluto);  // before its series' range
            continue;
        }
        const test::Vec3 ecliptic = test::SphericalToRectangular(
            Rad(r.GetGeoLongitude(false)), Rad(r.GetGeoLatitude(false)),
            r.GetGeoDistance().GetValue() * (body == kMoon ? 149597870.0 / test::kDe405KmPerAu : 1.0));
        const test::Vec3 got = body == kMoon ? test::ElpToFk5(ecliptic) : test::VsopToFk5(ecliptic);
        // As in de405_test: the planets within about 1" from 1750 on (3" before), the Moon 0.5"
        // from 1830 to 2115; Neptune and Pluto as far as their theories go. Mercury to Mars,
        // near the Earth, within 0.3" from 1750: leaving out the Earth's latitude (up to 1"
        // seen from the Sun, magnified by the ratio of the distances) gave up to 0.8".
        const bool central = p.jd >= 2389182.5 && p.jd <= 2493754.5;
        const bool inner = body >= kMercury && body <= kMars;
        // Points before 2360234.5 get the loose 3-arcsecond bound; the bodies named below override
        // it.
        double limit = p.jd >= 2360234.5 ? (inner ? 0.3 : 1.0) : 3.0;
        if (body == kMoon) limit = central ? 0.6 : 10.0;
        if (body == kNeptune) limit = 8.0;
        if (body == kPluto) limit = 70.0;
        EXPECT_LT(test::ComponentErrorArcsec(got, p), limit) << "jd " << p.jd << " body " << body;
        ++compared;
    }
    // Requires more than 150 comparisons, so an empty or truncated data file fails.
    EXPECT_GT(compared, 150);
}

TEST(SeriesEngine, NonFiniteDatesFail) {
    SeriesEngine engine;
    // A non-finite Julian day or equinox makes Compute return false.
    EXPECT_FALSE(engine.Compute(Wanted::All().flags, kUndefined, kJd));
    EXPECT_FALSE(engine.Compute(Wanted::All().flags, kJd, std::nan("")));
    // The records stay fresh, name included, after the failing calls.
    EXPECT_TRUE(engine.Record(kMars) == FreshRecord(u"MARS"));
}

}  // namespace
}  // namespace kv
