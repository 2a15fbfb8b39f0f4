// The wheel's planet bands, house cusps, aspect lines, Hindu arrows and star ring, each drawn
// alone from hand-made tables around a known centre.

#include "drawing/wheel_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_vocabulary.h"
#include "drawing/drawing_test_support.h"
#include "settings/chart_names.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

using test::RecordingCanvas;

// The centre of the 600-pixel test image; every check below measures radii and angles from this
// point, so the frame built in Drawing must use the same centre.
constexpr double kCx = 300.0, kCy = 300.0;
constexpr int kSize = 600;

// The latitude is always 0 and the retrograde byte passes straight through; Saturn built with 1
// below shows up as "Saturne Rétro " in its hover text.
BodyPosition At(int body, double longitude, uint8_t retrograde = 0) {
    return BodyPosition(body, AngleValue(longitude, AngleUnit::Degrees),
                        AngleValue(0.0, AngleUnit::Degrees), AngleValue(1.0, AngleUnit::None),
                        retrograde);
}

// Each entry is stored under its own body number, so the order of the vector plays no part in
// where a body lands.
BodyPositionTable Table(const std::vector<BodyPosition>& entries) {
    BodyPositionTable table;
    for (const BodyPosition& e : entries) table.Set(e.body, e);
    return table;
}

