// The paged record editor's field codecs: the first byte names the kind, the second the
// field, the rest is the text typed into it. Every value a field accepts is shown, and what
// is shown is accepted again and shown unchanged.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/record_pager.h"
#include "util/code_page.h"

namespace {

constexpr const kv::RecordCodec* kCodecs[] = {&kv::kCityCodec, &kv::kDstCorrectionCodec,
                                              &kv::kCountryDirectoryCodec, &kv::kStarCodec};

// The text into a new record's field; false when refused.
bool Enter(const kv::RecordCodec& codec, int field, const std::u16string& text,
           std::vector<uint8_t>& record) {
    record.assign(static_cast<size_t>(codec.recordSize), 0);
    kv::ResetRecordBytes(codec, record.data());
    char16_t error[kv::kPagerFieldUnits - 1];
    return codec.fromText(field, record.data(), text.c_str(), error, kv::kPagerFieldUnits - 1);
}

std::u16string Shown(const kv::RecordCodec& codec, int field, const std::vector<uint8_t>& record) {
    char16_t text[kv::kPagerFieldUnits] = {};
    if (!codec.toText(field, record.data(), text, kv::kPagerFieldUnits)) std::abort();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const kv::RecordCodec& codec = *kCodecs[data[0] % 4];
    const int field = data[1] % codec.fieldCount;
    // As the editor reads a field: up to the first zero, at most 299 units.
    std::u16string text = kv::Utf8ToUtf16(kv::fuzz::Bytes(data + 2, size - 2));
    text.resize(std::min(text.find(u'\0'), text.size()));
    if (text.size() > kv::kPagerFieldUnits - 1) text.resize(kv::kPagerFieldUnits - 1);

    std::vector<uint8_t> record;
    if (!Enter(codec, field, text, record)) return 0;
    const std::u16string shown = Shown(codec, field, record);
    std::vector<uint8_t> again;
    if (!Enter(codec, field, shown, again)) std::abort();
    if (Shown(codec, field, again) != shown) std::abort();
    return 0;
}
