#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/jpl/jpl_file.h"
#include "util/planet_position.h"

// The one process-wide state of the JPL module. Calls are serialised by the callers.
namespace kv::strelon {

inline constexpr int32_t kBodyCount = 18;

struct ModuleState {
    jpl::JplFile file;  // keeps the last good header after closing
    std::u16string jplPath;
    std::u16string secondPath;
    // The position list; absent while unloaded (its presence stands for the body list).
    std::optional<std::vector<PlanetPosition>> positions;
};

ModuleState& State();

// Names in body-list order: the JPL quantity numbers 1..15, then TT_TDB, RAHU, KETHU.
const char16_t* BodyName(int32_t index);
// Index of the exactly equal name; 0x80000002 when absent.
int32_t BodyIndex(std::u16string_view name);
jpl::BodyNumber BodyNumberOfIndex(int32_t index);
// Body number of a UTF-16 name (Unknown for any text outside the list).
jpl::BodyNumber BodyNumberFromName(const char16_t* name);

// 2451545.0 (J2000) for DE200 and later, 2433282.423 (B1950) before, plus infinity when no
// file is open or it has no DENUM constant.
double ReferenceEpoch();

// The state of `target` relative to `centre` on the open file; on failure an English text
// (the reader's texts unchanged) and plus infinity in `out`.
bool ComputeJplStateByName(double jd, const char16_t* target, const char16_t* centre, bool inAU,
                           jpl::JplState& out, std::string& error);

}  // namespace kv::strelon