// Counts '\n' characters plus one, so a "\r\n" break counts once like a plain "\n", and an empty
// text counts as one line.
int LineCount(const TextString& text) {
    const std::string s = text.ToUtf8();
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The wheel angle (degrees, 0..360) of a page point around the centre, for dir 1 and rot 0.
double AngleOf(double x, double y) {
    // The y difference is flipped because page y grows downwards: (300, 100) gives atan2(200, 0) =
    // 90, and (300, 500) gives -90, which Mod360 turns into 270.
    return Mod360(std::atan2(kCy - y, x - kCx) * kRadToDeg);
}

// Draws on a recording canvas over a blank image with a frame around (kCx, kCy), dir 1,
// rot 0, a black pen of width 1; keeps the texts, the lines and the zones.
struct Drawing {
    std::vector<RecordingCanvas::Text> texts;
    std::vector<RecordingCanvas::Line> lines;
    HoverZoneList zones;
    // The recorded drawing also paints this image, which the pixel and same-image checks read
    // afterwards.
    wxImage image = test::BlankImage(kSize, kSize);

    explicit Drawing(const std::function<void(const WheelFrame&, HoverZoneList*)>& draw) {
        {
            // The canvas lives only inside this block; the texts and lines are copied out before
            // it is destroyed.
            RecordingCanvas canvas(image);
            canvas.SetSmoothingMode(4);
            // The frame keeps only a pointer to this pen, so the pen has to outlive the draw call,
            // which it does inside the same block.
            const Pen pen{0xFF000000, 1.0};
            // Direction 1 and rotation 0 are what AngleOf assumes, so measured angles equal zodiac
            // longitudes.
            draw(WheelFrame{canvas, &pen, kCx, kCy, 1, 0.0}, &zones);
            texts = canvas.texts;
            lines = canvas.lines;
        }
    }
    // rfind with position 0 is a starts-with test; the first matching zone in list order wins, and
    // null means no zone starts with the prefix.
    const HoverZone* Zone(const std::string& prefix) const {
        for (int i = 0; i < zones.Count(); ++i)
            if (zones.At(i).text.ToUtf8().rfind(prefix, 0) == 0) return &zones.At(i);
        return nullptr;
    }
};

// ---- Planet band ----

struct BandOptions {
    ChartColours colours;
    std::unique_ptr<PlanetSignStyleTable> styles = std::make_unique<PlanetSignStyleTable>();
    std::unique_ptr<PlanetHouseHaloTable> halos = std::make_unique<PlanetHouseHaloTable>();
    HouseCuspTable cusps;
    HorizontalTable horizontal;
    QualityTable qualities;
    ShadbalaTable shadbala;

    // Cusps lie every 30 degrees from 0, so house i begins exactly where sign i begins.
    BandOptions() {
        colours.SetDefaults();
        styles->SetDefaults();
        halos->SetDefaults();
        for (int i = 0; i < kHouseCount; ++i)
            cusps.Set(i, CuspEntry{i, AngleValue(30.0 * i, AngleUnit::Degrees),
                                   AngleValue(0.0, AngleUnit::Degrees)});
    }
    // A fresh options record and chart are built on every call, so a test can change any field
    // between draws. Both zodiac tables get the same bodies and cusps, so the zodiac choice only
    // changes what depends on the zodiac itself, such as hover-text lines. The ring is 250 outer
    // with width 60 (190 to 250), and the mask of -1 shows every body.
    void Draw(const WheelFrame& f, HoverZoneList* zones, const BodyPositionTable& bodies,
              bool sidereal, uint8_t flags = kBandInnerCircle | kBandTicksOutward) const {
        const auto options = std::make_unique<OptionsRecord>();
        options->colours = colours;
        options->glyphStyles = *styles;
        options->houseHalos = *halos;
        options->astrology.SetZodiac(sidereal ? Zodiac::kSidereal : Zodiac::kTropical);
        options->astrology.signsAndHousesSameDirection = 1;
        options->astrology.housesCentredOnCusp = 0;
        options->display.decoratedGlyphs = 0;
        const auto chart = std::make_unique<WheelChartData>();
        chart->sidereal = chart->tropical = bodies;
        chart->siderealCusps = chart->tropicalCusps = cusps;
        chart->horizontal = horizontal;
        chart->qualities = qualities;
        chart->shadbala = shadbala;
        DrawPlanetRing(f, WheelSettings::Of(*options), *chart, {{250.0, 60.0}, flags, -1}, zones);
    }
};

// The Moon's total of 450 is expected as 07.50 rupas, so the display divides by 60; 125.00% then
// puts the Moon's reference at 6.00 rupas.
TEST(PlanetRing, HoverTexts) {
    BandOptions options;
    ShadbalaEntry moon;
    moon.planet = kMoon;
    moon.total = 450.0;
    options.shadbala.Set(kMoon, moon);
    const BodyPositionTable bodies =
        Table({At(kSun, 10.0), At(kMoon, 100.0), At(kSaturn, 40.0, 1), At(kRahu, 200.0)});
    // Tropical texts have two lines. Sidereal adds a quality line, plus a strength line for the
    // Sun and Moon but not for Rahu, hence 4, 4 and 3 lines.
    const struct {
        bool sidereal;
        const char* body;
        int lines;
        std::string contains;
    } cases[] = {
        {false, "Saturne Rétro ", 2, "Latitude:"},
        {false, "Soleil ", 2, "\nAzimut:"},
        // A strength not known (no sunrise under a polar day or night) is shown absent.
        {true, "Soleil ", 4, "\r\nQualité en recoupements As: I, Lune: I, Nav: I\r\nForce: N/A"},
        {true, "Rahu ", 3, "Qualité en recoupements"},
        {true, "Lune ", 4, "\r\nForce: 07.50 rupas (125.00%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + (c.sidereal ? "sidereal" : "tropical"));
        // The lambda captures by reference; Drawing calls it at once inside its constructor, so
        // nothing it refers to has gone by then.
        Drawing d([&](const WheelFrame& f, HoverZoneList* zones) {
            options.Draw(f, zones, bodies, c.sidereal);
        });
        EXPECT_EQ(d.zones.Count(), 4);
        const HoverZone* zone = d.Zone(c.body);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(LineCount(zone->text), c.lines);
        EXPECT_NE(zone->text.ToUtf8().find(c.contains), std::string::npos) << zone->text.ToUtf8();
    }
}

// These points have no glyph. The drawing is compared with one made from an empty table under the
// same flags.
TEST(PlanetRing, PointsWithoutGlyphGetNoGlyphTickOrZone) {
    BandOptions options;
    BodyPositionTable points;
    // Longitudes of 30 times the body number just spread the points around the wheel.
    for (int body : {kAscendant, kMidheaven, kGulika, kMandi, kArudha})
        points.Set(body, At(body, 30.0 * body));
    const uint8_t all = kBandOuterCircle | kBandInnerCircle | kBandTicksInward | kBandTicksOutward;
    Drawing drawn([&](const WheelFrame& f, HoverZoneList* zones) {
        options.Draw(f, zones, points, true, all);
    });
    Drawing empty([&](const WheelFrame& f, HoverZoneList* zones) {
        options.Draw(f, zones, BodyPositionTable(), true, all);
    });
    // lines stays empty even though both circle flags are set, so the circles are not recorded as
    // lines; only the ticks would be.
    EXPECT_EQ(drawn.zones.Count(), 0);
    EXPECT_TRUE(drawn.lines.empty());
    // Identical pixels show the points add nothing at all beyond the band that is drawn anyway.
    EXPECT_TRUE(test::SameImage(drawn.image, empty.image));
}

TEST(PlanetRing, BandFlagsDrawTheirTicks) {
    BandOptions options;
    const BodyPositionTable bodies = Table({At(kSun, 0.0), At(kMoon, 90.0)});
    // Ticks of a band from 190 to 250: outwards from the inner circle, inwards from the outer.
    auto ticks = [](const Drawing& d, double from, double to) {
        int n = 0;
        for (const RecordingCanvas::Line& l : d.lines) {
            const double a = AngleOf(l.from.x, l.from.y);
            if (std::abs(std::hypot(l.from.x - kCx, l.from.y - kCy) - from) < 1e-9 &&
                std::abs(std::hypot(l.to.x - kCx, l.to.y - kCy) - to) < 1e-9 &&
                std::abs(AngleOf(l.to.x, l.to.y) - a) < 1e-9 &&
                (std::abs(a) < 1e-9 || std::abs(a - 90.0) < 1e-9))
                ++n;
        }
        return n;
    };
    const struct {
        uint8_t flags;
        int outward, inward;
    } cases[] = {{kBandTicksOutward, 2, 0},
                 {kBandTicksInward, 0, 2},
                 {kBandTicksInward | kBandTicksOutward, 2, 2},
                 {kBandOuterCircle | kBandInnerCircle, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.flags));
        Drawing d([&](const WheelFrame& f, HoverZoneList*) {
            // The zone list is null here, and the ticks are still expected.
            options.Draw(f, nullptr, bodies, false, c.flags);
        });
        EXPECT_EQ(ticks(d, 190.0, 196.0), c.outward);
        EXPECT_EQ(ticks(d, 244.0, 250.0), c.inward);
    }
}

// ---- House cusps ----

struct CuspDrawing : Drawing {
    // The cusps are drawn 50 deep from this rim, so every shaft starts at radius 150.
    static constexpr double kOuter = 200.0;
    static constexpr uint32_t kColour = 0xFF2040A0;

    // shownHouses is the house mask: -1 shows all, 0 none.
    explicit CuspDrawing(int32_t shownHouses)
        : Drawing([shownHouses](const WheelFrame& f, HoverZoneList* zones) {
              HouseCuspTable cusps;
              // Cusps at 30i + 15 keep every cusp off the axes. Cusp 9 at 285 reads as 15 degrees
              // of Capricornus (270 to 300) in the MC text below.
              for (int i = 0; i < kHouseCount; ++i)
                  cusps.Set(i, CuspEntry{i, AngleValue(30.0 * i + 15.0, AngleUnit::Degrees),
                                         AngleValue(0.0, AngleUnit::Degrees)});
              const auto chart = std::make_unique<WheelChartData>();
              chart->tropicalCusps = chart->siderealCusps = cusps;
              // Azimuth 90 and altitude 10 for both angles give the "Azimut" and "Hauteur" lines
              // of the AS and MC texts.
              for (int body : {kAscendant, kMidheaven})
                  chart->horizontal.Set(body,
                                        HorizontalEntry{body, AngleValue(90.0, AngleUnit::Degrees),
                                                        AngleValue(10.0, AngleUnit::Degrees)});
              const auto options = std::make_unique<OptionsRecord>();
              options->fonts.SetDefaults();
              // With a pen width of 1, the plain cusps (1.0) can be told apart from the angular
              // ones (2.0).
              options->colours.penWidth = 1.0f;
              options->astrology.signsAndHousesSameDirection = 1;
              DrawHouseCusps(f, WheelSettings::Of(*options), *chart,
                             {kOuter, 50.0, 12.0, kColour, shownHouses}, zones);
          }) {}
};

// One zone per house, in house order, centred on the rim at its cusp angle with radius 4. The
// float centres need looser tolerances than the lines.
TEST(HouseCusps, ZonesStandAtTheCuspsWithTheirTexts) {
    const CuspDrawing d(-1);
    ASSERT_EQ(d.zones.Count(), kHouseCount);
    for (int i = 0; i < kHouseCount; ++i) {
        const HoverZone& z = d.zones.At(i);
        EXPECT_NEAR(AngleOf(z.centreX, z.centreY), 30.0 * i + 15.0, 1e-4) << i;
        EXPECT_NEAR(std::hypot(z.centreX - kCx, z.centreY - kCy), CuspDrawing::kOuter, 1e-3);
        EXPECT_EQ(z.radius, 4.0f);
    }
    const struct {
        const char* prefix;
        int lines;
    } texts[] = {{"MC ", 3}, {"AS ", 3}, {"II ", 1}};
    for (const auto& t : texts) {
        const HoverZone* zone = d.Zone(t.prefix);
        ASSERT_NE(zone, nullptr) << t.prefix;
        EXPECT_EQ(LineCount(zone->text), t.lines) << zone->text.ToUtf8();
    }
    EXPECT_EQ(d.Zone("MC ")->text.ToUtf8(),
              "MC   15d00'00.00\" Capricornus\nAzimut:   90d00'00.00\"\nHauteur:   10d00'00.00\"");
}

TEST(HouseCusps, AngularCuspsAreWiderWithBoldNumerals) {
    const CuspDrawing d(-1);
    // Each cusp: its shaft from the inner end, then two barbs.
    ASSERT_EQ(d.lines.size(), 3u * kHouseCount);
    ASSERT_EQ(d.texts.size(), size_t(kHouseCount));
    for (int i = 0; i < kHouseCount; ++i) {
        // Indices 0, 3, 6 and 9 are houses 1, 4, 7 and 10.
        const bool angular = i % 3 == 0;
        const RecordingCanvas::Line& shaft = d.lines[3 * i];
        // The shaft starts at 200 - 50 = 150, the inner end given by the depth.
        EXPECT_NEAR(std::hypot(shaft.from.x - kCx, shaft.from.y - kCy), 150.0, 1e-9);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(d.lines[3 * i + k].pen.width, angular ? 2.0 : 1.0) << i;
            EXPECT_EQ(d.lines[3 * i + k].pen.colour, CuspDrawing::kColour);
        }
        const RecordingCanvas::Text& numeral = d.texts[i];
        EXPECT_EQ(numeral.text, HouseLabel(static_cast<int8_t>(i), 1).View());
        EXPECT_EQ(numeral.bold, angular) << i;
        EXPECT_EQ(numeral.colour, CuspDrawing::kColour);
        // Outside the rim: the box's corner nearest the centre may just touch it.
        EXPECT_GE(std::hypot(numeral.x - kCx, numeral.y - kCy), CuspDrawing::kOuter - 1e-9);
    }
}

