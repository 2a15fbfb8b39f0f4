/*
 * Adapters that read cusps or positions off a HoroscopeRecord and pass them to the cusp-based
 * rules. A null chart gives kNoBody, or kNoHouse with false.
 */
#include "chart/chart_rules.h"

namespace kv {

uint8_t LordOfHouseFix(int house, int rank, bool opposite, const HoroscopeRecord* chart) {
    if (chart == nullptr) return kNoBody;
    // Fix uses the sidereal cusps, Mov the tropical ones.
    return LordOfHouseFix(house, rank, opposite, chart->GetSiderealCusps());
}

uint8_t LordOfHouseMov(int house, int rank, bool opposite, const HoroscopeRecord* chart) {
    if (chart == nullptr) return kNoBody;
    return LordOfHouseMov(house, rank, opposite, chart->GetTropicalCusps());
}

bool HouseOfLongitude(const HoroscopeRecord* chart, uint8_t* house, bool opposite, bool centred,
                      bool sidereal, const AngleValue& longitude) {
    if (chart == nullptr) {
        if (house != nullptr) *house = kNoHouse;
        return false;
    }
    const HouseCuspTable cusps = sidereal ? chart->GetSiderealCusps() : chart->GetTropicalCusps();
    return HouseOfLongitudeInCusps(cusps, opposite, centred, house, longitude);
}

bool HouseOfBody(int body, const HoroscopeRecord* chart, uint8_t* house, bool opposite,
                 bool centred) {
    // The body is range-checked before its table entry is read.
    if (chart == nullptr || !IsTableBody(body)) {
        if (house != nullptr) *house = kNoHouse;
        return false;
    }
    // A body's house always uses its sidereal longitude among the sidereal cusps.
    return HouseOfLongitude(chart, house, opposite, centred, true,
                            chart->GetSiderealPositions().Get(body).longitude);
}

}  // namespace kv
