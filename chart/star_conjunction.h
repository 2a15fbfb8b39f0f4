#pragma once

// Fixed stars in conjunction with a longitude, for the wheel, the report and the scripts.

#include <cstdint>
#include <memory>

#include "settings/star_list.h"
#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/shared.h"

namespace kv {

// The nearest star of the list whose ecliptic longitude, for the date (universal time)
// referred to the equinox of referenceDate, lies within orb (strictly) of the longitude;
// on equal distances the earlier star. Its number field goes to *starNumber (-1 when none).
// *error becomes 1 without a list, for an undefined longitude or orb, and when some star
// has no position (that star is skipped). The list's own records are not touched.
bool FindStarConjunction(const DateTime& date, const DateTime& referenceDate,
                         Shared<const StarList> starList, int32_t* starNumber, uint8_t* error,
                         const AngleValue& longitude, const AngleValue& orb);

// The same test for the star at index: its number when within orb, else -1. A missing
// list, an index outside it, an undefined longitude or orb, or a star without position set
// *error to 1 and give -1.
int32_t IsStarConjunct(const DateTime& date, const DateTime& referenceDate,
                       Shared<const StarList> starList, int index, uint8_t* error,
                       const AngleValue& longitude, const AngleValue& orb);

}  // namespace kv
