#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// The per-user configuration folder: $XDG_CONFIG_HOME/kelvora, or ~/.config/kelvora.
std::string UserConfigFolder();

// Creates the folder of path and its missing parents (mode 0700). True when it exists.
[[nodiscard]] bool CreateParentFolders(const std::string& path);

// Reads a whole file; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace kv::platform
