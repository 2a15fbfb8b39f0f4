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

// Removes the group [start, end] and puts the new table in its place.
bool ReplaceGroup(TextBuffer* buffer, size_t start, size_t end, const std::u16string& table) {
    buffer->Remove(static_cast<int>(start), static_cast<int>(end - start + 1));
    return buffer->Insert(static_cast<int>(start), table);
}

}  // namespace

bool ReplaceRtfColourTable(std::span<const ColourRef, kReportFontCount> colours, TextBuffer* buffer) {
    if (!IsRtfText(buffer)) return false;
    std::u16string table;
    WriteColourTable(table, colours, OutputKind::Rtf);
    const std::u16string_view text = buffer->View();
    const size_t start = text.find(u"{\\colortbl");
    if (start == std::u16string_view::npos) return false;
    const size_t end = text.find(u'}', start);
    if (end == std::u16string_view::npos) return false;
    return ReplaceGroup(buffer, start, end, table);
}

bool ReplaceRtfFontTable(std::span<const platform::LogicalFont, kReportFontCount> fonts, TextBuffer* buffer) {
    if (!IsRtfText(buffer)) return false;
    std::u16string table;
    WriteFontTable(table, fonts, OutputKind::Rtf);
    const std::u16string_view text = buffer->View();
    const size_t start = text.find(u"{\\fonttbl");
    if (start == std::u16string_view::npos) return false;
    // The group ends at the brace that closes its own; escaped characters (\{, \}, \\) are
    // text, not structure. The scan leaves the read position just past what it examined.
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
    if (depth > 0) return false;
    return ReplaceGroup(buffer, start, i - 1, table);
}

}  // namespace kv
