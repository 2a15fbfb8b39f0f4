/*
 * Converts between wx strings and UTF-16 strings, going through UTF-8 in both directions.
 */
#pragma once

#include <wx/string.h>

#include <string>

#include "util/code_page.h"

namespace kv::platform {

inline wxString ToWx(const std::u16string& s) { return wxString::FromUTF8(Utf16ToUtf8(s)); }

inline std::u16string FromWx(const wxString& s) { return Utf8ToUtf16(s.utf8_string()); }

}  // namespace kv::platform
