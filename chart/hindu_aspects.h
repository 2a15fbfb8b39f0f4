#pragma once

// Aspects by whole signs in Indian astrology: each body aspects chosen signs counted from its
// own, each with four pens (inner, outer, inner onto outer, outer onto inner). The list is
// kept in the user-editable UTF-8 file "hindus_aspects.ini" of the private folder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_vocabulary.h"
#include "util/text_string.h"

namespace kv {

inline constexpr int kHinduPens = 4;

struct HinduAspect {
    uint8_t body = kNoBody;  // BodyId
    uint8_t aspected[kSignCount] = {};  // [k]: aspects the sign k places after its own
    uint32_t colour[kSignCount][kHinduPens];  // ARGB
    float width[kSignCount][kHinduPens];
    int32_t dash[kSignCount][kHinduPens];  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot

    HinduAspect() { Reset(); }
    // Body kNoBody, nothing aspected, opaque white pens of width 1, solid.
    void Reset();
    void Assign(const HinduAspect& other) { *this = other; }
    // Reads one entry line ("body@k:pen:pen:pen:pen@..."); unreadable parts are skipped.
    // Always true.
    bool ParseLine(std::u16string_view line);
    bool AspectsAny() const;
    // The saved form of the entry, ending with "@"; used only when AspectsAny().
    std::string FormatLine() const;
};

// The entries in file order.
class HinduAspectList {
public:
    void Append(const HinduAspect& entry) { entries_.push_back(entry); }
    bool RemoveFirst();
    int Count() const { return static_cast<int>(entries_.size()); }
    // Null outside 0..Count()-1.
    const HinduAspect* Get(int index) const;
    HinduAspect* Get(int index);

private:
    std::vector<HinduAspect> entries_;
};

// The ten built-in lines, parsed.
std::unique_ptr<HinduAspectList> CreateDefaultHinduAspects();
// The file of the private folder; a missing file is created from the built-in list, an
// unreadable one replaced by the built-in list in memory. Never null.
[[nodiscard]] std::unique_ptr<HinduAspectList> LoadHinduAspectsFile();
// The same from a given path (the private folder's file for LoadHinduAspectsFile).
[[nodiscard]] std::unique_ptr<HinduAspectList> LoadHinduAspectsFrom(const TextString& path);
// Comment lines and one line per entry aspecting a sign, CRLF ends, replaced atomically.
// A null or empty path means the private folder's file. False when any write, the close or
// the replacement fails.
[[nodiscard]] bool SaveHinduAspectsFile(const HinduAspectList& list, const TextString* path);
TextString HinduAspectsPath();

}  // namespace kv
