/*
 * Checks the step table and the free-amount reading, then the moves against a store of two charts
 * with a recording message port. They show which chart's window gets the time-changed notice for
 * each kind of active window and each choice of internal or external chart.
 */
#include <gtest/gtest.h>

#include <optional>

#include "chart/horoscope_record.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/time_move_form.h"
#include "dialogs/common/option_form_test_support.h"
#include "platform/recording_window_message_port.h"
#include "store/chart_store.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::ActiveChild;
using platform::ChartWindowKind;
using platform::RecordingWindowMessagePort;
using platform::WindowHandle;

// 30.4375 × 1440 = 43830, 365.25 × 1440 = 525960 and 15 × 1440 = 21600.
TEST(TimeMoveForm, StepsAreFixedMinutesWithThirtyDayMonthsAndJulianYears) {
    EXPECT_EQ(TimeSteps().size(), 14u);
    EXPECT_EQ(StepMinutes(c::kPlusOneMonth), 43830.0);
    EXPECT_EQ(StepMinutes(c::kMinusOneMonth), -43830.0);
    EXPECT_EQ(StepMinutes(c::kPlusOneYear), 525960.0);
    EXPECT_EQ(StepMinutes(c::kMinusFifteenDays), -21600.0);
    EXPECT_EQ(StepMinutes(c::kMoveByAmount), std::nullopt);
    for (const TimeStep& step : TimeSteps()) {
        // Each minus button has its plus partner.
        int partners = 0;
        // Counts the steps whose minutes are this step's negation; exactly one must match.
        for (const TimeStep& other : TimeSteps()) partners += other.minutes == -step.minutes;
        EXPECT_EQ(partners, 1) << step.button;
    }
}

TEST(TimeMoveForm, FreeAmountIsAWholeNumberInOneOfTheListedUnits) {
    struct Case {
        const char16_t* amount;
        const char16_t* unit;
        std::optional<double> minutes;
    };
    // Blanks are trimmed ("  7 "). A fraction, a comma, a unit suffix and an exponent are not
    // whole numbers as read, and an unknown or empty unit is refused.
    const Case cases[] = {
        {u"3", u"H", 180.0},        {u"-2", u"J", -2880.0},   {u"90", u"S", 1.5},
        {u"  7 ", u"MN", 7.0},      {u"1", u"M", 43830.0},    {u"1", u"A", 525960.0},
        {u"0", u"S", 0.0},          {u"1.5", u"H", std::nullopt}, {u"", u"H", std::nullopt},
        {u"   ", u"MN", std::nullopt}, {u"1,5", u"H", std::nullopt}, {u"3h", u"H", std::nullopt},
        {u"1e3", u"MN", std::nullopt}, {u"3", u"X", std::nullopt}, {u"3", u"", std::nullopt},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ReadFreeAmount(k.amount, k.unit), k.minutes)
            << std::string(k.amount, k.amount + std::char_traits<char16_t>::length(k.amount));
    }
    ASSERT_EQ(TimeUnits().size(), 6u);
    EXPECT_EQ(std::u16string(TimeUnits()[0]), u"S");
}

// Settings and boxes of their own: "Init." recomputes an empty chart, which fails.
class TimeMoveStore : public testing_support::OptionFormTest {};

// Two charts in the application store, each shown in one window; a move of 0 minutes changes
// no date, so only the notices tell which chart the dialog acted on.
TEST_F(TimeMoveStore, MovesTheActiveWindowsInternalOrExternalChartAndNotifiesItsWindows) {
    ChartStore store;
    SetApplicationChartStore(&store);
    auto chart = HoroscopeRecord::Create();
    // Both charts are copies of the same empty record; only the windows attached to them tell them
    // apart.
    const int inner = store.AddChart(*chart, 0, TextString(u""));
    const int outer = store.AddChart(*chart, 0, TextString(u""));
    const WindowHandle innerWindow{11}, outerWindow{12};
    ASSERT_TRUE(store.AttachChartWindow(inner, innerWindow, ChartWindowKind::Wheel));
    ASSERT_TRUE(store.AttachChartWindow(outer, outerWindow, ChartWindowKind::Results));

    struct Case {
        ChartWindowKind kind;
        int32_t external;
        bool moveExternal;
        std::optional<WindowHandle> notified;
    };
    // Wheel or results windows notify the chosen chart's window, and an external index of −1 with
    // the external choice notifies nothing. Any other kind of window is ignored.
    const Case cases[] = {
        {ChartWindowKind::Wheel, outer, false, innerWindow},
        {ChartWindowKind::Wheel, outer, true, outerWindow},
        {ChartWindowKind::Results, -1, false, innerWindow},
        {ChartWindowKind::Wheel, -1, true, std::nullopt},
        {ChartWindowKind::Directions, outer, false, std::nullopt},
        {ChartWindowKind::DasaPeriods, outer, false, std::nullopt},
        {ChartWindowKind::ScriptResult, outer, false, std::nullopt},
        {ChartWindowKind::None, -1, false, std::nullopt},
    };
    for (const Case& k : cases) {
        RecordingWindowMessagePort port;
        // The active child carries handle 99, the case's kind, inner as its internal chart and the
        // case's external index.
        port.SetActiveChild({WindowHandle{99}, k.kind, inner, k.external});
        // Each case runs both a move and a reset, with the recorded messages cleared before each.
        for (bool reset : {false, true}) {
            port.Clear();
            if (reset) ResetActiveChart({}, k.moveExternal);
            else MoveActiveChart({}, k.moveExternal, true, 0.0);
            const auto messages = port.Messages();
            if (!k.notified) {
                EXPECT_TRUE(messages.empty()) << static_cast<int>(k.kind);
                continue;
            }
            ASSERT_EQ(messages.size(), 1u) << static_cast<int>(k.kind);
            EXPECT_EQ(messages[0].window, *k.notified);
            EXPECT_EQ(messages[0].message, platform::WM_CHART_TIME_CHANGED);
        }
    }
    EXPECT_EQ(store.GetEntry(inner)->GetModified(), 0) << "a move of 0 minutes changes nothing";
    // The store is a local, so the application pointer is cleared before it goes out of scope.
    SetApplicationChartStore(nullptr);
}

}  // namespace
}  // namespace kv::dialogs
