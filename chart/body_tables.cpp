/*
 * Implements the fixed chart tables. Each Get returns a copy of the entry for an index in range
 * and a default invalid entry otherwise. Each Set silently ignores an out-of-range index, so no
 * caller can reach past the arrays.
 */
#include "chart/body_tables.h"

#include "settings/chart_names.h"

namespace kv {
namespace {

bool InHouseRange(int house) { return house >= 0 && house < kHouseCount; }

}  // namespace

void BodyPosition::Reset() {
    body = kNoEntry;
    longitude.MakeMissing();
    latitude.MakeMissing();
    distance.MakeMissing();
    retrograde = 0;
}

// Fetches the French name into a 50-unit local buffer and copies it into the returned string.
TextString BodyPosition::GetName() const {
    char16_t name[50];
    BodyNameFrench(body, name, 50, false);
    return TextString(name);
}

void BodyPositionTable::Reset() {
    // A default entry gives every slot the body kNoEntry rather than its own index.
    for (BodyPosition& e : entries_) e = BodyPosition();
}

BodyPosition BodyPositionTable::Get(int body) const {
    return IsTableBody(body) ? entries_[body] : BodyPosition();
}

void BodyPositionTable::Set(int body, const BodyPosition& entry) {
    if (IsTableBody(body)) entries_[body] = entry;
}

void HouseCuspTable::Reset() {
    // Each cusp becomes a default CuspEntry, index kNoEntry.
    for (CuspEntry& c : cusps_) c.Reset();
}

CuspEntry HouseCuspTable::Get(int house) const {
    return InHouseRange(house) ? cusps_[house] : CuspEntry();
}

void HouseCuspTable::Set(int house, const CuspEntry& cusp) {
    if (InHouseRange(house)) cusps_[house] = cusp;
}

void HorizontalTable::Reset() {
    for (HorizontalEntry& e : entries_) e = HorizontalEntry();
}

HorizontalEntry HorizontalTable::Get(int body) const {
    return IsTableBody(body) ? entries_[body] : HorizontalEntry();
}

void HorizontalTable::Set(int body, const HorizontalEntry& entry) {
    if (IsTableBody(body)) entries_[body] = entry;
}

void EquatorialTable::Reset() {
    for (EquatorialEntry& e : entries_) e = EquatorialEntry();
}

EquatorialEntry EquatorialTable::Get(int body) const {
    return IsTableBody(body) ? entries_[body] : EquatorialEntry();
}

void EquatorialTable::Set(int body, const EquatorialEntry& entry) {
    if (IsTableBody(body)) entries_[body] = entry;
}

}  // namespace kv
