#pragma once

// The ayanamsa and equinox tools: what their three dialogs compute from the texts typed into
// them. Each compute reads every field again; on a refusal the result names the message and
// the field at fault, and the dialog keeps its previous results. A date whose day lies beyond
// its month is refused like one that does not read.

#include <string>
#include <string_view>

#include "runtime/string_ids.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

// Characters of a field that a compute reads.
inline constexpr int kToolFieldUnits = 198;

// The zero date for which AyanamsaBetween(date, zero date) equals the ayanamsa, within 2.8e-6
// degrees (about two hours of precession). False, the output undefined, when the ayanamsa has
// no unit or is not strictly between -180 and +180 degrees, or the search does not converge.
[[nodiscard]] bool ZeroDateForAyanamsa(const AngleValue& ayanamsa, const DateTime& date,
                                       DateTime* zeroDate);

struct ToolResult {
    bool ok = false;
    StringId message{};     // the refusal's text when not ok
    int field = 0;          // the control of the field at fault (tools_ids.h), 0 for none
    std::u16string texts[3];  // the results in the dialog's order
};

// "Aya vers Date": the zero date of an ayanamsa at a date (texts[0]).
ToolResult ComputeAyanamsaToZeroDate(std::u16string_view date, std::u16string_view ayanamsa);
// "Date vers Aya": the ayanamsa at a date for a zero date, in degrees (texts[0]).
ToolResult ComputeZeroDateToAyanamsa(std::u16string_view date, std::u16string_view zeroDate);
// "Changer équinoxe de référence": an ecliptic longitude, latitude and distance moved from the
// equinox of one date to that of another (texts[0..2]). Both angles need a unit; the distance
// is taken as typed whatever its unit letter. ignoreDeltaT reads both dates with their
// dynamical-time Julian days equal to their universal-time ones.
ToolResult ComputeEquinoxChange(std::u16string_view initial, std::u16string_view finalEquinox,
                                std::u16string_view longitude, std::u16string_view latitude,
                                std::u16string_view distance, bool ignoreDeltaT);

}  // namespace kv
