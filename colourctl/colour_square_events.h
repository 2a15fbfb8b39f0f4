#pragma once

// How a program speaks to the colour squares of libtessil.so. The library is loaded, not
// linked: loading it registers the XRC class "tessil", and the squares answer three events
// whose types are fixed numbers, the same in every binary that includes this header
// (wxNewEventType would number them per binary). They travel in a plain wxCommandEvent, so no
// class of the library crosses its boundary.
//   GET:     processed by the square; the answer is the event's extra long, the colour as ARGB
//            (alpha 24-31, red 16-23, green 8-15, blue 0-7; 255 is opaque). A new square
//            answers 0xFFFFFFFF.
//   SET:     processed by the square with the ARGB in the extra long: it stores the colour,
//            repaints at once and queues a CHANGED to its parent, even for the same colour.
//   CHANGED: queued to the square's parent after each SET and after OK in its colour dialog;
//            a command event, it climbs through static boxes to the dialog and arrives after
//            the current handler has returned. It names neither the square nor the change.

#include <wx/event.h>
#include <wx/window.h>

#include <cstdint>
#include <optional>

namespace kv::colour_square {

inline constexpr char kClassName[] = "tessil";

inline const wxEventTypeTag<wxCommandEvent> EVT_COLOURSQUARE_GET(0x8401);
inline const wxEventTypeTag<wxCommandEvent> EVT_COLOURSQUARE_SET(0x8403);
inline const wxEventTypeTag<wxCommandEvent> EVT_COLOURSQUARE_CHANGED(0x8405);

// The square's colour; nullopt when the window is no square (the library was not loaded and
// the template's square is a stand-in).
inline std::optional<uint32_t> GetColour(wxWindow* square) {
    wxCommandEvent event(EVT_COLOURSQUARE_GET, square->GetId());
    event.SetEventObject(square);
    event.StopPropagation();
    if (!square->GetEventHandler()->ProcessEvent(event)) return std::nullopt;
    return static_cast<uint32_t>(event.GetExtraLong());
}

// Sets the square's colour; false when the window is no square.
inline bool SetColour(wxWindow* square, uint32_t argb) {
    wxCommandEvent event(EVT_COLOURSQUARE_SET, square->GetId());
    event.SetEventObject(square);
    event.SetExtraLong(static_cast<long>(argb));
    event.StopPropagation();
    return square->GetEventHandler()->ProcessEvent(event);
}

}  // namespace kv::colour_square
