#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// The per-user store of secrets (the database password). The desktop's secret service keeps
// them where one answers on the session bus; elsewhere (a server, a test run) the file
// "credentials" in the user configuration folder, readable by the user only (mode 0600).
// Secrets never go to the options file or a log.
class CredentialStore {
  public:
    enum class Kind { SecretService, File };

    // The user's store, the secret service or the file as above, chosen at each call.
    CredentialStore();
    // The file alone, at an explicit path (tests).
    explicit CredentialStore(std::string filePath) : path_(std::move(filePath)), fileOnly_(true) {}

    const std::string& FilePath() const { return path_; }
    // Where the next Read or Write goes.
    Kind InUse() const;

    // With the secret service, a secret still in the file (kept before a service answered)
    // moves to the service and leaves the file.
    [[nodiscard]] std::optional<std::u16string> Read(std::u16string_view name) const;
    // With the secret service, any copy of the name in the file is removed.
    [[nodiscard]] bool Write(std::u16string_view name, std::u16string_view secret) const;

  private:
    std::string path_;
    bool fileOnly_ = false;
};

}  // namespace kv::platform
