#pragma once

#include <cstdint>
#include <type_traits>

namespace kv {

// Chooses the language of text forms: 1 is French (the default), any other value English.
// Stored raw as one int32 inside angle and date records.
class LanguageWord {
public:
    static constexpr int32_t kFrench = 1;
    static constexpr int32_t kEnglish = 2;

    constexpr LanguageWord() = default;
    constexpr explicit LanguageWord(int32_t value) : value_(value) {}

    constexpr int32_t GetValue() const { return value_; }
    constexpr bool IsFrench() const { return value_ == kFrench; }

    friend constexpr bool operator==(LanguageWord a, LanguageWord b) { return a.value_ == b.value_; }
    friend constexpr bool operator<(LanguageWord a, LanguageWord b) { return a.value_ < b.value_; }
    friend constexpr bool operator>(LanguageWord a, LanguageWord b) { return a.value_ > b.value_; }

private:
    int32_t value_ = kFrench;
};

static_assert(sizeof(LanguageWord) == 4);
static_assert(std::is_trivially_copyable_v<LanguageWord>);

}  // namespace kv
