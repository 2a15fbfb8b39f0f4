#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "settings/record_list.h"

namespace kv {

// One country or state of dircountries.kvr (1540 bytes).
struct CountryDirectoryEntry {
    static constexpr int kNameUnits = 255;
    static constexpr int kFolderUnits = 260;

    char16_t name[kNameUnits] = {};
    // Joined to the countries folder (and, for a state, after its country's folder).
    char16_t folder[kFolderUnits] = {};
    // Empty for a country; a state's country.
    char16_t ownerCountry[kNameUnits] = {};

    void AfterRead();
    // The sort order of the directory: the names in name order (FieldTextLess).
    bool operator<(const CountryDirectoryEntry& other) const;
};
static_assert(sizeof(CountryDirectoryEntry) == 1540);
static_assert(offsetof(CountryDirectoryEntry, name) == 0);
static_assert(offsetof(CountryDirectoryEntry, folder) == 510);
static_assert(offsetof(CountryDirectoryEntry, ownerCountry) == 1030);
static_assert(std::is_trivially_copyable_v<CountryDirectoryEntry>);

class CountryDirectory : public RecordList<CountryDirectoryEntry> {
  public:
    static constexpr const char16_t* kFileName = u"dircountries.kvr";

    // The three texts bounded to their fields.
    void Append(const CountryDirectoryEntry& entry);
};

}  // namespace kv
