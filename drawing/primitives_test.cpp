/*
 * Draws the primitives onto test images through DrawImage, then checks pixels and the hover zones
 * they add: where the aspect marker and its zone stand, their hover texts, that an undefined
 * position draws nothing, how ring sectors fill or outline, where arrow barbs lean and which way
 * triangle marks point. Expected points are traced with OnCircle, so each expectation can be
 * recomputed by hand from the header's angle convention.
 */
#include "drawing/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart/chart_vocabulary.h"
#include "drawing/drawing_test_support.h"

namespace kv {
namespace {

using test::ColourDistance;
using test::DrawImage;
using test::Pixel;

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kWhite = 0xFFFFFF;

// Longitude is given in degrees and turned into radians for AngleValue; the latitude stays in
// radians, and its default 0 is a defined position that draws.
BodyPosition Body(int id, double longitudeDegrees, double latitude = 0.0) {
    return BodyPosition(id, AngleValue(longitudeDegrees * kPi / 180.0, AngleUnit::Radians),
                        AngleValue(latitude, AngleUnit::Radians), AngleValue(1.0, AngleUnit::None),
                        0);
}

// showInformation is set so that each aspect line also draws its marker and adds one hover zone,
// which the aspect tests count and locate.
AspectDef Aspect(const char16_t* name) {
    AspectDef aspect;
    aspect.SetName(name);
    aspect.penWidth = 2.0f;
    aspect.showInformation = 1;
    aspect.haloSize = 6.0f;
    return aspect;
}

// The header's point at angle a and radius r: y is subtracted because device y grows downward, so
// a = pi/2 lies straight above the centre.
PointD OnCircle(double cx, double cy, double r, double a) {
    return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

TEST(AspectLine, MarkerZoneStandsAtTheBodyNumbersShare) {
    // Body A at longitude 0, body B at 90 degrees, radius 100 around (200, 200).
    struct Case {
        int bodyA, bodyB;
        double share;
    };
    // Body A is drawn at (300, 200) and body B at (200, 100), so the marker share s of the way
    // from A stands at (300 - 100 s, 200 - 100 s); Sun and Moon, s = 1/34, give about (297.1,
    // 197.1).
    const Case cases[] = {{kSun, kMoon, 1.0 / 34.0},
                          {kSun, kSun, 0.4},
                          {kArudha, kArudha, 0.6},
                          {kVenus, kSaturn, 9.0 / 34.0}};
    const AspectDef aspect = Aspect(u"Trigone");
    // At x scale 2 the expected centre x doubles, so zones hold device coordinates, while the zone
    // radius stays 1.5 at both scales.
    for (double scaleX : {1.0, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.bodyA << "+" << c.bodyB << " scale " << scaleX);
            HoverZoneList zones;
            DrawImage(400, 400, [&](Canvas& canvas) {
                canvas.ScaleTransform(scaleX, 1.0);
                const BodyPosition a = Body(c.bodyA, 0), b = Body(c.bodyB, 90);
                DrawAspectLine(canvas, {200, 200, 1, 0.0},
                               {aspect, 0xFF0000FF, AngleValue(kPi / 2, AngleUnit::Radians)},
                               {a, 100}, {b, 100}, &zones);
            });
            ASSERT_EQ(zones.Count(), 1);
            EXPECT_NEAR(zones.At(0).centreX, scaleX * (300 - 100 * c.share), 0.5);
            EXPECT_NEAR(zones.At(0).centreY, 200 - 100 * c.share, 0.5);
            EXPECT_FLOAT_EQ(zones.At(0).radius, 1.5f);
        }
    }
}

TEST(AspectLine, HoverTextsNameBothEndsAndTheSeparation) {
    const AspectDef trine = Aspect(u"Trigone");
    const AspectDef square = Aspect(u"Carré");
    HoverZoneList zones;
    DrawImage(400, 400, [&](Canvas& canvas) {
        const BodyPosition sun = Body(kSun, 0), moon = Body(kMoon, 120);
        // The Moon stands at 120 degrees, and the separation 2 pi / 3 prints as 120d00'00.00"
        // after both bodies' names.
        DrawAspectLine(canvas, {200, 200, 1, 0.0},
                       {trine, 0xFF0000FF, AngleValue(2 * kPi / 3, AngleUnit::Radians)}, {sun, 100},
                       {moon, 100}, &zones);
        CuspEntry mc{kMidheavenCusp, AngleValue(kPi / 2, AngleUnit::Radians),
                     AngleValue(0.0, AngleUnit::Radians)};
        // The separation pi/2 + pi/2160 is 90 degrees plus 1/12 degree, that is 5 arcminutes,
        // hence 90d05' in the text, where the cusp's name comes before the body's.
        DrawCuspAspectLine(
            canvas, {200, 200, 1, 0.0},
            {square, 0xFF0000FF, AngleValue(kPi / 2 + kPi / 2160, AngleUnit::Radians)}, {sun, 100},
            {mc, 100}, 1, &zones);
    });
    ASSERT_EQ(zones.Count(), 2);
    EXPECT_EQ(zones.At(0).text.ToUtf8(), "Soleil Trigone Lune (120d00'00.00\")");
    EXPECT_EQ(zones.At(1).text.ToUtf8(), "MC Carré Soleil (90d05'00.00\")");
    // The cusp's marker: (Sun 0 + cusp 9) / 28 of the way from the body.
    EXPECT_NEAR(zones.At(1).centreX, 300 - 100 * 9.0 / 28.0, 0.5);
    EXPECT_NEAR(zones.At(1).centreY, 200 - 100 * 9.0 / 28.0, 0.5);
}

TEST(AspectLine, UndefinedPositionDrawsNothingAndAddsNoZone) {
    const AspectDef aspect = Aspect(u"Trigone");
    BodyPosition noLatitude = Body(kMoon, 120);
    // A default AngleValue as latitude makes the Moon's position undefined, and the whole line is
    // skipped, the Sun's end included.
    noLatitude.latitude = AngleValue();
    HoverZoneList zones;
    wxImage image = DrawImage(400, 400, [&](Canvas& canvas) {
        const BodyPosition sun = Body(kSun, 0);
        DrawAspectLine(canvas, {200, 200, 1, 0.0},
                       {aspect, 0xFF0000FF, AngleValue(2 * kPi / 3, AngleUnit::Radians)},
                       {sun, 100}, {noLatitude, 100}, &zones);
    });
    EXPECT_TRUE(test::SameImage(image, test::BlankImage(400, 400)));
    EXPECT_EQ(zones.Count(), 0);
}

TEST(RingSector, SolidFillHasTheFillColourAndNoOutline) {
    const double cx = 150, cy = 150, r = 60, w = 80, a1 = 0.2, a2 = 1.2, m = 0.7;
    Pen pen{0xFFFF0000, 8.0};
    wxImage filled = DrawImage(300, 300, [&](Canvas& canvas) {
        DrawRingSector(canvas, {cx, cy, r, w, a1, a2}, SectorFill::kSolid, &pen, 0xFF3070B0,
                       0xFFE0E0E0);
    });
    // The middle probe stands at radius r + w/2 = 100 and angle 0.7, halfway between a1 and a2.
    PointD middle = OnCircle(cx, cy, r + w / 2, m);
    EXPECT_LE(ColourDistance(Pixel(filled, middle.x, middle.y), 0x3070B0), 2);
    PointD outside = OnCircle(cx, cy, r + w + 3, m);  // within the pen's half-width
    // White 3 pixels past the rim, where the 8-pixel pen would reach, shows that the solid fill
    // drew no outline.
    EXPECT_EQ(Pixel(filled, outside.x, outside.y), kWhite);

    wxImage outlined = DrawImage(300, 300, [&](Canvas& canvas) {
        DrawRingSector(canvas, {cx, cy, r, w, a1, a2}, SectorFill::kOutline, &pen, 0xFF3070B0,
                       0xFFE0E0E0);
    });
    // The outline leaves the inside unpainted and draws the pen, red here once its alpha byte is
    // dropped, on the outer rim at radius 140.
    EXPECT_EQ(Pixel(outlined, middle.x, middle.y), kWhite);
    PointD rim = OnCircle(cx, cy, r + w, m);
    EXPECT_EQ(Pixel(outlined, rim.x, rim.y), 0xFF0000u);
}

TEST(RingSector, GradientTurnsFromTheEdgeColourWithinTheOuterFifth) {
    // Symmetric about the x axis, so the rims cross the middle ray at pixel edges.
    const double cx = 10, cy = 100, r = 20, w = 280;
    const uint32_t fill = 0x2040F0, edge = 0xF04020;
    wxImage image = DrawImage(320, 200, [&](Canvas& canvas) {
        DrawRingSector(canvas, {cx, cy, r, w, -0.3, 0.3}, SectorFill::kGradient, nullptr,
                       0xFF000000 | fill, 0xFF000000 | edge);
    });
    const double middle = cx + r + w / 2;  // the gradient's centre point
    // On the middle ray the rims are at x = 310 and x = 30; the probes half a pixel inside them
    // must hold the edge colour within a distance of 8.
    EXPECT_LE(ColourDistance(Pixel(image, cx + r + w - 0.5, cy), edge), 8) << "outer rim";
    EXPECT_LE(ColourDistance(Pixel(image, cx + r + 0.5, cy), edge), 8) << "inner rim";
    // A quarter of the half-width, 70 pixels in from the outer rim at x = 240, lies past the outer
    // fifth and already has the fill colour, as does the middle at x = 170.
    EXPECT_LE(ColourDistance(Pixel(image, cx + r + w - 0.25 * (w / 2), cy), fill), 8)
        << "a quarter in";
    EXPECT_LE(ColourDistance(Pixel(image, middle, cy), fill), 8);
}

TEST(Arrow, BarbsLeanBackAtTheirAngleFromTheHead) {
    Pen pen{0xFF000000, 2.0};
    const PointD p1{40, 100}, p2{160, 100};
    // Divisor 1 puts the head at p2 (x 160), divisor 3 a third of the way from p1 (x 80).
    for (int divisor : {1, 3}) {
        SCOPED_TRACE(divisor);
        wxImage image = DrawImage(200, 200, [&](Canvas& canvas) {
            DrawArrow(canvas, &pen, p1, p2, divisor, 40.0, 140.0);
        });
        const double headX = p1.x + (p2.x - p1.x) / divisor;
        // Probes stand 20 pixels, half the barb length, from the head: a barb at 140 degrees from
        // the shaft's direction is 40 degrees off the reversed shaft on each side, the 30 and 50
        // degree probes bound its width, and 140 checks the forward side stays blank.
        auto probe = [&](double degreesFromShaft, double side) {
            double a = degreesFromShaft * kPi / 180.0;
            return Pixel(image, headX - 20 * std::cos(a), p1.y + side * 20 * std::sin(a));
        };
        for (double side : {1.0, -1.0}) {
            EXPECT_EQ(probe(40, side), 0x000000u) << "barb at 40 degrees";
            EXPECT_EQ(probe(30, side), kWhite);
            EXPECT_EQ(probe(50, side), kWhite);
            EXPECT_EQ(probe(140, side), kWhite) << "no barb leaning forward";
        }
    }
}

TEST(TriangleMark, ApexPointsInwardUnlessOutward) {
    // Base radius 80, height 40, at angle 0 around (150, 150): between radii 80 and 120.
    for (bool outward : {false, true}) {
        SCOPED_TRACE(outward);
        HoverZoneList zones;
        wxImage image = DrawImage(300, 300, [&](Canvas& canvas) {
            DrawTriangleMark(canvas, {150, 150, 80, 40, 0.0, 10.0, outward}, 0xFF008000, nullptr,
                             TextString(u"Exaltation de Soleil"), &zones);
        });
        // Near radius 116 the inward triangle, its base at 120, is almost full width while the
        // outward one narrows to its apex; near radius 83.6 it is the other way round.
        bool wideNearRim = Pixel(image, 265, 135) == 0x008000u;     // 115 out, 15 up
        bool wideNearCentre = Pixel(image, 233, 140) == 0x008000u;  // 83 out, 10 up
        EXPECT_EQ(wideNearRim, !outward);
        EXPECT_EQ(wideNearCentre, outward);

        ASSERT_EQ(zones.Count(), 1);
        EXPECT_EQ(zones.At(0).text.ToUtf8(), "Exaltation de Soleil");
        double apex = outward ? 120 : 80, base = outward ? 80 : 120;
        // The zone centre is the centroid: the apex on the x axis at 150 + apex and both base
        // corners at radius base, 10 degrees to each side, so x = 150 + (apex + 2 base cos 10°) /
        // 3, and y stays 150 by symmetry.
        double centroidX = 150 + (apex + 2 * base * std::cos(10 * kPi / 180)) / 3;
        EXPECT_NEAR(zones.At(0).centreX, centroidX, 0.01);
        EXPECT_NEAR(zones.At(0).centreY, 150, 0.01);
        // The zone radius is the arc of 10 degrees at radius 100, midway between 80 and 120, about
        // 17.45, for both orientations.
        EXPECT_NEAR(zones.At(0).radius, 100 * 10 * kPi / 180, 1e-4);
    }
}

}  // namespace
}  // namespace kv
