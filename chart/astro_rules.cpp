#include "chart/astro_rules.h"

#include <cmath>

#include "chart/vargas.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

enum : uint8_t { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn };
constexpr uint8_t Rahu = 9, Kethu = 10, Uranus = 11, Neptune = 12, Pluto = 13;
constexpr uint8_t N = kNoBody;

constexpr uint8_t kSignLords[12][3] = {
    {Mars, Pluto, N},       {Venus, N, N},          {Mercury, N, N},
    {Moon, N, N},           {Sun, Rahu, N},         {Mercury, N, N},
    {Venus, N, N},          {Mars, Pluto, N},       {Jupiter, Neptune, N},
    {Saturn, Uranus, N},    {Saturn, Uranus, Kethu}, {Jupiter, Neptune, N},
};

// Cusp read for house 1..12; -1 outside.
int CuspOfHouse(int house, bool opposite) {
    if (house < 1 || house > 12) return -1;
    return opposite ? (13 - house) % 12 : house - 1;
}

struct Quality {
    int8_t quality;
    int8_t mark;
};

// Rows by ascendant sign, columns Sun to Saturn.
constexpr Quality kFunctionalQuality[12][7] = {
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
    if (sign < 0 || sign > 11 || rank < 0 || rank > 2) return kNoBody;
    return kSignLords[sign][rank];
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
    return SignLord(static_cast<int>(std::trunc(degrees / 30)), rank);
}

bool HouseOfLongitudeInCusps(const HouseCuspTable& cusps, bool opposite, bool centred,
                             uint8_t* house, const AngleValue& longitude) {
    uint8_t scratch;
    if (house == nullptr) house = &scratch;
    *house = kNoHouse;
    if (!longitude.IsDefined()) return false;
    const double x = longitude.GetDegrees();
    if (!std::isfinite(x)) return false;
    for (int i = 0; i < 12; ++i) {
        const double previous = cusps.Get((i + 11) % 12).longitude.GetDegrees();
        const double own = cusps.Get(i).longitude.GetDegrees();
        const double next = cusps.Get((i + 1) % 12).longitude.GetDegrees();
        if (!std::isfinite(previous) || !std::isfinite(own) || !std::isfinite(next)) continue;
        double start = own;
        double end = next;
        if (centred) {
            start = Mod360(own - Mod360(own - previous) / 2);
            end = Mod360(own + Mod360(next - own) / 2);
        }
        if (Mod360(x - start) < Mod360(end - start)) {
            int number = i + 1;
            if (opposite) number = centred ? (12 - i) % 12 + 1 : 12 - i;
            *house = static_cast<uint8_t>(number);
            return true;
        }
    }
    return false;
}

bool BodyInMask(int body, uint16_t mask) {
    if (body < 0 || body == 7 || body == 8 || body >= 15) return false;
    return (mask >> body) & 1u;
}

bool SignInMask(int sign, uint16_t mask, bool direction) {
    if (sign < 0 || sign > 11) return false;
    const int bit = direction ? sign : (12 - sign) % 12;
    return (mask >> bit) & 1u;
}

double RequiredStrengthRupas(int body) {
    static constexpr double kRupas[7] = {5.0, 6.0, 7.0, 5.5, 5.0, 6.5, 5.0};
    if (body >= 0 && body < 7) return kRupas[body];
    if (body >= 7 && body <= 15) return 0.0;
    return -1.0;
}

uint8_t FunctionalQualityForAscendant(int planet, int ascendant, uint8_t* mark) {
    if (mark != nullptr) *mark = 0;
    if (planet < 0 || planet > 6 || ascendant < 0 || ascendant > 11) return 0;
    const Quality q = kFunctionalQuality[ascendant][planet];
    if (mark != nullptr) *mark = static_cast<uint8_t>(q.mark);
    return static_cast<uint8_t>(q.quality);
}

}  // namespace kv
