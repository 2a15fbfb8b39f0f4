#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/chart_vocabulary.h"

namespace kv {

// One lunar mansion as the user names, describes and colours it (808 bytes).
struct NakshatraEntry {
    uint8_t index = 255;  // 0..26, 255 when empty
    uint8_t lord = kNoBody;  // BodyId of the ruling body
    char16_t name[100] = {};
    char16_t description[300] = {};
    uint8_t padding[2] = {};
    uint32_t colour = 0xFFFFFFFF;  // ARGB

    bool Equals(const NakshatraEntry& other) const;
};
static_assert(sizeof(NakshatraEntry) == 808);
static_assert(offsetof(NakshatraEntry, name) == 2);
static_assert(offsetof(NakshatraEntry, description) == 202);
static_assert(offsetof(NakshatraEntry, colour) == 804);

// The 27 mansions (21,816 bytes in the options file).
class NakshatraTable {
public:
    static constexpr int kCount = 27;

    NakshatraTable() { Reset(); }
    NakshatraTable(const NakshatraTable& other);
    NakshatraTable& operator=(const NakshatraTable& other) {
        Assign(other);
        return *this;
    }

    void Reset();
    // Clears every entry, then writes the default names, lords, descriptions and colours.
    void SetDefaultNames();
    void Assign(const NakshatraTable& other);
    // A copy of the entry; the empty entry for an index outside 0..26.
    NakshatraEntry Get(int index) const;
    NakshatraEntry& At(int index) { return entries_[index]; }
    bool Equals(const NakshatraTable& other) const;
    // Forces the texts read from a file to end inside their fields.
    void TerminateTexts();

private:
    void Clear();

    NakshatraEntry entries_[kCount];
};
static_assert(sizeof(NakshatraTable) == 21816);

}  // namespace kv
