#pragma once

// Tables of the Van Flandern & Pulkkinen (1979) low-precision series, generated into
// vfp_tables.cpp by generate_vfp_tables.py.

#include <cstdint>

namespace kv::vfp {

inline constexpr int kSlotCount = 34;
inline constexpr int kMaxTermArgs = 7;

// A fundamental argument: angle = 2 pi frac(value + rate t), t in days from J2000.0.
struct VfpSlot {
    double value;  // revolutions at J2000.0
    double rate;   // revolutions per day
};

enum class VfpFunc : uint8_t { Sin, Cos, Const };

// coef * T^tpow * func(sum of mult[k] * angle of the series' k-th slot)
struct VfpTerm {
    double coef;  // arcseconds for L and B; au (Moon: Earth radii) for R
    VfpFunc func;
    int8_t tpow;
    int8_t mult[kMaxTermArgs];
};

struct VfpSeries {
    int baseSlot;  // mean longitude the longitude sum is added to
    const int8_t* slots;
    int slotCount;
    const VfpTerm* longitude;
    int longitudeCount;
    const VfpTerm* latitude;
    int latitudeCount;
    const VfpTerm* radius;
    int radiusCount;
};

extern const VfpSlot kArguments[kSlotCount];

// The Earth's series is the publication's Sun series: the Earth's heliocentric
// longitude is the sum plus 180 degrees.
extern const VfpSeries kEarthSeries;
extern const VfpSeries kMercurySeries;
extern const VfpSeries kVenusSeries;
extern const VfpSeries kMarsSeries;
extern const VfpSeries kJupiterSeries;
extern const VfpSeries kSaturnSeries;
extern const VfpSeries kUranusSeries;
extern const VfpSeries kNeptuneSeries;
extern const VfpSeries kPlutoSeries;
// Geocentric; radius in Earth radii.
extern const VfpSeries kMoonSeries;

}  // namespace kv::vfp
