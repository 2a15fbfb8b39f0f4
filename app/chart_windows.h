#pragma once

// The MDI children that show charts and script output: made as pages of the frame's client,
// each with its view, tab text and tab image; chart windows are attached to their charts.

#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window_message_port.h"

namespace kv {

class MDIFPCadre;
class PrimaryDirectionList;
class TMDIKelvoraChild;

// Each returns the new child, or null when the frame has no client or the view cannot be made.
TMDIKelvoraChild* OpenResultsWindow(MDIFPCadre& frame, int32_t chart);
// external -1: a single chart.
TMDIKelvoraChild* OpenWheelWindow(MDIFPCadre& frame, int32_t internal, int32_t external);
// The view keeps its own copy of the list.
TMDIKelvoraChild* OpenDirectionsWindow(MDIFPCadre& frame,
                                       std::shared_ptr<const PrimaryDirectionList> directions,
                                       const std::u16string& title);
TMDIKelvoraChild* OpenDasaWindow(MDIFPCadre& frame, int32_t chart);
// A "Résultat" page showing a script's output; attached to no chart.
TMDIKelvoraChild* OpenScriptResultWindow(MDIFPCadre& frame, const std::u16string& output);

// Brings the chart's first window of that kind forward; without one, makes it for kinds
// Results and Wheel (a single chart), and nothing for the other kinds.
void ShowChartWindow(MDIFPCadre& frame, int32_t chart, platform::ChartWindowKind kind);

// Where the n-th child (the new one included) of a client area starts: each one caption height
// lower than the one before, stepping right over four positions and then back to the left.
wxRect NextChildPosition(const wxRect& clientArea, int childCount, int captionHeight);
// The system's caption height, or 24 when it gives none.
int CaptionHeight();

}  // namespace kv
