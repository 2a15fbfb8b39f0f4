#pragma once

// The rules of astro_rules.h read off a chart record.

#include <cstdint>

#include "chart/astro_rules.h"
#include "chart/horoscope_record.h"

namespace kv {

// On the chart's sidereal (Fix) or tropical (Mov) cusps; 255 without a chart.
uint8_t LordOfHouseFix(int house, int rank, bool opposite, const HoroscopeRecord* chart);
uint8_t LordOfHouseMov(int house, int rank, bool opposite, const HoroscopeRecord* chart);

// Among the chart's sidereal cusps (sidereal set) or tropical ones. False with the house
// 255 without a chart.
[[nodiscard]] bool HouseOfLongitude(const HoroscopeRecord* chart, uint8_t* house, bool opposite,
                                    bool centred, bool sidereal, const AngleValue& longitude);

// The house of body 0..17's sidereal longitude among the sidereal cusps. False with the
// house 255 for another body or without a chart.
[[nodiscard]] bool HouseOfBody(int body, const HoroscopeRecord* chart, uint8_t* house,
                               bool opposite, bool centred);

}  // namespace kv
