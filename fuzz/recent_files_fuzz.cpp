// last_files.ini.
#include "fuzz/fuzz_support.h"
#include "settings/recent_files.h"

// Writes the input as the whole last_files.ini and loads it as the recent-files list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        kv::fuzz::Scratch().Write("last_files.ini", kv::fuzz::Bytes(data, size));
    kv::DerniersFic recent;
    // The load result is discarded, so only a crash or sanitizer report fails a run.
    static_cast<void>(recent.Load(kv::TextString::FromUtf8(path)));
    return 0;
}
