#pragma once

// File names of the charts an import writes: made from any text, so that no chart is ever
// refused for its name. The chart keeps its own texts whole inside the file; only the name
// on disk is adapted.

#include <string>
#include <string_view>

#include "util/text_string.h"

namespace kv {

// Longest counter the unique-name search adds before the extension: "(99998)".
inline constexpr size_t kUniqueCounterUnits = 7;

// The base name (without extension) of a chart file saved into `folder` as
// base + "(n)" + "." + extension:
// - controls, "/" and "\" and the characters other file systems refuse (: * ? " < > |)
//   become "_", and so does a lone surrogate;
// - a leading "." becomes "_" (no hidden file, never "." or "..");
// - the name is cut on a character boundary so that base, counter and extension fit both the
//   folder's file-name limit in bytes and the program's path limit (kMaxPathUnits);
// - an empty result is "noname".
// Empty when the folder's own path leaves no room for a name.
std::u16string SafeChartFileBase(std::u16string_view name, const TextString& folder,
                                 std::u16string_view extension);

}  // namespace kv
