#include <array>
#include <string>

#include "reports/output_layer.h"
#include "reports/output_text.h"
#include "util/code_page.h"

namespace kv {
namespace {

// The Windows-1252 byte of a character beyond ASCII, or -1 when the page lacks it. The five
// bytes the page leaves undefined are no character of it.
int AnsiByte(char16_t c) {
    // Built once, from the converter's reading of bytes 0x80–0x9F. A byte is left at 0 when it
    // does not come back as one unit that differs from the byte itself.
    static const std::array<char16_t, 32> kHigh = [] {
        std::array<char16_t, 32> high{};
        for (int b = 0x80; b < 0xA0; ++b) {
            const std::u16string u = AnsiToUtf16(std::string(1, static_cast<char>(b)));
            high[b - 0x80] = u.size() == 1 && u[0] != b ? u[0] : 0;
        }
        return high;
    }();
    // Windows-1252 bytes 0xA0–0xFF stand for the characters with the same numbers.
    if (c >= 0xA0 && c <= 0xFF) return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
    }
    return -1;
}

void AppendRtfText(std::u16string& out, std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    for (char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c < 0x80) {
            out += c;
        } else if (const int b = AnsiByte(c); b >= 0) {
            // Example: U+00E9 gives byte 0xE9, written as \'e9.
            out += u"\\'";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            // The fallback is an escaped "?": some readers skip one character too many
            // after a bare one.
            out += u"\\u";
            AppendNumber(out, static_cast<int16_t>(c));
            out += u"\\'3f";
        }
    }
}

void AppendHtmlText(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text) {
        switch (c) {
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            case u'"':
                out += u"&quot;";
                break;
            default:
                out += c;
                break;
        }
    }
}

}  // namespace

std::u16string EscapeText(OutputKind kind, std::u16string_view text) {
    std::u16string out;
    // The reserve is only a lower bound, since escapes make the output longer.
    out.reserve(text.size());
    if (IsRtfKind(kind)) {
        AppendRtfText(out, text);
    } else if (kind == OutputKind::Html) {
        AppendHtmlText(out, text);
    } else {
        out = text;
    }
    return out;
}

std::u16string StyleElementFace(std::u16string_view face) {
    std::u16string out;
    for (char16_t c : face) {
        // Example: the face Times;{x} becomes Timesx.
        if (std::u16string_view(u"<>{};\"").find(c) == std::u16string_view::npos) out += c;
    }
    return out;
}

}  // namespace kv
