#include "platform/credential_store.h"

#include "platform/registry_store.h"
#include "platform/user_config.h"

namespace kv::platform {
namespace {
constexpr std::u16string_view kSection = u"credentials";
}

CredentialStore::CredentialStore() : path_(UserConfigFolder() + "/credentials") {}

std::optional<std::u16string> CredentialStore::Read(std::u16string_view name) const {
    return RegistryStore(path_).ReadValue(kSection, name);
}

bool CredentialStore::Write(std::u16string_view name, std::u16string_view secret) const {
    // The same file format as the settings store; it is always written with mode 0600.
    return RegistryStore(path_).WriteValue(kSection, name, secret);
}

}  // namespace kv::platform
