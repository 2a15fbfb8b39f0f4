// Options files of the older versions, read and converted.
#include "fuzz/settings_support.h"
#include "settings/legacy_options.h"
#include "settings/options_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    const std::string path = kv::fuzz::Scratch().Write("options.kvr", kv::fuzz::Bytes(data, size));
    kv::LegacyOptionsRecord legacy;
    // Conversion runs only on a file the legacy reader accepts; its result is dropped, so the run
    // checks only that converting any accepted record completes.
    if (!kv::ReadLegacyOptionsFile(kv::TextString::FromUtf8(path), legacy)) return 0;
    kv::OptionsRecord record;
    static_cast<void>(legacy.ConvertTo(record));
    return 0;
}
