#include "dialogs/chart/scrollable_client_ui.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <cstdlib>

namespace kv::dialogs {

wxScrolledWindow* ScrollableDialogClient::Setup(wxDialog* dialog) {
    auto* client = dynamic_cast<wxScrolledWindow*>(dialog->FindWindow(kScrollableClientName));
    if (client == nullptr || client->GetSizer() == nullptr) std::abort();  // template fault
    const wxSize design = client->GetSizer()->GetMinSize();
    client->SetScrollRate(1, 1);
    client->SetVirtualSize(design);
    client->Scroll(0, 0);
    // The dialog shows the whole design; from there the user may shrink it and scroll.
    client->SetMinSize(design);
    const wxSize whole = dialog->GetSizer()->GetMinSize();
    client->SetMinSize(wxDefaultSize);
    // GTK gives a window its smallest size when it is first shown: the design is the smallest
    // size until then, and the user may shrink the dialog afterwards.
    dialog->SetMinClientSize(whole);
    dialog->SetClientSize(whole);
    dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) dialog->CallAfter([dialog] { dialog->SetMinSize(wxDefaultSize); });
    });
    return client;
}

}  // namespace kv::dialogs
