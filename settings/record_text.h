#pragma once

// Fixed UTF-16 text fields of binary records. A field read raw from a file may lack its
// terminator; these helpers never read past the field and force the terminator back in.

#include <cstdint>

#include "util/text_string.h"

namespace kv {

// The field's text up to its first zero unit or its last unit, whichever comes first.
TextString FieldText(const char16_t* field, int units);
// Equal up to the terminator, never looking past the field.
bool SameFieldText(const char16_t* a, const char16_t* b, int units);
// Zero in the last unit, so the field holds at most units - 1 units of text.
inline void TerminateField(char16_t* field, int units) { field[units - 1] = 0; }

}  // namespace kv
