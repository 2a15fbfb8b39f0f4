/*
 * Tests FixedStar position computation and caching, and loading a star catalogue through StarList,
 * using CSV tables from the test data folder. Catalogue builds stars from a bright-star table with
 * their epoch at 1 January 2000, 12:00. The position test compares ecliptic positions against a
 * reference table and checks horizontal coordinates for a star placed on the meridian. Other tests
 * cover proper motion at the epoch, the fingerprint rules that decide when a cache is reused, and
 * which failures clear or keep cached values.
 */
#include "settings/fixed_star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "settings/options_record.h"
#include "settings/star_list.h"
#include "util/guarded_math.h"
#include "util/shared.h"

namespace kv {
namespace {

// Tolerance in degrees: half an arcsecond is 0.5 / 3600, about 0.000139 degrees.
constexpr double kHalfArcsecond = 0.5 / 3600.0;

// Skips empty lines and lines starting with #, then drops the first remaining line as the header;
// fields are split on commas with no quoting, so a field cannot contain a comma.
std::vector<std::vector<std::string>> ReadCsv(const std::string& name) {
    std::ifstream in(std::string(KV_TESTDATA_DIR) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

// Right ascension in hours and its motion in degrees per year, as the editor may store them.
std::map<std::string, FixedStar> Catalogue() {
    std::map<std::string, FixedStar> stars;
    for (const auto& r : ReadCsv("hipparcos_bright_stars.csv")) {
        // Column 0 is the name, columns 2 and 3 right ascension and declination in degrees,
        // columns 4 and 5 the proper motions.
        const double ra = std::stod(r[2]), dec = std::stod(r[3]);
        FixedStar s;
        // Degrees to hours: 90 degrees gives 6 h.
        s.rightAscension = AngleValue(ra / 15.0, AngleUnit::Hours);
        s.declination = AngleValue(dec, AngleUnit::Degrees, AngleKind::NorthSouth);
        // Dividing by 3.6e6 turns milliarcseconds into degrees; dividing by cos(dec) turns the
        // motion along the sky into a change of right ascension, so 100 mas at declination 60
        // degrees gives 200 mas.
        s.properMotionRa = AngleValue(std::stod(r[4]) / std::cos(DegreesToRadians(dec)) / 3.6e6,
                                      AngleUnit::Degrees);
        s.properMotionDec = AngleValue(std::stod(r[5]) / 3.6e6, AngleUnit::Degrees);
        s.epoch = DateTime(2000, 1, 1, 12, 0, 0);
        // Keyed by the name in column 0, which the tests look up with at().
        stars[r[0]] = s;
    }
    return stars;
}

double AngleDiffDegrees(double a, double b) {
    // std::remainder maps the difference into -180 to 180, so 359.9 and 0.1 differ by 0.2, not
    // 359.8.
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST(FixedStar, MeanPositionsOfDateAgreeWithErfa) {
    auto stars = Catalogue();
    const auto reference = ReadCsv("star_positions_erfa.csv");
    // The reference table must have exactly ten rows.
    ASSERT_EQ(reference.size(), 10u);
    for (const auto& r : reference) {
        FixedStar star = stars.at(r[0]);
        const DateTime date(std::stoi(r[1]), 1, 1, 0, 0, 0);
        // Checks that DateTime and the table agree on the Julian day before any position is
        // compared.
        ASSERT_EQ(date.GetJd(), std::stod(r[2]));
        // Equinox and date are the same, giving the mean position of date.
        ASSERT_TRUE(star.ComputePosition(date, date)) << r[0];
        EXPECT_LT(AngleDiffDegrees(star.cacheLongitude.GetDegrees(), std::stod(r[3])),
                  kHalfArcsecond)
            << r[0] << " " << r[1];
        EXPECT_LT(std::fabs(star.cacheLatitude.GetDegrees() - std::stod(r[4])), kHalfArcsecond)
            << r[0] << " " << r[1];

        // On the meridian at 45 degrees north: altitude 90 - |45 - dec|, azimuth 12 h (south).
        const double ra = std::stod(r[5]), dec = std::stod(r[6]);
        // Sidereal time equal to the right ascension of date (column 5, degrees to hours) makes
        // the hour angle zero.
        const AngleValue st(ra / 15.0, AngleUnit::Hours);
        const AngleValue lat(45.0, AngleUnit::Degrees, AngleKind::NorthSouth);
        ASSERT_TRUE(star.ComputeLocalPosition(date, st, lat)) << r[0];
        // For declination 16 degrees the expected altitude is 90 - 29 = 61 degrees.
        EXPECT_NEAR(star.GetAltitude().GetDegrees(), 90.0 - std::fabs(45.0 - dec), kHalfArcsecond);
        EXPECT_NEAR(star.GetAzimuth().GetHours(), 12.0, 1e-4);
    }
}

TEST(FixedStar, ProperMotionStartsAtTheEpoch) {
    FixedStar moving = Catalogue().at("Sirius");
    FixedStar still = moving;
    still.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
    still.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
    const DateTime equinox(2100, 1, 1, 0, 0, 0);
    // At the epoch the proper motion term is zero, so both copies must give identical results.
    ASSERT_TRUE(moving.ComputePosition(equinox, moving.epoch));
    ASSERT_TRUE(still.ComputePosition(equinox, still.epoch));
    EXPECT_EQ(moving.cacheLongitude, still.cacheLongitude);
    EXPECT_EQ(moving.cacheLatitude, still.cacheLatitude);
}

TEST(FixedStar, CacheServesOnlyValuesItWasComputedFrom) {
    FixedStar star = Catalogue().at("Regulus");
    const DateTime date(1950, 6, 1, 0, 0, 0);
    ASSERT_TRUE(star.ComputePosition(date, date));
    const AngleValue computed = star.cacheLongitude;

    // The same request is served from the cache.
    star.cacheLongitude = AngleValue(1.0, AngleUnit::Radians);
    // The cached value was overwritten by hand; getting 1.0 back proves nothing was recomputed,
    // since dates and fingerprint still match.
    ASSERT_TRUE(star.ComputePosition(date, date));
    EXPECT_EQ(star.cacheLongitude.GetValue(), 1.0);

    // Changed catalogue values are recomputed though the dates still match.
    star.rightAscension = AngleValue(star.rightAscension.GetHours() + 0.01, AngleUnit::Hours);
    ASSERT_TRUE(star.ComputePosition(date, date));
    EXPECT_GT(std::fabs(star.cacheLongitude.GetDegrees() - computed.GetDegrees()), 0.1);

    // A record read from a file brings its cache, but not the proof of where it came from.
    FixedStar fromFile = Catalogue().at("Regulus");
    ASSERT_TRUE(fromFile.ComputePosition(date, date));
    fromFile.cacheLongitude = AngleValue(1.0, AngleUnit::Radians);
    // BeforeWrite then AfterRead zeroes both stamps, as a file round trip does, while the 1.0
    // longitude and the matching dates stay in place.
    fromFile.BeforeWrite();
    fromFile.AfterRead();
    EXPECT_EQ(fromFile.cacheEquinox, date);  // cache fields are kept as they were
    ASSERT_TRUE(fromFile.ComputePosition(date, date));
    // With the stamp zeroed the cache is rejected and the right value is computed again.
    EXPECT_EQ(fromFile.cacheLongitude, computed);

    // Assign carries the cache and its proof along.
    FixedStar copy;
    // star was recomputed after its change, so its stamp fits its current values, and Assign
    // copies the stamps with everything else.
    copy.Assign(star);
    star.cacheLongitude = AngleValue(2.0, AngleUnit::Radians);
    copy.cacheLongitude = AngleValue(2.0, AngleUnit::Radians);
    ASSERT_TRUE(copy.ComputePosition(date, date));
    EXPECT_EQ(copy.cacheLongitude.GetValue(), 2.0);
}

TEST(StarList, LoadsTheCatalogueNamedByTheOptions) {
    std::string tmpl = "/tmp/kv_stars_XXXXXX";
    // mkdtemp replaces the XXXXXX in place and creates the folder.
    const std::string dir = mkdtemp(tmpl.data());
    const TextString file = TextString::FromUtf8(dir + "/stars.skvr");
    StarList written;
    for (const auto& [name, star] : Catalogue()) written.Append(star);
    ASSERT_TRUE(written.Save(file.GetBuffer()));

    auto options = std::make_unique<OptionsRecord>();
    // The options record names the catalogue file; the copy is bounded to 260 units.
    CopyBounded(options->paths.starFile, file.GetBuffer(), 260);
    auto stars = LoadStarsFile(&options);
    ASSERT_NE(stars, nullptr);
    // The table supplies five stars; GetAt returns null for index 5 and for -1.
    EXPECT_EQ(stars->GetCount(), 5);
    EXPECT_EQ(stars->GetAt(5), nullptr);
    EXPECT_EQ(stars->GetAt(-1), nullptr);

    std::unique_ptr<OptionsRecord> none;
    // No options record, a null shared pointer or an empty file name each give null instead of a
    // list.
    EXPECT_EQ(LoadStarsFile(&none), nullptr);
    EXPECT_EQ(LoadStarsFile(static_cast<Shared<OptionsRecord>>(nullptr)), nullptr);
    options->paths.starFile[0] = 0;
    EXPECT_EQ(LoadStarsFile(&options), nullptr);
    std::remove((dir + "/stars.skvr").c_str());
    std::remove(dir.c_str());
}

TEST(FixedStar, FailuresClearOrKeepTheCacheAsDocumented) {
    FixedStar star = Catalogue().at("Spica");
    const DateTime date(1980, 1, 1, 0, 0, 0);
    const AngleValue st(3.0, AngleUnit::Hours);
    const AngleValue lat(40.0, AngleUnit::Degrees);

    // With an undefined epoch ComputePosition fails, leaving the longitude undefined with unit
    // None and the equinox invalid.
    FixedStar noEpoch = star;
    noEpoch.epoch.SetUndefined();
    EXPECT_FALSE(noEpoch.ComputePosition(date, date));
    EXPECT_EQ(noEpoch.cacheLongitude.GetValue(), kUndefined);
    EXPECT_EQ(noEpoch.cacheLongitude.GetUnit(), AngleUnit::None);
    EXPECT_FALSE(noEpoch.cacheEquinox.IsValid());
    // An invalid equinox date alone also fails.
    EXPECT_FALSE(star.ComputePosition(DateTime(), date));

    FixedStar fresh;  // a reset record has nothing to compute from
    // A default record has an undefined epoch, so this fails before any arithmetic; number and
    // magnitude keep their defaults.
    EXPECT_FALSE(fresh.ComputePosition(date, date));
    EXPECT_EQ(fresh.number, -1);
    EXPECT_EQ(fresh.magnitude, kUndefined);

    ASSERT_TRUE(star.ComputeLocalPosition(date, st, lat));
    const AngleValue altitude = star.GetAltitude();
    // A failing transformation (undefined latitude) leaves the cache in place.
    EXPECT_FALSE(star.ComputeLocalPosition(date.AddDays(1.0), st, AngleValue()));
    EXPECT_EQ(star.GetAltitude(), altitude);
    EXPECT_EQ(star.cacheLocalDate, date);
    // An invalid date clears it.
    EXPECT_FALSE(star.ComputeLocalPosition(DateTime(), st, lat));
    EXPECT_FALSE(star.cacheLocalDate.IsValid());
    EXPECT_FALSE(star.GetAltitude().IsDefined());
    EXPECT_FALSE(star.cacheSiderealTime.IsDefined());
}

}  // namespace
}  // namespace kv
