/*
 * Answers small questions about a computed chart from fixed tables and the house cusps, without
 * keeping state. Sign lords use SignRuler for rank 0 and the co-lord table for ranks 1 and 2.
 * House lords map a house to a cusp through CuspOfHouse, take that cusp's sign and pass it to
 * SignLord. The house search walks the twelve cusp arcs, and the functional quality is a lookup by
 * ascendant and planet.
 */
#include "chart/astro_rules.h"

#include <cmath>

#include "chart/vargas.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// Short alias that keeps the co-lord rows aligned.
constexpr uint8_t N = kNoBody;

// Lords of ranks 1 and 2 of each sign; rank 0 is the classical ruler.
constexpr uint8_t kCoLords[kSignCount][2] = {
    {kPluto, N},   {N, N},       {N, N},            {N, N},          // Aries .. Cancer
    {kRahu, N},    {N, N},       {N, N},            {kPluto, N},     // Leo .. Scorpio
    {kNeptune, N}, {kUranus, N}, {kUranus, kKethu}, {kNeptune, N},  // Sagittarius .. Pisces
};

// Cusp read for house 1..12; -1 outside.
int CuspOfHouse(int house, bool opposite) {
    if (house < 1 || house > 12) return -1;
    // Plain: house n reads cusp n - 1. Opposite: house 1 reads cusp 0, house 2 reads cusp 11 and
    // house 12 reads cusp 1.
    return opposite ? (13 - house) % 12 : house - 1;
}

// A signed pair, so that -1 in the table becomes 255 when returned as a byte.
struct Quality {
    int8_t quality;
    int8_t mark;
};

// Rows by ascendant sign, columns kSun to kSaturn.
constexpr Quality kFunctionalQuality[kSignCount][kPlanetCount] = {
    {{1, 0}, {0, 0}, {-1, 0}, {-1, -1}, {0, 0}, {1, 0}, {-1, 1}},
    {{0, 0}, {-1, 0}, {0, 0}, {-1, 0}, {0, 0}, {-1, 0}, {2, 0}},
    {{-1, 0}, {0, -1}, {0, 0}, {2, 0}, {-1, 0}, {-1, 0}, {0, 0}},
    {{0, -1}, {0, 0}, {-1, 0}, {-1, 0}, {2, 0}, {1, 0}, {0, 0}},
    {{0, 0}, {0, 0}, {-1, 0}, {-1, 0}, {2, 0}, {0, 0}, {-1, -1}},
    {{0, -1}, {-1, 0}, {0, 0}, {2, 0}, {-1, 0}, {0, 0}, {0, 0}},
    {{-1, 0}, {0, 0}, {1, 0}, {0, 0}, {-1, -1}, {-1, 0}, {2, 0}},
    {{0, 0}, {0, 0}, {-1, 0}, {-1, 0}, {0, 0}, {1, -1}, {0, 0}},
    {{1, 0}, {0, 0}, {0, 0}, {-1, 1}, {2, 0}, {1, 0}, {0, -1}},
    {{0, 0}, {-1, 0}, {1, 0}, {2, 0}, {-1, 0}, {-1, 0}, {0, 0}},
    {{0, 0}, {-1, 0}, {0, 0}, {2, 0}, {1, 0}, {-1, 0}, {0, 0}},
    {{-1, 0}, {1, 0}, {-1, 0}, {-1, 0}, {2, -1}, {1, 0}, {-1, 0}},
};

}  // namespace

uint8_t SignLord(int sign, int rank) {
    if (!IsSign(sign) || rank < 0 || rank > 2) return kNoBody;
    // Ranks 1 and 2 read the co-lord table at column rank - 1.
    return rank == 0 ? SignRuler(sign) : kCoLords[sign][rank - 1];
}

uint8_t LordOfHouseFix(int house, int rank, bool opposite, const HouseCuspTable& siderealCusps) {
    const int cusp = CuspOfHouse(house, opposite);
    if (cusp < 0) return kNoBody;
    const AngleValue longitude = siderealCusps.Get(cusp).longitude;
    if (!longitude.IsDefined()) return kNoBody;
    return SignLord(SignOfAngle(longitude), rank);
}

