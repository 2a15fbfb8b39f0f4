#pragma once

// Matching of country, state, city and county names, and case-blind file lookup in the
// reference-data folders.

#include <string_view>

#include "util/text_string.h"

namespace kv {

// True when the two names are equal ignoring case, accents, punctuation and symbols
// ("ile-de-france" matches "Île-de-France"). The directories and city files are shared with
// the tools program, which matches with the same tolerance.
bool PlaceNamesMatch(std::u16string_view a, std::u16string_view b);

// The order of place names in the lists the user picks from: the same French collator, a
// negative, zero or positive result.
int ComparePlaceNames(std::u16string_view a, std::u16string_view b);

// folder joined with name: the exact name when it exists, else the first entry of the
// folder (in name order) equal to it without regard to case, else the exact join. The null
// string when the join does not fit into a path buffer.
TextString JoinCaseBlind(const TextString& folder, std::u16string_view name);

}  // namespace kv
