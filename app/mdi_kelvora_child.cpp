/*
 * Implements the MDI child page: a panel in the MDIFPClient notebook that holds one view in a
 * vertical sizer and is known to the chart store and other windows by the handle it registers with
 * the window-message port. Each private message it receives is looked up in kRoutes. The entry
 * decides whether the message goes on to the view (with its values or with zeros), whether both
 * charts are first recomputed with the current options, and which WM_VIEW_REFRESH requests follow.
 * The indexes internal_ and external_ stay attached in the store until the destructor detaches
 * them. Changing or closing either chart goes through its save prompt first.
 */
#include "app/mdi_kelvora_child.h"

#include <wx/sizer.h>

#include <utility>

#include "app/command_ids.h"
#include "app/mdi_client.h"
#include "platform/wx/wx_owner.h"
#include "runtime/thread_table.h"
#include "store/chart_store.h"

namespace kv {
namespace {

using platform::ChartWindowKind;
using Refresh = std::pair<uintptr_t, intptr_t>;

// Each pair is a refresh's wParam and lParam: which part of the view (drawings or results text),
// then how much (a full rebuild or styles only).
constexpr Refresh kDrawingsRebuild{platform::kRefreshDrawings, platform::kRefreshRebuild};
constexpr Refresh kDrawingsStyles{platform::kRefreshDrawings, platform::kRefreshStyles};
constexpr Refresh kTextRebuild{platform::kRefreshResultsText, platform::kRefreshRebuild};
constexpr Refresh kTextStyles{platform::kRefreshResultsText, platform::kRefreshStyles};

// What a child does with a message: pass it on (with its values, or with 0, 0), recompute its
// charts, and send the view refresh requests in order.
struct Route {
    uint32_t message;
    // Zero sends the message on with wParam and lParam both 0, Values sends the caller's, and No
    // sends nothing but the refreshes.
    enum class Pass { No, Zero, Values } pass;
    bool recompute;
    // The entry applies only to a DasaPeriods child; any other child takes the message and does
    // nothing with it.
    bool dasaOnly;
    // How many leading entries of refreshes are sent, from 0 to 2; the rest stay empty.
    int refreshCount;
    Refresh refreshes[2];
};

using P = Route::Pass;
// Each message appears once. A message that is not listed is skipped on to other handlers.
// WM_COLOURS_CHANGED, for example, sends two refreshes: the drawings are rebuilt and the results
// text only restyled. WM_DASA_SETTINGS_CHANGED refreshes with wParam 0.
const Route kRoutes[] = {
    {platform::WM_VIEW_SAVE, P::Zero, false, false, 0, {}},
    {platform::WM_VIEW_SAVE_AS, P::Zero, false, false, 0, {}},
    {platform::WM_CHART_SAVED, P::Zero, false, false, 0, {}},
    {platform::WM_VIEW_ZOOM, P::Values, false, false, 0, {}},
    {platform::WM_DASA_GOTO_YEAR, P::Zero, false, false, 0, {}},
    {platform::WM_DASA_ZOOM_YEAR, P::Zero, false, false, 0, {}},
    {platform::WM_DASA_ZOOM_CENTURY, P::Zero, false, false, 0, {}},
    {platform::WM_ASTRO_OPTIONS_CHANGED, P::No, false, false, 1, {kDrawingsRebuild}},
    {platform::WM_DRAWING_OPTIONS_CHANGED, P::No, false, false, 1, {kDrawingsRebuild}},
    {platform::WM_ASPECTS_CHANGED, P::No, false, false, 1, {kDrawingsRebuild}},
    {platform::WM_NAKSHATRAS_CHANGED, P::No, false, false, 1, {kDrawingsStyles}},
    {platform::WM_COLOURS_CHANGED, P::No, false, false, 2, {kDrawingsRebuild, kTextStyles}},
    {platform::WM_FONTS_CHANGED, P::No, false, false, 2, {kDrawingsRebuild, kTextRebuild}},
    {platform::WM_FOLDERS_CHANGED, P::No, false, false, 2, {kDrawingsRebuild, kTextRebuild}},
    {platform::WM_CHART_TIME_CHANGED, P::No, false, false, 2, {kDrawingsRebuild, kTextRebuild}},
    {platform::WM_DASA_SETTINGS_CHANGED, P::No, false, true, 1, {{0, platform::kRefreshRebuild}}},
    {platform::WM_AYANAMSA_CHANGED, P::No, true, false, 2, {kDrawingsRebuild, kTextRebuild}},
    {platform::WM_HOUSE_SYSTEM_CHANGED, P::No, true, false, 2, {kDrawingsRebuild, kTextRebuild}},
    {platform::WM_EXALTATIONS_CHANGED, P::No, true, false, 2, {kDrawingsRebuild, kTextRebuild}},
};

}  // namespace

// The handle is taken in the initializer list, so it is valid before any view is set or any chart
// is attached.
TMDIKelvoraChild::TMDIKelvoraChild(MDIFPClient* client, platform::WxWindowMessagePort& windows,
                                   int32_t internal, int32_t external, ChartWindowKind kind,
                                   Shared<OptionsRecord> options)
    : wxPanel(client, wxID_ANY),
      client_(client),
      handle_(windows.Register(this)),
      kind_(kind),
      internal_(internal),
      external_(external),
      options_(options) {
    // SetView relies on this sizer existing; the panel owns it.
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Bind(platform::EVT_WINDOW_MESSAGE, &TMDIKelvoraChild::OnWindowMessage, this);
}

// Both indexes are detached with kind_. A wheel that shows one chart inside and outside holds two
// attachments, and this removes both.
TMDIKelvoraChild::~TMDIKelvoraChild() {
    if (!DetachChartWindow(internal_, handle_, kind_)) {
        // Not attached: a child without chart, or one that was never shown.
    }
    if (!DetachChartWindow(external_, handle_, kind_)) {
        // No outer chart.
    }
}

void TMDIKelvoraChild::SetView(wxWindow* view) {
    view_ = view;
    // Clear() only takes the old view out of the sizer and does not delete it. A null view leaves
    // the page empty.
    GetSizer()->Clear();
    if (view_ != nullptr) GetSizer()->Add(view_, 1, wxEXPAND);
    Layout();
}

int TMDIKelvoraChild::PageIndex() const {
    // GetPageIndex takes a non-const window. The result is wxNOT_FOUND before the child is added
    // or after RemovePage.
    return client_->GetPageIndex(const_cast<TMDIKelvoraChild*>(this));
}

void TMDIKelvoraChild::SetCaption(const wxString& caption) {
    // The label is kept even while the child is not yet a page.
    SetLabel(caption);
    // The notebook repaints its tabs at once for every new text, even an unchanged one.
    if (const int page = PageIndex(); page != wxNOT_FOUND && client_->GetPageText(page) != caption)
        client_->SetPageText(page, caption);
}

void TMDIKelvoraChild::SetTabImage(const wxBitmap& image) {
    if (const int page = PageIndex(); page != wxNOT_FOUND) client_->SetPageBitmap(page, image);
}

int TMDIKelvoraChild::PopupMenuId() const {
    switch (kind_) {
        case ChartWindowKind::Results: return menu::kResultsPopup;
        case ChartWindowKind::Wheel: return menu::kWheelPopup;
        case ChartWindowKind::DasaPeriods: return menu::kDasaPopup;
        default: return 0;  // the frame's menu alone
    }
}

// The event is processed at once on the view's handler, so the result is whatever that handler set
// before this returns.
intptr_t TMDIKelvoraChild::SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (view_ == nullptr) return 0;
    platform::WindowMessageEvent event(message, wParam, lParam);
    event.SetEventObject(view_);
    view_->GetEventHandler()->ProcessEvent(event);
    return event.Result();
}

