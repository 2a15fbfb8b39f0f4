/*
 * Bounded helpers for fixed-length UTF-16 record fields: each scans at most `units` units, so a
 * field with no zero unit is read, compared or copied without passing its end.
 */
#include "settings/record_text.h"

#include <cstring>
#include <string>

namespace kv {

TextString FieldText(const char16_t* field, int units) {
    int n = 0;
    while (n < units && field[n] != 0) ++n;
    // A zero unit inside the field makes it a terminated string already; otherwise its units are
    // first copied into a terminated buffer.
    if (n < units) return TextString(field);
    std::u16string copy(field, field + units);
    return TextString(copy.c_str());
}

bool SameFieldText(const char16_t* a, const char16_t* b, int units) {
    for (int i = 0; i < units; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

bool FieldTextLess(const char16_t* a, const char16_t* b, int units) {
    for (int i = 0; i < units; ++i) {
        if (a[i] != b[i]) return static_cast<uint16_t>(a[i]) < static_cast<uint16_t>(b[i]);
        if (a[i] == 0) return false;
    }
    return false;
}

void CopyField(char16_t* dst, const char16_t* src, int units) {
    // Copying a field onto itself only needs the terminator, since memcpy on overlapping memory is
    // undefined.
    if (dst == src) {
        TerminateField(dst, units);
        return;
    }
    if (units <= 0) return;
    int n = 0;
    while (n < units - 1 && src[n]) ++n;
    // Whole options records are copied by this at every chart computation.
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(char16_t));
    // For example, with units 4 and source "ABCDE", three units are copied and the last unit is
    // set to zero.
    std::memset(dst + n, 0, static_cast<size_t>(units - n) * sizeof(char16_t));
}

}  // namespace kv
