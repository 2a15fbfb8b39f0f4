#pragma once

// Who a chart is for, and how reliable its birth data are.

#include <cstdint>

#include "util/text_string.h"

namespace kv {

class Person {
public:
    static constexpr int kTextUnits = 255;
    static constexpr uint8_t kNeutral = 0;  // "N", also when not given
    static constexpr uint8_t kMale = 1;     // "M"
    static constexpr uint8_t kFemale = 2;   // "F"

    Person() = default;
    Person(const Person& other) { Assign(other); }
    Person& operator=(const Person& other) {
        Assign(other);
        return *this;
    }

    // The three names bounded to their fields, and the sex.
    void Assign(const Person& other);
    bool Equals(const Person& other) const;

    TextString GetLastName() const;
    TextString GetFirstName() const;
    TextString GetAka() const;
    uint8_t GetSex() const { return sex_; }

    void SetLastName(const char16_t* text);
    void SetFirstName(const char16_t* text);
    void SetAka(const char16_t* text);
    void SetSex(uint8_t sex) { sex_ = sex; }

private:
    char16_t lastName_[kTextUnits] = {};
    char16_t firstName_[kTextUnits] = {};
    char16_t aka_[kTextUnits] = {};
    uint8_t sex_ = kNeutral;
};

// The reliability class of the birth data: 0 "X", 1 "AA", 2 "AAX", 3 "A", 4 "B", 5 "C",
// 6 "DD", 7 "XX", 8 "U" (unknown).
class RoddenRating {
public:
    static constexpr int32_t kUnknown = 8;

    RoddenRating() = default;
    explicit RoddenRating(int32_t value) : value_(value) {}

    int32_t GetValue() const { return value_; }
    // Spaces around the text are dropped, then the text must equal one of the eight exactly;
    // anything else gives 8. Returns the new value.
    int32_t Parse(const TextString& text);
    // "U" for every value outside 0..7.
    TextString ToText() const;

private:
    int32_t value_ = kUnknown;
};

}  // namespace kv
