#pragma once

// The names of the string table's entries, made from the table itself
// (runtime/string_table_fr.inc): kStr and the text's meaning in English.

namespace kv {

enum StringId : int {
#define KV_STRING(id, name, text) name = id,
#include "runtime/string_table_fr.inc"
#undef KV_STRING
};

}  // namespace kv
