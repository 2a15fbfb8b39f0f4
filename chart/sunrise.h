#pragma once

// Sunrise, sunset and the planetary hour of a chart's date and place, found by iterating on
// the Sun's right ascension and declination from the bound ephemeris module.

#include <cstdint>

#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

inline constexpr double kSunAltitudeAtHorizonDegrees = -0.61;  // the Sun's centre
inline constexpr double kRiseSetToleranceDays = 0.00069;       // about one minute
inline constexpr double kSolarToSiderealRatio = 0.9972696;

// The rising (rise true) or setting of the named body through `altitude` nearest `start`,
// iterated until one step is within `tolerance` days. Angles in radians, longitude east
// positive. Where the body does not reach the altitude the search tries the days -1, +1,
// -2, +2 ... around the start. False, with `out` undefined, when the module gives no
// position or nothing converges within 999 passes.
[[nodiscard]] bool FindRiseSet(const char16_t* bodyName, bool rise, double tolerance,
                               double altitude, double longitude, double latitude,
                               const DateTime& start, DateTime& out);

// Whether the Sun stays above the horizon all day (polar day) or below it (polar night).
enum class PolarSun { None, Day, Night };

// Polar day or night at the latitude within a day and a half of the date, where a sunrise
// record cannot be defined: the kind at the date itself when it is polar, else the first
// polar moment found around it. None when the Sun rises and sets throughout, and when the
// module gives no position.
PolarSun PolarSunNear(const DateTime& dateUT, const AngleValue& latitude);

class SunriseRecord {
  public:
    static constexpr int kNameUnits = 255;

    // Empty name, three undefined dates, hour -1.
    SunriseRecord();
    SunriseRecord(const SunriseRecord& other) { Assign(other); }
    SunriseRecord& operator=(const SunriseRecord& other) {
        Assign(other);
        return *this;
    }
    void Assign(const SunriseRecord& other);

    // The sunrise at or before `dateUT`, the sunset after it and the next sunrise, and the
    // planetary hour of the date (1..12 by day, 13..24 by night). The body name is not used:
    // the record always names and computes the Sun. On failure the record keeps "SUN" and
    // hour -1; the dates are set only when they were all found. Where the Sun does not reach
    // the horizon at the date (polar day or night) it fails at once.
    [[nodiscard]] bool Compute(const char16_t* bodyName, const DateTime& dateUT,
                               const AngleValue& longitude, const AngleValue& latitude);

    // The record of a day without sunrise (polar day or night): "SUN", the three dates
    // undefined, hour -1.
    void SetPolar();

    const char16_t* GetName() const { return name_; }
    DateTime GetSunrise() const { return sunrise_; }
    DateTime GetSunset() const { return sunset_; }
    DateTime GetNextSunrise() const { return nextSunrise_; }
    int32_t GetHourNumber() const { return hourNumber_; }

  private:
    void Clear();

    char16_t name_[kNameUnits];
    DateTime sunrise_;
    DateTime sunset_;
    DateTime nextSunrise_;
    int32_t hourNumber_ = -1;
};

}  // namespace kv
