#pragma once

// The low-precision module's one process-wide state and the computations behind its
// exports. Calls must not overlap (the callers serialise them).

#include <cstdint>
#include <optional>
#include <vector>

#include "ephemeris/lowprec/vfp_series.h"
#include "util/planet_position.h"

namespace kv::dunvale {

struct LowPrecisionState {
    // Created by LoadEphemeris: one record per body, in body order.
    std::optional<std::vector<PlanetPosition>> full;
    // Created afresh by each filtered computation: one record per known filter name.
    std::optional<std::vector<PlanetPosition>> filtered;
    vfp::ArgumentCache arguments;
};

LowPrecisionState& State();

// Heliocentric position of date of body 2 to 9 or 12 (EARTH); false outside the
// series' range, for Pluto outside its own range and for the other bodies.
bool HelioPositionOf(int32_t body, double jd, vfp::HelioPosition* out);

bool ComputeAll(double jd, double jdEquinox);
bool ComputeFiltered(double jd, double jdEquinox, const char16_t* filter);

}  // namespace kv::dunvale
