#pragma once

// The logic of "Déplacements" without widgets: the step buttons and their minutes, the units
// of the free amount, and the move of the active window's chart. The dialog keeps nothing
// between commands: each move reads the active MDI child at that moment.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/owner_handle.h"

namespace kv::dialogs {

// Solar minutes; the month is 30.4375 days and the year 365.25 days.
struct TimeStep {
    int button;
    double minutes;
};
std::span<const TimeStep> TimeSteps();
// The step of a button; none for another control.
std::optional<double> StepMinutes(int button);

// The units of the free amount, in list order ("S" first and selected at start).
std::span<const char16_t* const> TimeUnits();

// Sidereal days per solar day.
inline constexpr double kSiderealDaysPerSolarDay = 1.00273791;

// The free amount in minutes: the amount text trimmed of blanks must be a whole number (a
// sign allowed, read as in the "C" locale) and the unit one of TimeUnits(). None otherwise.
std::optional<double> ReadFreeAmount(std::u16string_view amount, std::u16string_view unit);

// Moves the chart of the active MDI child (results or wheel window; its external chart with
// `external`) by the minutes, taken as sidereal time with `sidereal`, then notifies every
// window of that chart. Nothing for no active child or another kind of window.
void MoveActiveChart(platform::OwnerHandle dialog, bool external, bool sidereal, double minutes);
// Puts the active child's chart back to its dates of the last load or save, then notifies.
void ResetActiveChart(platform::OwnerHandle dialog, bool external);

}  // namespace kv::dialogs
