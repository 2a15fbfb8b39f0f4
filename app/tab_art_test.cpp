/*
 * Compares the cached tab art with a plain generic one on a shown frame. Each caption,
 * close-button state and bitmap is measured twice by the cached art: the first call fills the
 * cache and the second reads it. Both sizes and both extents must equal the generic art's.
 */
#include "app/tab_art.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include "platform/wx/gui_test/gui_test.h"

namespace kv {
namespace {

// Kept sizes are the generic art's, measured again when the caption or a font changes.
TEST(MeasuredTabArt, GivesTheGenericSizesForEachCaptionAndFont) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("tabs"));
    frame->Show();
    gui_test::Pump();
    MeasuredTabArt measured;
    wxAuiGenericTabArt generic;
    // A real 16 by 12 bitmap, so that the bitmap size takes part in the key.
    const wxBitmapBundle image(wxBitmap(16, 12));
    auto check = [&](const wxFont* font) {
        wxClientDC dc(frame);
        if (font != nullptr) {
            measured.SetMeasuringFont(*font);
            generic.SetMeasuringFont(*font);
        }
        for (const wxString& caption :
             {wxString(wxS("R\u00e9sultat")),
              wxString(wxS("/home/durand/horoscopes/\u00c9lise Durand.xml*")), wxString()}) {
            for (const int close : {wxAUI_BUTTON_STATE_HIDDEN, wxAUI_BUTTON_STATE_NORMAL}) {
                for (const wxBitmapBundle& bitmap : {wxBitmapBundle(), image}) {
                    int expectedExtent = 0, extent = 0, keptExtent = 0;
                    const wxSize expected = generic.GetTabSize(dc, frame, caption, bitmap, true,
                                                               close, &expectedExtent);
                    EXPECT_EQ(measured.GetTabSize(dc, frame, caption, bitmap, true, close, &extent),
                              expected);
                    EXPECT_EQ(
                        measured.GetTabSize(dc, frame, caption, bitmap, true, close, &keptExtent),
                        expected);
                    EXPECT_EQ(extent, expectedExtent);
                    EXPECT_EQ(keptExtent, expectedExtent);
                }
            }
        }
    };
    check(nullptr);
    const wxFont large(wxFontInfo(24).Bold());
    // The large bold font must empty the cache, since sizes kept from the default font would no
    // longer match the generic art's.
    check(&large);
    frame->Destroy();
    gui_test::Pump();
}

}  // namespace
}  // namespace kv
