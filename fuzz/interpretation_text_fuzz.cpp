// Interpretation texts: the anchors found by the index builder, and each anchor parsed where
// a "<" stands.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "settings/interpretation_anchor.h"
#include "settings/interpretation_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = kv::fuzz::Bytes(data, size);
    for (const kv::InterpretationIndexEntry& entry : kv::FindAnchors(text)) {
        if (entry.start < 0 || entry.end < entry.start ||
            static_cast<size_t>(entry.end) > text.size())
            std::abort();
    }
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        static_cast<void>(kv::ParseAnchorAt(text, at));
    return 0;
}
