#pragma once

// The small fixed tables in which a chart keeps its positions, indexed by BodyId (0 Sun ..
// 17 Arudha) or by house (0 the ascendant .. 11). Plain values; an invalid entry has body or
// index kNoEntry (-1) and undefined angles.

#include <cstdint>

#include "chart/chart_vocabulary.h"
#include "util/angle_value.h"
#include "util/text_string.h"

namespace kv {

struct BodyPosition {
    int32_t body = kNoEntry;
    AngleValue longitude;
    AngleValue latitude;
    AngleValue distance;  // astronomical units, unit none
    uint8_t retrograde = 0;

    BodyPosition() = default;
    BodyPosition(int32_t id, const AngleValue& lon, const AngleValue& lat, const AngleValue& dist,
                 uint8_t retro)
        : body(id), longitude(lon), latitude(lat), distance(dist), retrograde(retro) {}

    // Body kNoEntry, the three values missing (minus infinity), retrograde 0.
    void Reset();
    void Assign(const BodyPosition& other) { *this = other; }
    AngleValue GetLongitude() const { return longitude; }
    AngleValue GetLatitude() const { return latitude; }
    bool IsRetrograde() const { return retrograde != 0; }
    // The French name of the entry's body.
    TextString GetName() const;
};

class BodyPositionTable {
public:
    BodyPositionTable() { Reset(); }
    BodyPositionTable(const BodyPositionTable& other) = default;
    BodyPositionTable& operator=(const BodyPositionTable& other) = default;

    void Reset();
    void Assign(const BodyPositionTable& other) { *this = other; }
    // A copy of entry id; an invalid entry outside 0..17.
    BodyPosition Get(int body) const;
    // Ids outside 0..17 are ignored.
    void Set(int body, const BodyPosition& entry);

private:
    BodyPosition entries_[kBodyTableSize];
};

struct CuspEntry {
    int32_t index = kNoEntry;
    AngleValue longitude;
    AngleValue latitude;

    int32_t GetIndex() const { return index; }
    void Reset() { *this = CuspEntry(); }
};

class HouseCuspTable {
public:
    HouseCuspTable() = default;
    void Reset();
    void Assign(const HouseCuspTable& other) { *this = other; }
    // A copy of cusp house; an invalid cusp outside 0..11.
    CuspEntry Get(int house) const;
    void Set(int house, const CuspEntry& cusp);

private:
    CuspEntry cusps_[kHouseCount];
};

struct HorizontalEntry {
    int32_t body = kNoEntry;
    AngleValue azimuth;
    AngleValue altitude;
};

class HorizontalTable {
public:
    HorizontalTable() = default;
    void Reset();
    void Assign(const HorizontalTable& other) { *this = other; }
    HorizontalEntry Get(int body) const;
    void Set(int body, const HorizontalEntry& entry);

private:
    HorizontalEntry entries_[kBodyTableSize];
};

// Note the body member last, unlike the horizontal entry.
struct EquatorialEntry {
    AngleValue rightAscension;
    AngleValue declination;
    int32_t body = kNoEntry;

    AngleValue GetRightAscension() const { return rightAscension; }
    AngleValue GetDeclination() const { return declination; }
};

class EquatorialTable {
public:
    EquatorialTable() = default;
    void Reset();
    void Assign(const EquatorialTable& other) { *this = other; }
    EquatorialEntry Get(int body) const;
    void Set(int body, const EquatorialEntry& entry);

private:
    EquatorialEntry entries_[kBodyTableSize];
};

}  // namespace kv
