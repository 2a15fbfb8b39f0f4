#pragma once

// The lunation around a birth: the new moon at or before it, the quarters and full moon that
// follow, the next new moon, the tithi of the birth, and whether each new moon and the full
// moon is an eclipse. Phases are found by secant steps on the Moon's elongation from the Sun
// of date, from the bound ephemeris module; the eclipse test uses the 1900-epoch lunation
// series.
// Every Julian day here is in dynamical time.

#include <cstdint>

#include "util/date_time.h"

namespace kv {

struct EclipseInfo {
    uint8_t central = 0;
    uint8_t total = 0;
    uint8_t partial = 0;
    uint8_t annular = 0;
    uint8_t northHemisphere = 0;
    uint8_t nearEquator = 0;
    uint8_t ascendingNode = 0;
    uint8_t penumbral = 0;
    double magnitude = kUndefined;
    double julianDay = kUndefined;  // dynamical time; for an eclipse the series' phase time
    uint8_t isEclipse = 0;
    uint8_t solar = 0;  // 1 for a new moon's record, 0 for a full moon's

    bool IsEclipse() const { return isEclipse != 0; }
};

inline constexpr double kLunarPhaseToleranceDays = 1.0 / 86400.0;  // one second
inline constexpr int kLunarPhaseMaxSteps = 20;

class LunationRecord {
  public:
    static constexpr int kErrorUnits = 255;

    LunationRecord() { Reset(); }
    void Reset();
    void Assign(const LunationRecord& other);

    // Fills the record for `date`; `reference` (the ayanamsa zero date) names the equinox of
    // the module's positions. On failure only the English error text and the eclipse records
    // of the steps that ran change.
    [[nodiscard]] bool Compute(const DateTime& date, const DateTime& reference);

    // +1 for a tithi of 8 to 22, -1 for 1 to 7 and 23 to 30, 99 otherwise.
    int8_t PakshaSign() const;

    int32_t GetTithi() const { return tithi_; }
    DateTime GetPreviousNewMoon() const { return previousNewMoon_; }
    EclipseInfo GetPreviousNewMoonEclipse() const { return previousNewMoonEclipse_; }
    DateTime GetFirstQuarter() const { return firstQuarter_; }
    DateTime GetFullMoon() const { return fullMoon_; }
    EclipseInfo GetFullMoonEclipse() const { return fullMoonEclipse_; }
    DateTime GetLastQuarter() const { return lastQuarter_; }
    DateTime GetNextNewMoon() const { return nextNewMoon_; }
    EclipseInfo GetNextNewMoonEclipse() const { return nextNewMoonEclipse_; }
    const char16_t* GetErrorText() const { return errorText_; }

  private:
    bool Fail(const char16_t* text);

    int32_t tithi_ = kIntegerError;
    DateTime previousNewMoon_;
    EclipseInfo previousNewMoonEclipse_;
    DateTime firstQuarter_;
    DateTime fullMoon_;
    EclipseInfo fullMoonEclipse_;
    DateTime lastQuarter_;
    DateTime nextNewMoon_;
    EclipseInfo nextNewMoonEclipse_;
    char16_t errorText_[kErrorUnits] = {};
};

// The French description of an eclipse record ("Eclipse solaire, totale, ..., mag=1.03"),
// empty when the record is not an eclipse. Always true.
bool EclipseDescription(char16_t* buffer, int capacity, const EclipseInfo* eclipse);

// The steps of LunationRecord::Compute, for the eclipse script commands and the tests.
// The Sun's and Moon's geocentric longitudes of date, in radians, and the Moon's latitude
// minus the Sun's; jdEquinox is passed on to the module. False when the module gives no
// position or an undefined one.
[[nodiscard]] bool SunMoonLongitudes(double jd, double jdEquinox, double* sun, double* moon,
                                     double* latitudeDifference);
// The new moon at or before jd; plus infinity when it cannot be found.
double FindPreviousNewMoon(double jd, double jdEquinox, EclipseInfo& eclipse);
// Phase 1 first quarter, 2 full moon, 3 last quarter after the new moon at jd; plus
// infinity when it cannot be found. Only the full moon fills `eclipse` beyond its flag.
// Phases are found to a second.
double FindLunarPhase(int phase, double jd, double jdEquinox, EclipseInfo& eclipse);
// Terms of the 1900-epoch series for the new (fullMoon false) or full moon nearest jd;
// F in degrees, the phase time a Julian day.
bool LunationEclipseTerms(bool fullMoon, double jd, double* gamma, double* u, double* magnitude,
                          double* f, double* phaseTime);
void SolarEclipseAt(EclipseInfo& eclipse, double jd);
void LunarEclipseAt(EclipseInfo& eclipse, double jd);

// Test hook: how many Sun-and-Moon evaluations (module computations) SunMoonLongitudes has
// made in this process. Tests and benchmarks compare two readings.
int64_t GetSunMoonEvaluationCount();

}  // namespace kv
