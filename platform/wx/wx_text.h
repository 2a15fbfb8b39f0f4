#pragma once

#include <wx/string.h>

#include <string>

namespace kv::platform {

inline wxString ToWx(const std::u16string& s) {
    wxString out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        out += wxUniChar(static_cast<wxUint32>(c));
    }
    return out;
}

inline std::u16string FromWx(const wxString& s) {
    std::u16string out;
    for (wxUniChar ch : s) {
        char32_t c = ch.GetValue();
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace kv::platform
