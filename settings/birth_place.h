#pragma once

// Where a chart is cast: BirthPlace is at once the in-memory value and the 1080-byte record
// of the city files (lonlat.kvr); PlaceWithCountry (2120 bytes) is the home place of the
// options file. Both are written raw: layouts asserted below, little-endian.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "settings/system_time_zone.h"
#include "util/angle_value.h"
#include "util/text_string.h"

namespace kv {

class BirthPlace {
public:
    static constexpr int kTextUnits = 255;
    static constexpr size_t kRecordSize = 1080;

    // City and county empty, both angles undefined, no daylight-saving table.
    BirthPlace() = default;
    BirthPlace(const BirthPlace& other) { Assign(other); }
    BirthPlace& operator=(const BirthPlace& other) {
        Assign(other);
        return *this;
    }

    // Texts bounded to their fields; the reserved bytes are not copied.
    void Assign(const BirthPlace& other);
    // Texts exactly, angles by AngleValue equality (unit and kind included), the index.
    bool Equals(const BirthPlace& other) const;
    // The sort order of the city files: the city names in name order (FieldTextLess).
    bool operator<(const BirthPlace& other) const;

    AngleValue GetLongitude() const { return longitude_; }
    AngleValue GetLatitude() const { return latitude_; }
    TextString GetCity() const;
    TextString GetCounty() const;
    int16_t GetTimeZoneIndex() const { return timeZoneIndex_; }
    const char16_t* CityData() const { return city_; }

    // Empties the city, then copies text; null leaves it empty and succeeds; a text of
    // more than 254 units leaves it empty and fails.
    bool SetCity(const char16_t* text);
    // Bounded copy (silent cut), as the record readers and the chart file do.
    void SetCounty(const char16_t* text);
    // False, and no change, for an angle that is not defined.
    bool SetLatitude(const AngleValue& latitude);
    // Places on the Earth: a defined angle with a value in degrees, at most 180 east or west,
    // at most 90 north or south. Chart files and every form that makes a place hold to them.
    static bool LongitudeInRange(const AngleValue& longitude);
    static bool LatitudeInRange(const AngleValue& latitude);
    bool HasCoordinatesInRange() const {
        return LongitudeInRange(longitude_) && LatitudeInRange(latitude_);
    }
    void SetLongitude(const AngleValue& longitude) { longitude_ = longitude; }
    void SetTimeZoneIndex(int16_t index) { timeZoneIndex_ = index; }

    // The lonlat.kvr record: reserved bytes written as zeros. Reading forces each text to
    // end inside its field, whatever the file held.
    void WriteRecord(uint8_t* out) const;
    void ReadRecord(const uint8_t* in);
    void TerminateTexts();

private:
    friend struct BirthPlaceLayout;

    char16_t city_[kTextUnits] = {};
    char16_t county_[kTextUnits] = {};
    uint8_t reserved1_[4] = {};
    AngleValue longitude_;
    AngleValue latitude_;
    int16_t timeZoneIndex_ = -1;
    uint8_t reserved2_[6] = {};
};

struct BirthPlaceLayout {
    static_assert(sizeof(BirthPlace) == BirthPlace::kRecordSize);
    static_assert(offsetof(BirthPlace, city_) == 0);
    static_assert(offsetof(BirthPlace, county_) == 510);
    static_assert(offsetof(BirthPlace, reserved1_) == 1020);
    static_assert(offsetof(BirthPlace, longitude_) == 1024);
    static_assert(offsetof(BirthPlace, latitude_) == 1048);
    static_assert(offsetof(BirthPlace, timeZoneIndex_) == 1072);
    static_assert(offsetof(BirthPlace, reserved2_) == 1074);
    static_assert(std::is_standard_layout_v<BirthPlace>);
};

class PlaceWithCountry {
public:
    static constexpr int kTextUnits = 255;
    static constexpr size_t kRecordSize = 2120;

    // Every member emptied: texts empty, angles undefined, index -1, offset 0, state invalid.
    PlaceWithCountry() = default;
    PlaceWithCountry(const PlaceWithCountry& other) { Assign(other); }
    PlaceWithCountry& operator=(const PlaceWithCountry& other) {
        Assign(other);
        return *this;
    }

    void Assign(const PlaceWithCountry& other);
    // The place, country and state exactly, offset and time-zone state.
    bool Equals(const PlaceWithCountry& other) const;
    // Paris, France, with the system's present time zone.
    void SetDefaults();
    // The same with a given time-zone reading (the system's, taken by the caller).
    void SetDefaults(const SystemTimeZone& zone);

    const BirthPlace& GetPlace() const { return place_; }
    BirthPlace& Place() { return place_; }
    TextString GetCountry() const;
    TextString GetState() const;
    void SetCountry(const char16_t* text);
    void SetState(const char16_t* text);
    double GetOffset() const { return offset_; }
    TimeZoneState GetTimeZoneState() const { return static_cast<TimeZoneState>(timeZoneState_); }
    void SetTimeZone(double offsetHours, TimeZoneState state);

    void WriteRecord(uint8_t* out) const;
    void ReadRecord(const uint8_t* in);
    void TerminateTexts();

private:
    friend struct PlaceWithCountryLayout;

    void Empty();

    BirthPlace place_;
    char16_t country_[kTextUnits] = {};
    char16_t state_[kTextUnits] = {};
    uint8_t reserved1_[4] = {};
    double offset_ = 0.0;
    int32_t timeZoneState_ = -1;
    uint8_t reserved2_[4] = {};
};

struct PlaceWithCountryLayout {
    static_assert(sizeof(PlaceWithCountry) == PlaceWithCountry::kRecordSize);
    static_assert(offsetof(PlaceWithCountry, place_) == 0);
    static_assert(offsetof(PlaceWithCountry, country_) == 1080);
    static_assert(offsetof(PlaceWithCountry, state_) == 1590);
    static_assert(offsetof(PlaceWithCountry, reserved1_) == 2100);
    static_assert(offsetof(PlaceWithCountry, offset_) == 2104);
    static_assert(offsetof(PlaceWithCountry, timeZoneState_) == 2112);
    static_assert(offsetof(PlaceWithCountry, reserved2_) == 2116);
    static_assert(std::is_standard_layout_v<PlaceWithCountry>);
};

}  // namespace kv
