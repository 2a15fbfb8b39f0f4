#pragma once

// The exports of libquiralt.so beyond the common set of ephemeris/interface.h.

#include <cstdint>

#include "ephemeris/interface.h"

extern "C" {

// Whether `haystack`, a filter text of body names separated by ";", names `needle` as one
// whole name. False when either text is null, empty or blank.
KV_EXPORT bool NeededOrWanted(const char16_t* needle, const char16_t* haystack);
// Not available from the series: false with "TT-TDB  not supported for quiralt" in `error`,
// `value` unchanged.
KV_EXPORT bool getTT_TDB(double jd, double* value, char16_t* error, int32_t capacity);

}  // extern "C"