void TMDIKelvoraChild::OnWindowMessage(platform::WindowMessageEvent& event) {
    // A linear scan of kRoutes. Because each message is listed once, at most one entry matches.
    const Route* route = nullptr;
    for (const Route& r : kRoutes) {
        if (r.message == event.Message()) route = &r;
    }
    if (route == nullptr) {
        event.Skip();
        return;
    }
    // Matched messages are not skipped, so a dasa-only message ends here for other kinds.
    if (route->dasaOnly && kind_ != ChartWindowKind::DasaPeriods) return;
    // Only forwarded messages set the event's result; refresh answers are dropped.
    if (route->pass == P::Zero) event.SetResult(SendToView(event.Message(), 0, 0));
    if (route->pass == P::Values) {
        event.SetResult(SendToView(event.Message(), event.WParam(), event.LParam()));
    }
    // Recomputing before the refresh loop lets the view redraw from charts that already carry the
    // new options.
    if (route->recompute) RecomputeCharts();
    for (int i = 0; i < route->refreshCount; ++i) {
        SendToView(platform::WM_VIEW_REFRESH, route->refreshes[i].first,
                   route->refreshes[i].second);
    }
}

// The charts take the current options and keep their initial dates, so that a time move can
// still be undone. A failed computation has shown its box; the views are refreshed all the same.
void TMDIKelvoraChild::RecomputeCharts() {
    // Without a store, its list or an options record, nothing is recomputed, yet the caller still
    // sends its refreshes.
    ChartStore* store = GetApplicationChartStore();
    if (store == nullptr || !store->HasList() || options_.get() == nullptr) {
        return;
    }
    // Inner, then outer; an index with no entry, such as -1, is skipped.
    for (const int32_t index : {internal_, external_}) {
        ChartStoreEntry* entry = store->GetEntry(index);
        if (entry == nullptr) continue;
        if (!entry->Chart().ComputeWithOptions(*options_, false, platform::OwnerOf(this),
                                               GetProcessThreadTable())) {
            // Shown by the computation; the chart stays invalid until it is computed again.
        }
    }
}

