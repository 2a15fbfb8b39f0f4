#pragma once

#include <string>
#include <string_view>

#include "util/code_page.h"

namespace kv::platform {

// UTF-8 <-> UTF-16 at the edges of the platform layer (files, environment, toolkits).
inline std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }
inline std::u16string FromUtf8(std::string_view text) { return Utf8ToUtf16(text); }

}  // namespace kv::platform
