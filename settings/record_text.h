#pragma once

// Fixed UTF-16 text fields of binary records. A field read raw from a file may lack its
// terminator; these helpers never read past the field and force the terminator back in.

#include <cstddef>
#include <cstdint>

#include "util/text_string.h"

namespace kv {

// The field's text up to its first zero unit or its last unit, whichever comes first.
TextString FieldText(const char16_t* field, int units);
// Equal up to the terminator, never looking past the field.
bool SameFieldText(const char16_t* a, const char16_t* b, int units);
// Name order of the reference files: unit by unit as unsigned 16-bit values, a proper prefix
// first; no case folding, no locale (every capital before every small letter, accented letters
// after all unaccented ones). Never looks past the field.
bool FieldTextLess(const char16_t* a, const char16_t* b, int units);
// Zero in the last unit, so the field holds at most units - 1 units of text.
inline void TerminateField(char16_t* field, int units) { field[units - 1] = 0; }

template <size_t N>
void TerminateField(char16_t (&field)[N]) {
    field[N - 1] = 0;
}
template <size_t N>
bool SameFieldText(const char16_t (&a)[N], const char16_t (&b)[N]) {
    return SameFieldText(a, b, static_cast<int>(N));
}
// Copies a field that may come from a file into one of the same size: the copy always ends
// inside it and is zero-filled behind its text.
void CopyField(char16_t* dst, const char16_t* src, int units);
template <size_t N>
void CopyField(char16_t (&dst)[N], const char16_t (&src)[N]) {
    CopyField(dst, src, static_cast<int>(N));
}

}  // namespace kv
