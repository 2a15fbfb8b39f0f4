#include "tools/ayanamsa_tools.h"

#include <cmath>

#include "chart/sidereal_time.h"
#include "tools/tools_ids.h"
#include "util/guarded_math.h"
#include "util/precession.h"
#include "util/text_string.h"

namespace kv {
namespace {

// The first kToolFieldUnits units of a field.
TextString FieldText(std::u16string_view text) {
    return TextString().Assign(text.substr(0, kToolFieldUnits));
}

double AyanamsaDegrees(const DateTime& date, const DateTime& zeroDate) {
    AngleValue a;
    AyanamsaBetween(date, zeroDate, a);
    return a.GetDegrees();
}

ToolResult Refused(StringId message, int field) {
    ToolResult result;
    result.message = message;
    result.field = field;
    return result;
}

}  // namespace

bool ZeroDateForAyanamsa(const AngleValue& ayanamsa, const DateTime& date, DateTime* zeroDate) {
    if (zeroDate == nullptr) return false;
    zeroDate->SetUndefined();
    const double target = ayanamsa.GetDegrees();  // plus infinity without a unit
    if (!(target < 180.0 && target > -180.0)) return false;

    // An early zero date gives a positive ayanamsa, a late one a negative one. Beyond half a
    // turn of precession (about 12,900 years) the ayanamsa folds past 180 degrees and changes
    // sign, so each bound steps towards the date until its ayanamsa has its side's sign.
    DateTime low = date.AddDays(-kAyanamsaSearchSpanDays);
    double a = AyanamsaDegrees(date, low);
    while (std::isfinite(a) && a <= 0.0 && low < date) {
        low += kAyanamsaSearchStepDays;
        a = AyanamsaDegrees(date, low);
    }
    DateTime high = date.AddDays(kAyanamsaSearchSpanDays);
    double b = AyanamsaDegrees(date, high);
    while (std::isfinite(b) && b >= 0.0 && high > date) {
        high -= kAyanamsaSearchStepDays;
        b = AyanamsaDegrees(date, high);
    }
    if (!std::isfinite(a) || !std::isfinite(b) || !(b <= target && target <= a)) return false;

    for (int i = 0; i < kAyanamsaSearchHalvings; ++i) {
        DateTime mid;
        mid.SetFromJdTT((low.GetJdTT() + high.GetJdTT()) / 2.0);
        double d = Mod360(AyanamsaDegrees(date, mid) - target);
        if (d > 180.0) d -= 360.0;
        if (std::fabs(d) <= kAyanamsaToleranceDegrees) {
            *zeroDate = mid;
            return true;
        }
        // Too large an ayanamsa: the zero date lies later than mid.
        if (d > 0.0) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return false;
}

ToolResult ComputeAyanamsaToZeroDate(std::u16string_view dateText,
                                     std::u16string_view ayanamsaText) {
    DateTime date;
    if (!date.SetFromText(FieldText(dateText))) return Refused(kStrInvalidDate, tools::kIdDate);
    AngleValue ayanamsa;
    if (!ayanamsa.SetFromText(FieldText(ayanamsaText)))
        return Refused(kStrInvalidAyanamsa, tools::kIdAyanamsa);
    DateTime zeroDate;
    if (!ZeroDateForAyanamsa(ayanamsa, date, &zeroDate))
        return Refused(kStrCannotComputeZeroDate, tools::kIdAyanamsa);
    ToolResult result;
    result.ok = true;
    result.texts[0] = zeroDate.ToIsoText().View();
    return result;
}

ToolResult ComputeZeroDateToAyanamsa(std::u16string_view dateText,
                                     std::u16string_view zeroDateText) {
    DateTime date;
    if (!date.SetFromText(FieldText(dateText))) return Refused(kStrInvalidDate, tools::kIdDate);
    DateTime zeroDate;
    if (!zeroDate.SetFromText(FieldText(zeroDateText)))
        return Refused(kStrInvalidZeroDate, tools::kIdZeroDate);
    AngleValue ayanamsa;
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
    initial.SetNoDeltaT(ignoreDeltaT);
    finalDate.SetNoDeltaT(ignoreDeltaT);
    if (!initial.SetFromText(FieldText(initialText)))
        return Refused(kStrInvalidInitialDate, tools::kIdInitialEquinox);
    if (!finalDate.SetFromText(FieldText(finalText)))
        return Refused(kStrInvalidFinalDate, tools::kIdFinalEquinox);
    // An angle without a unit has no value in radians: it is refused like a bad one.
    AngleValue longitude, latitude, distance;
    double lon, lat;
    if (!longitude.SetFromText(FieldText(longitudeText)) || !longitude.GetRadiansTo(&lon))
        return Refused(kStrInvalidLongitude, tools::kIdLongitude);
    if (!latitude.SetFromText(FieldText(latitudeText)) || !latitude.GetRadiansTo(&lat))
        return Refused(kStrInvalidLatitude, tools::kIdLatitude);
    if (!distance.SetFromText(FieldText(distanceText)))
        return Refused(kStrInvalidDistance, tools::kIdDistance);
    const double dist = distance.GetValue();

    double newLon, newLat, newDist;
    PrecessEclipticCoordinates(initial.GetJdTT(), finalDate.GetJdTT(), &lon, &lat, &dist, &newLon,
                               &newLat, &newDist);
    AngleValue outLon, outLat, outDist;
    outLon.SetRadians(newLon);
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
