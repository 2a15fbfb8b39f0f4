#include "settings/star_list.h"

#include <new>

namespace kv {

std::unique_ptr<StarList> LoadStarsFile(const char16_t* path) {
    if (path == nullptr || path[0] == 0) return nullptr;
    std::unique_ptr<StarList> list(new (std::nothrow) StarList);
    if (list == nullptr || !list->Load(path)) return nullptr;
    return list;
}

}  // namespace kv
