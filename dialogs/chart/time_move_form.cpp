/*
 * Holds the step table and the unit list the dialog shows, and turns a free amount and unit into
 * minutes. It moves or resets the chart of the active results or wheel window, then tells that
 * chart's windows to redraw. The active child is asked for at each call through the window message
 * port.
 */
#include "dialogs/chart/time_move_form.h"

#include <cmath>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/common/option_form.h"
#include "platform/window_message_port.h"
#include "store/chart_store.h"
#include "util/text_string.h"

namespace kv::dialogs {
namespace {

// Minutes per day, 1440. A month of 30.4375 days is 43830 min and a year of 365.25 days is 525960
// min.
constexpr double kDay = 24.0 * 60.0;
constexpr double kMonth = 30.4375 * kDay;
constexpr double kYear = 365.25 * kDay;

namespace c = chart_control;
// Every forward step has its backward twin of the same size.
constexpr TimeStep kSteps[] = {
    {c::kMinusOneMinute, -1.0},           {c::kPlusOneMinute, 1.0},
    {c::kMinusFifteenMinutes, -15.0},     {c::kPlusFifteenMinutes, 15.0},
    {c::kMinusOneHour, -60.0},            {c::kPlusOneHour, 60.0},
    {c::kMinusOneDay, -kDay},             {c::kPlusOneDay, kDay},
    {c::kMinusFifteenDays, -15 * kDay},   {c::kPlusFifteenDays, 15 * kDay},
    {c::kMinusOneMonth, -kMonth},         {c::kPlusOneMonth, kMonth},
    {c::kMinusOneYear, -kYear},           {c::kPlusOneYear, kYear},
};

// In list order: seconds, minutes, hours, days, months, years; ReadFreeAmount gives each its
// factor.
constexpr const char16_t* kUnits[] = {u"S", u"MN", u"H", u"J", u"M", u"A"};

// The chart of the active child the dialog acts on; -1 when none.
int ActiveChartIndex(bool external) {
    const platform::ActiveChild active = platform::GetWindowMessagePort().GetActiveChild();
    if (active.kind != platform::ChartWindowKind::Results &&
        active.kind != platform::ChartWindowKind::Wheel) {
        return -1;
    }
    // The chosen index may still be −1 when the window has no external chart, and the callers then
    // do nothing.
    return external ? active.external : active.internal;
}

}  // namespace

std::span<const TimeStep> TimeSteps() {
    return kSteps;
}

std::optional<double> StepMinutes(int button) {
    for (const TimeStep& step : kSteps) {
        if (step.button == button) return step.minutes;
    }
    return std::nullopt;
}

std::span<const char16_t* const> TimeUnits() {
    return kUnits;
}

std::optional<double> ReadFreeAmount(std::u16string_view amount, std::u16string_view unit) {
    TextString text;
    // At most 499 units are read, with blanks trimmed from both ends.
    text.Assign(TrimmedBlanks(amount.substr(0, 499)));
    double number = 0.0;
    // A fraction is refused: for 1.5, 1.5 − floor(1.5) = 0.5.
    if (!text.ToDouble(&number) || number - std::floor(number) != 0.0) {
        return std::nullopt;
    }
    const std::u16string_view name = TrimmedBlanks(unit);
    // For example, 90 S gives 90 / 60 = 1.5 minutes.
    if (name == u"S") return number / 60.0;
    if (name == u"MN") return number;
    if (name == u"J") return number * kDay;
    if (name == u"H") return number * 60.0;
    if (name == u"M") return number * kMonth;
    if (name == u"A") return number * kYear;
    return std::nullopt;
}

void MoveActiveChart(platform::OwnerHandle dialog, bool external, bool sidereal, double minutes) {
    const int index = ActiveChartIndex(external);
    if (index < 0) return;
    // Sidereal minutes become solar ones: 1440 sidereal minutes give 1440 / 1.00273791 ≈ 1436.07
    // solar minutes.
    if (sidereal) minutes /= kSiderealDaysPerSolarDay;
    // A refused move or a failed computation leaves the chart as it is; its windows redraw it.
    static_cast<void>(MoveChartTime(index, dialog, minutes));
    NotifyChartWindows(index, platform::WM_CHART_TIME_CHANGED);
}

void ResetActiveChart(platform::OwnerHandle dialog, bool external) {
    const int index = ActiveChartIndex(external);
    if (index < 0) return;
    static_cast<void>(ResetChartTime(index, dialog));  // as for a move
    NotifyChartWindows(index, platform::WM_CHART_TIME_CHANGED);
}

}  // namespace kv::dialogs
