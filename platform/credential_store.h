#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// The per-user store of secrets (the database password): the file "credentials" in the user
// configuration folder, readable by the user only (mode 0600). Secrets never go to the
// options file or a log.
class CredentialStore {
public:
    CredentialStore();
    explicit CredentialStore(std::string filePath) : path_(std::move(filePath)) {}

    const std::string& FilePath() const { return path_; }

    [[nodiscard]] std::optional<std::u16string> Read(std::u16string_view name) const;
    [[nodiscard]] bool Write(std::u16string_view name, std::u16string_view secret) const;

  private:
    std::string path_;
};

}  // namespace kv::platform
