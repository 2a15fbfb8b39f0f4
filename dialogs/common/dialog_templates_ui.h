#pragma once

// The dialog families' XRC templates, compiled into the library.

class wxDialog;
class wxWindow;

namespace kv::dialogs {

// Registers the library's XRC templates with wx, once.
void LoadDialogTemplates();

// Loads the template into the dialog, made with that parent; aborts on a template fault.
void LoadDialogTemplate(wxDialog* dialog, wxWindow* parent, const char* templateName);

}  // namespace kv::dialogs
