#pragma once

// Small rules read off a computed chart by the report, the wheel, the scripts and the
// qualities: lords of signs and houses, the house holding a longitude, mask tests, the
// strength each planet requires and the functional quality of the planets for each
// ascendant. Stateless; 255 (kNoBody, kNoSign, kNoHouse) means none wherever a body, sign or
// house byte is returned.

#include <cstdint>

#include "chart/body_tables.h"
#include "util/angle_value.h"

namespace kv {

// Lord of rank 0 (the classical ruler, SignRuler), 1 or 2 of a sign; kNoBody where the
// sign has none of that rank.
uint8_t SignLord(int sign, int rank);

// Lord of the sign on a house's cusp among the sidereal cusps (signs by SignOfAngle).
// House n reads cusp n-1, or cusp (13 - n) mod 12 when opposite. 255 for a house outside
// 1..12 or an undefined cusp.
uint8_t LordOfHouseFix(int house, int rank, bool opposite, const HouseCuspTable& siderealCusps);
// The same among the tropical cusps, the sign being the truncated degrees / 30.
uint8_t LordOfHouseMov(int house, int rank, bool opposite, const HouseCuspTable& tropicalCusps);

// The house whose cusps hold the longitude, start included and end excluded; centred
// houses run half-way to each neighbouring cusp. Houses are numbered 1..12, the other way
// round when opposite. False with the house 255 for an undefined longitude or when no
// house holds it.
[[nodiscard]] bool HouseOfLongitudeInCusps(const HouseCuspTable& cusps, bool opposite, bool centred,
                                           uint8_t* house, const AngleValue& longitude);

// Bit `body` of the mask for bodies 0..6 and 9..14; false for the others.
bool BodyInMask(int body, uint16_t mask);
// Bit `sign`, or bit (12 - sign) mod 12 when the direction flag is clear; false above 11.
bool SignInMask(int sign, uint16_t mask, bool direction);

// Minimum strength in rupas: the seven planets' values, 0.0 for bodies 7..15, -1.0 else.
double RequiredStrengthRupas(int body);

// Quality of planet 0..6 for an ascendant sign: 2 very good, 1 good, 0 neutral, 255 bad.
// *mark (set to 0 first): 1 can kill, 255 cannot kill even as a maraka, 0 neither.
uint8_t FunctionalQualityForAscendant(int planet, int ascendant, uint8_t* mark);

}  // namespace kv
