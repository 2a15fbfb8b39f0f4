#pragma once

// The numeric value type of the whole system: an angle, a time of day or a plain number,
// with its unit and its kind. Plus infinity is the undefined value ("ERROR"), minus
// infinity the missing one ("NA"); a NaN read from a file counts as undefined.
// The record is written raw into files and crosses into the ephemeris modules, so its
// layout is fixed: 24 bytes, see the static_asserts below.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/angle_unit.h"
#include "util/guarded_math.h"
#include "util/language_word.h"

namespace kv {

class AngleValue {
public:
    // Undefined, unit none, kind plain, French.
    AngleValue() = default;
    AngleValue(double value, AngleUnit unit, AngleKind kind = AngleKind::Plain,
               const LanguageWord& language = LanguageWord());

    // French, undefined, then SetFromText (its result dropped).
    explicit AngleValue(const char16_t* text);

    // The raw value with unit none and kind plain; the language is kept.
    AngleValue& operator=(double value);
    // Undefined, then SetFromText (its result dropped); the language is kept.
    AngleValue& operator=(const char16_t* text);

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

    // Text forms. The exact text "NA" is the missing value and "ERROR" the undefined one
    // (both give false); anything else is read by the language's ParseAngle.
    [[nodiscard]] bool SetFromText(const char16_t* text);
    [[nodiscard]] bool SetFromText(const TextString& text);
    // "ERROR", "NA" or the angle form in the value's own unit and kind.
    TextString ToText(int decimals) const;
    // The same copied into buffer (CopyBounded); false for a null buffer.
    bool ToText(char16_t* buffer, int capacity, int decimals) const;
    // The angle form in degrees (hours) with the value's kind; empty for unit none.
    TextString ToDegreesText(int decimals) const;
    TextString ToHoursText(int decimals) const;
    void ToDegreesText(char16_t* buffer, int capacity, int decimals) const;
    void ToHoursText(char16_t* buffer, int capacity, int decimals) const;
    // The position within its zodiac sign as plain degrees, the sign index 0..11 out.
    // Markers copy "ERROR"/"NA" and leave the index; unit none gives index -1. False then.
    bool ToZodiacText(char16_t* buffer, int capacity, int decimals, int* signIndex) const;
    // "ERROR" or "NA" for the markers (true); otherwise empty text and false.
    bool GetMarkerText(TextString& text) const;
    bool GetMarkerText(char16_t* buffer, int capacity) const;
    // Whole degrees (hours), minutes, seconds with `decimals` places, and the side letter
    // (empty for a plain kind, whose sign is lost here). False for undefined, missing or
    // unit none, leaving the four texts empty.
    bool ToSexagesimalParts(TextString& whole, TextString& minutes, TextString& seconds,
                            TextString& side, bool inDegrees, int decimals) const;

private:
    friend struct AngleValueLayout;

    TextString FormatIn(AngleUnit unit, int decimals) const;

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
