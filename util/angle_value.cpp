/*
 * Holds the numeric core of AngleValue. Every setter goes through SetValueKeepingLanguage, so the
 * language word survives any change of value, unit or kind. ConvertedTo converts through degrees
 * and passes the two infinite markers through unchanged. The ...To getters then report those
 * markers as failure. Arithmetic first brings both operands to a common unit with InCommonUnit,
 * and NoNaN folds any NaN from marker arithmetic back into the undefined marker.
 */
#include "util/angle_value.h"

#include <cmath>

namespace kv {

namespace {

// Arithmetic between the markers (missing minus missing, zero times missing) would give
// NaN; the system has no NaN, only "undefined".
double NoNaN(double v) { return std::isnan(v) ? kUndefined : v; }

}  // namespace

AngleValue::AngleValue(double value, AngleUnit unit, AngleKind kind,
                       const LanguageWord& language)
    : language_(language), value_(value), unit_(unit), kind_(kind) {}

// Unit none makes every later conversion give plus infinity, and IsDefined stays false until a
// unit is set.
AngleValue& AngleValue::operator=(double value) {
    SetValueKeepingLanguage(value, AngleUnit::None, AngleKind::Plain);
    return *this;
}

void AngleValue::SetValueKeepingLanguage(double value, AngleUnit unit, AngleKind kind) {
    value_ = value;
    unit_ = unit;
    kind_ = kind;
}

// Goes through operator=, so the language is kept and the unit becomes none.
bool AngleValue::SetUnitless(double value) {
    *this = value;
    return true;
}

bool AngleValue::SetRadians(double value) {
    SetValueKeepingLanguage(value, AngleUnit::Radians, AngleKind::Plain);
    return true;
}

bool AngleValue::SetDegrees(double value) {
    SetValueKeepingLanguage(value, AngleUnit::Degrees, AngleKind::Plain);
    return true;
}

bool AngleValue::SetHours(double value) {
    SetValueKeepingLanguage(value, AngleUnit::Hours, AngleKind::Plain);
    return true;
}

bool AngleValue::SetUndefined() {
    MakeUndefined();
    return true;
}

// Both markers also reset the unit to none and the kind to plain.
void AngleValue::MakeUndefined() { SetValueKeepingLanguage(kUndefined, AngleUnit::None, AngleKind::Plain); }

void AngleValue::MakeMissing() { SetValueKeepingLanguage(kMissing, AngleUnit::None, AngleKind::Plain); }

// Only a plain value changes kind. A north/south value asked for east/west keeps its kind and
// returns false, while a second SetEastWest on an east/west value returns true.
bool AngleValue::SetEastWest() {
    if (kind_ == AngleKind::Plain) {
        kind_ = AngleKind::EastWest;
        return true;
    }
    return kind_ == AngleKind::EastWest;
}

bool AngleValue::SetNorthSouth() {
    if (kind_ == AngleKind::Plain) {
        kind_ = AngleKind::NorthSouth;
        return true;
    }
    return kind_ == AngleKind::NorthSouth;
}

// NaN counts as undefined, so a NaN read raw from a file behaves like plus infinity wherever this
// check is used.
bool AngleValue::HasUndefinedValue() const { return value_ == kUndefined || std::isnan(value_); }

// A finite number with unit none is neither undefined nor missing, yet it is still not defined.
bool AngleValue::IsDefined() const {
    return !HasUndefinedValue() && value_ != kMissing && unit_ != AngleUnit::None;
}

bool AngleValue::IsUndefined() const { return HasUndefinedValue(); }

bool AngleValue::IsMissing() const { return value_ == kMissing; }

// Undefined (plus infinity) counts as non-negative, while missing (minus infinity) does not.
bool AngleValue::IsNonNegative() const { return HasUndefinedValue() || value_ >= 0.0; }

void AngleValue::GetEastWestSide(bool* east, bool* notApplicable) const {
    // isfinite excludes both markers and NaN, so neither can report a side.
    const bool applies = kind_ == AngleKind::EastWest && std::isfinite(value_);
    if (notApplicable) *notApplicable = !applies;
    if (applies && east) *east = value_ >= 0.0;
}

// Markers first, then the unit: an undefined value of any unit converts to plus
// infinity and a missing one to minus infinity.
double AngleValue::ConvertedTo(AngleUnit unit) const {
    if (HasUndefinedValue()) return kUndefined;
    if (value_ == kMissing) return kMissing;
    double degrees;
    // Every unit is first brought to degrees. For example, 2 hours is 30 degrees, and asking for
    // radians then gives 30 times kDegToRad.
    switch (unit_) {
        case AngleUnit::Radians: degrees = value_ * kRadToDeg; break;
        case AngleUnit::Degrees: degrees = value_; break;
        case AngleUnit::Hours: degrees = value_ * 15.0; break;
        default: return kUndefined;
    }
    switch (unit) {
        // A value already in the target unit is returned raw, with no round trip through degrees.
        case AngleUnit::Radians: return unit_ == AngleUnit::Radians ? value_ : degrees * kDegToRad;
        case AngleUnit::Degrees: return degrees;
        case AngleUnit::Hours: return unit_ == AngleUnit::Hours ? value_ : degrees / 15.0;
        default: return kUndefined;
    }
}

double AngleValue::GetRadians() const { return ConvertedTo(AngleUnit::Radians); }
double AngleValue::GetDegrees() const { return ConvertedTo(AngleUnit::Degrees); }
double AngleValue::GetHours() const { return ConvertedTo(AngleUnit::Hours); }

namespace {

bool StoreConverted(double v, double* out) {
    // Plus infinity is stored first, so out never keeps a stale number. Unit none converts to plus
    // infinity and so ends here with false.
    if (out) *out = kUndefined;
    if (v == kUndefined) return false;
    if (v == kMissing) {
        if (out) *out = kMissing;
        return false;
    }
    if (out) *out = v;
    return true;
}

}  // namespace

bool AngleValue::GetRadiansTo(double* out) const { return StoreConverted(GetRadians(), out); }
bool AngleValue::GetDegreesTo(double* out) const { return StoreConverted(GetDegrees(), out); }
bool AngleValue::GetHoursTo(double* out) const { return StoreConverted(GetHours(), out); }

bool AngleValue::ConvertToDegrees() {
    // Markers return false and leave the value untouched.
    if (HasUndefinedValue() || value_ == kMissing) return false;
    // Kind and language are kept; for example, 1 radian east/west becomes about 57.2958 degrees
    // east/west.
    if (unit_ == AngleUnit::Radians || unit_ == AngleUnit::Degrees || unit_ == AngleUnit::Hours) {
        value_ = ConvertedTo(AngleUnit::Degrees);
        unit_ = AngleUnit::Degrees;
        return true;
    }
    // Any other unit value also becomes undefined, but only unit none reports true.
    const bool none = unit_ == AngleUnit::None;
    MakeUndefined();
    return none;
}

bool AngleValue::ConvertToHours() {
    if (HasUndefinedValue() || value_ == kMissing) return false;
    if (unit_ == AngleUnit::Radians || unit_ == AngleUnit::Degrees || unit_ == AngleUnit::Hours) {
        value_ = ConvertedTo(AngleUnit::Hours);
        unit_ = AngleUnit::Hours;
        return true;
    }
    const bool none = unit_ == AngleUnit::None;
    MakeUndefined();
    return none;
}

bool AngleValue::InCommonUnit(const AngleValue& a, const AngleValue& b, AngleUnit unit,
                              double* outA, double* outB) {
    if (outA) *outA = kUndefined;
    if (outB) *outB = kUndefined;
    // Equal units, including both none, yield the raw values whatever `unit` asks. This is how two
    // unitless numbers can be added.
    if (a.unit_ == b.unit_) {
        if (outA) *outA = a.value_;
        if (outB) *outB = b.value_;
        return true;
    }
    // With exactly one unitless side, both outputs stay plus infinity.
    if (a.unit_ == AngleUnit::None || b.unit_ == AngleUnit::None) return false;
    if (unit == AngleUnit::Radians || unit == AngleUnit::Degrees || unit == AngleUnit::Hours) {
        if (outA) *outA = a.ConvertedTo(unit);
        if (outB) *outB = b.ConvertedTo(unit);
    }
    return true;
}

// Exact double equality: 1 radian and 57.2958 degrees differ in unit and value. Two undefined
// values compare equal, since infinity equals itself.
bool AngleValue::operator==(const AngleValue& other) const {
    return unit_ == other.unit_ && kind_ == other.kind_ && value_ == other.value_ &&
           language_ == other.language_;
}

bool AngleValue::operator<(const AngleValue& other) const {
    double a, b;
    // Deg(57) < 1 radian: the radian side becomes about 57.2958 degrees, so the result is true.
    return InCommonUnit(*this, other, unit_, &a, &b) && a < b;
}

AngleValue& AngleValue::operator+=(const AngleValue& other) {
    double a, b;
    // 5 degrees plus 10 hours: 10 hours becomes 150 degrees and the value becomes 155 in degrees.
    // With no common unit, the value becomes undefined but the unit stays.
    value_ = InCommonUnit(*this, other, unit_, &a, &b) ? NoNaN(b + a) : kUndefined;
    return *this;
}

AngleValue AngleValue::operator+(const AngleValue& other) const {
    AngleValue r(*this);
    r += other;
    return r;
}

AngleValue AngleValue::operator-(const AngleValue& other) const {
    AngleValue r(*this);
    double a, b;
    // Missing minus missing is minus infinity minus minus infinity, which is NaN and is stored as
    // undefined.
    r.value_ = InCommonUnit(*this, other, unit_, &a, &b) ? NoNaN(a - b) : kUndefined;
    return r;
}

void AngleValue::Scale(double factor) {
    // Missing times 2 stays missing, and missing times 0 gives NaN, which becomes undefined.
    if (HasUndefinedValue()) return;
    value_ = NoNaN(value_ * factor);
}

}  // namespace kv
