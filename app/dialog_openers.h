#pragma once

// The frame's commands that open a dialog. Modeless: one row per command, naming the dialog's
// slot and how to make it. A command whose slot is set does nothing; otherwise the dialog is
// made with the frame as parent and the options holder, put in its slot and opened. The slot
// frees itself when the dialog is destroyed. Modal: one row per command, run to its end.
//
// An opener reaches the frame's other holders and its MDI client through the parent (the
// frame: static_cast<MDIFPCadre*>(parent)->App()). It may return null to open nothing (a
// chart choice cancelled); a throwing opener gets the run-time error box and its slot stays
// free.

#include <optional>
#include <span>

#include "app/dialog_slots.h"
#include "util/shared.h"

class wxWindow;

namespace kv {

struct OptionsRecord;
class MDIFPCadre;

struct DialogOpener {
    int command;
    DialogSlot slot;
    // Makes and shows the dialog; returns it, or null when nothing opened.
    wxWindow* (*open)(wxWindow* parent, Shared<OptionsRecord> options);
};

struct ModalDialogOpener {
    int command;
    // Runs the dialog to its end, parented to the frame.
    void (*run)(MDIFPCadre& frame);
};

// The rows in use: the built-in ones, or those a test put in their place.
std::span<const DialogOpener> DialogOpeners();
std::span<const ModalDialogOpener> ModalDialogOpeners();

// True when the command is one of the rows' (opened, already open, or nothing opened).
bool OpenDialogForCommand(MDIFPCadre& frame, int command);

// For the chart-bound dialogs: the open dialog chooses a chart file, which is read into the
// store (no window of its own). The chart's index; below 0 when none was read.
int ChooseChartForDialog(MDIFPCadre& frame);

// Cancels every open dialog, as its Annuler would: what was only tried is put back.
void CancelOpenDialogs(DialogSlots& slots);

// Puts other rows in place of the built-in ones for its lifetime (tests' stand-in dialogs).
class ScopedDialogOpeners {
  public:
    ScopedDialogOpeners(std::span<const DialogOpener> modeless,
                        std::span<const ModalDialogOpener> modal);
    ~ScopedDialogOpeners();
    ScopedDialogOpeners(const ScopedDialogOpeners&) = delete;
    ScopedDialogOpeners& operator=(const ScopedDialogOpeners&) = delete;

  private:
    std::optional<std::span<const DialogOpener>> previous_;
    std::optional<std::span<const ModalDialogOpener>> previousModal_;
};

}  // namespace kv
