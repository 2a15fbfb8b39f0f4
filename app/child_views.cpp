/*
 * Maps each chart window kind to the function that makes its view, and defines StandInView, a
 * panel that shows a line of text, or script output, and records window messages. MakeChildView
 * finds the request's kind in the kViews table and calls its maker with the parent and request.
 * StandInView keeps every message it receives, passes each one to an optional observer, and
 * answers the modified query from its own flag.
 */
#include "app/child_views.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/dasa_timeline_view.h"
#include "app/text_views.h"
#include "app/wheel_view.h"
#include "platform/wx/wx_text.h"
#include "store/chart_store.h"

namespace kv {
namespace {

using platform::ChartWindowKind;

// Adapts a view's constructor to the ViewMaker signature so that class-based views and maker
// functions share one table.
template <typename View>
wxWindow* MakeView(wxWindow* parent, const ChildViewRequest& request) {
    return new View(parent, request);
}

using ViewMaker = wxWindow* (*)(wxWindow*, const ChildViewRequest&);

struct ViewEntry {
    ChartWindowKind kind;
    ViewMaker make;
};

// Each kind's view.
constexpr ViewEntry kViews[] = {
    {ChartWindowKind::Results, MakeView<TWAstroTexte>},
    {ChartWindowKind::Wheel, MakeWheelView},
    {ChartWindowKind::Directions, MakeView<TWDirectionsTexte>},
    {ChartWindowKind::DasaPeriods, MakeDasaTimelineView},
    {ChartWindowKind::ScriptResult, MakeView<TWInterpretationTexte>},
};

// Results, wheel and dasa lines use the store's title for the request's charts; directions use the
// request's own text, and other kinds get an empty label.
wxString StandInText(const ChildViewRequest& request) {
    const ChartStore* store = GetApplicationChartStore();
    auto title = [&] {
        return store ? platform::ToWx(std::u16string(
                           store->ChartWindowTitle(request.internal, request.external).View()))
                     : wxString();
    };
    switch (request.kind) {
        case ChartWindowKind::Results: return wxS("Résultats : ") + title();
        case ChartWindowKind::Wheel: return wxS("Dessin : ") + title();
        case ChartWindowKind::Directions:
            return wxS("Directions primaires : ") + platform::ToWx(request.text);
        case ChartWindowKind::DasaPeriods: return wxS("Périodes Dasas : ") + title();
        default: return wxString();
    }
}

}  // namespace

wxWindow* MakeChildView(wxWindow* parent, const ChildViewRequest& request) {
    // Linear search for the first matching entry; a kind absent from the table returns null, which
    // makes OpenChild destroy the child.
    for (const ViewEntry& entry : kViews) {
        if (entry.kind == request.kind) return entry.make(parent, request);
    }
    return nullptr;
}

StandInView::StandInView(wxWindow* parent, const ChildViewRequest& request)
    : wxPanel(parent, wxID_ANY), request_(request) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Script output goes into a read-only multiline box that fills the panel; the other kinds show
    // one centred label between stretch spacers.
    if (request.kind == ChartWindowKind::ScriptResult) {
        sizer->Add(new wxTextCtrl(this, wxID_ANY, platform::ToWx(request.text), wxDefaultPosition,
                                  wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY),
                   1, wxEXPAND);
    } else {
        sizer->AddStretchSpacer();
        sizer->Add(new wxStaticText(this, wxID_ANY, StandInText(request)), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALL, 12);
        sizer->AddStretchSpacer();
    }
    SetSizer(sizer);
    // Window messages sent to the panel reach OnWindowMessage, which is how the tests read what a
    // child passes on.
    Bind(platform::EVT_WINDOW_MESSAGE, &StandInView::OnWindowMessage, this);
}

void StandInView::OnWindowMessage(platform::WindowMessageEvent& event) {
    // Each message is kept in arrival order before the observer sees it, so received_ is complete
    // even when the observer is empty.
    const Received received{event.Message(), event.WParam(), event.LParam()};
    received_.push_back(received);
    if (observer_) observer_(received);
    // The modified query gets 1 or 0 from modified_; every other message leaves the event's result
    // untouched.
    if (event.Message() == platform::WM_VIEW_IS_MODIFIED) event.SetResult(modified_ ? 1 : 0);
}

}  // namespace kv
