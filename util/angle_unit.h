#pragma once

#include <cstdint>

namespace kv {

// Stored as int32 in records: keep the numbers.
enum class AngleUnit : int32_t { None = 0, Radians = 1, Degrees = 2, Hours = 3 };

// East/west and north/south change only the text forms and the parser's limits;
// the value stays signed (west and south negative).
enum class AngleKind : int32_t { Plain = 0, EastWest = 1, NorthSouth = 2 };

}  // namespace kv
