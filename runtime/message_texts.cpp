/*
 * Looks up texts in a compiled-in table sorted by id and hands them out, either through two
 * per-thread buffers used in turn, through a caller's buffer or straight to the message port.
 * ShowLastError reads errno and any text a loader recorded, shows them in an error box and then
 * clears the recorded error.
 */
#include "runtime/message_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "util/code_page.h"
#include "util/last_error.h"

namespace kv {
namespace {

struct StringEntry {
    int id;
    const char16_t* text;
};

// Each KV_STRING line of the .inc file becomes one id and text pair, in the file's order.
constexpr StringEntry kStringTable[] = {
#define KV_STRING(id, name, text) {id, text},
#include "runtime/string_table_fr.inc"
#undef KV_STRING
};

// The lookup is a binary search: the ids must rise strictly.
constexpr bool IdsRise() {
    for (size_t i = 1; i < std::size(kStringTable); ++i) {
        if (kStringTable[i - 1].id >= kStringTable[i].id) return false;
    }
    return true;
}
static_assert(IdsRise(), "string table entries must be in strictly ascending id order");

// A binary search over the table. A missing id gives an empty view, so the caller shows an empty
// text.
std::u16string_view FindString(int id) {
    const auto* end = std::end(kStringTable);
    const auto* it = std::lower_bound(std::begin(kStringTable), end, id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
    if (it == end || it->id != id) return {};
    return it->text;
}

constexpr int kBufferSize = 300;
// Two buffers per thread, so a result stays valid until two more LoadResString calls on the same
// thread.
thread_local char16_t t_buffers[2][kBufferSize];
thread_local int t_turn = 0;

void CopyInto(std::u16string_view text, char16_t* out, int loaderSize) {
    // The string loader keeps loaderSize - 1 units and the terminator.
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(loaderSize - 1));
    std::copy_n(text.data(), n, out);
    out[n] = 0;
}

}  // namespace

const char16_t* LoadResString(int id) {
    char16_t* buffer = t_buffers[t_turn];
    t_turn ^= 1;
    // A loaderSize of 299 keeps at most 298 units and a terminator at index 298 at most. Index 299
    // is zeroed as well.
    CopyInto(FindString(id), buffer, kBufferSize - 1);
    buffer[kBufferSize - 1] = 0;
    return buffer;
}

void LoadResStringInto(int id, char16_t* out, int capacity) {
    // A capacity of 1 gets only the empty string.
    if (!out || capacity < 1) return;
    out[0] = 0;
    if (capacity < 2) return;
    // With capacity c, at most c − 2 units are copied and the terminator ends at index c − 2 at
    // most.
    CopyInto(FindString(id), out, capacity - 1);
}

platform::MessageAnswer ShowBox(platform::OwnerHandle owner, StringId text, StringId caption,
                                platform::MessageIcon icon, platform::MessageButtons buttons,
                                platform::MessageDefault defaultButton) {
    return platform::ShowMessage(owner, FindString(text), FindString(caption), icon, buttons,
                                 defaultButton);
}

platform::MessageAnswer ShowBox(platform::OwnerHandle owner, std::u16string_view text,
                                StringId caption, platform::MessageIcon icon,
                                platform::MessageButtons buttons,
                                platform::MessageDefault defaultButton) {
    return platform::ShowMessage(owner, text, FindString(caption), icon, buttons, defaultButton);
}

bool ShowLastError(const char16_t* name) {
    // errno is read first because the string building below may change it.
    const int code = errno;
    if (code == 0) return false;
    std::u16string caption = u"GetLastError";
    if (name) {
        caption += u": ";
        caption += name;
    }
    // The caption is cut to 299 units.
    if (caption.size() > kBufferSize - 1) caption.resize(kBufferSize - 1);
    // A loader failure has recorded its own text; anything else has only errno's.
    std::u16string wide = Utf8ToUtf16(RecordedLastErrorText());
    if (wide.empty()) {
        char buf[256];
        // Bytes of the system text that are not ASCII become "?" instead of being decoded.
        const char* text = strerror_r(code, buf, sizeof buf);
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
            wide += static_cast<char16_t>(*p < 0x80 ? *p : u'?');
        }
    }
    platform::ShowMessage(nullptr, wide, caption, platform::MessageIcon::Error);
    ClearLastError();
    return true;
}

}  // namespace kv