// A zero mask suppresses the numerals and zones too, not just the shafts.
TEST(HouseCusps, MaskZeroDrawsNothing) {
    const CuspDrawing d(0);
    EXPECT_TRUE(d.lines.empty());
    EXPECT_TRUE(d.texts.empty());
    EXPECT_EQ(d.zones.Count(), 0);
}

// ---- Aspect lines ----

WheelChartData ChartOf(const BodyPositionTable& tropical) {
    // The same table serves both zodiacs, so results do not depend on the zodiac setting.
    WheelChartData data;
    data.tropical = tropical;
    data.sidereal = tropical;
    return data;
}

ChartMasks AllMasks() {
    // Every bit of each of the four masks is set, so every body and house is shown.
    return {-1, -1, -1, -1};
}

// Options whose aspect sets of both kinds, between bodies and with houses, are the mask, in
// the zodiac byte given, the houses numbered in the signs' direction.
std::unique_ptr<OptionsRecord> AspectOptions(int32_t setMask, uint8_t zodiac) {
    auto options = std::make_unique<OptionsRecord>();
    for (int kind : {DisplaySettings::kWestern, DisplaySettings::kHindu})
        options->display.bodyAspectSets[kind] = options->display.houseAspectSets[kind] = setMask;
    options->astrology.zodiac = zodiac;
    options->astrology.signsAndHousesSameDirection = 1;
    return options;
}

