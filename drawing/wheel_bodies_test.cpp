// The bodies and stars of whole wheels, read back through the wheel's rotation and direction,
// against astronomy-engine tables: the report tests' table of the Paris chart
// (reports/testdata/make_chart_report_reference.mjs) and testdata/make_star_reference.mjs.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/wheel_test_support.h"
#include "settings/star_list.h"

namespace kv {
namespace {

using test::FindZone;
using test::SignRingOf;

// One star line of the reference file: catalogue position, motion rates (fed in as degrees),
// spectrum, magnitude and the expected longitude and latitude.
struct ReferenceStar {
    std::string name, spectrum;
    double raHours, decDegrees, raRate, decRate, magnitude, longitude, latitude;
};

// Tropical longitudes of the Paris chart, by the bodies' French names.
std::vector<std::pair<std::string, double>> ReferencePlanets() {
    std::vector<std::pair<std::string, double>> planets;
    // A missing file gives an empty list, which the count check below catches.
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/reports/testdata/chart_report_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, name;
        double longitude = 0.0;
        // Each line is read as kind, name and longitude; only "body" lines are kept.
        fields >> kind >> name >> longitude;
        if (kind != "body") continue;
        // Only "Venus" is renamed, to "Vénus", so that it matches the zone text; other names are
        // used as they stand.
        planets.emplace_back(name == "Venus" ? "Vénus" : name, longitude);
    }
    EXPECT_EQ(planets.size(), 10u);
    return planets;
}

std::vector<ReferenceStar> ReferenceStars() {
    std::vector<ReferenceStar> stars;
    std::ifstream in(std::string(KV_TESTDATA_DIR) + "/star_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        ReferenceStar s;
        // Fields are separated by whitespace, so names and spectra cannot contain blanks.
        fields >> kind >> s.name >> s.raHours >> s.decDegrees >> s.raRate >> s.decRate >>
            s.spectrum >> s.magnitude >> s.longitude >> s.latitude;
        if (kind == "star") stars.push_back(s);
    }
    EXPECT_EQ(stars.size(), 4u);
    return stars;
}

// The signed difference a - b of two longitudes in degrees, in (-180, 180].
double Difference(double a, double b) {
    // Example: a = 10, b = 350 gives 180 − Mod360(520) = 20; a = 350, b = 10 gives 180 −
    // Mod360(−160) = −20.
    return 180.0 - Mod360(180.0 - (a - b));
}

class WheelBodies : public test::WheelTest {
  protected:
    // Draws chart 0 with no external chart (-1) on an 800×800 target and returns its zones.
    std::unique_ptr<HoverZoneList> Zones() {
        std::unique_ptr<HoverZoneList> zones;
        Draw(800, 800, 0, -1, &zones);
        return zones;
    }
};

TEST_F(WheelBodies, PlanetsStandAtTheirLongitudesAndPlacementMovesOnlyRadii) {
    ASSERT_TRUE(BindModule(EphemerisModuleKind::Series));
    AddChart();
    Options().astrology.zodiac = 1;
    Options().display.decoratedGlyphs = 0;
    const auto plain = Zones();
    Options().display.decoratedGlyphs = 1;
    const auto spread = Zones();
    // The ring read from the plain drawing turns zone centres into longitudes and distances from
    // the centre; both drawings are read through it.
    const test::SignRing ring = SignRingOf(*plain, 1);

    for (const auto& [name, longitude] : ReferencePlanets()) {
        const HoverZone* zone = FindZone(*plain, name + " ");
        ASSERT_NE(zone, nullptr) << name;
        // Comparing through Difference means 359.95 against 0.05 counts as 0.1 apart, not 359.9.
        EXPECT_NEAR(Difference(ring.LongitudeOf(zone->centreX, zone->centreY), longitude), 0.0, 0.1)
            << name;
    }
    // Every glyph keeps its angle when the glyphs are spread; some move in or out.
    int moved = 0;
    for (const char* name :
         {"Soleil ", "Lune ", "Mercure ", "Vénus ", "Mars ", "Jupiter ", "Saturne ", "Rahu ",
          "Kethu ", "Uranus ", "Neptune ", "Pluton ", "Fortune "}) {
        const HoverZone* a = FindZone(*plain, name);
        const HoverZone* b = FindZone(*spread, name);
        ASSERT_TRUE(a && b) << name;
        // Spreading the glyphs keeps each angle within 0.005 of a degree.
        EXPECT_NEAR(Difference(ring.LongitudeOf(b->centreX, b->centreY),
                               ring.LongitudeOf(a->centreX, a->centreY)),
                    0.0, 0.005)
            << name;
        // A glyph counts as moved when its distance from the centre changes by more than one unit.
        if (std::abs(ring.DistanceOf(a->centreX, a->centreY) -
                     ring.DistanceOf(b->centreX, b->centreY)) > 1.0)
            ++moved;
    }
    // At least one glyph moved, so spreading changed something in this chart.
    EXPECT_GT(moved, 0);
}

TEST_F(WheelBodies, StarsStandAtTheirLongitudesOfDate) {
    // The stars' longitudes are compared for the date of this chart.
    AddChart(u"Durand", u"Élise", DateTime(1950, 6, 15, 12, 0, 0.0));
    const std::vector<ReferenceStar> reference = ReferenceStars();
    {
        StarList written;
        for (const ReferenceStar& s : reference) {
            FixedStar star;
            star.valid = 1;
            const TextString name = TextString::FromUtf8(s.name);
            std::copy(name.View().begin(), name.View().end(), star.name);
            const TextString spectrum = TextString::FromUtf8(s.spectrum);
            std::copy(spectrum.View().begin(), spectrum.View().end(), star.spectrum);
            star.magnitude = s.magnitude;
            star.rightAscension = AngleValue(s.raHours, AngleUnit::Hours);
            star.declination = AngleValue(s.decDegrees, AngleUnit::Degrees);
            star.properMotionRa = AngleValue(s.raRate, AngleUnit::Degrees);
            star.properMotionDec = AngleValue(s.decRate, AngleUnit::Degrees);
            // The catalogue epoch the proper motions are given from.
            star.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
            // Only stars whose draw flag is set are drawn.
            star.draw = 1;
            written.Append(star);
        }
        ASSERT_TRUE(written.Save(settings.Path("stars.skvr").c_str()));
    }
    // This fills the fixture's `stars`, which Draw passes to the wheel.
    stars = LoadStarsFile(settings.Path("stars.skvr").c_str());
    ASSERT_NE(stars, nullptr);
    Options().astrology.zodiac = 1;
    const auto zones = Zones();
    const test::SignRing ring = SignRingOf(*zones, 1);
    for (const ReferenceStar& s : reference) {
        const HoverZone* zone = FindZone(*zones, s.name + " ");
        ASSERT_NE(zone, nullptr) << s.name;
        EXPECT_NEAR(Difference(ring.LongitudeOf(zone->centreX, zone->centreY), s.longitude), 0.0,
                    0.1)
            << s.name;
    }
}

}  // namespace
}  // namespace kv
