/*
 * Checks AspectDef::TestBodies and TestBodyCusp: which pairs of positions hold an aspect, the
 * separation they report, and the intensity. The intensity comes from the top byte of the pen
 * colour; it is scaled down toward the edge of the orb when moreOpaqueWhenClose is set, and raised
 * to 40 when it falls to 30 or less. Further cases check that undefined or missing positions, and
 * definitions lacking an angle or orb, match nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart/body_tables.h"
#include "settings/aspect_def.h"

namespace kv {
namespace {

// Builds a position from longitude and latitude in degrees, with the other fields filled the way
// TestBodyCusp fills its cusp point.
BodyPosition Body(double lonDeg, double latDeg) {
    return BodyPosition(0, AngleValue(lonDeg, AngleUnit::Degrees),
                        AngleValue(latDeg, AngleUnit::Degrees), AngleValue(1.0, AngleUnit::None),
                        0);
}

AspectDef Aspect(double angle, double orb, uint8_t alpha, bool moreOpaque) {
    AspectDef a;
    a.angle = AngleValue(angle, AngleUnit::Degrees);
    a.orb = AngleValue(orb, AngleUnit::Degrees);
    // Only the alpha in the top byte matters to these tests; TestBodies takes it as the full
    // intensity.
    a.penColour = (uint32_t{alpha} << 24) | 0x00123456u;
    a.moreOpaqueWhenClose = moreOpaque ? 1 : 0;
    return a;
}

TEST(AspectTestTest, HoldsWithinTheOrbWithItsIntensity) {
    // Each row gives the definition, the two positions in degrees and what TestBodies must return.
    // The intensity is floored, so 150.5 is expected as 150 and 37.5 as 37.
    const struct {
        double angle, orb;
        uint8_t alpha;
        bool moreOpaque;
        double lonA, latA, lonB, latB;
        bool holds;
        int intensity;
        double separation;  // degrees
    } cases[] = {
        // 255 x 0.05 = 12.75, raised to 40.
        {0, 10, 255, true, 10, 0, 19.5, 0, true, 40, 9.5},
        {0, 10, 255, true, 100, 0, 100, 0, true, 255, 0},
        {0, 10, 255, false, 10, 0, 19.5, 0, true, 255, 9.5},
        // 200 x (1 - 1.98/8) = 150.5; 200 x (1 - 6.5/8) = 37.5 stays between 30 and 40.
        {90, 8, 200, true, 0, 0, 91.98, 0, true, 150, 91.98},
        {90, 8, 200, true, 0, 0, 83.5, 0, true, 37, 83.5},
        // 120 x (1 - 3.1/4) = 27 is raised.
        {60, 4, 120, true, 0, 0, 63.1, 0, true, 40, 63.1},
        // 175 apart is 5 from the opposition: 255 x (1 - 5/10) = 127.5.
        {180, 10, 255, true, 10, 0, 185, 0, true, 127, 175},
        {180, 5, 255, false, 10, 0, 185.5, 0, true, 255, 175.5},
        {180, 5, 255, false, 10, 0, 184.9, 0, false, 0, 174.9},
        // Measured the short way round the circle.
        {0, 10, 255, false, 355, 0, 3, 0, true, 255, 8},
        // Angles above 180 are compared modulo 360: 60 against 300 is 120 from exact.
        {300, 10, 255, false, 0, 0, 60, 0, false, 0, 60},
        {300, 240, 255, true, 0, 0, 60, 0, true, 127, 60},
        // An orb of 0 takes only the exact aspect, at full alpha.
        {0, 0, 180, true, 42, 0, 42, 0, true, 180, 0},
        {0, 0, 180, true, 42, 0, 42.001, 0, false, 0, 0.001},
        // A difference equal to the orb counts, although the separation is computed.
        {120, 0.5, 255, false, 10, 0, 130.5, 0, true, 255, 120.5},
        {120, 0.4, 255, false, 10, 0, 130.5, 0, false, 0, 120.5},
        {90, 1.25, 255, false, 33.3, 0, 302.05, 0, true, 255, 91.25},
        // Latitude counts: same longitude, 5 degrees apart on the sphere.
        {0, 4, 255, false, 50, 2, 50, -3, false, 0, 5},
        {0, 6, 255, false, 50, 2, 50, -3, true, 255, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << "/" << c.orb << " " << c.lonA << "," << c.latA
                                        << " " << c.lonB << "," << c.latB);
        const AspectDef aspect = Aspect(c.angle, c.orb, c.alpha, c.moreOpaque);
        AngleValue separation;
        // Seeded with a value that no row expects, so every row proves the call wrote the
        // intensity.
        uint8_t intensity = 99;
        EXPECT_EQ(
            aspect.TestBodies(Body(c.lonA, c.latA), Body(c.lonB, c.latB), separation, intensity),
            c.holds);
        EXPECT_EQ(intensity, c.intensity);
        // The separation comes back in radians, hence the comparison in degrees within 1e-9.
        EXPECT_EQ(separation.GetUnit(), AngleUnit::Radians);
        EXPECT_NEAR(separation.GetDegrees(), c.separation, 1e-9);
    }
}

// Tries an undefined latitude, a missing latitude and a missing longitude as either argument. Each
// call must fail, make the preset separation of 1 degree undefined and zero the intensity.
TEST(AspectTestTest, BodiesWithoutPlacesFormNoAspect) {
    const AspectDef conjunction = Aspect(0, 10, 255, false);
    BodyPosition undefinedLatitude = Body(10, 0);
    undefinedLatitude.latitude.MakeUndefined();
    BodyPosition missingLatitude = Body(10, 0);
    missingLatitude.latitude.MakeMissing();
    BodyPosition missingLongitude = Body(10, 0);
    missingLongitude.longitude.MakeMissing();
    for (const BodyPosition& odd : {undefinedLatitude, missingLatitude, missingLongitude}) {
        for (bool first : {true, false}) {
            AngleValue separation(1.0, AngleUnit::Degrees);
            uint8_t intensity = 99;
            EXPECT_FALSE(first ? conjunction.TestBodies(odd, Body(10, 0), separation, intensity)
                               : conjunction.TestBodies(Body(10, 0), odd, separation, intensity));
            EXPECT_TRUE(separation.IsUndefined());
            EXPECT_EQ(intensity, 0);
        }
    }
}

// A damaged definition without an angle or an orb matches nothing.
TEST(AspectTestTest, DefinitionWithoutAngleOrOrbMatchesNothing) {
    AspectDef noAngle = Aspect(0, 10, 255, true);
    noAngle.angle.MakeUndefined();
    AspectDef noOrb = Aspect(0, 10, 255, true);
    noOrb.orb.MakeUndefined();
    for (const AspectDef& aspect : {noAngle, noOrb}) {
        AngleValue separation;
        uint8_t intensity = 99;
        EXPECT_FALSE(aspect.TestBodies(Body(10, 0), Body(12, 0), separation, intensity));
        EXPECT_EQ(intensity, 0);
        // The separation is still set to 2 degrees, because it is computed before the angle and
        // orb are checked.
        EXPECT_NEAR(separation.GetDegrees(), 2, 1e-9);
    }
}

TEST(AspectTestTest, BodyAgainstCuspUsesTheCuspOnTheEcliptic) {
    const AspectDef square = Aspect(90, 5, 255, false);
    CuspEntry cusp;
    cusp.index = 9;
    cusp.longitude = AngleValue(3.0, AngleUnit::Radians);
    cusp.latitude = AngleValue(0.5, AngleUnit::Radians);  // ignored
    // 3 radians is about 171.89 degrees. A body 92 degrees behind it is 2 from the square and
    // inside the 5-degree orb, and it gets full alpha because the intensity is not scaled.
    const double cuspDeg = 3.0 * 180 / 3.141592653589793;
    AngleValue separation;
    uint8_t intensity = 0;
    EXPECT_TRUE(square.TestBodyCusp(Body(cuspDeg - 92, 0), cusp, separation, intensity));
    EXPECT_EQ(intensity, 255);
    EXPECT_NEAR(separation.GetDegrees(), 92, 1e-9);
    // The body's latitude counts, the cusp's does not.
    const AspectDef conjunction = Aspect(0, 5, 255, false);
    // On the same longitude the separation equals the body's latitude: 4 is within the orb of 5
    // and 6 is not, and the cusp's own 0.5 radians plays no part.
    EXPECT_TRUE(conjunction.TestBodyCusp(Body(cuspDeg, 4), cusp, separation, intensity));
    EXPECT_FALSE(conjunction.TestBodyCusp(Body(cuspDeg, 6), cusp, separation, intensity));

    CuspEntry undefinedCusp;
    AngleValue untouched(1.0, AngleUnit::Degrees);
    intensity = 77;
    // A default CuspEntry has no defined longitude. TestBodyCusp returns before touching its
    // outputs, so the 1 degree and the 77 stay, whereas TestBodies resets them first.
    EXPECT_FALSE(square.TestBodyCusp(Body(0, 0), undefinedCusp, untouched, intensity));
    EXPECT_EQ(untouched.GetDegrees(), 1.0);
    EXPECT_EQ(intensity, 77);
}

}  // namespace
}  // namespace kv
