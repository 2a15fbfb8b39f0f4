#pragma once

// The anchor parser of the interpretation indexes, on the bytes of a whole text file.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/interpretation_files.h"

namespace kv {

// Bytes from an anchor's "<" within which the whole anchor must stand.
inline constexpr size_t kAnchorWindow = 449;

// The anchor starting at text[at] ("<"), or nothing. Offsets in the entry are relative to
// the start of text.
[[nodiscard]] std::optional<InterpretationIndexEntry> ParseAnchorAt(std::string_view text,
                                                                    size_t at);

// Every anchor in file order; after an anchor the scan resumes behind its end tag, after a
// "<" that opens none, at the next byte.
std::vector<InterpretationIndexEntry> FindAnchors(std::string_view text);

}  // namespace kv
