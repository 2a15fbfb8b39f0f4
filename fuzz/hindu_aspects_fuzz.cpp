// hindus_aspects.ini: every line read is written again and must read back the same.
#include <cstdlib>

#include "chart/hindu_aspects.h"
#include "fuzz/settings_support.h"
#include "platform/utf.h"

// Each loaded aspect is formatted, parsed into a fresh HinduAspect and formatted again; the
// process aborts when the two texts differ, so parse then format must give back the same line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    const std::string path =
        kv::fuzz::Scratch().Write("hindus_aspects.ini", kv::fuzz::Bytes(data, size));
    const auto list = kv::LoadHinduAspectsFrom(kv::TextString::FromUtf8(path));
    // A file the loader rejects ends the run without any check.
    if (!list) return 0;
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Get(i)->FormatLine();
        kv::HinduAspect again;
        again.ParseLine(kv::platform::FromUtf8(line));
        if (again.FormatLine() != line) std::abort();
    }
    return 0;
}
