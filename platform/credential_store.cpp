#include "platform/credential_store.h"

#include "platform/registry_store.h"
#include "platform/secret_service.h"
#include "platform/user_config.h"

namespace kv::platform {
namespace {
constexpr std::u16string_view kSection = u"credentials";
}

CredentialStore::CredentialStore() : path_(UserConfigFolder() + "/credentials") {}

CredentialStore::Kind CredentialStore::InUse() const {
    return !fileOnly_ && secret_service::Answers() ? Kind::SecretService : Kind::File;
}

std::optional<std::u16string> CredentialStore::Read(std::u16string_view name) const {
    // The same file format as the settings store; it is always written with mode 0600.
    const RegistryStore file(path_);
    if (InUse() == Kind::File) return file.ReadValue(kSection, name);
    const secret_service::Lookup kept = secret_service::Read(name);
    if (kept.failed || kept.secret) return kept.secret;
    std::optional<std::u16string> left = file.ReadValue(kSection, name);
    // Moved only once the service holds it, so that a refused move loses nothing.
    if (left && secret_service::Write(name, *left))
        static_cast<void>(file.RemoveValue(kSection, name));
    return left;
}

bool CredentialStore::Write(std::u16string_view name, std::u16string_view secret) const {
    const RegistryStore file(path_);
    if (InUse() == Kind::File) return file.WriteValue(kSection, name, secret);
    return secret_service::Write(name, secret) && file.RemoveValue(kSection, name);
}

}  // namespace kv::platform
