/*
 * Loads the star catalogue from a path, or from the options' star-file path, which the second
 * overload copies into a local buffer and hands to the first.
 */
#include "settings/star_list.h"

#include <new>

#include "settings/options_record.h"
#include "util/code_page.h"

namespace kv {

std::unique_ptr<StarList> LoadStarsFile(const char16_t* path) {
    if (path == nullptr || path[0] == 0) return nullptr;
    // With nothrow new, a failed allocation gives null rather than an exception.
    std::unique_ptr<StarList> list(new (std::nothrow) StarList);
    if (list == nullptr || !list->Load(path)) return nullptr;
    return list;
}

std::unique_ptr<StarList> LoadStarsFile(Shared<OptionsRecord> holder) {
    if (holder.get() == nullptr) return nullptr;
    char16_t path[kMaxPathUnits];
    CopyBounded(path, holder->paths.starFile, kMaxPathUnits);
    return LoadStarsFile(path);
}

}  // namespace kv
