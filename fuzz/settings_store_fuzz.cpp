// The settings store and the credential store (one file format): reads, and a
// read-modify-write whose result must hold the value written.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/credential_store.h"
#include "platform/registry_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = kv::fuzz::Scratch().Write("registry.ini", kv::fuzz::Bytes(data, size));
    kv::platform::RegistryStore store(path);
    constexpr char16_t kKey[] = u"SOFTWARE\\KELVORA_COMPANY\\Kelvora_FR\\2.4.9";
    static_cast<void>(store.KeyExists(u"SOFTWARE"));
    static_cast<void>(store.ReadValue(kKey, u"private_dir"));
    static_cast<void>(kv::platform::CredentialStore(path).Read(u"database"));
    if (store.WriteValue(kKey, u"fuzz", u"value\nwith\\escapes")) {
        const auto back = store.ReadValue(kKey, u"fuzz");
        if (!back || *back != u"value\nwith\\escapes") std::abort();
    }
    return 0;
}
