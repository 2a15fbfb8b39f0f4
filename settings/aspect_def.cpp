/*
 * Bounds the record's name, ends it after a read and zeroes its reserved bytes before a write.
 */
#include "settings/aspect_def.h"

#include <cstring>

#include "util/code_page.h"

namespace kv {

void AspectDef::SetName(const char16_t* text) {
    CopyBounded(name, text, kNameUnits);
}

void AspectDef::AfterRead() {
    name[kNameUnits - 1] = 0;
}

void AspectDef::BeforeWrite() {
    reserved1 = 0;
    std::memset(reserved2, 0, sizeof reserved2);
    std::memset(reserved3, 0, sizeof reserved3);
    std::memset(reserved4, 0, sizeof reserved4);
}

}  // namespace kv