bool TMDIKelvoraChild::NeedsSave() {
    // Modified charts answer first. Only script-result and directions views are asked about their
    // own text.
    if (const ChartStore* store = GetApplicationChartStore(); store && store->HasList()) {
        for (const int32_t index : {internal_, external_}) {
            const ChartStoreEntry* entry = store->GetEntry(index);
            if (entry != nullptr && entry->IsModified()) return true;
        }
    }
    if (kind_ == ChartWindowKind::ScriptResult || kind_ == ChartWindowKind::Directions) {
        return SendToView(platform::WM_VIEW_IS_MODIFIED, 0, 0) != 0;
    }
    return false;
}

bool TMDIKelvoraChild::CanClose() {
    // The prompts run inner first. When the inner prompt keeps the child, the outer chart is not
    // asked about.
    return AskSaveChart(internal_) && AskSaveChart(external_);
}

bool TMDIKelvoraChild::CloseChild() {
    if (!CanClose()) return false;
    // No further prompt here: Destroy takes the page out and destroys the panel.
    Destroy();
    return true;
}

bool TMDIKelvoraChild::Destroy() {
    // RemovePage leaves the window alive, so the notebook drops its page before wxPanel::Destroy
    // removes the panel itself.
    if (const int page = PageIndex(); page != wxNOT_FOUND) client_->RemovePage(page);
    return wxPanel::Destroy();
}

// The order is: check the index, prompt for the old outer chart, detach it, switch the index, tell
// the view, then attach. Anything that fails before the switch leaves the old chart shown and
// attached.
bool TMDIKelvoraChild::SetExternalChart(int32_t index) {
    if (index < 0) return false;
    if (!AskSaveChart(external_)) return false;
    if (!DetachChartWindow(external_, handle_, ChartWindowKind::Wheel)) {
        // There was no outer chart.
    }
    external_ = index;
    // lParam carries the new outer index, or -1 in HideExternalChart.
    SendToView(platform::WM_VIEW_SET_EXTERNAL, 0, index);
    if (ChartStore* store = GetApplicationChartStore();
        store == nullptr || !store->AttachChartWindow(index, handle_, ChartWindowKind::Wheel)) {
        // An index the store does not hold: the view shows no outer chart.
    }
    return true;
}

bool TMDIKelvoraChild::HideExternalChart() {
    // With no outer chart this returns false without any prompt.
    if (external_ < 0) return false;
    if (!AskSaveChart(external_)) return false;
    if (!DetachChartWindow(external_, handle_, ChartWindowKind::Wheel)) {
        // Not attached (an index the store did not hold).
    }
    external_ = -1;
    SendToView(platform::WM_VIEW_SET_EXTERNAL, 0, -1);
    return true;
}

void TMDIKelvoraChild::SwapCharts() {
    // Both charts stay attached under the same handle, so only the view's indexes change before
    // its drawings are rebuilt.
    if (internal_ < 0 || external_ < 0) return;
    std::swap(internal_, external_);
    SendToView(platform::WM_VIEW_SET_INTERNAL_INDEX, 0, internal_);
    SendToView(platform::WM_VIEW_SET_EXTERNAL_INDEX, 0, external_);
    SendToView(platform::WM_VIEW_REFRESH, platform::kRefreshDrawings, platform::kRefreshRebuild);
}

}  // namespace kv
