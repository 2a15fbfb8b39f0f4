#pragma once

// The Vimshottari cycle: nine lords with their years, the year length, the base date whose
// equinox fixes the sidereal zodiac of the computation, and the 729 third-level periods
// precomputed from them. A block of the options file (17,696 bytes), so every value may come
// from outside: nothing here trusts the lords, years, lengths or starts to be sensible.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "chart/chart_vocabulary.h"
#include "util/date_time.h"

namespace kv {

struct VimshottariLord {
    uint8_t lord = kNoBody;  // BodyId
    uint8_t padding[7] = {};
    double years = kUndefined;
};
static_assert(sizeof(VimshottariLord) == 16);
static_assert(offsetof(VimshottariLord, years) == 8);

struct VimshottariPeriod {
    double length = 0.0;                 // days
    uint8_t lords[3] = {kNoBody, kNoBody, kNoBody};  // levels 1, 2, 3
    uint8_t padding[5] = {};
};
static_assert(sizeof(VimshottariPeriod) == 16);
static_assert(offsetof(VimshottariPeriod, lords) == 8);

class VimshottariSettings {
  public:
    static constexpr int kLordCount = 9;
    static constexpr int kPeriodCount = 729;

    // The defaults, periods computed.
    VimshottariSettings();

    // Base date undefined, years plus infinity, lords kNoBody, every period of length 0 with
    // lords kNoBody, starts 0.
    void Clear();
    // Base date "-134-02-03 12:00:00.00 JD", year length 365.25, then SetDefaultPeriods.
    void SetDefaults();
    // Kethu 7, Venus 20, Sun 6, Moon 10, Mars 7, Rahu 18, Jupiter 16, Saturn 19, Mercury 17
    // years, total 120, then ComputeSubPeriods.
    void SetDefaultPeriods();
    // The 729 periods and their starts from the lords, years, total and year length.
    void ComputeSubPeriods();

    void Assign(const VimshottariSettings& other);
    bool Equals(const VimshottariSettings& other) const;

    // Binary search over the starts of first..last (clamped to 0..728): the index whose
    // start equals offset (exact set), else the last one below it (first when none is).
    int FindSubPeriod(int first, int last, double offset, bool* exact) const;

    // The cycle in days (total x year length).
    double CycleDays() const { return total * yearLength; }

    DateTime baseDate;
    double yearLength = kUndefined;
    double total = kUndefined;
    VimshottariLord lords[kLordCount];
    VimshottariPeriod periods[kPeriodCount];
    double starts[kPeriodCount] = {};
};
static_assert(sizeof(VimshottariSettings) == 17696);
static_assert(offsetof(VimshottariSettings, baseDate) == 0);
static_assert(offsetof(VimshottariSettings, yearLength) == 40);
static_assert(offsetof(VimshottariSettings, total) == 48);
static_assert(offsetof(VimshottariSettings, lords) == 56);
static_assert(offsetof(VimshottariSettings, periods) == 200);
static_assert(offsetof(VimshottariSettings, starts) == 11864);
static_assert(std::is_trivially_copyable_v<VimshottariSettings>);

}  // namespace kv
