/*
 * Finds the start of a chart's Vimshottari cycle from the Moon's longitude, referred to the
 * settings' base-date equinox, then maps dates onto the cycle's third-level periods. The
 * constructor computes cycleStart_ once. PeriodAt, ListPeriods, PeriodBounds and PeriodStart all
 * read it together with the settings' start offsets and period lengths, and return nothing defined
 * while it is undefined. Walk is the shared step that crosses neighbouring periods sharing a lord
 * at one level, and it gives the bounds of runs at each level.
 */
#include "chart/chart_dasa.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {

namespace {

// Width of one mansion; the clamp in ComputeCycleStart keeps the mansion index within 0..26.
constexpr double kMansionDegrees = 13.333333333333334;
constexpr int kCount = VimshottariSettings::kPeriodCount;

// A NaN or infinite day leaves the date undefined, so callers can test IsValid instead of carrying
// a non-finite day.
DateTime FromJdTT(double jdTT) {
    DateTime d;
    if (std::isfinite(jdTT)) d.SetFromJdTT(jdTT);
    return d;
}

}  // namespace

ChartDasa::ChartDasa(const BodyPosition& moon, const DateTime& birth,
                     const VimshottariSettings& settings)
    : moon_(moon), birth_(birth), settings_(settings) {
    ComputeCycleStart();
}

void ChartDasa::ComputeCycleStart() {
    // Cleared first so that every early return leaves the start undefined.
    cycleStart_.SetUndefined();
    if (!birth_.IsValid() || !settings_.baseDate.IsValid() || !moon_.longitude.IsDefined() ||
        !moon_.latitude.IsDefined())
        return;
    // Precesses the Moon from the birth equinox to the base-date equinox, so mansions are counted
    // in the base frame; a birth at the base date gives no shift.
    EclipticPosition referred;
    PrecessEclipticCoordinates(birth_.GetJdTT(), settings_.baseDate.GetJdTT(),
                               {moon_.longitude.GetRadians(), moon_.latitude.GetRadians(), 1.0},
                               &referred);
    const double l = Mod360(RadiansToDegrees(referred.lon));
    if (!std::isfinite(l)) return;
    // The clamp keeps a longitude that rounds to 360 inside the last mansion.
    const int m = std::min(26, static_cast<int>(std::floor(l / kMansionDegrees)));
    const double d = settings_.yearLength;
    // Time run at birth is the passed fraction of the current mansion's lord period plus the whole
    // periods of the mansions before it, with lords cycling by m % 9. With the test settings, l =
    // 100 gives m = 7, half way through, so r = 7+20+6+10+7+18+16 + 19/2 = 93.5 years, and the
    // cycle start lies that far before birth.
    double r = d * settings_.lords[m % 9].years * (l - kMansionDegrees * m) / kMansionDegrees;
    for (int n = 0; n < m; ++n) r += d * settings_.lords[n % 9].years;
    if (!std::isfinite(r)) return;
    cycleStart_ = FromJdTT(birth_.GetJdTT() - r);
}

int ChartDasa::PeriodAt(const DateTime& date, DasaPeriod* out) const {
    if (out != nullptr) out->Clear();
    const double cycle = settings_.CycleDays();
    if (!(cycle > 0.0) || !std::isfinite(cycle) || !cycleStart_.IsValid() || !date.IsValid())
        return -1;
    const double t = date.GetJdTT();
    double s = cycleStart_.GetJdTT();
    // Whole cycles in one step, then a last correction for the rounding of the product.
    s += std::floor((t - s) / cycle) * cycle;
    if (t < s) s -= cycle;
    if (t >= s + cycle) s += cycle;
    // Example: with a 120-year cycle and t 130 years after the start, the floor is 1, s moves 120
    // years and x is 10 years.
    const double x = t - s;
    // Rejects a NaN x and any x that rounding left outside one cycle.
    if (!(x >= 0.0) || x > cycle) return -1;
    int index = settings_.FindSubPeriod(0, kCount - 1, x, nullptr);
    // x lost the low bits of the cycle start: settle the index on the absolute dates, so
    // that a date exactly at a period's start (as listed) finds that period.
    for (int step = 0; step < kCount && index < kCount - 1 && s + settings_.starts[index + 1] <= t;
         ++step)
        ++index;
    // Steps back when the index overshoots; both loops stop after kCount steps whatever the starts
    // table holds.
    for (int step = 0; step < kCount && index > 0 && s + settings_.starts[index] > t; ++step)
        --index;
    if (out != nullptr) {
        const double start = s + settings_.starts[index];
        out->start = FromJdTT(start);
        out->end = FromJdTT(start + settings_.periods[index].length);
        for (int level = 0; level < 3; ++level)
            out->lords[level] = settings_.periods[index].lords[level];
        out->index = index;
    }
    return index;
}

