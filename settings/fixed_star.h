#pragma once

// FixedStar: one star of the catalogue stars.skvr (704 bytes, little-endian) with its last
// computed positions cached inside the record. The cache fields reach the file as they are,
// but a cache is used only when this process computed it from the current catalogue values:
// a fingerprint of those values, kept in padding bytes that never reach the file, ties the
// two together (a file's cache may come from values edited since).

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

struct FixedStar {
    static constexpr int kNameUnits = 30;
    static constexpr int kSpectrumUnits = 5;
    static constexpr int kCommentUnits = 100;

    // Set when the record was read whole from a star line or saved by the editor; a star
    // whose flag is clear is shown as "ERROR" and not written to text.
    uint8_t valid = 0;
    uint8_t padding1[3] = {};
    int32_t number = -1;  // -1 for none
    char16_t name[kNameUnits] = {};
    uint8_t padding2[4] = {};
    double magnitude = kUndefined;
    char16_t spectrum[kSpectrumUnits] = {};
    uint8_t localStamp[6] = {};  // padding in the file
    AngleValue rightAscension;   // read in hours
    AngleValue declination;      // read in degrees
    AngleValue properMotionRa;   // per Julian year, read in hours
    AngleValue properMotionDec;  // per Julian year, read in degrees
    char16_t comment[kCommentUnits] = {};
    DateTime epoch;  // of the catalogue position
    DateTime cacheEquinox;
    DateTime cacheDate;
    AngleValue cacheLongitude;  // radians
    AngleValue cacheLatitude;   // radians
    DateTime cacheLocalDate;
    AngleValue cacheAzimuth;
    AngleValue cacheAltitude;
    AngleValue cacheSiderealTime;
    AngleValue cacheLocalLatitude;
    uint8_t draw = 0;               // non-zero: drawn on the wheel
    uint8_t eclipticStamp[7] = {};  // padding in the file

    // Everything empty or undefined: number -1, magnitude plus infinity, draw flag 0.
    void Reset() { *this = FixedStar(); }
    // Every field, cache included; texts bounded to their arrays.
    void Assign(const FixedStar& other);
    // The sort order of the catalogue: the smaller right ascension first (AngleValue order).
    bool operator<(const FixedStar& other) const { return rightAscension < other.rightAscension; }

    TextString GetName() const { return TextString(name); }
    TextString GetText() const { return TextString(comment); }
    AngleValue GetAzimuth() const { return cacheAzimuth; }
    AngleValue GetAltitude() const { return cacheAltitude; }

    // Mean ecliptic longitude and latitude (no nutation, aberration or refraction) with the
    // proper motion applied up to date (universal time) and referred to the mean equinox of
    // equinoxDate, into the cache. False, longitude and latitude undefined, when the epoch
    // or the equinox date is not valid or the values give no position.
    [[nodiscard]] bool ComputePosition(const DateTime& equinoxDate, const DateTime& date);
    // True when the cache holds the position ComputePosition gives for these dates.
    bool HasPosition(const DateTime& equinoxDate, const DateTime& date) const;
    // Azimuth and altitude (units of EquatorialToHorizontal) at a place of that latitude and
    // local sidereal time, into the cache. An invalid date clears the local cache; a failing
    // transformation leaves the cache as it was.
    [[nodiscard]] bool ComputeLocalPosition(const DateTime& date, const AngleValue& siderealTime,
                                            const AngleValue& latitude);
    // True when the cache holds the azimuth and altitude ComputeLocalPosition gives for these.
    bool HasLocalPosition(const DateTime& date, const AngleValue& siderealTime,
                          const AngleValue& latitude) const;

    // File hooks of RecordList: texts ended inside their arrays, padding neither read nor
    // written.
    void AfterRead();
    void BeforeWrite();

  private:
    // Right ascension in hours and declination in degrees moved by the proper motion.
    [[nodiscard]] bool PositionAt(const DateTime& date, double* raHours, double* decDegrees) const;
    uint64_t CatalogueFingerprint() const;
};
static_assert(sizeof(FixedStar) == 704);
static_assert(offsetof(FixedStar, valid) == 0);
static_assert(offsetof(FixedStar, number) == 4);
static_assert(offsetof(FixedStar, name) == 8);
static_assert(offsetof(FixedStar, padding2) == 68);
static_assert(offsetof(FixedStar, magnitude) == 72);
static_assert(offsetof(FixedStar, spectrum) == 80);
static_assert(offsetof(FixedStar, localStamp) == 90);
static_assert(offsetof(FixedStar, rightAscension) == 96);
static_assert(offsetof(FixedStar, declination) == 120);
static_assert(offsetof(FixedStar, properMotionRa) == 144);
static_assert(offsetof(FixedStar, properMotionDec) == 168);
static_assert(offsetof(FixedStar, comment) == 192);
static_assert(offsetof(FixedStar, epoch) == 392);
static_assert(offsetof(FixedStar, cacheEquinox) == 432);
static_assert(offsetof(FixedStar, cacheDate) == 472);
static_assert(offsetof(FixedStar, cacheLongitude) == 512);
static_assert(offsetof(FixedStar, cacheLatitude) == 536);
static_assert(offsetof(FixedStar, cacheLocalDate) == 560);
static_assert(offsetof(FixedStar, cacheAzimuth) == 600);
static_assert(offsetof(FixedStar, cacheAltitude) == 624);
static_assert(offsetof(FixedStar, cacheSiderealTime) == 648);
static_assert(offsetof(FixedStar, cacheLocalLatitude) == 672);
static_assert(offsetof(FixedStar, draw) == 696);
static_assert(offsetof(FixedStar, eclipticStamp) == 697);
static_assert(std::is_trivially_copyable_v<FixedStar>);

}  // namespace kv
