/*
 * Maps the thirteen common body names to their enum indexes and back, builds a body filter's list
 * of names with its Earth rule, and copies or measures caller texts. BodyFilter depends on
 * CommonBodyIndex through NeedsEarth, and both lookups depend on kNames matching the CommonBody
 * order.
 */
#include "ephemeris/module_common.h"

#include <algorithm>

#include "ephemeris/interface.h"

namespace kv::ephemeris {

namespace {

// Entries are in CommonBody order, so an index and its name share a position; reordering one side
// breaks both lookups.
constexpr const char16_t* kNames[kCommonBodyCount] = {
    u"SUN",    u"MOON",    u"MERCURY", u"VENUS", u"MARS", u"JUPITER", u"SATURN",
    u"URANUS", u"NEPTUNE", u"PLUTO",   u"RAHU",  u"KETHU", u"EARTH",
};

}  // namespace

const char16_t* CommonBodyName(int32_t index) {
    return index >= 0 && index < kCommonBodyCount ? kNames[index] : nullptr;
}

int32_t CommonBodyIndex(std::u16string_view name) {
    // Exact and case-sensitive: "sun" or "SUN " finds nothing.
    for (int32_t i = 0; i < kCommonBodyCount; ++i)
        if (name == kNames[i]) return i;
    return kBodyNotFound;
}

int32_t CommonBodyIndex(const char16_t* name) {
    return name == nullptr ? kBodyNotFound : CommonBodyIndex(std::u16string_view(name));
}

bool NeedsEarth(std::u16string_view name) {
    const int32_t index = CommonBodyIndex(name);
    // Relies on kMercury..kPluto being contiguous in the enum; the Moon, Rahu, Kethu and Earth do
    // not trigger the rule.
    return index == kSun || (index >= kMercury && index <= kPluto);
}

BodyFilter::BodyFilter(const char16_t* filter) {
    const std::u16string_view text = filter == nullptr ? u"" : filter;
    if (!text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t end = text.find(u';', start);
            // At the last piece end is npos, and substr clamps that over-long count to the rest of
            // the text, so "PLUTO;" yields "PLUTO" and then an empty name.
            names_.emplace_back(text.substr(start, end - start));
            if (end == std::u16string_view::npos) break;
            start = end + 1;
        }
    }
    const bool needed = std::any_of(names_.begin(), names_.end(),
                                    [](const std::u16string& n) { return NeedsEarth(n); });
    // Appended once, after every given piece, so the caller's own order is kept.
    if (needed && !Contains(u"EARTH")) names_.emplace_back(u"EARTH");
}

bool BodyFilter::Contains(std::u16string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

PlanetPosition FreshRecord(const char16_t* name) {
    PlanetPosition record;
    record.SetName(name);
    return record;
}

void CopyToBuffer(std::u16string_view text, char16_t* buffer, int32_t capacity) {
    if (buffer == nullptr || capacity < 1) return;
    // One unit is kept for the terminator: capacity 4 takes "NOT" from "NOT FOUND".
    const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = u'\0';
}

size_t TextLength(const char16_t* text) {
    return text == nullptr ? 0 : std::char_traits<char16_t>::length(text);
}

std::u16string Widen(std::string_view ascii) {
    // Each byte becomes one UTF-16 unit unchanged, which converts correctly only for ASCII.
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace kv::ephemeris
