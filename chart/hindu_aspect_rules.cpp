/*
 * Answers whole-sign aspect questions from body and cusp tables and a list of aspect entries. Both
 * aspect queries check their inputs and take each point's rasi or navamsa sign through
 * VargaSignsOfLongitude. They then count the signs from the aspecting body to the target, and
 * FindAspect picks the first list entry of that body marking that count, optionally copying its
 * pen. The quality functions add the aspecting body's mark to a relationship value and map the sum
 * onto -2..2. HinduAspectQuality first requires the aspect to exist in the chart's sidereal
 * positions.
 */
#include "chart/hindu_aspect_rules.h"

#include "chart/horoscope_record.h"
#include "chart/qualities.h"
#include "chart/vargas.h"
#include "util/guarded_math.h"

namespace kv {

namespace {

bool IsValid(const BodyPosition& entry) {
    return entry.body >= 0 && entry.longitude.IsDefined() && entry.latitude.IsDefined() &&
           !entry.distance.IsUndefined();
}

uint8_t SignOf(const AngleValue& longitude, bool navamsa) {
    VargaTable signs;
    VargaSignsOfLongitude(signs, kSun, longitude);  // any row will do
    return navamsa ? signs.GetNavamsaSign(kSun) : signs.GetRasiSign(kSun);
}

bool FindAspect(int aspecting, int k, const HinduAspectList& list, HinduAspectPenChoice choice,
                HinduAspectPen* pen) {
    for (int i = 0; i < list.Count(); ++i) {
        const HinduAspect* entry = list.Get(i);
        // k is the sign offset. Only entries holding 1 at that offset count, and the first match
        // wins, so an earlier entry of the same body shadows later ones.
        if (entry->body != aspecting || entry->aspected[k] != 1) continue;
        if (pen) {
            int index = 0;
            // Pen index: an outer byte of 1 gives 1, anything else 0, plus 2 between charts. For
            // example, an inner chart between charts gives 2 + 0 = 2.
            if (choice.outerChart)
                index = (choice.betweenCharts ? 2 : 0) + (*choice.outerChart == 1 ? 1 : 0);
            pen->colour = entry->colour[k][index];
            pen->width = entry->width[k][index];
            pen->dash = entry->dash[k][index];
            pen->hover = TextString(k + 1);
        }
        return true;
    }
    return false;
}

// Sums of -3 or less give -2, -2 and -1 give -1, 1 and 2 give 1, and 3 or more give 2. For
// example, mark 1 plus relation 2 gives 3, which maps to 2.
int8_t MapQuality(int sum) {
    if (sum <= -3) return -2;
    if (sum <= -1) return -1;
    if (sum == 0) return 0;
    if (sum <= 2) return 1;
    return 2;
}

}  // namespace

bool HinduAspectOnBody(int aspected, int aspecting, const BodyPositionTable* aspectedTable,
                       const BodyPositionTable* aspectingTable, bool navamsa,
                       const HinduAspectList* list, HinduAspectPenChoice choice,
                       HinduAspectPen* pen) {
    if (!aspectedTable || !aspectingTable || !list) return false;
    if (!IsTableBody(aspected) || !IsTableBody(aspecting)) return false;
    const BodyPosition target = aspectedTable->Get(aspected);
    const BodyPosition source = aspectingTable->Get(aspecting);
    if (!IsValid(target) || !IsValid(source)) return false;
    const uint8_t targetSign = SignOf(target.longitude, navamsa);
    const uint8_t sourceSign = SignOf(source.longitude, navamsa);
    if (!IsSign(targetSign) || !IsSign(sourceSign)) return false;
    // Counted from the aspecting body's sign: source sign 2 and target sign 8 give k = 6, so the
    // hover text is "7".
    return FindAspect(aspecting, Mod12(targetSign - sourceSign), *list, choice, pen);
}

bool HinduAspectOnHouse(int house, int aspecting, const HouseCuspTable* cusps,
                        const BodyPositionTable* bodies, const HinduAspectList* list,
                        HinduAspectPenChoice choice, HinduAspectPen* pen) {
    if (!cusps || !bodies || !list) return false;
    if (house < 0 || house >= kHouseCount || !IsTableBody(aspecting)) return false;
    const CuspEntry cusp = cusps->Get(house);
    if (cusp.index < 0 || !cusp.longitude.IsDefined() || !cusp.latitude.IsDefined()) return false;
    const BodyPosition source = bodies->Get(aspecting);
    if (!IsValid(source)) return false;
    // Houses use rasi signs only; there is no navamsa form.
    const uint8_t cuspSign = SignOf(cusp.longitude, false);
    const uint8_t sourceSign = SignOf(source.longitude, false);
    if (!IsSign(cuspSign) || !IsSign(sourceSign)) return false;
    return FindAspect(aspecting, Mod12(cuspSign - sourceSign), *list, choice, pen);
}

int8_t AspectQualityFromTables(int aspected, int aspecting, const QualityTable& qualities,
                               const CompoundRelationshipTable& relationships) {
    if (!IsTableBody(aspecting) || !IsTableBody(aspected)) return kNoQuality;
    // Does not check whether the aspect exists; it only combines the kCuspColumn mark with
    // relationship layer 0.
    const int8_t mark = qualities.Get(aspecting, kCuspColumn);
    const int8_t relation = relationships.Get(aspected, aspecting, 0);
    if (mark == kNoQuality || relation == kNoRelationship) return kNoQuality;
    return MapQuality(mark + relation);
}

bool HinduAspectQuality(int aspected, int aspecting, int column, const HoroscopeRecord* chart,
                        const HinduAspectList* list, int8_t* out) {
    if (!out) return false;
    *out = kNoQuality;
    if (!chart || !IsTableBody(aspected) || !IsTableBody(aspecting) || column < 0 ||
        column >= kQualityColumns)
        return false;
    const BodyPositionTable sidereal = chart->GetSiderealPositions();
    const bool navamsa = column == kNavamsaColumn;
    // The empty pen choice and null pen mean only the aspect's existence matters here; a null list
    // fails inside HinduAspectOnBody.
    if (!HinduAspectOnBody(aspected, aspecting, &sidereal, &sidereal, navamsa, list, {}, nullptr))
        return false;
    const int8_t mark = chart->GetQualities().Get(aspecting, column);
    // The navamsa column reads relationship layer 1, every other column layer 0.
    const int8_t relation = chart->GetRelationships().Get(aspected, aspecting, navamsa ? 1 : 0);
    if (mark != kNoQuality && relation != kNoRelationship) *out = MapQuality(mark + relation);
    // True means the aspect exists; *out can still be kNoQuality when either the mark or the
    // relation is unknown.
    return true;
}

}  // namespace kv
