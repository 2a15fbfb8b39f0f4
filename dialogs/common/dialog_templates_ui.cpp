#include "dialogs/common/dialog_templates_ui.h"

#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

#include <mutex>

#include "colourctl/colour_square_events.h"
#include "dialogs/kit/kit_dialog_ui.h"

extern void InitDialogsXmlResource();

namespace kv::dialogs {

namespace {

// Stands in for a colour square when libtessil.so could not be loaded (that was reported at
// start-up): an empty frame that answers none of the square's events, so the dialog keeps the
// stored colours. The library puts its own handler first whenever it is loaded.
class StandInSquareHandler final : public wxXmlResourceHandler {
  public:
    wxObject* DoCreateResource() override {
        auto* standIn = new wxWindow(m_parentAsWindow, GetID(), GetPosition(), GetSize(), wxBORDER_SIMPLE, GetName());
        standIn->Enable(false);
        SetupWindow(standIn);
        return standIn;
    }
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, colour_square::kClassName); }
};

}  // namespace

void LoadDialogTemplates() {
    static std::once_flag once;
    std::call_once(once, [] {
        wxXmlResource::Get()->InitAllHandlers();
        wxXmlResource::Get()->AddHandler(new StandInSquareHandler);
        InitDialogsXmlResource();
    });
}

void LoadDialogTemplate(wxDialog* dialog, wxWindow* parent, const char* templateName) {
    LoadTemplate(dialog, parent, templateName, &LoadDialogTemplates);
}

}  // namespace kv::dialogs
