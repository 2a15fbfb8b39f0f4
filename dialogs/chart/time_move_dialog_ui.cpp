/*
 * Wires the "Déplacements" widgets to time_move_form. Each step button, "Init." and "Déplacer" run
 * CmMove with their control number. CmMove reads the internal/external radio and the sidereal box
 * at that moment and hands the move to MoveActiveChart or ResetActiveChart. Enter in the amount
 * box takes the "Déplacer" path.
 */
#include "dialogs/chart/time_move_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/time_move_form.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {
namespace c = chart_control;
}  // namespace

DlgTransits::DlgTransits(wxWindow* parent)
    : ChartDialog(parent, "DLG_4000", c::kMoveHelp, u"h_flt_move.htm") {
    // One binding per step, capturing the button's own number so that CmMove can find its minutes
    // through StepMinutes.
    for (const TimeStep& step : TimeSteps()) {
        BindButton(step.button, [this, id = step.button] { CmMove(id); });
    }
    BindButton(c::kMoveInit, [this] { CmMove(c::kMoveInit); });
    BindButton(c::kMoveByAmount, [this] { CmMove(c::kMoveByAmount); });
    // The dialog is modeless, so the close box destroys the window rather than ending a modal
    // loop.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    // Escape closes; Enter is CmEnter's unless it presses a focused button.
    BindEscapeAndEnter(this, [this] { Close(); }, [this] { CmEnter(); });
    SetupWindow();
}

void DlgTransits::SetupWindow() {
    // The internal chart is the one moved until the user picks the external one.
    Control<wxRadioButton>(c::kMoveInternal)->SetValue(true);
    auto* units = Control<wxChoice>(c::kMoveUnit);
    // Freeze and Thaw batch the list's redraws. Selection 0 is "S", the first unit of TimeUnits().
    units->Freeze();
    units->Clear();
    for (const char16_t* unit : TimeUnits()) units->Append(platform::ToWx(unit));
    units->Thaw();
    units->SetSelection(0);
    // Fit runs after the list is filled so the window takes its final size.
    Fit();
}

void DlgTransits::CmMove(int command) {
    // These are read at each command; nothing is kept between commands.
    const bool external = Control<wxRadioButton>(c::kMoveExternal)->GetValue();
    const bool sidereal = Control<wxCheckBox>(c::kMoveSidereal)->GetValue();
    const platform::OwnerHandle owner = platform::OwnerOf(this);
    // Step buttons come first. StepMinutes gives none for "Init." and "Déplacer", which fall to
    // the branches below.
    if (const std::optional<double> step = StepMinutes(command)) {
        MoveActiveChart(owner, external, sidereal, *step);
    } else if (command == c::kMoveByAmount) {
        const std::optional<double> minutes =
            ReadFreeAmount(platform::FromWx(Control<wxTextCtrl>(c::kMoveAmount)->GetValue()),
                           platform::FromWx(Control<wxChoice>(c::kMoveUnit)->GetStringSelection()));
        // A non-whole amount or an unknown unit shows the box and puts the focus on the amount;
        // nothing is moved.
        if (!minutes) {
            ReportField(FieldError{kStrValueNotValidForField, c::kMoveAmount}, kStrBadInput);
            return;
        }
        MoveActiveChart(owner, external, sidereal, *minutes);
    } else if (command == c::kMoveInit) {
        ResetActiveChart(owner, external);
    }
}

void DlgTransits::CmEnter() {
    // Enter anywhere else does nothing.
    if (FindFocus() == Control<wxTextCtrl>(c::kMoveAmount)) CmMove(c::kMoveByAmount);
}

}  // namespace kv::dialogs
