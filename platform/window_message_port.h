#pragma once

// The program's windows as the rest of the code addresses them: by handle, through one port.
// The frame hands out a handle for each MDI child (never reused, so a handle kept past its
// window's end names nothing), delivers the private messages below to the child, which passes
// them on to its view, and opens the chart and text windows. No GUI type appears here, so every
// subsystem may include this header; dialogs and scripts reach the frame only through it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/owner_handle.h"

namespace kv {
class PrimaryDirectionList;
}

namespace kv::platform {

// Private window messages. Sent (synchronously) unless marked posted.
inline constexpr uint32_t WM_VIEW_REFRESH = 0x9400;  // wParam targets, lParam what
inline constexpr uint32_t WM_CHART_TIME_CHANGED = 0x9401;
inline constexpr uint32_t WM_TOOLBAR_MOVED = 0x9404;  // posted
inline constexpr uint32_t WM_VIEW_SAVE_IMAGE = 0x9405;
inline constexpr uint32_t WM_CHART_SAVED = 0x9406;
inline constexpr uint32_t WM_DASA_SETTINGS_CHANGED = 0x9407;
inline constexpr uint32_t WM_AYANAMSA_CHANGED = 0x9408;
inline constexpr uint32_t WM_HOUSE_SYSTEM_CHANGED = 0x9409;
inline constexpr uint32_t WM_ASTRO_OPTIONS_CHANGED = 0x940A;
inline constexpr uint32_t WM_DRAWING_OPTIONS_CHANGED = 0x940B;
inline constexpr uint32_t WM_EXALTATIONS_CHANGED = 0x940C;
inline constexpr uint32_t WM_VIEW_SET_EXTERNAL = 0x940E;  // lParam the chart index, -1 none
inline constexpr uint32_t WM_VIEW_ZOOM = 0x940F;
inline constexpr uint32_t WM_VIEW_SAVE = 0x9410;
inline constexpr uint32_t WM_VIEW_SAVE_AS = 0x9411;
inline constexpr uint32_t WM_COLOURS_CHANGED = 0x9412;
inline constexpr uint32_t WM_FONTS_CHANGED = 0x9413;
inline constexpr uint32_t WM_NAKSHATRAS_CHANGED = 0x9414;
inline constexpr uint32_t WM_FOLDERS_CHANGED = 0x9415;
inline constexpr uint32_t WM_ASPECTS_CHANGED = 0x9416;
inline constexpr uint32_t WM_VIEW_SET_INTERNAL_INDEX = 0x9417;  // lParam the chart index
inline constexpr uint32_t WM_VIEW_SET_EXTERNAL_INDEX = 0x9418;  // lParam the chart index
inline constexpr uint32_t WM_DASA_GOTO_YEAR = 0x9419;
inline constexpr uint32_t WM_DASA_ZOOM_YEAR = 0x9420;
inline constexpr uint32_t WM_DASA_ZOOM_CENTURY = 0x9421;
// 0x9423 is not a window message here: a job's progress goes through the progress port.
inline constexpr uint32_t WM_VIEW_IS_MODIFIED = 0x9424;  // answer non-zero: modified
inline constexpr uint32_t WM_VIEW_PRINT = 0x9425;
inline constexpr uint32_t WM_VIEW_REDRAW_CHILDREN = 0x9426;  // posted

// WM_VIEW_REFRESH: wParam names the views that should act, lParam what they do.
inline constexpr uintptr_t kRefreshResultsText = 1;
inline constexpr uintptr_t kRefreshDrawings = 8;
inline constexpr intptr_t kRefreshRebuild = 1;
inline constexpr intptr_t kRefreshStyles = 2;

// The view an MDI child holds. The values are bits, so that sets of kinds can be tested.
enum class ChartWindowKind : int32_t {
    Results = 1,        // chart results text
    Wheel = 2,          // one chart, or an internal and an external chart
    Directions = 4,     // primary directions text
    DasaPeriods = 8,    // dasa periods timeline
    ScriptResult = 32,  // a script's output
    None = 64,          // no window: an empty reference, or no active child
};

// An MDI child. 0 is no window.
enum class WindowHandle : uint64_t {};
inline constexpr WindowHandle kNoWindow{};

// The active MDI child: kind None and indexes -1 when no child is active.
struct ActiveChild {
    WindowHandle window = kNoWindow;
    ChartWindowKind kind = ChartWindowKind::None;
    int32_t internal = -1;
    int32_t external = -1;
};

// Every call may come from any thread; the GUI form runs it on the GUI thread and waits. A
// window that no longer exists gets nothing: a send to it answers 0.
class WindowMessagePort {
  public:
    virtual ~WindowMessagePort() = default;

    virtual intptr_t Send(WindowHandle window, uint32_t message, uintptr_t wParam,
                          intptr_t lParam) = 0;
    // Queued; returns at once.
    virtual void Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // Sent to every MDI child in turn; nothing when the frame has no MDI client.
    virtual void Broadcast(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual ActiveChild GetActiveChild() = 0;
    // The child as the owner of a box or dialog; none when it no longer exists.
    virtual OwnerHandle OwnerOf(WindowHandle window) = 0;

    // New windows of the frame, with the frame's own options and lists; the new child's
    // handle, kNoWindow when none was made (no MDI client yet, or no more).
    virtual WindowHandle OpenResultsWindow(int32_t chart) = 0;
    // external -1: a single chart.
    virtual WindowHandle OpenWheelWindow(int32_t internal, int32_t external) = 0;
    // The view keeps its own copy of the list.
    virtual WindowHandle OpenDirectionsWindow(
        std::shared_ptr<const PrimaryDirectionList> directions, const std::u16string& title) = 0;
    // A "Résultat" window showing a script's raw output.
    virtual WindowHandle OpenScriptResultWindow(const std::u16string& output) = 0;
};

// The installed port; the default one has no windows: it delivers nothing, answers 0, has no
// active child and opens nothing.
WindowMessagePort& GetWindowMessagePort();
// Installs a port (not owned); null restores the default one.
void SetWindowMessagePort(WindowMessagePort* port);

}  // namespace kv::platform
