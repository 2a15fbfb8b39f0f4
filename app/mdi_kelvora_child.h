#pragma once

// An MDI child: a page of the MDI client holding one view. It knows its view's kind and the
// charts of the application store it shows, asks to save a modified chart before it closes,
// detaches from its charts when it goes, puts a second chart around a wheel or takes it away,
// and passes the private window messages on to its view.

#include <wx/panel.h>

#include <cstdint>

#include "app/mdi_child.h"
#include "platform/wx/wx_window_message_port.h"
#include "util/shared.h"

namespace kv {

class MDIFPClient;
struct OptionsRecord;

class TMDIKelvoraChild : public wxPanel, public MdiChildPage {
  public:
    // Not a page yet: the caller makes the view with this child as its parent, sets it, and
    // adds the child to the client. Registered with the port at once.
    TMDIKelvoraChild(MDIFPClient* client, platform::WxWindowMessagePort& windows, int32_t internal,
                     int32_t external, platform::ChartWindowKind kind,
                     Shared<OptionsRecord> options);
    // Detaches from both charts (also when the frame's end takes the child with it).
    ~TMDIKelvoraChild() override;

    void SetView(wxWindow* view);
    wxWindow* View() const { return view_; }
    platform::WindowHandle Handle() const { return handle_; }
    // The tab's text and image.
    void SetCaption(const wxString& caption);
    void SetTabImage(const wxBitmap& image);

    platform::ChartWindowKind Kind() const override { return kind_; }
    int32_t InternalChart() const override { return internal_; }
    int32_t ExternalChart() const override { return external_; }
    // A chart shown is modified, or a directions or script text answers that it is.
    bool NeedsSave() override;
    int PopupMenuId() const override;

    // The save prompts of the charts shown; false keeps the child open.
    bool CanClose();
    // CanClose, then the page and the child go; false when it stays.
    bool CloseChild();
    // Takes the page out of the client first, then goes (no save prompt).
    bool Destroy() override;
    // Shows chart `index` around a wheel's chart. False for a negative index, or when the
    // outer chart shown until now is not let go (its save prompt cancelled or failed).
    bool SetExternalChart(int32_t index);
    // Takes the outer chart away; false when there is none or its save prompt keeps it.
    bool HideExternalChart();
    // Exchanges the inner and outer chart of a wheel and tells the view; nothing unless both
    // are set.
    void SwapCharts();
    // The view's answer to the message; 0 without a view.
    intptr_t SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam);

  private:
    void OnWindowMessage(platform::WindowMessageEvent& event);
    void RecomputeCharts();
    int PageIndex() const;

    MDIFPClient* client_;
    platform::WindowHandle handle_;
    platform::ChartWindowKind kind_;
    int32_t internal_;
    int32_t external_;
    Shared<OptionsRecord> options_;
    wxWindow* view_ = nullptr;
};

}  // namespace kv
