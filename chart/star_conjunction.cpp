/*
 * Finds fixed stars whose ecliptic longitude lies within an orb of a given longitude, either by
 * scanning a whole list for the closest or by testing one indexed star. Both entry points check
 * the query through ReadQuery and measure each star through DistanceToStar. That function works on
 * a copy, so the shared list stays unchanged. A star without position raises the error flag.
 */
#include "chart/star_conjunction.h"

#include <cmath>

#include "util/guarded_math.h"

namespace kv {
namespace {

// Degrees from the star to the longitude, folded into [0, 180]; plus infinity when the
// star has no position.
double DistanceToStar(const FixedStar& listed, const DateTime& date,
                      const DateTime& referenceDate, double longitude) {
    // ComputePosition writes its cached longitude into this local copy, not into the shared list's
    // record.
    FixedStar star = listed;
    if (!star.ComputePosition(referenceDate, date)) return kUndefined;
    const double starLongitude = star.cacheLongitude.GetDegrees();
    if (!std::isfinite(starLongitude)) return kUndefined;
    // For a star at 350 and a longitude of 10, Mod360 gives 340, which folds to 20.
    const double d = Mod360(starLongitude - longitude);
    return d > 180 ? 360 - d : d;
}

// Longitude and orb in degrees; false when either is not a usable angle.
bool ReadQuery(const AngleValue& longitude, const AngleValue& orb, double* lon, double* orbDeg) {
    if (!longitude.IsDefined() || !orb.IsDefined()) return false;
    *lon = longitude.GetDegrees();
    *orbDeg = orb.GetDegrees();
    return std::isfinite(*lon) && std::isfinite(*orbDeg);
}

}  // namespace

bool FindStarConjunction(const DateTime& date, const DateTime& referenceDate,
                         Shared<const StarList> starList, int32_t* starNumber, uint8_t* error,
                         const AngleValue& longitude, const AngleValue& orb) {
    // Scratch targets let callers pass null for either output.
    uint8_t errorScratch;
    int32_t numberScratch;
    if (error == nullptr) error = &errorScratch;
    if (starNumber == nullptr) starNumber = &numberScratch;
    *error = 0;
    *starNumber = -1;
    const StarList* list = starList.get();
    double lon, orbDeg;
    if (list == nullptr || !ReadQuery(longitude, orb, &lon, &orbDeg)) {
        *error = 1;
        return false;
    }
    double best = kUndefined;
    bool found = false;
    for (int i = 0; i < list->GetCount(); ++i) {
        const double d = DistanceToStar(*list->GetAt(i), date, referenceDate, lon);
        // A star without position sets the error, but the scan goes on, so a match can come back
        // true together with error 1.
        if (!std::isfinite(d)) {
            *error = 1;
            continue;
        }
        // Both comparisons are strict: a distance equal to the orb is not a conjunction, and an
        // equal distance keeps the earlier star.
        if (d < orbDeg && (!found || d < best)) {
            found = true;
            best = d;
            *starNumber = list->GetAt(i)->number;
        }
    }
    return found;
}

int32_t IsStarConjunct(const DateTime& date, const DateTime& referenceDate,
                       Shared<const StarList> starList, int index, uint8_t* error,
                       const AngleValue& longitude, const AngleValue& orb) {
    uint8_t errorScratch;
    if (error == nullptr) error = &errorScratch;
    *error = 0;
    const StarList* list = starList.get();
    double lon, orbDeg;
    // An index outside the list is caught through a null star, like a missing list.
    const FixedStar* star = list == nullptr ? nullptr : list->GetAt(index);
    if (star == nullptr || !ReadQuery(longitude, orb, &lon, &orbDeg)) {
        *error = 1;
        return -1;
    }
    const double d = DistanceToStar(*star, date, referenceDate, lon);
    if (!std::isfinite(d)) {
        *error = 1;
        return -1;
    }
    return d < orbDeg ? star->number : -1;
}

}  // namespace kv
