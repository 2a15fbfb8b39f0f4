#include "reports/script_result.h"

#include <utility>

#include "reports/text_buffer.h"
#include "settings/font_settings.h"

namespace kv {

bool PrepareResultText(TextBuffer* buffer) {
    if (buffer == nullptr) return false;
    // Plain text: the head, tables and style markup of the text kinds are empty, so the new
    // buffer holds the text alone. It is built beside the old one, which stays intact until
    // the new one is complete.
    TextBuffer fresh;
    if (fresh.GetText() == nullptr) return false;
    fresh.BeginStyleRange(FontSettings::kGlobal);
    if (fresh.Append(buffer->View())) return false;
    fresh.EndStyleRange(FontSettings::kGlobal);
    *buffer = std::move(fresh);
    return true;
}

}  // namespace kv
