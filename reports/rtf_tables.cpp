#include <algorithm>
#include <string>

#include "reports/output_layer.h"
#include "reports/text_buffer.h"

namespace kv {
namespace {

constexpr std::u16string_view kRtfStart = u"{\\rtf";

// An RTF text with more than two characters: the only kind whose tables may be replaced.
bool IsRtfText(const TextBuffer* buffer) {
    return buffer != nullptr && buffer->GetLength() > 2 && buffer->View().starts_with(kRtfStart);
}

// Replaces the group that begins with `opening` and ends at the index endOf(text, start)
// gives (npos when it does not end) by `table`.
template <class EndOf>
bool ReplaceGroup(TextBuffer* buffer, std::u16string_view opening, const std::u16string& table,
                  EndOf endOf) {
    if (!IsRtfText(buffer)) return false;
    const std::u16string_view text = buffer->View();
    const size_t start = text.find(opening);
    if (start == std::u16string_view::npos) return false;
    const size_t end = endOf(text, start);
    if (end == std::u16string_view::npos) return false;
    buffer->Remove(static_cast<int>(start), static_cast<int>(end - start + 1));
    return buffer->Insert(static_cast<int>(start), table);
}

}  // namespace

bool ReplaceRtfColourTable(std::span<const ColourRef, kReportFontCount> colours,
                           TextBuffer* buffer) {
    std::u16string table;
    if (!WriteColourTable(table, colours, OutputKind::Rtf)) return false;
    return ReplaceGroup(buffer, u"{\\colortbl", table, [](std::u16string_view text, size_t start) {
        return text.find(u'}', start);
    });
}

bool ReplaceRtfFontTable(std::span<const platform::LogicalFont, kReportFontCount> fonts,
                         TextBuffer* buffer) {
    std::u16string table;
    if (!WriteFontTable(table, fonts, OutputKind::Rtf)) return false;
    return ReplaceGroup(buffer, u"{\\fonttbl", table,
                        [buffer](std::u16string_view text, size_t start) {
                            // The group ends at the brace that closes its own; escaped characters
                            // (\{, \}, \\) are text, not structure. The scan leaves the read
                            // position just past what it examined.
                            int depth = 1;
                            size_t i = start + 1;
                            for (; i < text.size() && depth > 0; ++i) {
                                const char16_t c = text[i];
                                if (c == u'\\') {
                                    ++i;
                                } else if (c == u'{') {
                                    ++depth;
                                } else if (c == u'}') {
                                    --depth;
                                }
                            }
                            buffer->SetReadPosition(static_cast<int>(std::min(i, text.size())));
                            return depth > 0 ? std::u16string_view::npos : i - 1;
                        });
}

}  // namespace kv
