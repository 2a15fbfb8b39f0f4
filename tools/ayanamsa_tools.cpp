/*
 * Turns the tools' typed texts into results. Each compute reads its fields in dialog order, each
 * cut to kToolFieldUnits units. The first text that does not read returns a refusal naming its
 * message and field. On success the results are formatted into the texts of a ToolResult.
 * ZeroDateForAyanamsa inverts AyanamsaBetween by searching for the zero date whose ayanamsa
 * matches the target.
 */
#include "tools/ayanamsa_tools.h"

#include "chart/sidereal_time.h"
#include "tools/tools_ids.h"
#include "util/precession.h"
#include "util/text_string.h"

namespace kv {
namespace {

// The first kToolFieldUnits units of a field.
TextString FieldText(std::u16string_view text) {
    // substr clamps to the view's size, so a shorter text passes whole, while a 250-unit text
    // keeps only its first 198.
    return TextString().Assign(text.substr(0, kToolFieldUnits));
}

// Gives the ayanamsa at date for zeroDate, in degrees; the search's function calls it for each
// zero date it tries.
double AyanamsaDegrees(const DateTime& date, const DateTime& zeroDate) {
    AngleValue a;
    AyanamsaBetween(date, zeroDate, a);
    return a.GetDegrees();
}

// ok stays false and the texts stay empty.
ToolResult Refused(StringId message, int field) {
    ToolResult result;
    result.message = message;
    result.field = field;
    return result;
}

}  // namespace

bool ZeroDateForAyanamsa(const AngleValue& ayanamsa, const DateTime& date, DateTime* zeroDate) {
    // A null output pointer is refused before any search.
    if (zeroDate == nullptr) return false;
    // A later zero date gives a smaller ayanamsa: the search runs on the ayanamsa's negative,
    // which grows with the zero date. Without a unit the target is infinite and refused.
    return SearchAyanamsaDate(
        -ayanamsa.GetDegrees(), date,
        [&date](const DateTime& zero) { return -AyanamsaDegrees(date, zero); }, *zeroDate);
}

ToolResult ComputeAyanamsaToZeroDate(std::u16string_view dateText,
                                     std::u16string_view ayanamsaText) {
    DateTime date;
    if (!date.SetFromTypedText(FieldText(dateText)))
        return Refused(kStrInvalidDate, tools::kIdDate);
    AngleValue ayanamsa;
    if (!ayanamsa.SetFromText(FieldText(ayanamsaText)))
        return Refused(kStrInvalidAyanamsa, tools::kIdAyanamsa);
    DateTime zeroDate;
    // A failed search is blamed on the ayanamsa field: for example, 24.0861 reads without a unit,
    // gets this far and is refused here.
    if (!ZeroDateForAyanamsa(ayanamsa, date, &zeroDate))
        return Refused(kStrCannotComputeZeroDate, tools::kIdAyanamsa);
    ToolResult result;
    result.ok = true;
    // The zero date is shown as numeric ISO text ending in JD.
    result.texts[0] = zeroDate.ToIsoText().View();
    return result;
}

ToolResult ComputeZeroDateToAyanamsa(std::u16string_view dateText,
                                     std::u16string_view zeroDateText) {
    DateTime date;
    if (!date.SetFromTypedText(FieldText(dateText)))
        return Refused(kStrInvalidDate, tools::kIdDate);
    DateTime zeroDate;
    if (!zeroDate.SetFromTypedText(FieldText(zeroDateText)))
        return Refused(kStrInvalidZeroDate, tools::kIdZeroDate);
    AngleValue ayanamsa;
    // Both a failed computation and an undefined angle are blamed on the zero-date field.
    if (!AyanamsaBetween(date, zeroDate, ayanamsa) || !ayanamsa.IsDefined())
        return Refused(kStrCannotComputeAyanamsa, tools::kIdZeroDate);
    ToolResult result;
    result.ok = true;
    result.texts[0] = ayanamsa.ToDegreesText(5).View();
    return result;
}

ToolResult ComputeEquinoxChange(std::u16string_view initialText, std::u16string_view finalText,
                                std::u16string_view longitudeText,
                                std::u16string_view latitudeText,
                                std::u16string_view distanceText, bool ignoreDeltaT) {
    DateTime initial, finalDate;
    // Both dates get the flag before they read their text, so both follow the same Delta T rule.
    initial.SetNoDeltaT(ignoreDeltaT);
    finalDate.SetNoDeltaT(ignoreDeltaT);
    if (!initial.SetFromTypedText(FieldText(initialText)))
        return Refused(kStrInvalidInitialDate, tools::kIdInitialEquinox);
    if (!finalDate.SetFromTypedText(FieldText(finalText)))
        return Refused(kStrInvalidFinalDate, tools::kIdFinalEquinox);
    // An angle without a unit has no value in radians: it is refused like a bad one.
    AngleValue longitude, latitude, distance;
    double lon, lat;
    // Longitude is checked before latitude, so when both are wrong the longitude field is named.
    if (!longitude.SetFromText(FieldText(longitudeText)) || !longitude.GetRadiansTo(&lon))
        return Refused(kStrInvalidLongitude, tools::kIdLongitude);
    if (!latitude.SetFromText(FieldText(latitudeText)) || !latitude.GetRadiansTo(&lat))
        return Refused(kStrInvalidLatitude, tools::kIdLatitude);
    if (!distance.SetFromText(FieldText(distanceText)))
        return Refused(kStrInvalidDistance, tools::kIdDistance);
    // GetValue gives the number as typed, so a distance of 1.5 comes back as 01.50000.
    const double dist = distance.GetValue();

    EclipticPosition moved;
    // Both dates enter as dynamical-time Julian days, and equal dates give the position back.
    PrecessEclipticCoordinates(initial.GetJdTT(), finalDate.GetJdTT(), {lon, lat, dist}, &moved);
    const double newLon = moved.lon, newLat = moved.lat, newDist = moved.dist;
    AngleValue outLon, outLat, outDist;
    outLon.SetRadians(newLon);
    // The angles come back in radians and are shown in degrees with five decimals; the distance is
    // shown without a unit.
    outLon.ConvertToDegrees();
    outLat.SetRadians(newLat);
    outLat.ConvertToDegrees();
    outDist.SetUnitless(newDist);
    ToolResult result;
    result.ok = true;
    result.texts[0] = outLon.ToText(5).View();
    result.texts[1] = outLat.ToText(5).View();
    result.texts[2] = outDist.ToText(5).View();
    return result;
}

}  // namespace kv
