/*
 * Places each body's sidereal longitude in a sign for each of thirteen divisional charts, stored
 * as one byte per body and kind. VargaSignsOfLongitude reduces the longitude b to a sign s and an
 * offset d inside it. It derives every column from s, d and b, using Trimsamsa, Panchamsa and
 * Shodasamsa for the uneven rules. ComputeVargas resets the table and fills one row per entry;
 * Get, Set and the text helpers ignore or reject kinds and bodies out of range.
 */
#include "chart/vargas.h"

#include <cmath>
#include <cstring>

#include "settings/chart_names.h"
#include "util/code_page.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

bool InKindRange(int kind) { return kind >= 0 && kind < kVargaKindCount; }

int FloorInt(double x) { return static_cast<int>(std::floor(x)); }

// Trimsamsa: the first sign whose upper bound exceeds d.
uint8_t Trimsamsa(bool oddNumberedSign, double d) {
    static constexpr double kOddBounds[] = {5, 10, 18, 25};
    static constexpr uint8_t kOddSigns[] = {kAries, kAquarius, kSagittarius, kGemini, kTaurus};
    static constexpr double kEvenBounds[] = {5, 12, 20, 25};
    static constexpr uint8_t kEvenSigns[] = {kTaurus, kGemini, kSagittarius, kAquarius, kAries};
    const double* bounds = oddNumberedSign ? kOddBounds : kEvenBounds;
    const uint8_t* signs = oddNumberedSign ? kOddSigns : kEvenSigns;
    // Counts the bounds at or below d. For an odd sign, d = 11 passes 5 and 10 and stops at 18, so
    // i = 2 gives Sagittarius; any d from 25 on gives the fifth sign.
    int i = 0;
    while (i < 4 && d >= bounds[i]) ++i;
    return signs[i];
}

uint8_t Panchamsa(bool oddNumberedSign, double d) {
    static constexpr uint8_t kOdd[] = {kAries, kCapricorn, kSagittarius, kGemini, kTaurus};
    static constexpr uint8_t kEven[] = {kTaurus, kGemini, kSagittarius, kCapricorn, kAries};
    // Equal sixths of the sign; the cap keeps any d of 30 or more in the last division.
    int k = FloorInt(d / 6);
    if (k > 4) k = 4;
    return oddNumberedSign ? kOdd[k] : kEven[k];
}

uint8_t Shodasamsa(bool oddNumberedSign, double d) {
    static constexpr uint8_t kOdd[] = {kAries,   kTaurus,      kGemini,    kCancer,
                                       kLeo,     kVirgo,       kLibra,     kScorpio,
                                       kSagittarius, kCapricorn, kAquarius, kPisces,
                                       kCapricorn, kGemini,    kAries,     kLeo};
    // 0.5333... is 16/30, so k counts sixteenths of the sign; even-numbered signs read the same
    // table from its end.
    int k = FloorInt(0.5333333333333333 * d);
    if (k > 15) k = 15;
    return oddNumberedSign ? kOdd[k] : kOdd[15 - k];
}

}  // namespace

void VargaTable::Reset() { std::memset(signs_, kNoSign, sizeof(signs_)); }

uint8_t VargaTable::Get(int kind, int body) const {
    return IsTableBody(body) && InKindRange(kind) ? signs_[body][kind] : kNoSign;
}

void VargaTable::Set(int kind, int body, uint8_t sign) {
    if (IsTableBody(body) && InKindRange(kind)) signs_[body][kind] = sign;
}

uint8_t VargaTable::GetSignAndName(int kind, int body, char16_t* text, int capacity) const {
    const uint8_t sign = Get(kind, body);
    if (text != nullptr) {
        // The "?" is written first, so the text still holds it when the sign is kNoSign and
        // SignName is not called.
        CopyBounded(text, u"?", capacity);
        if (sign != kNoSign) SignName(sign, text, capacity);
    }
    return sign;
}

