#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// The per-user configuration folder: $XDG_CONFIG_HOME/kelvora, or ~/.config/kelvora.
std::string UserConfigFolder();

// Writes data to path atomically: a temporary file in the same folder, flushed, then renamed
// over the target. The file gets the given permission bits. False when any step fails; the old
// file is then left as it was.
bool WriteFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0644);

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace kv::platform
