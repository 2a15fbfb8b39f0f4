/*
 * Builds the Vimshottari cycle: defaults from a fixed table of nine lords, then the 729
 * three-level periods and their running starts from the years, total and year length. SetDefaults
 * and SetDefaultPeriods both end in ComputeSubPeriods. After a change to lords, years, total or
 * year length, the periods and starts must be recomputed. Equals compares every stored value but
 * the padding, and FindSubPeriod binary-searches the starts.
 */
#include "settings/vimshottari_settings.h"

#include <charconv>
#include <cstring>

namespace kv {

namespace {

struct DefaultLord {
    uint8_t body;
    double years;
};

constexpr DefaultLord kDefaultLords[VimshottariSettings::kLordCount] = {
    {kKethu, 7},    {kVenus, 20},   {kSun, 6},     {kMoon, 10},   {kMars, 7},
    {kRahu, 18},    {kJupiter, 16}, {kSaturn, 19}, {kMercury, 17}};

// Read as the "C" locale reads it, whatever the process locale.
double ParseNumber(const char* text) {
    double value = kUndefined;
    // When parsing fails, from_chars leaves value untouched, so unreadable text gives kUndefined.
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

}  // namespace

VimshottariSettings::VimshottariSettings() {
    SetDefaults();
}

void VimshottariSettings::Clear() {
    baseDate.SetUndefined();
    yearLength = kUndefined;
    total = kUndefined;
    for (auto& l : lords) l = VimshottariLord();
    for (auto& p : periods) p = VimshottariPeriod();
    for (double& s : starts) s = 0.0;
}

void VimshottariSettings::SetDefaults() {
    Clear();
    // A fixed text that always parses.
    static_cast<void>(baseDate.SetFromText(TextString(u"-134-02-03 12:00:00.00 JD")));
    yearLength = ParseNumber("365.25");
    SetDefaultPeriods();
}

void VimshottariSettings::SetDefaultPeriods() {
    for (int i = 0; i < kLordCount; ++i) {
        lords[i].lord = kDefaultLords[i].body;
        lords[i].years = kDefaultLords[i].years;
    }
    total = 120.0;  // stored as such, not summed
    ComputeSubPeriods();
}

void VimshottariSettings::ComputeSubPeriods() {
    const double t = total, d = yearLength;
    double start = 0.0;
    for (int i = 0; i < kLordCount; ++i) {
        for (int j = 0; j < kLordCount; ++j) {
            // Level two begins at the level-one lord and level three at the level-two lord, each
            // wrapping round the nine. i=7, j=3, k=7 gives b=(7+3)%9=1 and c=(1+7)%9=8.
            const int b = (i + j) % kLordCount;
            for (int k = 0; k < kLordCount; ++k) {
                const int c = (b + k) % kLordCount;
                VimshottariPeriod& p = periods[81 * i + 9 * j + k];
                p.lords[0] = lords[i].lord;
                p.lords[1] = lords[b].lord;
                p.lords[2] = lords[c].lord;
                // Summed over all periods, the lengths give (sum of years / total)³ × total ×
                // yearLength. That is the cycle only when the years add up to total. The default
                // first period is 7·7·7/14400 × 365.25 days.
                p.length =
                    (lords[c].years / t) * (lords[b].years / t) * (lords[i].years / t) * t * d;
                starts[81 * i + 9 * j + k] = start;
                start += p.length;
            }
        }
    }
}

void VimshottariSettings::Assign(const VimshottariSettings& other) {
    if (&other != this) *this = other;
}

bool VimshottariSettings::Equals(const VimshottariSettings& other) const {
    if (!(baseDate == other.baseDate) || yearLength != other.yearLength || total != other.total)
        return false;
    for (int i = 0; i < kLordCount; ++i)
        if (lords[i].lord != other.lords[i].lord || lords[i].years != other.lords[i].years)
            return false;
    for (int i = 0; i < kPeriodCount; ++i) {
        const VimshottariPeriod &a = periods[i], &b = other.periods[i];
        if (a.length != b.length || std::memcmp(a.lords, b.lords, sizeof a.lords) != 0 ||
            starts[i] != other.starts[i])
            return false;
    }
    return true;
}

int VimshottariSettings::FindSubPeriod(int first, int last, double offset, bool* exact) const {
    if (exact != nullptr) *exact = false;
    if (first < 0) first = 0;
    if (last > kPeriodCount - 1) last = kPeriodCount - 1;
    // When first exceeds last, nothing is searched and first, held to at most 728, is returned.
    if (first > last) return first <= kPeriodCount - 1 ? first : kPeriodCount - 1;
    // The result is right only when the starts ascend, as they do when no length is negative.
    // below stays first when every start exceeds offset.
    int lo = first, hi = last, below = first;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (starts[mid] == offset) {
            if (exact != nullptr) *exact = true;
            return mid;
        }
        if (starts[mid] < offset) {
            below = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return below;
}

}  // namespace kv