struct AspectDrawing : Drawing {
    AspectDrawing(const std::unique_ptr<AspectList>& list, const WheelChartData* external,
                  const WheelChartData& internal, int32_t setMask)
        : Drawing([&](const WheelFrame& f, HoverZoneList* zones) {
              const auto options = AspectOptions(setMask, static_cast<uint8_t>(Zodiac::kTropical));
              DrawAspectLines(f, WheelSettings::Of(*options),
                              AspectChart{external, 250.0, AllMasks()},
                              AspectChart{&internal, 150.0, AllMasks()}, &list, zones);
          }) {}
};

std::unique_ptr<AspectList> DefaultAspects() {
    auto list = std::make_unique<AspectList>();
    MakeDefaultAspects(list.get());
    list->Sort();
    return list;
}

// Exact equality works because the default angles are whole degrees; throwing makes a missing
// aspect fail the test rather than dereference null.
const AspectDef& AspectAt(const AspectList& list, double degrees) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->angle.GetDegrees() == degrees) return *list.GetAt(i);
    throw std::runtime_error("no such aspect");
}

TEST(AspectLines, OneSquareWithItsColourAndText) {
    auto list = DefaultAspects();
    // showInformation is set on every aspect so the drawn square also gets its hover zone.
    for (int i = 0; i < list->GetCount(); ++i) list->GetAt(i)->showInformation = 1;
    const AspectDef& square = AspectAt(*list, 90.0);
    // Sun at 10 and Mars at 100 are exactly 90 apart: one square and nothing else.
    const WheelChartData chart = ChartOf(Table({At(kSun, 10.0), At(kMars, 100.0)}));
    const AspectDrawing d(list, nullptr, chart, DisplaySettings::kOwnInternal);
    ASSERT_EQ(d.lines.size(), 1u);
    // Only the RGB bits are compared with the aspect's colour; the next check asks only that the
    // alpha be non-zero.
    EXPECT_EQ(d.lines[0].pen.colour & 0xFFFFFF, square.penColour & 0xFFFFFF);
    EXPECT_GT(d.lines[0].pen.colour >> 24, 0u);
    ASSERT_EQ(d.zones.Count(), 1);
    const std::string expected = "Mars " + square.GetName().ToUtf8() + " Soleil (90d00'00.00\")";
    EXPECT_EQ(d.zones.At(0).text.ToUtf8(), expected);
}

