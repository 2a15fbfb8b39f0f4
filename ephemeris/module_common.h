#pragma once

// What every ephemeris module does the same way: the thirteen common bodies, the
// filter text with its Earth rule, fresh position records and copies into caller
// buffers. Linked statically into each module.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/planet_position.h"

namespace kv::ephemeris {

// The common bodies in the order (and with the indexes) of quiralt and dunvale.
enum CommonBody : int32_t {
    kSun = 0,
    kMoon,
    kMercury,
    kVenus,
    kMars,
    kJupiter,
    kSaturn,
    kUranus,
    kNeptune,
    kPluto,
    kRahu,
    kKethu,
    kEarth,
};
inline constexpr int32_t kCommonBodyCount = 13;

// Null outside 0..12.
const char16_t* CommonBodyName(int32_t index);
// Exact comparison; 0x80000002 for an unknown or null name.
int32_t CommonBodyIndex(std::u16string_view name);
int32_t CommonBodyIndex(const char16_t* name);

// The Sun and the planets Mercury to Pluto need the Earth's heliocentric position.
bool NeedsEarth(std::u16string_view name);

// A filter text split at ";" into whole names, in order (empty and unknown pieces
// kept: each module skips what it does not know). EARTH is appended when a name needs
// it and no piece is EARTH. Names are never matched as substrings: a filter
// "EARTH_MOON_BARYCENTER;MARS" names no EARTH and so gets one appended.
class BodyFilter {
public:
    explicit BodyFilter(const char16_t* filter);

    const std::vector<std::u16string>& Names() const { return names_; }
    bool Contains(std::u16string_view name) const;

private:
    std::vector<std::u16string> names_;
};

// A record in its fresh state (every value undefined) carrying the body's name: each
// body of a computation starts from one, so no value of another body or of an earlier
// computation can remain in it.
PlanetPosition FreshRecord(const char16_t* name);

// Copies `text` into a caller's buffer of `capacity` units, cut to capacity - 1 and
// terminated; nothing is written for a null buffer or a capacity below 1.
void CopyToBuffer(std::u16string_view text, char16_t* buffer, int32_t capacity);

// Length of a zero-terminated text; 0 for null.
size_t TextLength(const char16_t* text);
// ASCII to UTF-16, for the modules' fixed English messages.
std::u16string Widen(std::string_view ascii);

}  // namespace kv::ephemeris
