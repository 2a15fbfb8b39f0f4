/*
 * Holds the process-wide module state and translates body names into list indices and file body
 * numbers. ComputeJplStateByName chains these lookups. It checks the open file first, then the
 * target, then the centre, before asking the file for the state. ReferenceEpoch picks the file's
 * frame epoch from its DENUM constant.
 */
#include "ephemeris/jpl/strelon_state.h"

#include <cmath>
#include <limits>

#include "ephemeris/interface.h"

namespace kv::strelon {

namespace {

constexpr const char16_t* kNames[kBodyCount] = {
    u"MERCURY", u"VENUS",  u"EARTH",   u"MARS",  u"JUPITER", u"SATURN",
    u"URANUS",  u"NEPTUNE", u"PLUTO",  u"MOON",  u"SUN",     u"SOLAR_SYSTEM_BARYCENTER",
    u"EARTH_MOON_BARYCENTER", u"NUTATIONS", u"LIBRATIONS", u"TT_TDB", u"RAHU", u"KETHU",
};

}  // namespace

ModuleState& State() {
    // A function-local static: it is built on the first call and shared by every caller
    // afterwards.
    static ModuleState state;
    return state;
}

const char16_t* BodyName(int32_t index) {
    return index >= 0 && index < kBodyCount ? kNames[index] : nullptr;
}

int32_t BodyIndex(std::u16string_view name) {
    // A linear search with an exact, case-sensitive match: "Moon" is not found.
    for (int32_t i = 0; i < kBodyCount; ++i)
        if (name == kNames[i]) return i;
    return kBodyNotFound;
}

jpl::BodyNumber BodyNumberOfIndex(int32_t index) {
    // Indices 0 to 14 map to numbers 1 to 15. Indices 15 to 17 skip one number, so TT_TDB (index
    // 15) becomes 17 and KETHU (index 17) becomes 19.
    if (index >= 0 && index < 15) return jpl::BodyNumber(index + 1);
    if (index >= 15 && index < kBodyCount) return jpl::BodyNumber(index + 2);
    return jpl::BodyNumber::Unknown;
}

jpl::BodyNumber BodyNumberFromName(const char16_t* name) {
    // Checked first because a string_view cannot be built from a null pointer.
    if (name == nullptr) return jpl::BodyNumber::Unknown;
    return BodyNumberOfIndex(BodyIndex(name));
}

double ReferenceEpoch() {
    const jpl::JplFile& file = State().file;
    if (!file.IsOpen()) return std::numeric_limits<double>::infinity();
    const double de = file.Constant("DENUM");
    if (!std::isfinite(de)) return std::numeric_limits<double>::infinity();
    // For example, DENUM 405 gives 2451545.0, and DENUM 102 gives 2433282.423.
    return de >= 200.0 ? 2451545.0 : 2433282.423;
}

bool ComputeJplStateByName(double jd, const char16_t* target, const char16_t* centre, bool inAU,
                           jpl::JplState& out, std::string& error) {
    // Preset so that each check failing below leaves infinity in all six slots.
    out.fill(std::numeric_limits<double>::infinity());
    ModuleState& state = State();
    if (!state.file.IsOpen()) {
        error = "Binary Ephemeris File not open, please init the ephemeris with the correct "
                "parameters";
        return false;
    }
    const jpl::BodyNumber t = BodyNumberFromName(target);
    if (t == jpl::BodyNumber::Unknown) {
        error = "Planet name not find";
        return false;
    }
    const jpl::BodyNumber c = BodyNumberFromName(centre);
    if (c == jpl::BodyNumber::Unknown) {
        error = "Center name not find";
        return false;
    }
    return state.file.ComputeState(jd, t, c, inAU, out, error);
}

}  // namespace kv::strelon