TEST(AspectLines, DefaultsSkipConjunctionsAndTheNodesWithinAChart) {
    auto list = DefaultAspects();
    const WheelChartData chart =
        ChartOf(Table({At(kSun, 10.0), At(kMoon, 11.0), At(kRahu, 50.0), At(kKethu, 230.0)}));
    EXPECT_TRUE(AspectDrawing(list, nullptr, chart, DisplaySettings::kOwnInternal).lines.empty());
}

TEST(AspectLines, WithinOneChartNothingBetweenTheCharts) {
    auto list = DefaultAspects();
    const WheelChartData internal = ChartOf(Table({At(kSun, 10.0)}));
    const WheelChartData external = ChartOf(Table({At(kMars, 100.0)}));
    const struct {
        int32_t mask;
        size_t lines;
    } cases[] = {{DisplaySettings::kOwnInternal, 0},
                 {DisplaySettings::kOwnInternal | DisplaySettings::kOwnExternal, 0},
                 {DisplaySettings::kExternalOnInternal, 1},
                 {DisplaySettings::kInternalOnExternal, 1}};
    for (const auto& c : cases) {
        const AspectDrawing d(list, &external, internal, c.mask);
        ASSERT_EQ(d.lines.size(), c.lines) << c.mask;
        if (c.lines == 0) continue;
        // From the external body on its radius to the internal one.
        EXPECT_NEAR(std::hypot(d.lines[0].from.x - kCx, d.lines[0].from.y - kCy), 250.0, 1e-9);
        EXPECT_NEAR(AngleOf(d.lines[0].from.x, d.lines[0].from.y), 100.0, 1e-9);
        EXPECT_NEAR(std::hypot(d.lines[0].to.x - kCx, d.lines[0].to.y - kCy), 150.0, 1e-9);
    }
}

TEST(AspectLines, BodyOntoCusp) {
    auto list = DefaultAspects();
    for (int i = 0; i < list->GetCount(); ++i) list->GetAt(i)->showInformation = 1;
    WheelChartData chart = ChartOf(Table({At(kSun, 10.0)}));
    // The MC cusp at 100 is 90 from the Sun at 10, giving a square onto the cusp.
    chart.tropicalCusps.Set(kMidheavenCusp,
                            CuspEntry{kMidheavenCusp, AngleValue(100.0, AngleUnit::Degrees),
                                      AngleValue(0.0, AngleUnit::Degrees)});
    const Drawing d([&](const WheelFrame& f, HoverZoneList* zones) {
        const auto options =
            AspectOptions(DisplaySettings::kOwnInternal, static_cast<uint8_t>(Zodiac::kTropical));
        DrawCuspAspectLines(f, WheelSettings::Of(*options), AspectChart{nullptr, 250.0, AllMasks()},
                            AspectChart{&chart, 150.0, AllMasks()}, &list, zones);
    });
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_NEAR(AngleOf(d.lines[0].from.x, d.lines[0].from.y), 10.0, 1e-9);
    EXPECT_NEAR(AngleOf(d.lines[0].to.x, d.lines[0].to.y), 100.0, 1e-9);
    ASSERT_EQ(d.zones.Count(), 1);
    EXPECT_EQ(d.zones.At(0).text.ToUtf8(),
              "MC " + AspectAt(*list, 90.0).GetName().ToUtf8() + " Soleil (90d00'00.00\")");
}

// ---- Hindu arrows ----

struct HinduCharts {
    std::unique_ptr<HinduAspectList> list = CreateDefaultHinduAspects();
    WheelChartData internal, external;

    // Within the internal chart the Sun and Mars face each other (seventh sign); the external
    // Sun faces the internal Mars, and nothing else aspects anything by the defaults.
    HinduCharts() {
        internal = ChartOf(Table({At(kSun, 10.0), At(kMars, 190.0)}));
        external = ChartOf(Table({At(kSun, 15.0), At(kMars, 130.0)}));
        for (WheelChartData* c : {&internal, &external})
            for (int a : {kSun, kMars}) {
                // Quality 1 for the seventh-sign aspect and relationship 1 between both bodies;
                // the quality test below shows this as mark B.
                c->qualities.Set(a, 7, 1);
                for (int b : {kSun, kMars}) c->relationships.Set(a, b, 0, 1);
            }
    }
    // The returned Drawing holds only copies; the lambda's references are used only while it is
    // being built.
    Drawing Draw(int32_t mask, uint8_t zodiac) const {
        return Drawing([&](const WheelFrame& f, HoverZoneList* zones) {
            const auto options = AspectOptions(mask, zodiac);
            DrawHinduAspectsOnBodies(f, WheelSettings::Of(*options),
                                     AspectChart{&external, 250.0, AllMasks()},
                                     AspectChart{&internal, 150.0, AllMasks()}, &list, zones);
        });
    }
};

