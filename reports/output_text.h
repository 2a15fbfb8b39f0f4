#pragma once

#include <cstdint>
#include <string>

namespace kv {

// The value in decimal, without leading zeros.
inline void AppendNumber(std::u16string& out, int64_t value) {
    char16_t digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Through unsigned, so that the smallest value has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) out += u'-';
    while (n > 0) out += digits[--n];
}

}  // namespace kv
