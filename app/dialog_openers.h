#pragma once

// The frame's commands that open a modeless dialog: one row per command, naming the dialog's
// slot and how to make it. A command whose slot is set does nothing; otherwise the dialog is
// made with the frame as parent and the options holder, put in its slot and opened. The slot
// frees itself when the dialog is destroyed.

#include <span>

#include "app/dialog_slots.h"

class wxWindow;

namespace kv {

struct OptionsRecord;
class MDIFPCadre;

struct DialogOpener {
    int command;
    DialogSlot slot;
    // Makes and shows the dialog; returns it.
    wxWindow* (*open)(wxWindow* parent, OptionsRecord** options);
};

std::span<const DialogOpener> DialogOpeners();

// True when the command is one of the table's (opened, or already open).
bool OpenDialogForCommand(MDIFPCadre& frame, int command);

// Cancels every open dialog, as its Annuler would: what was only tried is put back.
void CancelOpenDialogs(DialogSlots& slots);

}  // namespace kv