TEST(HinduArrows, ExternalOntoInternalOnly) {
    const HinduCharts charts;
    // Only the cross direction external-onto-internal is enabled, so the two internal arrows and
    // the reverse direction are not drawn.
    const Drawing d = charts.Draw(DisplaySettings::kExternalOnInternal, 0);
    ASSERT_EQ(d.zones.Count(), 1);
    EXPECT_EQ(d.zones.At(0).text.ToUtf8(), "Soleil 7 Mars");
    // The head a third of the way from the external Sun (radius 250) to the internal Mars.
    const PointD sun{kCx + 250.0 * std::cos(15.0 * kDegToRad),
                     kCy - 250.0 * std::sin(15.0 * kDegToRad)};
    const PointD mars{kCx + 150.0 * std::cos(190.0 * kDegToRad),
                      kCy - 150.0 * std::sin(190.0 * kDegToRad)};
    // A zone centre is a float, hence the 1e-3 tolerance.
    EXPECT_NEAR(d.zones.At(0).centreX, sun.x + (mars.x - sun.x) / 3.0, 1e-3);
    EXPECT_NEAR(d.zones.At(0).centreY, sun.y + (mars.y - sun.y) / 3.0, 1e-3);
}

TEST(HinduArrows, QualityOnlyWithinOneSiderealChart) {
    const HinduCharts charts;
    const struct {
        int32_t mask;
        uint8_t zodiac;
        bool quality;
    } cases[] = {
        {DisplaySettings::kOwnInternal, 0, true},
        {DisplaySettings::kOwnInternal, 1, false},
        {DisplaySettings::kExternalOnInternal | DisplaySettings::kInternalOnExternal, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mask << " zodiac " << int(c.zodiac));
        const Drawing d = charts.Draw(c.mask, c.zodiac);
        ASSERT_GT(d.zones.Count(), 0);
        for (int i = 0; i < d.zones.Count(); ++i) {
            const std::string text = d.zones.At(i).text.ToUtf8();
            EXPECT_EQ(text.find("\r\nQualité de l'aspect: B") != std::string::npos, c.quality)
                << text;
            // Checking any "Qualité" as well proves no other quality wording appears when the mark
            // is absent.
            EXPECT_EQ(text.find("Qualité") != std::string::npos, c.quality) << text;
        }
    }
}

TEST(HinduArrows, QualityIsThatOfTheAspectingBody) {
    // The Sun's mark is very good, Mars's very bad, and neither minds the other: each arrow
    // carries the mark of the body it starts from (+2 gives B, -2 gives M).
    HinduCharts charts;
    charts.internal.qualities.Set(kSun, 7, 2);
    charts.internal.qualities.Set(kMars, 7, -2);
    for (int a : {kSun, kMars})
        for (int b : {kSun, kMars}) charts.internal.relationships.Set(a, b, 0, 0);
    const Drawing d = charts.Draw(DisplaySettings::kOwnInternal, 0);
    // Each body aspects the other's seventh sign, so there are two arrows, each texted from its
    // own side.
    ASSERT_EQ(d.zones.Count(), 2);
    ASSERT_NE(d.Zone("Soleil "), nullptr);
    ASSERT_NE(d.Zone("Mars "), nullptr);
    EXPECT_EQ(d.Zone("Soleil ")->text.ToUtf8(), "Soleil 7 Mars\r\nQualité de l'aspect: B");
    EXPECT_EQ(d.Zone("Mars ")->text.ToUtf8(), "Mars 7 Soleil\r\nQualité de l'aspect: M");
}

TEST(HinduArrows, OntoTheCuspOfTheAspectedSign) {
    HinduCharts charts;
    charts.internal = ChartOf(Table({At(kSun, 10.0)}));
    // Cusps at 30i + 10 put cusp 0 on the Sun and cusp 6 at 190, the start of the seventh sign.
    for (int i = 0; i < kHouseCount; ++i)
        charts.internal.tropicalCusps.Set(
            i, CuspEntry{i, AngleValue(30.0 * i + 10.0, AngleUnit::Degrees),
                         AngleValue(0.0, AngleUnit::Degrees)});
    const Drawing d([&](const WheelFrame& f, HoverZoneList* zones) {
        const auto options =
            AspectOptions(DisplaySettings::kOwnInternal, static_cast<uint8_t>(Zodiac::kTropical));
        DrawHinduAspectsOnHouses(
            f, WheelSettings::Of(*options), AspectChart{nullptr, 250.0, AllMasks()},
            AspectChart{&charts.internal, 150.0, AllMasks()}, &charts.list, zones);
    });
    ASSERT_EQ(d.zones.Count(), 1);
    EXPECT_EQ(d.zones.At(0).text.ToUtf8(), "Soleil 7 DS");
    // One arrow: its shaft then two barbs; the shaft ends on the cusp at 190.
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_NEAR(AngleOf(d.lines[0].to.x, d.lines[0].to.y), 190.0, 1e-9);
}

