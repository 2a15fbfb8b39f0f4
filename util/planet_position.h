#pragma once

// One body's computed position. Ephemeris modules copy it byte for byte into the
// caller's record across the shared-library boundary, so the layout is an interface
// format: 616 bytes, little-endian, offsets asserted below.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/angle_value.h"

namespace kv {

class TextString;

class PlanetPosition {
public:
    static constexpr int kNameCapacity = 50;

    // Every angle undefined, the distances plus infinity, retrograde 0, name empty.
    PlanetPosition() = default;
    PlanetPosition(const PlanetPosition& other) = default;
    PlanetPosition& operator=(const PlanetPosition& other) = default;
    void CopyFrom(const PlanetPosition& other) { *this = other; }

    // Distances, distance rate, name and flag only; the angles are left for the
    // caller to overwrite.
    void Clear();

    bool operator==(const PlanetPosition& other) const;
    // By geocentric longitude of date.
    bool operator<(const PlanetPosition& other) const;

    AngleValue GetHelioLongitude(bool ofDate) const;
    AngleValue GetHelioLatitude(bool ofDate) const;
    AngleValue GetGeoLongitude(bool ofDate) const;
    AngleValue GetGeoLatitude(bool ofDate) const;
    // Rates exist only of date: `ofDate` false gives an undefined value.
    AngleValue GetHelioLongitudeRate(bool ofDate) const;
    AngleValue GetHelioLatitudeRate(bool ofDate) const;
    // The doubles as values of unit none.
    AngleValue GetHelioDistance() const;
    AngleValue GetHelioDistanceRate() const;
    AngleValue GetGeoDistance() const;
    AngleValue GetHelioSpare1(bool ofDate) const;
    AngleValue GetHelioSpare2(bool ofDate) const;
    AngleValue GetGeoSpare1(bool ofDate) const;
    AngleValue GetGeoSpare2(bool ofDate) const;
    double GetSpare3Radians(bool ofDate) const;
    TextString GetName() const;
    const char16_t* NameData() const { return name_; }
    bool IsRetrograde() const { return retrograde_ != 0; }
    static TextString EmptyText();

    // Doubles are radians, stored with kind plain.
    bool SetHelioLongitude(const AngleValue& value, bool ofDate);
    bool SetHelioLongitude(double radians, bool ofDate);
    bool SetHelioLatitude(const AngleValue& value, bool ofDate);
    bool SetHelioLatitude(double radians, bool ofDate);
    bool SetGeoLongitude(const AngleValue& value, bool ofDate);
    bool SetGeoLongitude(double radians, bool ofDate);
    bool SetGeoLatitude(const AngleValue& value, bool ofDate);
    bool SetGeoLatitude(double radians, bool ofDate);
    // Ignored when `ofDate` is false.
    bool SetHelioLongitudeRate(double radiansPerDay, bool ofDate);
    bool SetHelioLatitudeRate(double radiansPerDay, bool ofDate);
    // An AngleValue gives its raw number whatever its unit.
    bool SetHelioDistance(double au);
    bool SetHelioDistance(const AngleValue& value);
    bool SetHelioDistanceRate(double auPerDay);
    bool SetHelioDistanceRate(const AngleValue& value);
    bool SetGeoDistance(double au);
    bool SetGeoDistance(const AngleValue& value);
    bool SetHelioSpare1(const AngleValue& value, bool ofDate);
    bool SetHelioSpare1(double radians, bool ofDate);
    bool SetHelioSpare2(const AngleValue& value, bool ofDate);
    bool SetHelioSpare2(double radians, bool ofDate);
    // A null text empties the name; longer names keep their first 49 units.
    bool SetName(const TextString& name);
    bool SetName(const char16_t* name);
    bool SetRetrograde(uint8_t flag);

private:
    friend struct PlanetPositionLayout;

    AngleValue helioLongitude_;
    AngleValue helioLatitude_;
    double helioDistance_ = kUndefined;
    AngleValue helioLongitudeRate_;
    AngleValue helioLatitudeRate_;
    double helioDistanceRate_ = kUndefined;
    AngleValue helioLongitudeReferred_;
    AngleValue helioLatitudeReferred_;
    AngleValue helioSpare1_;
    AngleValue helioSpare2_;
    AngleValue helioSpare1Referred_;
    AngleValue helioSpare2Referred_;
    AngleValue geoLongitude_;
    AngleValue geoLatitude_;
    double geoDistance_ = kUndefined;
    AngleValue geoLongitudeReferred_;
    AngleValue geoLatitudeReferred_;
    uint8_t retrograde_ = 0;
    uint8_t unused1_[7] = {};
    AngleValue geoSpare1_;
    AngleValue geoSpare2_;
    AngleValue geoSpare1Referred_;
    AngleValue geoSpare2Referred_;
    char16_t name_[kNameCapacity] = {};
    uint8_t unused2_[4] = {};
    AngleValue spare3_;
    AngleValue spare3Referred_;
};

struct PlanetPositionLayout {
    using P = PlanetPosition;
    static_assert(sizeof(P) == 616);
    static_assert(std::is_standard_layout_v<P>);
    static_assert(std::is_trivially_copyable_v<P>);
    static_assert(offsetof(P, helioLongitude_) == 0);
    static_assert(offsetof(P, helioLatitude_) == 24);
    static_assert(offsetof(P, helioDistance_) == 48);
    static_assert(offsetof(P, helioLongitudeRate_) == 56);
    static_assert(offsetof(P, helioLatitudeRate_) == 80);
    static_assert(offsetof(P, helioDistanceRate_) == 104);
    static_assert(offsetof(P, helioLongitudeReferred_) == 112);
    static_assert(offsetof(P, helioLatitudeReferred_) == 136);
    static_assert(offsetof(P, helioSpare1_) == 160);
    static_assert(offsetof(P, helioSpare2_) == 184);
    static_assert(offsetof(P, helioSpare1Referred_) == 208);
    static_assert(offsetof(P, helioSpare2Referred_) == 232);
    static_assert(offsetof(P, geoLongitude_) == 256);
    static_assert(offsetof(P, geoLatitude_) == 280);
    static_assert(offsetof(P, geoDistance_) == 304);
    static_assert(offsetof(P, geoLongitudeReferred_) == 312);
    static_assert(offsetof(P, geoLatitudeReferred_) == 336);
    static_assert(offsetof(P, retrograde_) == 360);
    static_assert(offsetof(P, unused1_) == 361);
    static_assert(offsetof(P, geoSpare1_) == 368);
    static_assert(offsetof(P, geoSpare2_) == 392);
    static_assert(offsetof(P, geoSpare1Referred_) == 416);
    static_assert(offsetof(P, geoSpare2Referred_) == 440);
    static_assert(offsetof(P, name_) == 464);
    static_assert(offsetof(P, unused2_) == 564);
    static_assert(offsetof(P, spare3_) == 568);
    static_assert(offsetof(P, spare3Referred_) == 592);
};

}  // namespace kv
