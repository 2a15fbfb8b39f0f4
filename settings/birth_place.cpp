/*
 * Holds a place's fixed-size text arrays and angles and converts it to and from raw record bytes.
 * Texts go in and out of their arrays through CopyBounded and FieldText with kTextUnits, and each
 * raw read is followed by terminating each text inside its array. PlaceWithCountry wraps a
 * BirthPlace and repeats the copy, compare and record steps over its own fields, delegating the
 * inner place's part to it.
 */
#include "settings/birth_place.h"

#include <cmath>
#include <cstring>

#include "settings/record_text.h"
#include "util/code_page.h"

namespace kv {

void BirthPlace::Assign(const BirthPlace& other) {
    if (this == &other) return;
    CopyBounded(city_, other.city_, kTextUnits);
    CopyBounded(county_, other.county_, kTextUnits);
    longitude_ = other.longitude_;
    latitude_ = other.latitude_;
    timeZoneIndex_ = other.timeZoneIndex_;
}

bool BirthPlace::Equals(const BirthPlace& other) const {
    return SameFieldText(city_, other.city_, kTextUnits) &&
           SameFieldText(county_, other.county_, kTextUnits) && longitude_ == other.longitude_ &&
           latitude_ == other.latitude_ && timeZoneIndex_ == other.timeZoneIndex_;
}

bool BirthPlace::operator<(const BirthPlace& other) const {
    // Places order by city text alone, so two places in one city compare as neither less than the
    // other.
    return FieldTextLess(city_, other.city_, kTextUnits);
}

TextString BirthPlace::GetCity() const { return FieldText(city_, kTextUnits); }
TextString BirthPlace::GetCounty() const { return FieldText(county_, kTextUnits); }

bool BirthPlace::SetCity(const char16_t* text) {
    std::memset(city_, 0, sizeof city_);
    // The field is cleared first: a null text stores an empty city, and a text too long leaves the
    // city empty and returns false.
    if (text == nullptr) return true;
    // kTextUnits - 1 keeps one unit for the terminator.
    if (WideLength(text) > kTextUnits - 1) return false;
    CopyBounded(city_, text, kTextUnits);
    return true;
}

// Unlike SetCity, no length is checked and nothing is reported.
void BirthPlace::SetCounty(const char16_t* text) { CopyBounded(county_, text, kTextUnits); }

bool BirthPlace::SetLatitude(const AngleValue& latitude) {
    // An undefined angle is refused and the previous latitude kept; the range is tested separately
    // by LatitudeInRange.
    if (!latitude.IsDefined()) return false;
    latitude_ = latitude;
    return true;
}

namespace {

bool DegreesWithin(const AngleValue& angle, double limit) {
    double degrees = 0.0;
    // False when the angle gives no degrees; otherwise the bound is inclusive on both sides, so
    // -180 and 180 pass and 180.5 fails for a longitude.
    return angle.GetDegreesTo(&degrees) && std::fabs(degrees) <= limit;
}

}  // namespace

bool BirthPlace::LongitudeInRange(const AngleValue& longitude) {
    return DegreesWithin(longitude, 180.0);
}

bool BirthPlace::LatitudeInRange(const AngleValue& latitude) {
    return DegreesWithin(latitude, 90.0);
}

void BirthPlace::WriteRecord(uint8_t* out) const {
    // Bytes that Assign does not copy come from a freshly constructed object rather than from this
    // one; out must hold kRecordSize bytes.
    BirthPlace copy;
    copy.Assign(*this);
    std::memcpy(out, &copy, kRecordSize);
}

void BirthPlace::ReadRecord(const uint8_t* in) {
    std::memcpy(static_cast<void*>(this), in, kRecordSize);
    // The raw bytes may fill a text array without a terminator, so each text is ended inside its
    // array before use.
    TerminateTexts();
}

void BirthPlace::TerminateTexts() {
    TerminateField(city_, kTextUnits);
    TerminateField(county_, kTextUnits);
}

void PlaceWithCountry::Assign(const PlaceWithCountry& other) {
    if (this == &other) return;
    place_.Assign(other.place_);
    CopyBounded(country_, other.country_, kTextUnits);
    CopyBounded(state_, other.state_, kTextUnits);
    offset_ = other.offset_;
    timeZoneState_ = other.timeZoneState_;
}

bool PlaceWithCountry::Equals(const PlaceWithCountry& other) const {
    return place_.Equals(other.place_) && SameFieldText(country_, other.country_, kTextUnits) &&
           SameFieldText(state_, other.state_, kTextUnits) && offset_ == other.offset_ &&
           timeZoneState_ == other.timeZoneState_;
}

void PlaceWithCountry::Empty() {
    place_ = BirthPlace();
    std::memset(country_, 0, sizeof country_);
    std::memset(state_, 0, sizeof state_);
    offset_ = 0.0;
    // -1 is the stored time-zone state of an empty place.
    timeZoneState_ = -1;
}

void PlaceWithCountry::SetDefaults() { SetDefaults(QuerySystemTimeZone()); }

void PlaceWithCountry::SetDefaults(const SystemTimeZone& zone) {
    Empty();
    place_.SetCity(u"Paris");
    place_.SetLongitude(AngleValue(0.155833333333, AngleUnit::Hours, AngleKind::EastWest));
    place_.SetLatitude(AngleValue(48.83333333333, AngleUnit::Degrees, AngleKind::NorthSouth));
    CopyBounded(country_, u"France", kTextUnits);
    // The zone's offset is kept only for standard or daylight time; any other state stores offset
    // 0 but still records the zone's state.
    SetTimeZone(zone.state == TimeZoneState::Standard || zone.state == TimeZoneState::Daylight
                    ? zone.offsetHours
                    : 0.0,
                zone.state);
}

TextString PlaceWithCountry::GetCountry() const { return FieldText(country_, kTextUnits); }
TextString PlaceWithCountry::GetState() const { return FieldText(state_, kTextUnits); }
void PlaceWithCountry::SetCountry(const char16_t* text) { CopyBounded(country_, text, kTextUnits); }
void PlaceWithCountry::SetState(const char16_t* text) { CopyBounded(state_, text, kTextUnits); }

void PlaceWithCountry::SetTimeZone(double offsetHours, TimeZoneState state) {
    offset_ = offsetHours;
    timeZoneState_ = static_cast<int32_t>(state);
}

void PlaceWithCountry::WriteRecord(uint8_t* out) const {
    PlaceWithCountry copy;
    copy.Assign(*this);
    std::memcpy(out, &copy, kRecordSize);
}

void PlaceWithCountry::ReadRecord(const uint8_t* in) {
    std::memcpy(static_cast<void*>(this), in, kRecordSize);
    TerminateTexts();
}

void PlaceWithCountry::TerminateTexts() {
    // The memcpy in ReadRecord also filled place_, so its texts are ended too.
    place_.TerminateTexts();
    TerminateField(country_, kTextUnits);
    TerminateField(state_, kTextUnits);
}

}  // namespace kv