bool ChartDasa::ListPeriods(std::unique_ptr<DasaPeriodList>* list, const DateTime& from,
                            const DateTime& to) const {
    if (list == nullptr) return false;
    // A list that already exists is reused and emptied; a new one is created only when none is
    // given.
    if (*list == nullptr) {
        list->reset(new (std::nothrow) DasaPeriodList);
        if (*list == nullptr) return false;
    }
    (*list)->RemoveAll();
    if (!from.IsValid() || !to.IsValid()) return false;
    DasaPeriod period;
    if (PeriodAt(from, &period) < 0) return false;
    (*list)->Append(period);
    // Ends are summed in a double from the first end onwards, not read back from each DateTime.
    double end = period.end.GetJdTT();
    double lastRoundEnd = end;
    for (int listed = 1; period.end < to; ++listed) {
        // A whole cycle that does not move the end forwards can never reach `to`.
        if (listed % kCount == 0) {
            if (!(end > lastRoundEnd)) return false;
            lastRoundEnd = end;
        }
        // listed counts the periods already appended; the cap ends the listing when period lengths
        // are tiny.
        if (listed >= kMaxListedPeriods || !period.end.IsValid()) return false;
        // Indices follow in order and wrap from the last period to 0, which starts the next cycle.
        const int next = (period.index + 1) % kCount;
        const VimshottariPeriod& p = settings_.periods[next];
        period.start = period.end;
        end += p.length;
        period.end = FromJdTT(end);
        for (int level = 0; level < 3; ++level) period.lords[level] = p.lords[level];
        period.index = next;
        (*list)->Append(period);
    }
    return true;
}

double ChartDasa::Walk(double jd, int k, int level, uint8_t lord, bool backwards, int* next) const {
    // One cycle at most: with every lord alike the run would never end.
    for (int steps = 0; steps < kCount && settings_.periods[k].lords[level] == lord; ++steps) {
        const double length = settings_.periods[k].length;
        jd += backwards ? -length : length;
        k = backwards ? (k + kCount - 1) % kCount : (k + 1) % kCount;
    }
    *next = k;
    return jd;
}

void ChartDasa::PeriodBounds(const DasaPeriod& period, int level, DateTime* start,
                             DateTime* end) const {
    if (start != nullptr) start->SetUndefined();
    if (end != nullptr) end->SetUndefined();
    if (level < 0 || level > 2 || period.index < 0 || period.index >= kCount ||
        !period.end.IsValid())
        return;
    int next;
    // The start walk begins at the period's end and the end walk at its start, because each walk
    // first crosses the period itself.
    if (start != nullptr)
        *start = FromJdTT(
            Walk(period.end.GetJdTT(), period.index, level, period.lords[level], true, &next));
    if (end != nullptr)
        *end = FromJdTT(
            Walk(period.start.GetJdTT(), period.index, level, period.lords[level], false, &next));
}

void ChartDasa::PeriodStart(int level, const DasaPeriod& period, DateTime* start) const {
    if (start == nullptr) return;
    start->SetUndefined();
    if (level < 0 || level > 2 || period.index < 0 || period.index >= kCount ||
        !period.end.IsValid())
        return;
    int before;
    // The first walk reaches the start of the current run; before receives the index of the period
    // just ahead of that run.
    const double runStart =
        Walk(period.end.GetJdTT(), period.index, level, period.lords[level], true, &before);
    // The second walk crosses the preceding run, the one sharing that period's lord, back to its
    // start.
    const uint8_t previousLord = settings_.periods[before].lords[level];
    *start = FromJdTT(Walk(runStart, before, level, previousLord, true, &before));
}

}  // namespace kv
