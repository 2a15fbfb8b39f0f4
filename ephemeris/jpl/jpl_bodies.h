#pragma once

#include <cstdint>
#include <string_view>

namespace kv::jpl {

// Quantities of a JPL file, numbered as in JPL's test-point files.
enum class BodyNumber : int32_t {
    None = 0,  // no centre: the solar-system barycentre
    Mercury = 1,
    Venus = 2,
    Earth = 3,
    Mars = 4,
    Jupiter = 5,
    Saturn = 6,
    Uranus = 7,
    Neptune = 8,
    Pluto = 9,
    Moon = 10,
    Sun = 11,
    SolarSystemBarycenter = 12,
    EarthMoonBarycenter = 13,
    Nutations = 14,
    Librations = 15,
    TtTdb = 17,
    Rahu = 18,
    Kethu = 19,
    Unknown = int32_t(0x80000001),
};

// Exact upper-case name ("MERCURY", "TT_TDB"...) to number; Unknown for any other text.
BodyNumber BodyNumberFromName(std::string_view name);

// The name of a numbered body; empty for None, Unknown and unnumbered values.
std::string_view BodyNameFromNumber(BodyNumber body);

}  // namespace kv::jpl
