#pragma once

// The storage of the Indian tables a chart keeps: compound relationships, drishti, shadbala,
// bhava bala, qualities and ashtakavarga. Plain fixed-size values with their reset state
// and bounded access; the computations that fill them live beside their own rules.

#include <cstdint>

#include "chart/chart_vocabulary.h"
#include "util/angle_value.h"
#include "util/guarded_math.h"

namespace kv {

// Lords (BodyIds, kNoBody for none) of the year, month, weekday and hour of birth.
struct TimeLords {
    uint8_t year = kNoBody;
    uint8_t month = kNoBody;
    uint8_t weekday = kNoBody;
    uint8_t hour = kNoBody;
};

inline constexpr int8_t kNoRelationship = 99;
inline constexpr int8_t kNoQuality = 99;

// How body a regards body b, by rasi (which 0) and by navamsa (which 1): -2 great enemy ..
// 2 great friend, 3 the body itself, 99 unknown. (The options hold the natural table of one
// byte per cell under the name RelationshipTable.)
class CompoundRelationshipTable {
public:
    CompoundRelationshipTable() { Reset(); }
    void Reset();  // every byte 99
    void Assign(const CompoundRelationshipTable& other) { *this = other; }
    // 99 for a body above 17 or `which` other than 0 and 1.
    int8_t Get(int a, int b, int which) const;
    void Set(int a, int b, int which, int8_t value);

private:
    int8_t cells_[kBodyTableSize][kBodyTableSize][2];
};
static_assert(sizeof(CompoundRelationshipTable) == 18 * 18 * 2);

struct DrishtiCell {
    double angle = -1.0;     // degrees
    double strength = -1.0;  // virupas
};

// Row the aspected point, column the aspecting body; an empty cell holds -1.0 twice.
class DrishtiTable {
public:
    DrishtiTable() { Reset(); }
    void Reset();
    void Assign(const DrishtiTable& other) { *this = other; }
    // An empty cell outside 0..17.
    DrishtiCell Get(int row, int column) const;
    void Set(int row, int column, const DrishtiCell& cell);
    // The cell's angle in degrees; undefined outside 0..17.
    AngleValue GetAngle(int row, int column) const;

private:
    DrishtiCell cells_[kBodyTableSize][kBodyTableSize];
};
static_assert(sizeof(DrishtiTable) == 18 * 18 * 16);

inline constexpr int kShadbalaComponents = 16;

struct ShadbalaEntry {
    uint8_t planet = kNoBody;
    double components[kShadbalaComponents];
    double total = kUndefined;

    ShadbalaEntry() { Reset(); }
    // Planet kNoBody, every value plus infinity.
    void Reset();
    // Plus infinity outside 0..15.
    double GetComponent(int index) const;
    double GetTotal() const { return total; }
};

class ShadbalaTable {
public:
    static constexpr int kPlanets = kPlanetCount;
    ShadbalaTable() { Reset(); }
    void Reset();
    void Assign(const ShadbalaTable& other) { *this = other; }
    // An empty entry for a planet outside 0..6.
    ShadbalaEntry Get(int planet) const;
    void Set(int planet, const ShadbalaEntry& entry);

private:
    ShadbalaEntry entries_[kPlanets];
};

struct BhavaBalaEntry {
    uint8_t house = kNoHouse;
    double lordStrength = kUndefined;
    double digBala = kUndefined;
    double drishti = kUndefined;
    double total = kUndefined;
};

class BhavaBalaTable {
public:
    BhavaBalaTable() { Reset(); }
    void Reset();
    void Assign(const BhavaBalaTable& other) { *this = other; }
    // An empty entry (kNoHouse, plus infinity) for a house outside 0..11.
    BhavaBalaEntry Get(int house) const;
    void Set(int house, const BhavaBalaEntry& entry);

private:
    BhavaBalaEntry entries_[kHouseCount];
};

// Marks of the 18 bodies (rows) in 19 columns: -2 very malefic .. 2 very benefic, 99
// unknown.
class QualityTable {
public:
    static constexpr int kColumns = 19;
    QualityTable() { Reset(); }
    void Reset();  // every byte 99
    void Assign(const QualityTable& other) { *this = other; }
    // 99 for a body above 17 or a column above 18.
    int8_t Get(int body, int column) const;
    void Set(int body, int column, int8_t mark);

private:
    int8_t marks_[kBodyTableSize][kColumns];
};
static_assert(sizeof(QualityTable) == 18 * 19);

inline constexpr uint8_t kEmptyBindu = 255;

// Bindus of 12 signs in 8 slots (planets 0..6, then their total), raw and reduced;
// kEmptyBindu marks an empty byte.
class AshtakavargaTable {
public:
    static constexpr int kSlots = 8;
    AshtakavargaTable() { Reset(); }
    void Reset();  // every byte kEmptyBindu
    void Assign(const AshtakavargaTable& other) { *this = other; }
    // kEmptyBindu for a sign above 11 or a slot above 7.
    uint8_t Get(int sign, int slot, bool raw) const;
    void Set(int sign, int slot, bool raw, uint8_t bindus);

private:
    uint8_t bindus_[kSignCount][kSlots][2];  // [..][..][0] raw, [1] reduced
};
static_assert(sizeof(AshtakavargaTable) == 12 * 8 * 2);

}  // namespace kv
