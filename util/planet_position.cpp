/*
 * Stores one body's computed position: heliocentric and geocentric longitude, latitude and spare
 * angles, each in an of-date and a referred version. It also keeps distances, rates, a fixed-size
 * UTF-16 name and a retrograde flag. Every paired angle getter and setter takes ofDate to pick
 * which member of the pair it reads or writes, and the double overloads first wrap radians into an
 * AngleValue. Distances are kept as plain doubles and come back wrapped as unitless AngleValues.
 * Every setter shown returns true.
 */
#include "util/planet_position.h"

#include <algorithm>
#include <iterator>

#include "util/text_string.h"

namespace kv {

namespace {

// Wraps a radian value so that the double setter overloads can forward to the AngleValue ones.
AngleValue Radians(double radians) {
    AngleValue value;
    value.SetRadians(radians);
    return value;
}

// Wraps a raw distance without an angle unit for the distance getters.
AngleValue Unitless(double raw) {
    AngleValue value;
    value.SetUnitless(raw);
    return value;
}

}  // namespace

// Resets only the distances (to undefined), the name and the retrograde flag; the AngleValue
// members keep whatever they held.
void PlanetPosition::Clear() {
    helioDistance_ = kUndefined;
    helioDistanceRate_ = kUndefined;
    geoDistance_ = kUndefined;
    std::fill(std::begin(name_), std::end(name_), u'\0');
    retrograde_ = 0;
}

// Compares every stored field and the name over its whole buffer; SetName zero-fills that buffer,
// so two equal names also match in their unused units.
bool PlanetPosition::operator==(const PlanetPosition& o) const {
    return helioLongitude_ == o.helioLongitude_ && helioLatitude_ == o.helioLatitude_ &&
           helioDistance_ == o.helioDistance_ && helioLongitudeRate_ == o.helioLongitudeRate_ &&
           helioLatitudeRate_ == o.helioLatitudeRate_ &&
           helioDistanceRate_ == o.helioDistanceRate_ &&
           helioLongitudeReferred_ == o.helioLongitudeReferred_ &&
           helioLatitudeReferred_ == o.helioLatitudeReferred_ &&
           geoLongitude_ == o.geoLongitude_ && geoLatitude_ == o.geoLatitude_ &&
           geoDistance_ == o.geoDistance_ && geoLongitudeReferred_ == o.geoLongitudeReferred_ &&
           geoLatitudeReferred_ == o.geoLatitudeReferred_ && helioSpare1_ == o.helioSpare1_ &&
           helioSpare2_ == o.helioSpare2_ && helioSpare1Referred_ == o.helioSpare1Referred_ &&
           helioSpare2Referred_ == o.helioSpare2Referred_ && geoSpare1_ == o.geoSpare1_ &&
           geoSpare2_ == o.geoSpare2_ && geoSpare1Referred_ == o.geoSpare1Referred_ &&
           geoSpare2Referred_ == o.geoSpare2Referred_ && spare3_ == o.spare3_ &&
           spare3Referred_ == o.spare3Referred_ &&
           std::equal(std::begin(name_), std::end(name_), std::begin(o.name_)) &&
           retrograde_ == o.retrograde_;
}

// Orders by the of-date geocentric longitude alone, so sorting positions ignores all other fields.
bool PlanetPosition::operator<(const PlanetPosition& other) const {
    return geoLongitude_ < other.geoLongitude_;
}

AngleValue PlanetPosition::GetHelioLongitude(bool ofDate) const {
    return ofDate ? helioLongitude_ : helioLongitudeReferred_;
}
AngleValue PlanetPosition::GetHelioLatitude(bool ofDate) const {
    return ofDate ? helioLatitude_ : helioLatitudeReferred_;
}
AngleValue PlanetPosition::GetGeoLongitude(bool ofDate) const {
    return ofDate ? geoLongitude_ : geoLongitudeReferred_;
}
AngleValue PlanetPosition::GetGeoLatitude(bool ofDate) const {
    return ofDate ? geoLatitude_ : geoLatitudeReferred_;
}
// Rates are kept only for the of-date frame; asking for the referred frame yields a default
// AngleValue.
AngleValue PlanetPosition::GetHelioLongitudeRate(bool ofDate) const {
    return ofDate ? helioLongitudeRate_ : AngleValue();
}
AngleValue PlanetPosition::GetHelioLatitudeRate(bool ofDate) const {
    return ofDate ? helioLatitudeRate_ : AngleValue();
}
// Distances are stored as raw doubles and returned as unitless AngleValues.
AngleValue PlanetPosition::GetHelioDistance() const { return Unitless(helioDistance_); }
AngleValue PlanetPosition::GetHelioDistanceRate() const { return Unitless(helioDistanceRate_); }
AngleValue PlanetPosition::GetGeoDistance() const { return Unitless(geoDistance_); }
AngleValue PlanetPosition::GetHelioSpare1(bool ofDate) const {
    return ofDate ? helioSpare1_ : helioSpare1Referred_;
}
AngleValue PlanetPosition::GetHelioSpare2(bool ofDate) const {
    return ofDate ? helioSpare2_ : helioSpare2Referred_;
}
AngleValue PlanetPosition::GetGeoSpare1(bool ofDate) const {
    return ofDate ? geoSpare1_ : geoSpare1Referred_;
}
AngleValue PlanetPosition::GetGeoSpare2(bool ofDate) const {
    return ofDate ? geoSpare2_ : geoSpare2Referred_;
}
// Returns radians from whichever spare3 member ofDate selects.
double PlanetPosition::GetSpare3Radians(bool ofDate) const {
    return (ofDate ? spare3_ : spare3Referred_).GetRadians();
}

bool PlanetPosition::SetHelioLongitude(const AngleValue& value, bool ofDate) {
    (ofDate ? helioLongitude_ : helioLongitudeReferred_) = value;
    return true;
}
bool PlanetPosition::SetHelioLongitude(double radians, bool ofDate) {
    return SetHelioLongitude(Radians(radians), ofDate);
}
bool PlanetPosition::SetHelioLatitude(const AngleValue& value, bool ofDate) {
    (ofDate ? helioLatitude_ : helioLatitudeReferred_) = value;
    return true;
}
bool PlanetPosition::SetHelioLatitude(double radians, bool ofDate) {
    return SetHelioLatitude(Radians(radians), ofDate);
}
bool PlanetPosition::SetGeoLongitude(const AngleValue& value, bool ofDate) {
    (ofDate ? geoLongitude_ : geoLongitudeReferred_) = value;
    return true;
}
bool PlanetPosition::SetGeoLongitude(double radians, bool ofDate) {
    return SetGeoLongitude(Radians(radians), ofDate);
}
bool PlanetPosition::SetGeoLatitude(const AngleValue& value, bool ofDate) {
    (ofDate ? geoLatitude_ : geoLatitudeReferred_) = value;
    return true;
}
bool PlanetPosition::SetGeoLatitude(double radians, bool ofDate) {
    return SetGeoLatitude(Radians(radians), ofDate);
}
// A referred-frame rate is ignored, yet the call still returns true.
bool PlanetPosition::SetHelioLongitudeRate(double radiansPerDay, bool ofDate) {
    if (ofDate) helioLongitudeRate_ = Radians(radiansPerDay);
    return true;
}
bool PlanetPosition::SetHelioLatitudeRate(double radiansPerDay, bool ofDate) {
    if (ofDate) helioLatitudeRate_ = Radians(radiansPerDay);
    return true;
}
bool PlanetPosition::SetHelioDistance(double au) {
    helioDistance_ = au;
    return true;
}
bool PlanetPosition::SetHelioDistance(const AngleValue& value) {
    // Only the raw number of the AngleValue is kept, with no unit conversion.
    return SetHelioDistance(value.GetValue());
}
bool PlanetPosition::SetHelioDistanceRate(double auPerDay) {
    helioDistanceRate_ = auPerDay;
    return true;
}
bool PlanetPosition::SetHelioDistanceRate(const AngleValue& value) {
    return SetHelioDistanceRate(value.GetValue());
}
bool PlanetPosition::SetGeoDistance(double au) {
    geoDistance_ = au;
    return true;
}
bool PlanetPosition::SetGeoDistance(const AngleValue& value) {
    return SetGeoDistance(value.GetValue());
}
bool PlanetPosition::SetHelioSpare1(const AngleValue& value, bool ofDate) {
    (ofDate ? helioSpare1_ : helioSpare1Referred_) = value;
    return true;
}
bool PlanetPosition::SetHelioSpare1(double radians, bool ofDate) {
    return SetHelioSpare1(Radians(radians), ofDate);
}
bool PlanetPosition::SetHelioSpare2(const AngleValue& value, bool ofDate) {
    (ofDate ? helioSpare2_ : helioSpare2Referred_) = value;
    return true;
}
bool PlanetPosition::SetHelioSpare2(double radians, bool ofDate) {
    return SetHelioSpare2(Radians(radians), ofDate);
}

// SetName and Clear leave the last unit of name_ zero, so the buffer reads as a terminated string.
TextString PlanetPosition::GetName() const { return TextString(name_); }

TextString PlanetPosition::EmptyText() { return TextString(u""); }

// Forwards the text's buffer, so the same truncation applies.
bool PlanetPosition::SetName(const TextString& name) { return SetName(name.GetBuffer()); }

bool PlanetPosition::SetName(const char16_t* name) {
    // The buffer is cleared before copying so that nothing of a longer previous name remains; a
    // null pointer leaves the name empty.
    std::fill(std::begin(name_), std::end(name_), u'\0');
    if (name == nullptr) return true;
    // Copies up to the terminator or kNameCapacity - 1 units, whichever comes first, truncating
    // longer names and keeping the last unit zero.
    for (int i = 0; i < kNameCapacity - 1 && name[i] != u'\0'; ++i) name_[i] = name[i];
    return true;
}

bool PlanetPosition::SetRetrograde(uint8_t flag) {
    // Any byte is stored as given; it is not reduced to 0 or 1.
    retrograde_ = flag;
    return true;
}

}  // namespace kv