TEST(HinduArrows, HeadAtOneThirdWithBarbsOfFivePenWidths) {
    HinduCharts charts;
    HinduAspect* jupiter = nullptr;
    for (int i = 0; i < charts.list->Count(); ++i)
        if (charts.list->Get(i)->body == kJupiter) jupiter = charts.list->Get(i);
    ASSERT_NE(jupiter, nullptr);
    // Every width under index 4 is set to 2; the fifth-sign arrow below is drawn with it, as the
    // barb widths show.
    for (float& w : jupiter->width[4]) w = 2.0f;
    // Jupiter aspects the Sun's sign, the fifth from its own; the Sun the seventh only.
    charts.internal = ChartOf(Table({At(kJupiter, 10.0), At(kSun, 130.0)}));
    const Drawing d = charts.Draw(DisplaySettings::kOwnInternal, 1);
    ASSERT_EQ(d.lines.size(), 3u);
    const RecordingCanvas::Line& shaft = d.lines[0];
    // The head is a third of the way along the shaft from its start.
    const PointD head{shaft.from.x + (shaft.to.x - shaft.from.x) / 3.0,
                      shaft.from.y + (shaft.to.y - shaft.from.y) / 3.0};
    EXPECT_NEAR(AngleOf(shaft.from.x, shaft.from.y), 10.0, 1e-9);
    EXPECT_NEAR(AngleOf(shaft.to.x, shaft.to.y), 130.0, 1e-9);
    for (int k : {1, 2}) {
        const RecordingCanvas::Line& barb = d.lines[k];
        EXPECT_EQ(barb.pen.width, 2.0);
        EXPECT_NEAR(barb.to.x, head.x, 1e-9);
        EXPECT_NEAR(barb.to.y, head.y, 1e-9);
        // Barbs 10 long: five pen widths of 2. The zone radius is also 10.
        EXPECT_NEAR(std::hypot(barb.from.x - head.x, barb.from.y - head.y), 10.0, 1e-9);
    }
    ASSERT_EQ(d.zones.Count(), 1);
    EXPECT_EQ(d.zones.At(0).text.ToUtf8(), "Jupiter 5 Soleil");
    EXPECT_EQ(d.zones.At(0).radius, 10.0f);
}

// ---- Stars ----

FixedStar Star(const char16_t* name, double raHours, const char16_t* spectrum, uint8_t draw = 1) {
    FixedStar star;
    star.valid = 1;
    // Only the characters are copied; the lengths come from char_traits.
    std::copy(name, name + std::char_traits<char16_t>::length(name), star.name);
    std::copy(spectrum, spectrum + std::char_traits<char16_t>::length(spectrum), star.spectrum);
    // Magnitude 1.5 shows as "Mag: 1.50" in the hover text.
    star.magnitude = 1.5;
    star.rightAscension = AngleValue(raHours, AngleUnit::Hours);
    star.declination = AngleValue(0.0, AngleUnit::Degrees);
    star.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
    star.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
    // The epoch matches the chart date below, and the proper motions are zero, so the star sits at
    // its catalogue position.
    star.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
    // A draw byte of 0 marks the star hidden.
    star.draw = draw;
    return star;
}

struct StarDrawing : Drawing {
    static constexpr double kOuter = 200.0, kWidth = 32.0;  // dots of radius 4
    explicit StarDrawing(std::unique_ptr<StarList>& stars,
                         AngleValue latitude = AngleValue(48.85, AngleUnit::Degrees))
        : Drawing([&](const WheelFrame& f, HoverZoneList* zones) {
              const auto options = std::make_unique<OptionsRecord>();
              options->colours.SetDefaults();
              options->display.showStars = 1;
              options->astrology.SetZodiac(Zodiac::kTropical);
              const auto chart = std::make_unique<WheelChartData>();
              chart->dateUt = chart->zeroDate = DateTime(2000, 1, 1, 12, 0, 0.0);
              chart->siderealTime = AngleValue(0.0, AngleUnit::Radians);
              // The result of SetLatitude is deliberately discarded.
              static_cast<void>(chart->place.SetLatitude(latitude));
              const WheelSettings settings = WheelSettings::Of(*options);
              // Placement comes first and writes into the star records; DrawPlacedStars then draws
              // what it placed.
              PlaceStars(settings, *chart, nullptr, &stars);
              DrawPlacedStars(f, settings, *chart, nullptr, {kOuter, kWidth}, stars.get(), zones);
          }) {}
};

