#include "drawing/wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/wheel_test_support.h"

namespace kv {
namespace {

using test::ColourDistance;
using test::FindZone;
using test::Over;
using test::Pixel;
using test::SignRingOf;

class Wheel : public test::WheelTest {
  protected:
    // Zones of one drawing at that size.
    std::unique_ptr<HoverZoneList> Zones(int width, int height, int internal = 0, int external = -1,
                                         wxImage* image = nullptr) {
        std::unique_ptr<HoverZoneList> zones;
        wxImage drawn = Draw(width, height, internal, external, &zones);
        if (image) *image = drawn;
        return zones;
    }
    // Only the rings: no bodies, no cusps.
    void RingsOnly() {
        for (DisplaySettings::Chart c : {DisplaySettings::kExternal, DisplaySettings::kInternal}) {
            Options().display.shownBodies[c] = 0;
            Options().display.shownHouses[c] = 0;
        }
    }
};

TEST_F(Wheel, SavesTheRendersOfBothLayouts) {
    const int natal = AddChart();
    // Around it the same person thirty days on: a progression to thirty years of age.
    const int progressed = AddChart(u"Durand", u"Élise", DateTime(2000, 1, 31, 12, 0, 0.0));
    aspects = std::make_unique<AspectList>();
    MakeDefaultAspects(aspects.get());
    hinduAspects = CreateDefaultHinduAspects();
    stars = test::SampleStars(60);
    const struct {
        const char* name;
        uint8_t zodiac;
        int external;
        bool hindu;  // the Hindu aspects within the internal chart in place of the Western ones
    } wheels[] = {{"wheel_single_tropical", 1, -1, false},
                  {"wheel_double_sidereal", 0, -1, false},
                  {"wheel_double_sidereal_hindu", 0, -1, true},
                  {"wheel_double_with_external", 1, progressed, false}};
    for (const auto& w : wheels) {
        Options().astrology.zodiac = w.zodiac;
        DisplaySettings& d = Options().display;
        d.bodyAspectSets[DisplaySettings::kHindu] = w.hindu ? DisplaySettings::kOwnInternal : 0;
        d.houseAspectSets[DisplaySettings::kHindu] = w.hindu ? DisplaySettings::kOwnInternal : 0;
        d.bodyAspectSets[DisplaySettings::kWestern] = w.hindu ? 0 : 29;
        d.houseAspectSets[DisplaySettings::kWestern] = w.hindu ? 0 : 29;
        for (auto [width, height] : {std::pair{800, 800}, std::pair{1200, 600}}) {
            SCOPED_TRACE(w.name);
            Canvas::Status status = Canvas::Status::GenericError;
            wxImage image = test::DrawImage(
                width, height,
                [&](Canvas& canvas) { Draw(canvas, width, height, natal, w.external, nullptr); },
                &status);
            EXPECT_EQ(status, Canvas::Status::Ok);
            Save(image,
                 std::string(w.name) + "_" + std::to_string(width) + "x" + std::to_string(height));
        }
    }
}

TEST_F(Wheel, AriesSectorShowsItsColourOverTheBackground) {
    AddChart();
    RingsOnly();
    Options().astrology.zodiac = 1;
    wxImage image;
    auto zones = Zones(800, 800, 0, -1, &image);
    const test::SignRing ring = SignRingOf(*zones, 1);
    // Clear of the glyph (at 15 degrees, across the middle two thirds of the ring) and of the
    // marks (the outer third).
    const PointD probe = ring.At(3.0, ring.outer - ring.width + ring.width / 8.0);
    const uint32_t aries = Options().colours.colours[ChartColours::kSignFirst];
    EXPECT_LE(ColourDistance(Pixel(image, probe.x, probe.y), Over(aries, Background())), 3);
}

TEST_F(Wheel, HorizontalHorizonPutsTheAscendantsSignOnTheDiameter) {
    // A birth hour whose ascendant lies well inside a sign, away from its glyph, in both
    // zodiacs.
    auto inSign = [](const AngleValue& a) {
        const double d = std::fmod(a.GetDegrees(), 30.0);
        return (d > 3.0 && d < 10.0) || (d > 20.0 && d < 27.0);
    };
    int chart = -1;
    for (int hour = 0; hour < 24 && chart < 0; ++hour) {
        const int index = AddChart(u"Durand", u"Élise", DateTime(2000, 1, 1, hour, 0, 0.0));
        const HoroscopeRecord& c = charts.ChartAt(index);
        if (inSign(c.GetTropicalCusps().Get(kAscendantCusp).longitude) &&
            inSign(c.GetSiderealCusps().Get(kAscendantCusp).longitude))
            chart = index;
    }
    ASSERT_GE(chart, 0);
    RingsOnly();
    Options().display.horizonHorizontal = 1;
    for (uint8_t zodiac : {1, 0}) {
        for (uint8_t counterClockwise : {1, 0}) {
            SCOPED_TRACE(::testing::Message()
                         << "zodiac " << int(zodiac) << " ccw " << int(counterClockwise));
            Options().astrology.zodiac = zodiac;
            Options().display.counterClockwise = counterClockwise;
            wxImage image;
            auto zones = Zones(800, 800, chart, -1, &image);
            const test::SignRing ring = SignRingOf(*zones, counterClockwise ? 1 : -1);
            const HoroscopeRecord& c = charts.ChartAt(chart);
            const AngleValue as = (zodiac == 1 ? c.GetTropicalCusps() : c.GetSiderealCusps())
                                      .Get(kAscendantCusp)
                                      .longitude;
            const int sign = static_cast<int>(as.GetDegrees() / 30.0);
            const double r = ring.outer - ring.width + ring.width / 8.0;
            const double x = counterClockwise ? ring.cx - r : ring.cx + r;
            const uint32_t expected =
                Over(Options().colours.colours[ChartColours::kSignFirst + sign], Background());
            EXPECT_LE(ColourDistance(Pixel(image, x, ring.cy), expected), 3);
        }
    }
}

TEST_F(Wheel, TooSmallTargetShowsOnlyItsMessage) {
    AddChart();
    // The work area is 1280 x 1024: a sixth is 213 x 170 (integer division).
    const struct {
        int width, height;
        bool tooSmall;
    } cases[] = {{212, 600, true}, {600, 169, true}, {213, 170, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        auto zones = std::make_unique<HoverZoneList>();
        zones->Append(HoverZone(TextString(u"old"), 1, 1, 1));
        wxImage image = test::BlankImage(c.width, c.height);
        std::vector<test::RecordingCanvas::Text> texts;
        {
            test::RecordingCanvas canvas(image);
            Draw(canvas, c.width, c.height, 0, -1, &zones);
            texts = canvas.texts;
        }
        if (!c.tooSmall) {
            EXPECT_GT(zones->Count(), 0);
            continue;
        }
        EXPECT_EQ(zones->Count(), 0);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(TextString(texts[0].text.c_str()).ToUtf8(), "Je suis trop petite!");
        // Nothing below the text's line.
        for (int y = 30; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(Pixel(image, x, y), Background()) << x << "," << y;
    }
}

TEST_F(Wheel, WithEveryRingOffTheAspectCircleLiesAtThreeQuartersOfTheRadius) {
    AddChart();
    RingsOnly();
    Options().astrology.zodiac = 1;
    DisplaySettings& d = Options().display;
    d.showStars = d.showGraduations = d.showNakshatras = d.showSigns = d.showExaltations =
        d.showInformation = 0;
    WheelPlacement p;
    wxImage image = test::DrawImage(800, 800, [&](Canvas& canvas) {
        p = PlaceWheel(canvas, RectD{0, 0, 800, 800}, WheelSettings::Of(Options()),
                       WheelChartData::From(charts.ChartAt(0), Options()), nullptr);
        Draw(canvas, 800, 800, 0, -1, nullptr);
    });
    ASSERT_GT(p.radius, 100.0);
    // Along the horizontal to the right: background but for the circle at 3R/4.
    int darkest = 0;
    double at = 0.0;
    for (double r = 10.0; r < p.radius + 10.0; r += 1.0) {
        const int d = ColourDistance(Pixel(image, p.cx + r, p.cy), Background());
        if (d > darkest) darkest = d, at = r;
    }
    EXPECT_GT(darkest, 100);
    EXPECT_NEAR(at, 0.75 * p.radius, 1.0);
    for (double r : {0.75 * p.radius - 4.0, 0.75 * p.radius + 4.0})
        EXPECT_EQ(Pixel(image, p.cx + r, p.cy), Background());
}

TEST_F(Wheel, AspectRatioScalesEveryZoneAcross) {
    AddChart();
    Options().astrology.zodiac = 1;
    auto zonesAt = [&](float ratio) {
        Options().display.aspectRatio = ratio;
        return Zones(800, 800);
    };
    const auto plain = zonesAt(1.0f);
    const auto none = zonesAt(0.0f);
    const auto doubled = zonesAt(2.0f);
    ASSERT_GT(plain->Count(), 0);
    ASSERT_EQ(none->Count(), plain->Count());
    ASSERT_EQ(doubled->Count(), plain->Count());
    for (int i = 0; i < plain->Count(); ++i) {
        const HoverZone& z = plain->At(i);
        EXPECT_EQ(none->At(i).centreX, z.centreX);
        EXPECT_EQ(none->At(i).centreY, z.centreY);
        EXPECT_NEAR(doubled->At(i).centreX, 2.0 * z.centreX, 1e-3);
        EXPECT_NEAR(doubled->At(i).centreY, z.centreY, 1e-3);
    }
    // The centre too: the sign ring's centre moves to twice its x.
    const test::SignRing a = SignRingOf(*plain, 1), b = SignRingOf(*doubled, 1);
    EXPECT_NEAR(b.cx, 2.0 * a.cx, 1e-3);
    EXPECT_NEAR(b.cy, a.cy, 1e-3);
}

TEST_F(Wheel, ZoneListIsEmptiedBeforeEachDrawingAndLeftAloneWhenNothingIsDrawn) {
    AddChart();
    auto zones = std::make_unique<HoverZoneList>();
    zones->Append(HoverZone(TextString(u"old"), 1, 1, 1));
    Draw(800, 800, 0, -1, &zones);
    const int count = zones->Count();
    EXPECT_EQ(FindZone(*zones, "old"), nullptr);
    Draw(800, 800, 0, -1, &zones);
    EXPECT_EQ(zones->Count(), count);

    std::unique_ptr<HoverZoneList> missing;
    Draw(800, 800, 0, -1, &missing);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Count(), count);

    // No chart list, or an internal index outside it: the list stays as it was.
    for (int internal : {1, -1}) {
        Draw(800, 800, internal, -1, &zones);
        EXPECT_EQ(zones->Count(), count);
    }
    charts.present = false;
    Draw(800, 800, 0, -1, &zones);
    EXPECT_EQ(zones->Count(), count);
}

TEST_F(Wheel, SunsExaltationMarksWithTheDefaults) {
    AddChart();
    Options().astrology.zodiac = 1;
    const auto zones = Zones(800, 800);
    const test::SignRing ring = SignRingOf(*zones, 1);
    const HoverZone* debilitation = FindZone(*zones, "Débilitation de Soleil");
    const HoverZone* exaltation = FindZone(*zones, "Exaltation de Soleil");
    ASSERT_NE(debilitation, nullptr);
    ASSERT_NE(exaltation, nullptr);
    EXPECT_NEAR(ring.LongitudeOf(debilitation->centreX, debilitation->centreY), 199.0, 0.2);
    EXPECT_NEAR(ring.LongitudeOf(exaltation->centreX, exaltation->centreY), 19.0, 0.2);
    // The marks stand in the outer third of the sign ring; the centroid of a triangle whose
    // apex points inwards lies a third of the way in, outwards two thirds.
    const double size = ring.width / 3.0, c = std::cos(2.4 * kPi / 180.0);
    EXPECT_NEAR(ring.DistanceOf(debilitation->centreX, debilitation->centreY),
                (2.0 * ring.outer * c + ring.outer - size) / 3.0, 0.5);
    EXPECT_NEAR(ring.DistanceOf(exaltation->centreX, exaltation->centreY),
                (2.0 * (ring.outer - size) * c + ring.outer) / 3.0, 0.5);
}

// Births above the polar circle under the midnight sun and the polar night: Gulika and Mandi
// have no place and the planets no strength. No hover text of either layout, with the stars
// and both kinds of aspects on, shows "ERROR"; the strengths of the sidereal wheel read "N/A".
TEST_F(Wheel, PolarBirthsShowNoErrorInTheHoverTexts) {
    EXPECT_TRUE(
        inputs.place.SetLatitude(AngleValue(69.65, AngleUnit::Degrees, AngleKind::NorthSouth)));
    inputs.place.SetLongitude(AngleValue(18.96, AngleUnit::Degrees, AngleKind::EastWest));
    const int summer = AddChart(u"Nordmann", u"Kari", DateTime(1990, 6, 21, 11, 0, 0.0));
    const int winter = AddChart(u"Nordmann", u"Ola", DateTime(1990, 12, 21, 23, 30, 0.0));
    aspects = std::make_unique<AspectList>();
    MakeDefaultAspects(aspects.get());
    hinduAspects = CreateDefaultHinduAspects();
    stars = test::SampleStars(60);
    DisplaySettings& d = Options().display;
    d.showStars = 1;
    for (int kind : {DisplaySettings::kWestern, DisplaySettings::kHindu})
        d.bodyAspectSets[kind] = d.houseAspectSets[kind] = 29;
    for (const uint8_t zodiac : {0, 1}) {
        for (const auto& [internal, external] :
             {std::pair{summer, -1}, std::pair{winter, -1}, std::pair{summer, winter}}) {
            SCOPED_TRACE(std::to_string(zodiac) + " " + std::to_string(internal) + " " +
                         std::to_string(external));
            Options().astrology.zodiac = zodiac;
            const auto zones = Zones(900, 900, internal, external);
            ASSERT_TRUE(zones);
            EXPECT_GT(zones->Count(), 60);
            int strengths = 0;
            for (int i = 0; i < zones->Count(); ++i) {
                const std::string text = zones->At(i).text.ToUtf8();
                EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
                if (text.find("Force: ") == std::string::npos) continue;
                ++strengths;
                EXPECT_NE(text.find("\r\nForce: N/A"), std::string::npos) << text;
            }
            EXPECT_EQ(strengths, zodiac == 0 ? (external < 0 ? 7 : 14) : 0);
        }
    }
}

// A canvas of a derived class is drawn on in one pass, a plain one in two bands on two
// threads: the two give the same pixels and the same zones, in every layout and mode.
TEST_F(Wheel, BandsDrawTheSamePixelsAndZonesAsOnePass) {
    class OnePassCanvas : public Canvas {
      public:
        explicit OnePassCanvas(wxImage& image)
            : Canvas(std::unique_ptr<wxGraphicsContext>(wxGraphicsContext::Create(image)),
                     Canvas::ForImage(image)->PixelsPerInch()) {}
    };
    const int natal = AddChart();
    const int other = AddChart(u"Durand", u"Élise", DateTime(2001, 7, 9, 3, 0, 0.0));
    aspects = std::make_unique<AspectList>();
    MakeDefaultAspects(aspects.get());
    for (int i = 0; i < aspects->GetCount(); i += 2) aspects->GetAt(i)->dashStyle = 1 + i % 4;
    hinduAspects = CreateDefaultHinduAspects();
    stars = test::SampleStars(60);
    const struct {
        const char* name;
        uint8_t zodiac;
        bool external;
        int smoothing;
        float aspectRatio;
        uint8_t gradients;
        int width, height;
        float houseHalo;  // the size of a halo on every body in every house, or none
    } cases[] = {{"single tropical, smooth", 1, false, 4, 0.0f, 0, 800, 800, 0.0f},
                 {"single tropical, not smoothed", 1, false, 0, 0.0f, 0, 800, 800, 0.0f},
                 {"double sidereal, gradients", 0, false, 2, 0.0f, 1, 900, 701, 0.0f},
                 {"with external, stretched", 1, true, 4, 1.3f, 0, 1280, 1024, 0.0f},
                 // A faint aspect line crosses the split where a band cut would shade it.
                 {"with external, faint line across the split", 1, true, 4, 0.0f, 0, 1280, 980,
                  0.0f},
                 {"with external, not smoothed, odd rows", 1, true, 3, 0.0f, 1, 777, 999, 0.0f},
                 // Halos taller than the bands' overlap, across the line between them.
                 {"with external, wide halos", 1, true, 4, 0.0f, 0, 1000, 800, 45.0f}};
    const PlanetHouseHaloTable defaultHalos = Options().houseHalos;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options().houseHalos = defaultHalos;
        if (c.houseHalo > 0.0f) {
            for (HouseHalo& halo : Options().houseHalos.halos) {
                halo.haloOn = 1;
                halo.size = c.houseHalo;
                halo.centreColour = 0xC0FF2000;
                halo.edgeColour = 0x2000A0FF;
            }
        }
        Options().astrology.zodiac = c.zodiac;
        DisplaySettings& d = Options().display;
        d.smoothingMode = c.smoothing;
        d.aspectRatio = c.aspectRatio;
        d.useGradients = c.gradients;
        d.showStars = 1;
        const int external = c.external ? other : -1;
        std::unique_ptr<HoverZoneList> onePassZones;
        wxImage whole = test::BlankImage(c.width, c.height);
        {
            OnePassCanvas canvas(whole);
            Draw(canvas, c.width, c.height, natal, external, &onePassZones);
        }
        ASSERT_TRUE(onePassZones);
        EXPECT_GT(onePassZones->Count(), 60);
        const size_t bytes = size_t(c.width) * size_t(c.height) * 3;
        // The split row moves with the bands' times: the pixels may not depend on it.
        for (const double share : {0.3, 0.5, 0.6}) {
            SCOPED_TRACE(share);
            Canvas::SetBandShareForTesting(share);
            std::unique_ptr<HoverZoneList> bandZones;
            const wxImage banded = Draw(c.width, c.height, natal, external, &bandZones);
            Canvas::SetBandShareForTesting(std::nullopt);
            EXPECT_EQ(std::memcmp(banded.GetData(), whole.GetData(), bytes), 0);
            ASSERT_TRUE(bandZones);
            ASSERT_EQ(bandZones->Count(), onePassZones->Count());
            for (int i = 0; i < bandZones->Count(); ++i) {
                const HoverZone& a = bandZones->At(i);
                const HoverZone& b = onePassZones->At(i);
                EXPECT_EQ(a.text, b.text);
                EXPECT_EQ(a.centreX, b.centreX);
                EXPECT_EQ(a.centreY, b.centreY);
                EXPECT_EQ(a.radius, b.radius);
            }
        }
    }
}

}  // namespace
}  // namespace kv
