/*
 * Exercises the JPL module's exports end to end on the DE405 fixture: loading and unloading, the
 * position list against reference rows and against JPL's own test points, filtered and failed
 * computations, the single-body exports and TT-TDB. All exports share the module's one loaded
 * state, so each test loads through LoadEphemeris and TearDown frees it. Records can be read with
 * getPosition only after computePositions or computePositionsFilter has run for the wanted date. A
 * body left out is compared with a freshly named PlanetPosition to show its record was cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "ephemeris/interface.h"
#include "ephemeris/jpl/jpl_file.h"
#include "ephemeris/jpl/jpl_test_files.h"
#include "ephemeris/jpl/strelon_exports.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"

namespace kv {
namespace {

using namespace kv::jpl::testing;

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class Strelon : public ::testing::Test {
protected:
    void TearDown() override { FreeEphemeris(); }
    static bool LoadFixture() { return LoadEphemeris(Wide(TestDataPath(kDe405File)).c_str(), nullptr); }
    // EXPECT rather than ASSERT, so a missing body records a failure and still returns a default
    // record.
    static PlanetPosition Record(const char16_t* name) {
        PlanetPosition p;
        EXPECT_TRUE(getPosition(name, &p));
        return p;
    }
};

std::u16string InfoLine(int line) {
    // All three titles are fetched on every call and only the one asked for is returned.
    char16_t a[100] = {}, b[100] = {}, c[100] = {};
    EXPECT_TRUE(getInfos(a, 100, b, 100, c, 100));
    return line == 0 ? a : line == 1 ? b : c;
}

TEST_F(Strelon, LoadingAndUnloading) {
    // Before any load: no bodies, computation fails and the reference epoch is infinite.
    EXPECT_EQ(getPlanetCount(), 0);
    EXPECT_FALSE(computePositions(2451545.0, 2451545.0));
    EXPECT_TRUE(std::isinf(getRefJDET()));

    ASSERT_TRUE(LoadFixture());
    EXPECT_EQ(getPlanetCount(), 18);
    EXPECT_EQ(getPlanetId(u"TT_TDB"), 15);
    EXPECT_EQ(getRefJDET(), 2451545.0);
    EXPECT_EQ(InfoLine(0).substr(0, 35), u"JPL Planetary Ephemeris DE405/DE405");
    // The whole fixed-width title line must come back, not just its prefix.
    EXPECT_EQ(InfoLine(0).size(), 84u);

    // An empty path unloads what was loaded.
    EXPECT_FALSE(LoadEphemeris(u"", nullptr));
    EXPECT_EQ(getPlanetCount(), 0);
    EXPECT_TRUE(std::isinf(getRefJDET()));

    // A failed load leaves nothing half-loaded, whatever was loaded before; the title
    // lines stay those of the last file read.
    TempDir dir;
    std::vector<unsigned char> bytes = ReadBytes(TestDataPath(kDe405File));
    // Cutting the file to half its size gives a copy that fails to open.
    bytes.resize(bytes.size() / 2);
    WriteBytes(dir.File("cut.405"), bytes);
    // A good load and computation come first, so the failed load has something to undo.
    ASSERT_TRUE(LoadFixture());
    ASSERT_TRUE(computePositions(2451545.0, 2451545.0));
    EXPECT_FALSE(LoadEphemeris(Wide(dir.File("cut.405")).c_str(), nullptr));
    EXPECT_EQ(getPlanetCount(), 0);
    EXPECT_EQ(getPlanetId(u"SUN"), kBodyNotFound);
    PlanetPosition p;
    EXPECT_FALSE(getPosition(u"SUN", &p));
    EXPECT_FALSE(computePositions(2451545.0, 2451545.0));
    EXPECT_TRUE(std::isinf(getRefJDET()));
    EXPECT_EQ(InfoLine(0).substr(0, 35), u"JPL Planetary Ephemeris DE405/DE405");
    double lon = 0, lat = 0, dist = 0;
    uint8_t retro = 0;
    char16_t error[200];
    // After the failed load, the single-body export reports that no file is open.
    EXPECT_FALSE(getPlanetGeoEclipticPosition(2451545.0, 2451545.0, u"MARS", &lon, &lat, &dist,
                                              &retro, error, 200));
    EXPECT_EQ(std::u16string(error), u"Binary Ephemeris File not open, please init the "
                                     u"ephemeris with the correct parameters");
}

// One row of strelon_reference.txt: date, equinox, body, kind ("helio" or otherwise), position and
// rates of date, then the longitude and latitude referred to jdEquinox.
struct Reference {
    double jd, jdEquinox;
    std::string body, kind;
    double lon, lat, dist, dLon, dLat, dDist, lonReferred, latReferred;
};

std::vector<Reference> ReadReference() {
    std::ifstream in(TestDataPath("strelon_reference.txt"));
    std::vector<Reference> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        // The classic locale keeps '.' as the decimal point whatever the global locale is.
        f.imbue(std::locale::classic());
        Reference r;
        f >> r.jd >> r.jdEquinox >> r.body >> r.kind >> r.lon >> r.lat >> r.dist >> r.dLon >>
            r.dLat >> r.dDist >> r.lonReferred >> r.latReferred;
        // A row that fails to parse all twelve fields is dropped without notice; the row count
        // check in the test catches any such loss.
        if (f) rows.push_back(r);
    }
    return rows;
}

// remainder with 2π folds the difference into [-π, π], so 359.9° against 0.1° gives a gap of 0.2°,
// not 359.8°.
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, kTwoPi)); }

// Against ERFA's Earth, Moon and planets in the same precession theory. The tolerances
// are those of ERFA's shortened theories, not ours: plan94's published largest errors
// (4" Mercury to 86" Uranus) with a margin, three times that seen from the Earth; moon98 a
// few arcseconds. The Earth (epv00) is close enough to show that the rates are rates of
// date (the ecliptic's own motion is some 7e-7 rad/day).
double Tolerance(const std::string& body) {
    static const std::map<std::string, double> kArcseconds = {
        {"EARTH", 0.04}, {"SUN", 0.04}, {"MOON", 6},     {"RAHU", 4},    {"MERCURY", 8},
        {"VENUS", 10},   {"MARS", 25},  {"JUPITER", 100}, {"SATURN", 120}, {"URANUS", 120},
        {"NEPTUNE", 20}};
    // Converts arcseconds to radians (648000" per π); for example, Mars's 25" becomes about
    // 1.21e-4 rad. at() throws for a body missing from the table.
    return kArcseconds.at(body) * kPi / 648000.0;
}
TEST_F(Strelon, PositionListAgreesWithIndependentTheories) {
    ASSERT_TRUE(LoadFixture());
    const std::vector<Reference> rows = ReadReference();
    ASSERT_EQ(rows.size(), 72u);
    double lastJd = 0;
    for (const Reference& r : rows) {
        // The list is recomputed only when jd changes, so a change of jdEquinox alone between rows
        // would not take effect.
        if (r.jd != lastJd) {
            ASSERT_TRUE(computePositions(r.jd, r.jdEquinox));
            lastJd = r.jd;
        }
        const std::u16string name = Wide(r.body);
        const PlanetPosition p = Record(name.c_str());
        SCOPED_TRACE(r.body + " " + r.kind + " " + std::to_string(r.jd));
        const bool earth = r.body == "EARTH" || r.body == "SUN";
        const double angle = Tolerance(r.body);
        // Rate tolerances per day: 2e-9 for the Earth and Sun, whose references are closest, and
        // 2e-6 for the other bodies.
        const double rate = earth ? 2e-9 : 2e-6;
        if (r.kind == "helio") {
            EXPECT_LT(AngleGap(p.GetHelioLongitude(true).GetRadians(), r.lon), angle);
            EXPECT_NEAR(p.GetHelioLatitude(true).GetRadians(), r.lat, angle);
            // The distance tolerance is relative: the angle tolerance times the reference
            // distance.
            EXPECT_NEAR(p.GetHelioDistance().GetValue(), r.dist, angle * r.dist);
            EXPECT_NEAR(p.GetHelioLongitudeRate(true).GetRadians(), r.dLon, rate);
            EXPECT_NEAR(p.GetHelioLatitudeRate(true).GetRadians(), r.dLat, rate);
            EXPECT_NEAR(p.GetHelioDistanceRate().GetValue(), r.dDist, rate);
            EXPECT_LT(AngleGap(p.GetHelioLongitude(false).GetRadians(), r.lonReferred), angle);
            EXPECT_NEAR(p.GetHelioLatitude(false).GetRadians(), r.latReferred, angle);
        } else {
            const bool planet = !earth && r.body != "MOON" && r.body != "RAHU";
            // Planets seen from the Earth get three times their heliocentric tolerance; the Moon
            // and Rahu keep theirs.
            const double a = planet ? 3 * angle : angle;
            EXPECT_LT(AngleGap(p.GetGeoLongitude(true).GetRadians(), r.lon), a);
            EXPECT_NEAR(p.GetGeoLatitude(true).GetRadians(), r.lat, a);
            EXPECT_NEAR(p.GetGeoDistance().GetValue(), r.dist, a * r.dist);
            EXPECT_LT(AngleGap(p.GetGeoLongitude(false).GetRadians(), r.lonReferred), a);
            EXPECT_NEAR(p.GetGeoLatitude(false).GetRadians(), r.latReferred, a);
            // The retrograde flag is checked only where the reference rate is clearly away from
            // zero, so near-stationary points can't flip the sign, and never for the Sun or Moon.
            if (std::fabs(r.dLon) > 1e-4 && r.body != "SUN" && r.body != "MOON") {
                EXPECT_EQ(p.IsRetrograde(), r.dLon < 0);
            }
        }
    }
}

// JPL's own geocentric test points (centre 3, the Earth; equator of J2000, au): the module's
// geometric positions referred to J2000, turned back into equatorial rectangular
// coordinates, agree to the file's precision, the Earth's latitude included.
TEST_F(Strelon, GeocentricPlanetsAgreeWithJplTestPoints) {
    ASSERT_TRUE(LoadFixture());
    // Indexed by JPL target number; slots 0 and 3 are empty because the filter below never selects
    // those targets.
    const char16_t* const names[] = {u"", u"MERCURY", u"VENUS", u"", u"MARS", u"JUPITER", u"SATURN"};
    const double eps = 84381.448 * kPi / 648000.0;  // mean obliquity of J2000
    int compared = 0;
    for (const TestPoint& p : ReadTestPoints(TestDataPath(kTestPoints))) {
        // Keep only Earth-centred rows for targets 1 to 6 except the Earth, with coordinates 1 to
        // 3.
        if (p.centre != 3 || p.target < 1 || p.target > 6 || p.target == 3 || p.coordinate > 3)
            continue;
        if (p.jd < kDe405Start || p.jd > kDe405End) continue;
        ASSERT_TRUE(computePositions(p.jd, 2451545.0));
        const PlanetPosition q = Record(names[p.target]);
        const double lon = q.GetGeoLongitude(false).GetRadians();
        const double lat = q.GetGeoLatitude(false).GetRadians();
        const double r = q.GetGeoDistance().GetValue();
        // Spherical to ecliptic rectangular coordinates, then a rotation by +ε about the x axis to
        // reach the equatorial frame of the test points.
        const double x = r * std::cos(lat) * std::cos(lon);
        const double y = r * std::cos(lat) * std::sin(lon);
        const double z = r * std::sin(lat);
        const double equatorial[3] = {x, y * std::cos(eps) - z * std::sin(eps),
                                      y * std::sin(eps) + z * std::cos(eps)};
        // A floor of 1e-9 au plus 2 milliarcseconds at the body's distance; at r = 1 au that is
        // about 1e-9 + 9.7e-9 au.
        const double limit = 1e-9 + r * 0.002 * kPi / 648000.0;
        EXPECT_NEAR(equatorial[p.coordinate - 1], p.expected, limit)
            << "jd " << p.jd << " body " << p.target << " axis " << p.coordinate;
        ++compared;
    }
    // Exactly six components fall inside the fixture's span and pass the filter.
    EXPECT_EQ(compared, 6);
}

TEST_F(Strelon, FilteredAndFailedComputations) {
    ASSERT_TRUE(LoadFixture());
    ASSERT_TRUE(computePositions(2451545.0, 2451545.0));
    const PlanetPosition moonBefore = Record(u"MOON");
    // With a SUN filter, Mars comes back as a fresh named record, so unwanted bodies are cleared
    // and left unfilled.
    ASSERT_TRUE(computePositionsFilter(2451545.0, 2451545.0, u"SUN"));
    PlanetPosition mars;
    ASSERT_TRUE(getPositionFilter(u"MARS", &mars));
    PlanetPosition fresh;
    fresh.SetName(u"MARS");
    EXPECT_EQ(mars, fresh);
    // The Earth's heliocentric values are still filled under the SUN filter; the Sun's geocentric
    // position is derived from them.
    EXPECT_TRUE(Record(u"EARTH").GetHelioLongitude(true).IsDefined());

    ASSERT_TRUE(computePositions(2451545.0, 2451545.0));
    // A date past the file's end fails partway through: Mercury comes back freshly reset while the
    // Moon keeps the values of the earlier call.
    EXPECT_FALSE(computePositions(kDe405End + 1, kDe405End + 1));
    PlanetPosition mercury;
    mercury.SetName(u"MERCURY");
    EXPECT_EQ(Record(u"MERCURY"), mercury);
    EXPECT_EQ(Record(u"MOON"), moonBefore);
}

TEST_F(Strelon, SingleBodyExports) {
    ASSERT_TRUE(LoadFixture());
    const double jd = 2455197.5;
    double lon = 0, lat = 0, dist = 0;
    uint8_t retro = 0;
    char16_t error[200];
    EXPECT_FALSE(getPlanetGeoEclipticPosition(jd, jd, u"EARTH", &lon, &lat, &dist, &retro, error, 200));
    // The Earth has no geocentric position, so the call fails, the flag is 255 and the longitude
    // is left at its infinite preset.
    EXPECT_EQ(std::u16string(error), u" Geo Ecliptic position of EARTH is meaningless");
    EXPECT_EQ(retro, 255);
    EXPECT_TRUE(std::isinf(lon));

    double nodeLon = 0, nodeLat = 0;
    uint8_t nodeRetro = 0;
    ASSERT_TRUE(GeoMoonNodePosition(jd, jd, &nodeLon, &nodeLat, &nodeRetro));
    EXPECT_EQ(nodeRetro, 1);
    // Kethu lies opposite the mean node, has no distance and shares the node's retrograde flag.
    ASSERT_TRUE(getPlanetGeoEclipticPosition(jd, jd, u"KETHU", &lon, &lat, &dist, &retro, error, 200));
    EXPECT_NEAR(lon, Mod2Pi(nodeLon + kPi), 1e-12);
    EXPECT_EQ(dist, kMissing);
    EXPECT_EQ(retro, 1);

    EXPECT_FALSE(getPlanetHelioEclipticPosition(jd, jd, u"SUN", &lon, &lat, &dist, error, 200));
    EXPECT_EQ(std::u16string(error), u" Helio Ecliptic position of SUN is meaningless");
    // The Moon's heliocentric distance stays within 0.003 au of the Earth's, a margin just above
    // the Earth–Moon distance.
    ASSERT_TRUE(getPlanetHelioEclipticPosition(jd, jd, u"MOON", &lon, &lat, &dist, error, 200));
    ASSERT_TRUE(computePositions(jd, jd));
    const PlanetPosition earth = Record(u"EARTH");
    EXPECT_NEAR(dist, earth.GetHelioDistance().GetValue(), 0.003);

    // The geocentric export and the position list agree on Mars of date.
    ASSERT_TRUE(getPlanetGeoEclipticPosition(jd, jd, u"MARS", &lon, &lat, &dist, &retro, error, 200));
    const PlanetPosition mars = Record(u"MARS");
    EXPECT_LT(AngleGap(lon, mars.GetGeoLongitude(true).GetRadians()), 1e-9);
    EXPECT_NEAR(dist, mars.GetGeoDistance().GetValue(), 1e-7);
    EXPECT_EQ(retro, mars.IsRetrograde() ? 1 : 0);

    double out[11];
    uint8_t flag = 0;
    // Outputs in order: heliocentric lon, lat, dist, RA, Dec in out[0..4]; geocentric lon, lat,
    // dist, RA, Dec in out[5..9]; then the flag; then the obliquity in out[10].
    ASSERT_TRUE(getPlanetPosition(jd, jd, u"SUN", &out[0], &out[1], &out[2], &out[3], &out[4],
                                  &out[5], &out[6], &out[7], &out[8], &out[9], &flag, &out[10],
                                  error, 200));
    // The Sun's heliocentric longitude has no meaning, so it is kMissing, while its heliocentric
    // distance is 0.
    EXPECT_EQ(out[0], kMissing);
    EXPECT_EQ(out[2], 0.0);
    // The geocentric Sun lies opposite the Earth's heliocentric longitude of date.
    EXPECT_NEAR(out[5], Mod2Pi(earth.GetHelioLongitude(true).GetRadians() + kPi), 1e-8);
    EXPECT_NEAR(out[10], 0.4090701076500335, 1e-12);  // erfa.obl80 at jd
    EXPECT_EQ(flag, 0);
}

// The fixture has no TT-TDB block: the value comes back only when the file has one. A twin
// whose TT-TDB pointers name Mercury's block shows the value written and evaluated with
// no centre.
TEST_F(Strelon, TtTdbIsWrittenWhenTheFileHasIt) {
    ASSERT_TRUE(LoadFixture());
    double value = 1.0;
    char16_t error[100];
    // The fixture has no TT-TDB block, so the reader's error text comes back through the buffer.
    EXPECT_FALSE(getTT_TDB(2451545.0, &value, error, 100));
    EXPECT_EQ(std::u16string(error), u"error reading x coeff");

    TempDir dir;
    std::vector<unsigned char> bytes = ReadBytes(TestDataPath(kDe405File));
    const int32_t triple[3] = {3, 14, 4};
    std::memcpy(bytes.data() + 2856 + 12, triple, sizeof triple);
    WriteBytes(dir.File("tt.405"), bytes);
    ASSERT_TRUE(LoadEphemeris(Wide(dir.File("tt.405")).c_str(), nullptr));
    // In the record's first sub-interval both blocks start at the same coefficient.
    ASSERT_TRUE(getTT_TDB(2451538.0, &value, error, 100));
    // A separate JplFile on the untouched fixture gives Mercury's first component at the same
    // date, which must equal the TT-TDB value bit for bit.
    jpl::JplFile file;
    std::string text;
    ASSERT_TRUE(file.Open(TestDataPath(kDe405File), text));
    jpl::JplState mercury{};
    ASSERT_TRUE(file.EvaluateBlock(2451538.0, jpl::BodyNumber::Mercury, mercury, text));
    EXPECT_EQ(value, mercury[0]);
    EXPECT_NE(value, 0.0);
}

}  // namespace
}  // namespace kv
