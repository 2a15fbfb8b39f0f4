/*
 * Keeps the texts of directory entries inside their fields. AfterRead terminates each at its last
 * unit, and Append copies through CopyBounded before the base list stores the entry.
 */
#include "settings/country_directory.h"

#include "settings/record_text.h"
#include "util/code_page.h"

namespace kv {

void CountryDirectoryEntry::AfterRead() {
    // Ends each text inside its field whatever the file held.
    name[kNameUnits - 1] = 0;
    folder[kFolderUnits - 1] = 0;
    ownerCountry[kNameUnits - 1] = 0;
}

bool CountryDirectoryEntry::operator<(const CountryDirectoryEntry& other) const {
    return FieldTextLess(name, other.name, kNameUnits);
}

void CountryDirectory::Append(const CountryDirectoryEntry& entry) {
    CountryDirectoryEntry copy;
    CopyBounded(copy.name, entry.name, CountryDirectoryEntry::kNameUnits);
    CopyBounded(copy.folder, entry.folder, CountryDirectoryEntry::kFolderUnits);
    CopyBounded(copy.ownerCountry, entry.ownerCountry, CountryDirectoryEntry::kNameUnits);
    RecordList::Append(copy);
}

}  // namespace kv
