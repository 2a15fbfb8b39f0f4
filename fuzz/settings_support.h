#pragma once

// For fuzz targets whose readers reach the per-user settings (the option defaults ask for
// the horoscopes folder): the settings live in the scratch folder, with both folders set.

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/registry_store.h"
#include "settings/folder_settings.h"

namespace kv::fuzz {

inline void PrepareSettings() {
    static const bool ready = [] {
        const std::filesystem::path root = Scratch().Path();
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        for (const char* name : {"private", "horoscopes"})
            std::filesystem::create_directories(root / name);
        const platform::RegistryStore store;
        return store.WriteValue(kRegistryKeyPath, kPrivateDirValue, (root / "private").u16string()) &&
               store.WriteValue(kRegistryKeyPath, kHoroscopesDirValue,
                                (root / "horoscopes").u16string());
    }();
    if (!ready) std::abort();
}

}  // namespace kv::fuzz
