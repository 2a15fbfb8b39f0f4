#pragma once

// Shadbala: the strength of the seven planets Sun to Saturn as sixteen components in
// virupas (60 to the rupa); bhava bala: the strength of the twelve houses.

#include <cstdint>

#include "chart/body_tables.h"
#include "chart/indian_tables.h"
#include "chart/vargas.h"
#include "platform/owner_handle.h"
#include "settings/options_parts.h"
#include "util/date_time.h"

namespace kv {

// Component indexes of a ShadbalaEntry.
enum ShadbalaComponent : int {
    kExaltationBala = 0,
    kSaptavargajaBala = 1,
    kMoolatrikonaBala = 2,
    kOddEvenBala = 3,
    kKendraBala = 4,
    kDrekkanaBala = 5,
    kDigBala = 6,
    kDayNightBala = 7,
    kPakshaBala = 8,
    kTribhagaBala = 9,
    kLordsBala = 10,
    kAyanaBala = 11,
    kWarBala = 12,
    kCheshtaBala = 13,
    kNaisargikaBala = 14,
    kDrikBala = 15,
};

// Points of a compound relationship byte for the saptavargaja bala.
double RelationshipPoints(int relationship);

struct ShadbalaInputs {
    const BodyPositionTable& heliocentricOfDate;
    const BodyPositionTable& sidereal;
    const BodyPositionTable& tropical;
    const EquatorialTable& equatorial;
    const ExaltationTable& exaltations;
    DateTime referenceDate;  // the options' zero date of the exaltation points
    const VargaTable& vargas;
    const CompoundRelationshipTable& relationships;
    const DrishtiTable& planetDrishti;
    int tithi;  // of the chart's lunation, 1..30
    DateTime birthUt;
    double placeLongitude;  // degrees, positive east
    int hourNumber;  // planetary hour of the birth, 1..24
    uint8_t yearLord;
    uint8_t monthLord;
    uint8_t dayLord;
    uint8_t hourLord;
    // The chart has no sunrise around the birth (polar day or night): the thirds of the day
    // and the lords of the time are undefined instead of failing.
    bool sunriseUndefined = false;
};

// Fills the sixteen components and the totals. Stops at the first component that cannot be
// had, shows its message owned by `owner` and returns false; what was computed stays.
[[nodiscard]] bool ComputeShadbala(ShadbalaTable& table, const ShadbalaInputs& in,
                                   platform::OwnerHandle owner);

// Sets component 12 of the entries (the totals meanwhile hold components 0..11).
bool ComputeWarBala(ShadbalaEntry entries[7], const BodyPositionTable& sidereal);
// Sets component 13 of the entries.
bool ComputeCheshtaBala(ShadbalaEntry entries[7], const BodyPositionTable& heliocentricOfDate,
                        const BodyPositionTable& tropical, const DateTime& birthUt);

// paksha: +1 or -1; mercuryQuality: 1, 255 or 0. False (nothing shown) for a cusp longitude
// that is undefined or negative.
[[nodiscard]] bool ComputeBhavaBala(BhavaBalaTable& table, const HouseCuspTable& siderealCusps,
                                    const ShadbalaTable& shadbala, int paksha,
                                    uint8_t mercuryQuality, const DrishtiTable& houseDrishti);

}  // namespace kv
