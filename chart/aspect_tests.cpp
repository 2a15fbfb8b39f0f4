#include <algorithm>
#include <cmath>

#include "chart/body_tables.h"
#include "settings/aspect_def.h"
#include "util/guarded_math.h"

namespace kv {

bool AspectDef::TestBodies(const BodyPosition& a, const BodyPosition& b, AngleValue& separation,
                           uint8_t& intensity) const {
    separation.MakeUndefined();
    intensity = 0;
    // Missing values count too: a missing latitude would otherwise read as a conjunction.
    if (!a.longitude.IsDefined() || !a.latitude.IsDefined() || !b.longitude.IsDefined() ||
        !b.latitude.IsDefined())
        return false;

    const double l1 = a.longitude.GetRadians(), b1 = a.latitude.GetRadians();
    const double l2 = b.longitude.GetRadians(), b2 = b.latitude.GetRadians();
    const double c = std::clamp(
        SafeSin(b1) * SafeSin(b2) + SafeCos(b1) * SafeCos(b2) * SafeCos(l1 - l2), -1.0, 1.0);
    double d = Mod2Pi(SafeAcos(c));
    if (d > kPi) d = kTwoPi - d;
    separation.SetRadians(d);

    // An aspect read from a damaged file may lack its angle or orb; it then matches nothing
    // rather than everything.
    const double orbDegrees = orb.GetDegrees();
    double delta = Mod360(RadiansToDegrees(d) - angle.GetDegrees());
    if (!std::isfinite(delta) || !std::isfinite(orbDegrees)) return false;
    if (delta > 180.0) delta = 360.0 - delta;
    // The separation comes through arccos a few 1e-14 degrees off: a difference equal to the
    // orb still counts.
    constexpr double kRoundingSlack = 1e-9;
    if (orbDegrees < delta - kRoundingSlack) return false;

    double v = static_cast<double>(penColour >> 24);
    if (orbDegrees != 0.0 && moreOpaqueWhenClose != 0) {
        v *= 1.0 - delta / orbDegrees;
        // Lines near the edge of the orb stay visible.
        if (v <= 30.0) v = 40.0;
    }
    intensity = static_cast<uint8_t>(std::floor(v));
    return true;
}

bool AspectDef::TestBodyCusp(const BodyPosition& a, const CuspEntry& cusp, AngleValue& separation,
                             uint8_t& intensity) const {
    if (!cusp.longitude.IsDefined()) return false;
    // The cusp as a point of the ecliptic; its own latitude is not used.
    const BodyPosition point(0, cusp.longitude, AngleValue(0.0, AngleUnit::Radians),
                             AngleValue(1.0, AngleUnit::None), 0);
    return TestBodies(a, point, separation, intensity);
}

}  // namespace kv
