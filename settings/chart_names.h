#pragma once

// The fixed vocabulary of charts: names of bodies, signs, houses and line dash styles, with
// the parsers that read them back from dialogs, editors and scripts. Parsers compare the
// whole text exactly (case-sensitive, no trimming); the first candidate that matches wins.

#include <cstdint>

#include "util/text_string.h"

namespace kv {

// Bodies are BodyIds kSun .. kEarth, signs SignIds, houses cusp indexes
// (chart/chart_vocabulary.h).
inline constexpr int kBodyNameUnits = 280;

// English name into a buffer of kBodyNameUnits units, zero-filled behind the text.
void BodyNameEnglish(int body, char16_t* buffer);
// French name, or its three-letter form, bounded to capacity and zero-filled.
void BodyNameFrench(int body, char16_t* buffer, int capacity, bool shortForm);
void BodyName(int body, char16_t* buffer, int capacity, bool shortForm);
// kNoEntry (-1) when the text names no body; the three-letter forms are not accepted.
int8_t BodyIdFromName(const TextString& name);

// SignId 0 Aries .. 11 Pisces, English names.
void SignName(int sign, char16_t* buffer, int capacity);
int8_t SignIdFromName(const TextString& name);

// Cusp index 0..11 as "AS", "II", .. "MC", "XI", "XII" when direction is 1; any other
// direction numbers the intermediate houses the other way and swaps FC and MC.
TextString HouseLabel(int8_t index, uint8_t direction);
void HouseLabelToBuffer(int8_t index, uint8_t direction, char16_t* buffer, int capacity);
// "I" 0 .. "XII" 11; -1 otherwise.
int8_t HouseIndexFromRoman(const TextString& text);

// Pen dash styles 0 solid .. 4 dash-dot-dot, by their French names.
int DashStyleFromName(const TextString& name);
TextString DashStyleName(int style);

}  // namespace kv
