// The RTF reader of the text views, with its writer: whatever a text reads as (a fault
// included, the document then holds what was read), the document saved and read again is
// the same document.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "reports/rtf_document.h"
#include "util/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string rtf = kv::Utf8ToUtf16(kv::fuzz::Bytes(data, size));
    kv::RtfDocument document;
    static_cast<void>(kv::ReadRtf(rtf, document));  // a fault keeps what was read
    if (document.paragraphs.empty()) return 0;      // not an RTF text: nothing was read
    kv::RtfDocument again;
    if (!kv::ReadRtf(kv::WriteRtf(document), again)) std::abort();
    if (again.fonts != document.fonts || again.colours != document.colours ||
        again.paragraphs != document.paragraphs)
        std::abort();
    return 0;
}
