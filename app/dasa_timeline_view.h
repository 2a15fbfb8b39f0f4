#pragma once

// The dasa timeline view: the Vimshottari periods of one chart of the application store over
// one year or one century from a start date (the birth at first), with buttons to step to the
// next or previous period and a go-to-year command. Hovering over a bar opens its bubble.

#include <wx/button.h>

#include <cstdint>
#include <memory>

#include "app/drawing_view.h"
#include "chart/chart_dasa.h"
#include "chart/dasa_period.h"
#include "util/date_time.h"

namespace kv {

class ApplicationObjects;
struct ChildViewRequest;

class TWDessinAshtaka final : public DrawingView {
  public:
    // The chart index must name a chart of the store.
    TWDessinAshtaka(wxWindow* parent, ApplicationObjects& app, int32_t chart);
    ~TWDessinAshtaka() override;

    // Lists the periods from the start over a year or a century; the start then snaps to the
    // first period's start. False, nothing changed, without a ChartDasa or periods.
    bool RebuildPeriods();
    // Sets the caption and drops the drawing, so that the next paint draws anew.
    void UpdateTitle();
    // The next and previous buttons' commands.
    void Next();
    void Previous();
    // The go-to-year step on the dialog's text: the view starts on 6 June of that year. False,
    // after a box and with nothing changed, for a text that is not a year within the limits.
    bool GotoYear(const wxString& year);
    void SetZoom(double zoom);

    const DateTime& Start() const { return start_; }
    double Zoom() const { return zoom_; }
    const DasaPeriodList* Periods() const { return periods_.get(); }
    const ChartDasa* Dasa() const { return dasa_.get(); }
    wxButton* NextButton() const { return next_; }
    wxButton* PreviousButton() const { return previous_; }

  private:
    void BuildDasa();
    void AskYear();
    void PlaceButtons(const wxSize& client);
    void Print();
    void ShowHelp();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWindowMessage(platform::WindowMessageEvent& event);

    ApplicationObjects& app_;
    int32_t chart_;
    DateTime birth_;
    DateTime start_;
    double zoom_;
    std::unique_ptr<ChartDasa> dasa_;
    std::unique_ptr<DasaPeriodList> periods_;
    wxButton* next_;
    wxButton* previous_;
};

// The view of a dasa child; null without the application's objects.
wxWindow* MakeDasaTimelineView(wxWindow* parent, const ChildViewRequest& request);

}  // namespace kv
