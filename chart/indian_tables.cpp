/*
 * Fixed-size tables of per-body, per-house and per-sign values for a chart. Each has a Reset that
 * writes its empty marker, and a Get and Set that check every index first. A Get outside the table
 * returns the same empty value Reset writes, and a Set outside it does nothing, so callers need no
 * bounds checks of their own.
 */
#include "chart/indian_tables.h"

#include <cstring>

namespace kv {
namespace {

// A half-open range check shared by the tables; negative values fail, so an index of -1 never
// reaches an array.
bool InRange(int value, int count) { return value >= 0 && value < count; }

}  // namespace

// memset fills bytes, which suits this table because each cell is one int8_t and 99 fits in a
// signed byte.
void CompoundRelationshipTable::Reset() { std::memset(cells_, kNoRelationship, sizeof cells_); }

int8_t CompoundRelationshipTable::Get(int a, int b, int which) const {
    // `which` picks the rasi layer (0) or the navamsa layer (1). Any other value gives the empty
    // marker, as a bad body does.
    if (!IsTableBody(a) || !IsTableBody(b) || !InRange(which, 2)) return kNoRelationship;
    return cells_[a][b][which];
}

void CompoundRelationshipTable::Set(int a, int b, int which, int8_t value) {
    if (IsTableBody(a) && IsTableBody(b) && InRange(which, 2)) cells_[a][b][which] = value;
}

void DrishtiTable::Reset() {
    for (auto& row : cells_)
        for (DrishtiCell& cell : row) cell = DrishtiCell();
}

DrishtiCell DrishtiTable::Get(int row, int column) const {
    return IsTableBody(row) && IsTableBody(column) ? cells_[row][column] : DrishtiCell();
}

void DrishtiTable::Set(int row, int column, const DrishtiCell& cell) {
    if (IsTableBody(row) && IsTableBody(column)) cells_[row][column] = cell;
}

AngleValue DrishtiTable::GetAngle(int row, int column) const {
    if (!IsTableBody(row) || !IsTableBody(column)) return AngleValue();
    // An in-range cell that was never set still holds -1.0, so this returns a defined angle of -1
    // degrees; only indices outside the table give an undefined AngleValue.
    return AngleValue(cells_[row][column].angle, AngleUnit::Degrees);
}

void ShadbalaEntry::Reset() {
    planet = kNoBody;
    // `components` has no default member initializer, so this loop is what fills it.
    for (double& c : components) c = kUndefined;
    total = kUndefined;
}

double ShadbalaEntry::GetComponent(int index) const {
    return InRange(index, kShadbalaComponents) ? components[index] : kUndefined;
}

void ShadbalaTable::Reset() {
    for (ShadbalaEntry& e : entries_) e.Reset();
}

ShadbalaEntry ShadbalaTable::Get(int planet) const {
    return IsPlanet(planet) ? entries_[planet] : ShadbalaEntry();
}

void ShadbalaTable::Set(int planet, const ShadbalaEntry& entry) {
    if (IsPlanet(planet)) entries_[planet] = entry;
}

void BhavaBalaTable::Reset() {
    for (BhavaBalaEntry& e : entries_) e = BhavaBalaEntry();
}

BhavaBalaEntry BhavaBalaTable::Get(int house) const {
    return InRange(house, kHouseCount) ? entries_[house] : BhavaBalaEntry();
}

void BhavaBalaTable::Set(int house, const BhavaBalaEntry& entry) {
    if (InRange(house, kHouseCount)) entries_[house] = entry;
}

void QualityTable::Reset() { std::memset(marks_, kNoQuality, sizeof marks_); }

int8_t QualityTable::Get(int body, int column) const {
    return IsTableBody(body) && InRange(column, kColumns) ? marks_[body][column] : kNoQuality;
}

void QualityTable::Set(int body, int column, int8_t mark) {
    if (IsTableBody(body) && InRange(column, kColumns)) marks_[body][column] = mark;
}

void AshtakavargaTable::Reset() { std::memset(bindus_, kEmptyBindu, sizeof bindus_); }

uint8_t AshtakavargaTable::Get(int sign, int slot, bool raw) const {
    // The last index is 0 for raw bindus and 1 for reduced ones, so the two layers of one sign and
    // slot are set and read independently.
    return IsSign(sign) && InRange(slot, kSlots) ? bindus_[sign][slot][raw ? 0 : 1] : kEmptyBindu;
}

void AshtakavargaTable::Set(int sign, int slot, bool raw, uint8_t bindus) {
    if (IsSign(sign) && InRange(slot, kSlots)) bindus_[sign][slot][raw ? 0 : 1] = bindus;
}

}  // namespace kv