void VargaSignsOfLongitude(VargaTable& table, int body, const AngleValue& longitude) {
    if (!IsTableBody(body)) return;
    // Clearing the row first makes an undefined or non-finite longitude leave kNoSign in every
    // column instead of the previous signs.
    for (int kind = 0; kind < kVargaKindCount; ++kind) table.Set(kind, body, kNoSign);
    if (!longitude.IsDefined()) return;
    // Mod360 brings 360 to Aries and -30 to Pisces.
    const double b = Mod360(longitude.GetDegrees());
    if (!std::isfinite(b)) return;

    int s = FloorInt(b / 30);
    // The cap keeps a b just under 360 whose quotient rounds to 12 in Pisces.
    if (s > kPisces) s = kPisces;
    const double d = b - 30 * s;
    // s even is an odd-numbered sign (Aries, Gemini, ...).
    const bool odd = s % 2 == 0;

    const auto put = [&](VargaKind kind, int sign) {
        // Mod12 folds every raw count into 0..11, including the negatives of D11 and the +60 of
        // D60.
        table.Set(static_cast<int>(kind), body, Mod12(sign));
    };
    put(VargaKind::D1, s);
    // Shifting by 15 degrees makes the halves alternate across sign borders. b = 10 gives 25/30,
    // count 0, Leo; b = 15 gives 1, Cancer; b = 45 gives 2, Leo again.
    put(VargaKind::D2, FloorInt(Mod360(b + 15) / 30) % 2 == 0 ? kLeo : kCancer);
    put(VargaKind::D3, s + 4 * FloorInt(d / 10));
    // Divisions of 30/7 degrees are counted from Aries across signs, so sign s starts at 7s mod
    // 12. b = 40 gives 9: the third division of Taurus is Capricorn.
    put(VargaKind::D7, FloorInt(b / 4.285714285714286));
    // 0.3 is 9/30, so navamsas are counted continuously from Aries: 359.99 gives 107, which is
    // Pisces.
    put(VargaKind::D9, FloorInt(0.3 * b));
    put(VargaKind::D12, s + FloorInt(0.4 * d));
    put(VargaKind::D30, Trimsamsa(odd, d));
    put(VargaKind::D4, s + 3 * FloorInt(0.13333333333333333 * d));
    put(VargaKind::D5, Panchamsa(odd, d));
    const int k10 = FloorInt(d / 3);
    put(VargaKind::D10, odd ? s + k10 : s + k10 + 9);
    // 0.3666... is 11/30; the count runs backwards from the sign before, so Aries starts at
    // Pisces.
    put(VargaKind::D11, s - 1 - FloorInt(0.36666666666666664 * d));
    put(VargaKind::D16, Shodasamsa(odd, d));
    const int l60 = FloorInt(2 * d);
    // Half-degree divisions: odd-numbered signs count forwards from the next sign, even-numbered
    // ones backwards. 359.99 gives s = 11 and l60 = 59, so 11 + 60 - 59 = 12, which is Aries.
    put(VargaKind::D60, odd ? s + l60 + 1 : s + 60 - l60);
}

bool ComputeVargas(VargaTable& table, const BodyPositionTable& sidereal) {
    table.Reset();
    // Rows follow each entry's own body number, not its index. An entry whose body is outside the
    // table is skipped, and a later entry for the same body overwrites an earlier one.
    for (int i = 0; i < kBodyTableSize; ++i) {
        const BodyPosition entry = sidereal.Get(i);
        VargaSignsOfLongitude(table, entry.body, entry.longitude);
    }
    return true;
}

void VargaLabel(int kind, char16_t* text, int capacity) {
    static constexpr const char16_t* kLabels[kVargaKindCount] = {
        u"1/1", u"1/2", u"1/3",  u"1/7", u"1/9",  u"1/12", u"1/30",
        u"1/4", u"1/5", u"1/10", u"1/11", u"1/16", u"1/60"};
    CopyBounded(text, InKindRange(kind) ? kLabels[kind] : u"?", capacity);
}

uint8_t SignOfAngle(const AngleValue& longitude) {
    if (!longitude.IsDefined()) return kNoSign;
    const double degrees = longitude.GetDegrees();
    // Non-finite degrees give kNoSign as well.
    if (!std::isfinite(degrees) || degrees < 0 || degrees >= 360) return kNoSign;
    const int sign = FloorInt(degrees / 30);
    // IsSign rejects a quotient that rounding pushes past Pisces.
    return IsSign(sign) ? static_cast<uint8_t>(sign) : kNoSign;
}

}  // namespace kv
