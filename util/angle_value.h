#pragma once

// The numeric value type of the whole system: an angle, a time of day or a plain number,
// with its unit and its kind. Plus infinity is the undefined value ("ERROR"), minus
// infinity the missing one ("NA"); a NaN read from a file counts as undefined.
// The record is written raw into files and crosses into the ephemeris modules, so its
// layout is fixed: 24 bytes, see the static_asserts below.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/guarded_math.h"
#include "util/language_word.h"

namespace kv {

enum class AngleUnit : int32_t { None = 0, Radians = 1, Degrees = 2, Hours = 3 };

// East/west and north/south change only the text forms and the parser's limits;
// the value stays signed (west and south negative).
enum class AngleKind : int32_t { Plain = 0, EastWest = 1, NorthSouth = 2 };

class AngleValue {
public:
    // Undefined, unit none, kind plain, French.
    AngleValue() = default;
    AngleValue(double value, AngleUnit unit, AngleKind kind = AngleKind::Plain,
               const LanguageWord& language = LanguageWord());

    // The raw value with unit none and kind plain; the language is kept.
    AngleValue& operator=(double value);

    bool SetUnitless(double value);
    bool SetRadians(double value);
    bool SetDegrees(double value);
    bool SetHours(double value);
    bool SetUndefined();
    void MakeUndefined();
    void MakeMissing();
    // A plain value takes the kind (true); a value with a kind keeps it and the result
    // says whether it is the requested one.
    bool SetEastWest();
    bool SetNorthSouth();

    double GetValue() const { return value_; }
    AngleUnit GetUnit() const { return unit_; }
    AngleKind GetKind() const { return kind_; }
    const LanguageWord& GetLanguage() const { return language_; }
    void SetLanguage(const LanguageWord& language) { language_ = language; }

    bool IsDefined() const;
    bool IsUndefined() const;
    bool IsMissing() const;
    bool IsNonNegative() const;
    bool IsEastWest() const { return kind_ == AngleKind::EastWest; }
    bool IsNorthSouth() const { return kind_ == AngleKind::NorthSouth; }
    // For a finite east/west value: *notApplicable = false, *east = value >= 0.
    // Otherwise *notApplicable = true and *east is untouched.
    void GetEastWestSide(bool* east, bool* notApplicable) const;

    // Conversions leave the value alone. Undefined gives plus infinity, missing minus
    // infinity, unit none plus infinity.
    double GetRadians() const;
    double GetDegrees() const;
    double GetHours() const;
    // Store plus infinity first; false for undefined, missing (storing minus infinity)
    // and unit none.
    bool GetRadiansTo(double* out) const;
    bool GetDegreesTo(double* out) const;
    bool GetHoursTo(double* out) const;

    // In place. Plus or minus infinity: false, unchanged. Unit none: undefined, true.
    bool ConvertToDegrees();
    bool ConvertToHours();

    // Both values in `unit`. Same units: the raw values. False when exactly one side
    // has unit none.
    static bool InCommonUnit(const AngleValue& a, const AngleValue& b, AngleUnit unit,
                             double* outA, double* outB);

    // Same unit, kind, language and numerically equal values.
    bool operator==(const AngleValue& other) const;
    // Compared in this value's unit; values without a common unit are never smaller.
    bool operator<(const AngleValue& other) const;
    // The other value is converted to this value's unit; no common unit gives
    // plus infinity. The result keeps this value's unit, kind and language.
    AngleValue& operator+=(const AngleValue& other);
    AngleValue operator+(const AngleValue& other) const;
    AngleValue operator-(const AngleValue& other) const;
    // Multiplies unless undefined.
    void Scale(double factor);

private:
    friend struct AngleValueLayout;

    bool HasUndefinedValue() const;
    double ConvertedTo(AngleUnit unit) const;
    void SetValueKeepingLanguage(double value, AngleUnit unit, AngleKind kind);

    LanguageWord language_;
    int32_t unused_ = 0;  // padding made explicit so that raw writes carry zeros
    double value_ = kUndefined;
    AngleUnit unit_ = AngleUnit::None;
    AngleKind kind_ = AngleKind::Plain;
};

struct AngleValueLayout {
    static_assert(sizeof(AngleValue) == 24);
    static_assert(offsetof(AngleValue, language_) == 0);
    static_assert(offsetof(AngleValue, unused_) == 4);
    static_assert(offsetof(AngleValue, value_) == 8);
    static_assert(offsetof(AngleValue, unit_) == 16);
    static_assert(offsetof(AngleValue, kind_) == 20);
    static_assert(std::is_trivially_copyable_v<AngleValue>);
    static_assert(std::is_standard_layout_v<AngleValue>);
};

}  // namespace kv
