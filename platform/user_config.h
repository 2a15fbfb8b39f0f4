#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// The per-user configuration folder: $XDG_CONFIG_HOME/kelvora, or ~/.config/kelvora.
std::string UserConfigFolder();

// Creates the folder of path and its missing parents (mode 0700). True when it exists.
[[nodiscard]] bool CreateParentFolders(const std::string& path);

// Reads a whole regular file of at most maxBytes; nullopt when it is missing, cannot be
// read, is no regular file or is larger.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes);

}  // namespace kv::platform