TEST(StarRing, LanesByIndexAndHiddenStarsLeftOut) {
    auto stars = std::make_unique<StarList>();
    const char16_t* names[] = {u"S0", u"S1", u"S2", u"S3", u"S4", u"S5", u"S6", u"S7"};
    for (int i = 0; i < 8; ++i)
        stars->Append(Star(names[i], 2.0 * i + 1.0, u"G2V", i == 5 ? 0 : 1));
    const StarDrawing d(stars);
    ASSERT_EQ(d.zones.Count(), 7);
    EXPECT_EQ(d.Zone("S5 "), nullptr);
    // With h = 4: lane 0 at 200 - 4 = 196, each next lane 8 further in, and lane 3 at 172 + 2 =
    // 174.
    const double expected[] = {196.0, 188.0, 180.0, 174.0};  // outer - h - 2h lane, +2 on lane 3
    // The lane follows the list index i % 4, so the hidden S5 still uses its slot: S6 is in lane 2
    // and S7 in lane 3.
    for (int i : {0, 1, 2, 3, 4, 6, 7}) {
        const HoverZone* z = d.Zone(TextString(names[i]).ToUtf8() + " ");
        ASSERT_NE(z, nullptr) << i;
        EXPECT_NEAR(std::hypot(z->centreX - kCx, z->centreY - kCy), expected[i % 4], 1e-3) << i;
        EXPECT_EQ(z->radius, 4.0f);
    }
    EXPECT_EQ(d.Zone("S0 ")->text.ToUtf8().rfind("S0 \nMag: 1.50 Spect: G2V\nLongitude:", 0), 0u)
        << d.Zone("S0 ")->text.ToUtf8();
}

// Without a latitude the star has no azimuth or altitude for this chart: the hover text shows
// them absent instead of what the record's cache holds from another chart.
TEST(StarRing, HoverTextShowsNoStaleAzimuth) {
    auto stars = std::make_unique<StarList>();
    FixedStar star = Star(u"S0", 1.0, u"G2V");
    // Values left in the cache must not show, since this chart has no latitude to compute them
    // from.
    star.cacheAzimuth = AngleValue(123.0, AngleUnit::Degrees);
    star.cacheAltitude = AngleValue(45.0, AngleUnit::Degrees);
    stars->Append(star);
    const StarDrawing d(stars, AngleValue());
    ASSERT_EQ(d.zones.Count(), 1);
    const std::string text = d.Zone("S0 ")->text.ToUtf8();
    // The text must not contain "123", the cached azimuth.
    EXPECT_NE(text.find("\nAzimut:N/A Hauteur:N/A"), std::string::npos) << text;
    EXPECT_EQ(text.find("123"), std::string::npos) << text;
}

TEST(StarRing, UnknownClassGivesAnInvisibleDotWithItsOutline) {
    // On the equator at 0h: longitude 0 at the equinox of J2000, the dot centred at radius 196.
    for (const char16_t* spectrum : {u"X", u"G2V"}) {
        auto stars = std::make_unique<StarList>();
        stars->Append(Star(u"Nova", 0.0, spectrum));
        const StarDrawing d(stars);
        ASSERT_EQ(d.zones.Count(), 1);
        const uint32_t centre = test::Pixel(d.image, kCx + 196.0, kCy);
        if (spectrum[0] == u'X') {
            // Only white background shows at the centre, so the unknown class gives a dot with no
            // visible fill.
            EXPECT_EQ(centre, 0xFFFFFFu);
        } else {
            ChartColours colours;
            colours.SetDefaults();
            // A known class fills the dot with the default colour for its spectrum, within a
            // distance of 2.
            EXPECT_LE(test::ColourDistance(centre,
                                           colours.GetStarColour(TextString(spectrum)) & 0xFFFFFF),
                      2);
        }
        // The outline, 4 out from the centre.
        int darkest = 255;
        // Pixels at 198.5 to 201.5 straddle radius 200, the dot's edge 4 out from its centre at
        // 196; darkness is 255 minus the distance from white.
        for (double x = kCx + 198.5; x < kCx + 202.0; x += 1.0)
            darkest = std::min(darkest,
                               255 - test::ColourDistance(test::Pixel(d.image, x, kCy), 0xFFFFFF));
        EXPECT_LT(darkest, 160) << "no outline";
    }
}

}  // namespace
}  // namespace kv
