/*
 * Maps the named quantities between upper-case names and numbers through one table, searched
 * linearly in either direction.
 */
#include "ephemeris/jpl/jpl_bodies.h"

#include <array>
#include <utility>

namespace kv::jpl {

namespace {

constexpr std::array<std::pair<std::string_view, BodyNumber>, 18> kBodies{{
    {"MERCURY", BodyNumber::Mercury},
    {"VENUS", BodyNumber::Venus},
    {"EARTH", BodyNumber::Earth},
    {"MARS", BodyNumber::Mars},
    {"JUPITER", BodyNumber::Jupiter},
    {"SATURN", BodyNumber::Saturn},
    {"URANUS", BodyNumber::Uranus},
    {"NEPTUNE", BodyNumber::Neptune},
    {"PLUTO", BodyNumber::Pluto},
    {"MOON", BodyNumber::Moon},
    {"SUN", BodyNumber::Sun},
    {"SOLAR_SYSTEM_BARYCENTER", BodyNumber::SolarSystemBarycenter},
    {"EARTH_MOON_BARYCENTER", BodyNumber::EarthMoonBarycenter},
    {"NUTATIONS", BodyNumber::Nutations},
    {"LIBRATIONS", BodyNumber::Librations},
    {"TT_TDB", BodyNumber::TtTdb},
    {"RAHU", BodyNumber::Rahu},
    {"KETHU", BodyNumber::Kethu},
}};

}  // namespace

// Exact, case-sensitive match. Returns Unknown when no entry matches, the empty name included.
BodyNumber BodyNumberFromName(std::string_view name) {
    for (const auto& [text, number] : kBodies)
        if (text == name) return number;
    return BodyNumber::Unknown;
}

// Returns an empty view for values with no entry, such as None, Unknown or 16.
std::string_view BodyNameFromNumber(BodyNumber body) {
    for (const auto& [text, number] : kBodies)
        if (number == body) return text;
    return {};
}

}  // namespace kv::jpl
