#pragma once

#include <wx/string.h>

class wxArrayString;
class wxWindow;

namespace kv::platform {

// Starts the user interface in French whatever the environment's language: the French locale
// for GTK's own texts, wx's French catalogue for wx's, and the "C" form of numbers
// (LC_NUMERIC) for every reader and writer. Where no French locale is installed the toolkit
// keeps its own language, quietly. Call once on the GUI thread after the toolkit and Tcl
// started (both set the locale from the environment) and before any window exists. Also
// installs the interface conventions below. Returns whether a French locale was found.
bool StartFrenchInterface();

// The conventions every window follows, installed once as a global event filter:
// - a button with a stock id labelled with the stock text itself ("Annuler", "OK") shows that
//   text without the toolkit's stock mnemonic, so the mnemonics of a dialog stay its own;
// - typing in a drop-down list selects the first entry that starts with the letters typed
//   (a pause of a second starts a new search; the same letter again goes to the next entry).
void InstallInterfaceConventions();

// The entry typing selects: the first entry at or after `selection` (wrapping round) that
// starts with `typed`, letter case and accents ignored; when `typed` is one letter repeated,
// the next entry after `selection` that starts with that letter. -1 when none does.
int TypeAheadMatch(const wxArrayString& entries, const wxString& typed, int selection);

}  // namespace kv::platform