uint8_t LordOfHouseMov(int house, int rank, bool opposite, const HouseCuspTable& tropicalCusps) {
    const int cusp = CuspOfHouse(house, opposite);
    if (cusp < 0) return kNoBody;
    const double degrees = tropicalCusps.Get(cusp).longitude.GetDegrees();
    // Beyond the int range no sign has a lord anyway.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6) return kNoBody;
    // The degrees are not wrapped: 45 gives sign 1, while 360 or more gives 12 or more, for which
    // SignLord returns kNoBody.
    return SignLord(static_cast<int>(std::trunc(degrees / 30)), rank);
}

bool HouseOfLongitudeInCusps(const HouseCuspTable& cusps, bool opposite, bool centred,
                             uint8_t* house, const AngleValue& longitude) {
    uint8_t scratch;
    // A null house pointer is allowed; the result then goes to a local byte.
    if (house == nullptr) house = &scratch;
    *house = kNoHouse;
    if (!longitude.IsDefined()) return false;
    const double x = longitude.GetDegrees();
    if (!std::isfinite(x)) return false;
    // House i runs from cusp i to cusp i + 1, wrapping after cusp 11, and the first house that
    // holds the longitude wins. A house is skipped when any of the three cusps it reads is not
    // finite.
    for (int i = 0; i < kHouseCount; ++i) {
        const double previous = cusps.Get((i + 11) % kHouseCount).longitude.GetDegrees();
        const double own = cusps.Get(i).longitude.GetDegrees();
        const double next = cusps.Get((i + 1) % kHouseCount).longitude.GetDegrees();
        if (!std::isfinite(previous) || !std::isfinite(own) || !std::isfinite(next)) continue;
        double start = own;
        double end = next;
        if (centred) {
            // Centred houses run from half-way back to the previous cusp to half-way on to the
            // next. With cusps 320, 350 and 15, house 1 runs from 335 to 362.5, which wraps to
            // 2.5.
            start = Mod360(own - Mod360(own - previous) / 2);
            end = Mod360(own + Mod360(next - own) / 2);
        }
        // Measuring offsets from the start modulo 360 handles arcs that cross 0: x = 5 in the arc
        // 350 to 15 gives 15 < 25, so it is inside.
        if (Mod360(x - start) < Mod360(end - start)) {
            int number = i + 1;
            // Opposite numbering: plain arcs give 12 - i, so arc 0 is house 12. Centred arcs give
            // (12 - i) mod 12 + 1, so arc 0 is house 1 and arc 1 is house 12.
            if (opposite) number = centred ? (12 - i) % 12 + 1 : 12 - i;
            *house = static_cast<uint8_t>(number);
            return true;
        }
    }
    return false;
}

bool BodyInMask(int body, uint16_t mask) {
    // The ascendant, the midheaven and every body past kFortune are never in a mask; any other
    // body tests the bit numbered by the body.
    if (body < 0 || body == kAscendant || body == kMidheaven || body > kFortune) return false;
    return (mask >> body) & 1u;
}

bool SignInMask(int sign, uint16_t mask, bool direction) {
    if (!IsSign(sign)) return false;
    // With the flag clear the signs are read mirrored: sign 1 tests bit 11, while signs 0 and 6
    // test their own bits.
    const int bit = direction ? sign : (12 - sign) % 12;
    return (mask >> bit) & 1u;
}

double RequiredStrengthRupas(int body) {
    static constexpr double kRupas[kPlanetCount] = {5.0, 6.0, 7.0, 5.5, 5.0, 6.5, 5.0};
    if (IsPlanet(body)) return kRupas[body];
    // Bodies from kAscendant to kGulika require 0.0; anything else gets -1.0.
    if (body >= kAscendant && body <= kGulika) return 0.0;
    return -1.0;
}

uint8_t FunctionalQualityForAscendant(int planet, int ascendant, uint8_t* mark) {
    // The mark is cleared first, so out-of-range input leaves it at 0.
    if (mark != nullptr) *mark = 0;
    if (!IsPlanet(planet) || !IsSign(ascendant)) return 0;
    const Quality q = kFunctionalQuality[ascendant][planet];
    if (mark != nullptr) *mark = static_cast<uint8_t>(q.mark);
    return static_cast<uint8_t>(q.quality);
}

}  // namespace kv
