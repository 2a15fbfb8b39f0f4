#pragma once

// Overwriting in the text controls that allow typing. Insert (without modifiers) toggles one
// mode for the whole program, as the keyboard's own Insert state would, wherever the focus is;
// the status bars show it. While it is on, a character typed into an editable wxTextCtrl or
// wxRichTextCtrl replaces the one after the caret, except at the end of a line, where it is
// added. Text controls never toggle a mode of their own.

namespace kv::platform {

bool OvertypeMode();
void SetOvertypeMode(bool on);

// Puts the program-wide key handling in place; once, after wx has started (later calls do
// nothing).
void InstallOvertypeKeys();

}  // namespace kv::platform
