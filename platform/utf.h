#pragma once

#include <string>
#include <string_view>

namespace kv::platform {

// UTF-8 <-> UTF-16 at the edges of the platform layer (files, environment, toolkits).
// Invalid input becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace kv::platform
