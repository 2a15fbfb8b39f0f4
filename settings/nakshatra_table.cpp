/*
 * Builds and keeps the table of 27 lunar mansions. SetDefaultNames takes names from a built-in
 * list and descriptions from consecutive resource strings, cycles the lords through nine bodies,
 * and derives each colour from its lord. Copying goes through Assign, which copies each field into
 * its own array. Get checks the index; At does not. TerminateTexts is for entries read from a
 * file, and equality compares every entry field by field.
 */
#include "settings/nakshatra_table.h"

#include "runtime/message_texts.h"
#include "settings/record_text.h"
#include <algorithm>
#include <iterator>

#include "util/code_page.h"

namespace kv {
namespace {

// Gives the colour SetDefaultNames stores for each of the nine lords. Any other value, kNoBody
// included, gets 0xFFFFFFFF, the same colour an empty entry has.
uint32_t LordColour(uint8_t lord) {
    switch (lord) {
        case kKethu: return 0x64800080;
        case kVenus: return 0x6400FF00;
        case kSun: return 0x64FFFF00;
        case kMoon: return 0x64FFFFFF;
        case kMars: return 0x64FF0000;
        case kRahu: return 0x64FF0080;
        case kJupiter: return 0x640000FF;
        case kSaturn: return 0x64804000;
        case kMercury: return 0x64808080;
        default: return 0xFFFFFFFF;
    }
}

// Descriptions are loaded as kStrNakshatraAshwini + i, so the 27 resource ids must run
// consecutively from Ashwini to Revati; any other span fails the build.
static_assert(kStrNakshatraRevati - kStrNakshatraAshwini == NakshatraTable::kCount - 1,
              "one description a nakshatra, in order");

}  // namespace

// The padding bytes are not compared, so two entries that differ only there are equal.
bool NakshatraEntry::Equals(const NakshatraEntry& o) const {
    return index == o.index && lord == o.lord && SameFieldText(name, o.name) &&
           SameFieldText(description, o.description) && colour == o.colour;
}

// The defaults come first so that the padding starts zeroed; Assign then overwrites every other
// field of all 27 entries.
NakshatraTable::NakshatraTable(const NakshatraTable& other) {
    SetDefaultNames();
    Assign(other);
}

void NakshatraTable::Clear() {
    // Each entry returns to index 255, lord kNoBody, empty texts and colour 0xFFFFFFFF.
    for (auto& e : entries_) e = NakshatraEntry{};
}

void NakshatraTable::Reset() {
    Clear();
    SetDefaultNames();
}

void NakshatraTable::SetDefaultNames() {
    static constexpr const char16_t* kNames[kCount] = {
        u"Ashwini",      u"Bharani",         u"Krittika",    u"Rohini",           u"Mrigashira",
        u"Arudra",       u"Punarvasu",       u"Pushya",      u"Aslesha",          u"Magha",
        u"Purva Phalguni", u"Uttara Phalguni", u"Hasta",     u"Chitra",           u"Swati",
        u"Vishakha",     u"Anuradha",        u"Jyeshtha",    u"Mula",             u"Purvashada",
        u"Uttarashada",  u"Shravana",        u"Dhanishtha",  u"Shatabisha",       u"Purva Bhadrapada",
        u"Uttara Bhadrapada", u"Revati"};
    // Three times over.
    static constexpr uint8_t kLords[9] = {kKethu,   kVenus,  kSun,    kMoon,   kMars,
                                          kRahu,    kJupiter, kSaturn, kMercury};
    Clear();
    for (int i = 0; i < kCount; ++i) {
        auto& e = entries_[i];
        e.index = static_cast<uint8_t>(i);
        // The lords repeat every nine mansions. Index 3 gives 3 % 9 = 3, the Moon; indexes 17 and
        // 26 both give 8, Mercury.
        e.lord = kLords[i % 9];
        // The bounds equal the field sizes, 100 and 300 units, so a longer text is cut to fit.
        CopyBounded(e.name, kNames[i], 100);
        CopyBounded(e.description, LoadResString(kStrNakshatraAshwini + i), 300);
        e.colour = LordColour(e.lord);
    }
}

void NakshatraTable::Assign(const NakshatraTable& other) {
    for (int i = 0; i < kCount; ++i) {
        // This is true only when other is this table, and then nothing is copied.
        if (&entries_[i] == &other.entries_[i]) continue;
        auto& e = entries_[i];
        const auto& o = other.entries_[i];
        e.index = o.index;
        e.lord = o.lord;
        CopyField(e.name, o.name);
        CopyField(e.description, o.description);
        e.colour = o.colour;
    }
}

NakshatraEntry NakshatraTable::Get(int index) const {
    // An index outside 0..26 gets a default-constructed entry rather than a read out of bounds.
    if (index < 0 || index >= kCount) return NakshatraEntry{};
    return entries_[index];
}

void NakshatraTable::TerminateTexts() {
    for (auto& e : entries_) {
        TerminateField(e.name);
        TerminateField(e.description);
    }
}

bool NakshatraTable::Equals(const NakshatraTable& other) const {
    for (int i = 0; i < kCount; ++i) {
        // The comparison stops at the first entry that differs.
        if (!entries_[i].Equals(other.entries_[i])) return false;
    }
    return true;
}

}  // namespace kv
