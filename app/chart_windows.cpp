/*
 * Makes the MDI child pages of the main frame: OpenChild builds a child, asks MakeChildView for
 * its view, adds it as a selected notebook page with a tab image chosen by kind, and for results
 * and wheel windows attaches the child to its charts in the store. The Open functions fill a
 * ChildViewRequest for each kind, with a caption taken from the store's title or given text.
 * ShowChartWindow looks through a chart's attached windows before opening a new one, and
 * NextChildPosition and CaptionHeight compute cascade positions.
 */
#include "app/chart_windows.h"

#include <wx/settings.h>
#include <wx/wupdlock.h>

#include "app/application_objects.h"
#include "app/child_views.h"
#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/mdi_kelvora_child.h"
#include "app/shell_images.h"
#include "platform/wx/wx_text.h"
#include "store/chart_store.h"

namespace kv {
namespace {

using platform::ChartWindowKind;

const char* TabImageOf(ChartWindowKind kind) {
    switch (kind) {
        case ChartWindowKind::Results: return "child_results";
        case ChartWindowKind::DasaPeriods: return "child_dasa";
        case ChartWindowKind::ScriptResult: return "child_script";
        default: return "child_wheel";  // wheels and directions
    }
}

// Empty when there is no application store; otherwise the store's title for the chart pair.
wxString ChartTitle(int32_t internal, int32_t external) {
    const ChartStore* store = GetApplicationChartStore();
    if (store == nullptr) return wxString();
    return platform::ToWx(std::u16string(store->ChartWindowTitle(internal, external).View()));
}

// The child with its view, added as the last page and shown; attached to the charts of a
// results or wheel window.
TMDIKelvoraChild* OpenChild(MDIFPCadre& frame, const ChildViewRequest& request,
                            const wxString& caption) {
    MDIFPClient* client = frame.Client();
    if (client == nullptr) return nullptr;
    // Only results and wheel windows keep chart indices; the other kinds get -1 for both and are
    // attached to nothing.
    const bool showsCharts =
        request.kind == ChartWindowKind::Results || request.kind == ChartWindowKind::Wheel;
    auto* child = new TMDIKelvoraChild(client, frame.Windows(), showsCharts ? request.internal : -1,
                                       showsCharts ? request.external : -1, request.kind,
                                       frame.App().OptionsHolder());
    wxWindow* view = MakeChildView(child, request);
    // Without a view the child is destroyed rather than left as an empty page, and the caller gets
    // null.
    if (view == nullptr) {
        child->Destroy();
        return nullptr;
    }
    child->SetView(view);
    {
        // The notebook sizes and repaints its tabs at once when a page comes and is selected;
        // frozen, it paints once when the events that follow are handled.
        wxWindowUpdateLocker frozen(client);
        // The page is selected as it is added, so the new child becomes the current page.
        client->AddPage(child, caption, true, ShellBitmap(TabImageOf(request.kind)));
    }
    child->SetLabel(caption);
    if (showsCharts) {
        ChartStore* store = GetApplicationChartStore();
        // Both indices are offered to the store; an attach that fails, such as for -1, leaves the
        // child open and unattached.
        for (const int32_t index : {request.internal, request.external}) {
            if (store == nullptr || !store->AttachChartWindow(index, child->Handle(), request.kind)) {
                // No such chart (-1 for no outer chart): the view shows none.
            }
        }
    }
    return child;
}

}  // namespace

TMDIKelvoraChild* OpenResultsWindow(MDIFPCadre& frame, int32_t chart) {
    ChildViewRequest request{ChartWindowKind::Results, &frame.App(), chart, -1, nullptr, {}};
    return OpenChild(frame, request, ChartTitle(chart, -1));
}

TMDIKelvoraChild* OpenWheelWindow(MDIFPCadre& frame, int32_t internal, int32_t external) {
    ChildViewRequest request{ChartWindowKind::Wheel, &frame.App(), internal, external, nullptr, {}};
    return OpenChild(frame, request, ChartTitle(internal, external));
}

TMDIKelvoraChild* OpenDirectionsWindow(MDIFPCadre& frame,
                                       std::shared_ptr<const PrimaryDirectionList> directions,
                                       const std::u16string& title) {
    ChildViewRequest request{ChartWindowKind::Directions, &frame.App(), -1, -1,
                             std::move(directions), title};
    return OpenChild(frame, request, platform::ToWx(title));
}

TMDIKelvoraChild* OpenDasaWindow(MDIFPCadre& frame, int32_t chart) {
    ChildViewRequest request{ChartWindowKind::DasaPeriods, &frame.App(), chart, -1, nullptr, {}};
    return OpenChild(frame, request, ChartTitle(chart, -1));
}

TMDIKelvoraChild* OpenScriptResultWindow(MDIFPCadre& frame, const std::u16string& output) {
    ChildViewRequest request{ChartWindowKind::ScriptResult, &frame.App(), -1, -1, nullptr, output};
    return OpenChild(frame, request, wxS("Résultat"));
}

void ShowChartWindow(MDIFPCadre& frame, int32_t chart, ChartWindowKind kind) {
    ChartStore* store = GetApplicationChartStore();
    // Nothing happens without a store, a list or a valid index; no window is opened either.
    if (store == nullptr || !store->HasList() || !store->IsValidIndex(chart)) return;
    // Only the first attached window of that kind is considered: if it still exists its page is
    // selected, and if it is gone the loop stops and a new window is made.
    for (const ChartWindowRef& ref : store->GetEntry(chart)->GetWindows()) {
        if (ref.kind != kind) continue;
        if (wxWindow* window = frame.Windows().WindowFor(ref.window)) {
            const int page = frame.Client()->GetPageIndex(window);
            if (page != wxNOT_FOUND) frame.Client()->SetSelection(page);
            return;
        }
        break;
    }
    // Only these two kinds are made here; for any other kind a missing window stays missing.
    if (kind == ChartWindowKind::Results) OpenResultsWindow(frame, chart);
    if (kind == ChartWindowKind::Wheel) OpenWheelWindow(frame, chart, -1);
}

wxRect NextChildPosition(const wxRect& clientArea, int childCount, int captionHeight) {
    // k counts the children before the new one, clamped at 0; with 6 children and caption height
    // 20, k is 5, so left moves by (5 % 4) × 20 = 20 and top by 100.
    const int k = childCount > 0 ? childCount - 1 : 0;
    wxRect r = clientArea;
    r.SetLeft(clientArea.GetLeft() + (k % 4) * captionHeight);
    r.SetTop(clientArea.GetTop() + k * captionHeight);
    // Right and bottom stay at the client area's edges, so each later child is smaller.
    r.SetRight(clientArea.GetRight());
    r.SetBottom(clientArea.GetBottom());
    return r;
}

int CaptionHeight() {
    const int h = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y);
    // A metric of zero or below means the system gave none.
    return h > 0 ? h : 24;
}

}  // namespace kv
