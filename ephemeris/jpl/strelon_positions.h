#pragma once

#include "ephemeris/module_common.h"

namespace kv::strelon {

// Fills the position list at `jd` (TDB) with values of date and values referred to
// `jdEquinox`; with a filter, only the bodies it names (every other record is fresh,
// carrying its name). False without a loaded file or when a body cannot be read; the
// records already written then stay.
bool ComputePositionList(double jd, double jdEquinox, const ephemeris::BodyFilter* filter);

}  // namespace kv::strelon
