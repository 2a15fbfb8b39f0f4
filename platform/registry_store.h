#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// The per-user key-value store that stands in for the system registry: the file
// registry.ini in the user configuration folder, one section per key path (components joined
// by backslashes), values as UTF-8 "name=value" lines. Read at every call, written atomically
// under an advisory lock on "registry.ini.lock" beside it.
class RegistryStore {
public:
    // The store of the current user.
    RegistryStore();
    // A store in an explicit file (tests).
    explicit RegistryStore(std::string filePath) : path_(std::move(filePath)) {}

    const std::string& FilePath() const { return path_; }

    // True when the key, or a key below it, exists.
    bool KeyExists(std::u16string_view keyPath) const;
    // The value, or nullopt when the key or the value is missing.
    [[nodiscard]] std::optional<std::u16string> ReadValue(std::u16string_view keyPath,
                                                          std::u16string_view name) const;
    // Creates the key when needed and sets the value. False when the file cannot be written.
    [[nodiscard]] bool WriteValue(std::u16string_view keyPath, std::u16string_view name,
                                  std::u16string_view value) const;
    // Removes the value; true when it is gone (or never was). False when the file cannot be
    // read whole or written.
    [[nodiscard]] bool RemoveValue(std::u16string_view keyPath, std::u16string_view name) const;

  private:
    // Sets the value, or removes it when `value` is null.
    bool Edit(std::u16string_view keyPath, std::u16string_view name,
              const std::u16string_view* value) const;

    std::string path_;
};

}  // namespace kv::platform
