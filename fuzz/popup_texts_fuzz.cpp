// The pop-up texts of a help book's controls, ctxt/ctxt.txt.
#include "fuzz/fuzz_support.h"
#include "platform/popup_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kv::platform::PopupTexts texts =
        kv::platform::PopupTexts::Parse(kv::fuzz::Bytes(data, size));
    static_cast<void>(texts.Find(u"DLG_1550", 1552));
    static_cast<void>(texts.Find(u"", 9));
    return 0;
}
