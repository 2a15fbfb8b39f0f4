// The canvas's texts, laid out by Pango straight on the canvas's cairo context as wx's cairo
// context does it, with the layouts kept from one drawing to the next: a wheel sets the same
// numerals, glyph characters and information lines in every frame.

#include <pango/pangocairo.h>
#include <wx/font.h>
#include <wx/fontutil.h>

#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include "drawing/canvas.h"
#include "drawing/canvas_native.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Held while Pango lays out, measures or shows a text, or lets layouts go. cairo 1.16 takes
// its glyph cache's lock and a scaled font's lock in opposite orders: two threads setting
// texts at once (the two bands of a wheel) deadlock once the cache is full, as it is after
// drawings at many sizes. So the texts of the two threads take turns.
std::mutex& TextLock() {
    static std::mutex lock;
    return lock;
}

// Layouts by font and text, for one thread (Pango objects stay on the thread that made them).
// A layout is laid out again (pango_cairo_update_layout) only when the context's transform or
// font options differ from those it was laid out for: Pango would otherwise shape it anew at
// every use.
class LayoutCache {
  public:
    // Beyond this many texts the cache starts afresh: a frame of a wheel sets a few hundred.
    static constexpr size_t kCapacity = 1024;

    LayoutCache() = default;
    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;
    ~LayoutCache() {
        std::lock_guard lock(TextLock());
        Clear();
    }

    // The layout of the text in the font, ready for the context; null when Pango gives none.
    // Under the text lock.
    PangoLayout* Get(cairo_t* cr, const wxFont& font, const std::string& utf8) {
        const PangoFontDescription* description = font.GetNativeFontInfo()->description;
        const Style style{font.GetUnderlined(), font.GetStrikethrough()};
        const Target target = Target::Of(cr);
        const size_t hash = std::hash<std::string>()(utf8) ^
                            (size_t(pango_font_description_hash(description)) << 1) ^
                            (size_t(style.underlined) << 2) ^ (size_t(style.struck) << 3);
        auto range = entries_.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            Entry& e = it->second;
            if (e.style == style && e.text == utf8 &&
                pango_font_description_equal(e.description, description)) {
                if (!(e.target == target)) {
                    pango_cairo_update_layout(cr, e.layout);
                    e.target = target;
                }
                return e.layout;
            }
        }
        if (entries_.size() >= kCapacity) Clear();
        PangoLayout* layout = pango_cairo_create_layout(cr);
        if (!layout) return nullptr;
        pango_layout_set_font_description(layout, description);
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        font.GTKSetPangoAttrs(layout);
        entries_.emplace(
            hash, Entry{pango_font_description_copy(description), style, utf8, target, layout});
        return layout;
    }

  private:
    struct Style {
        bool underlined = false;
        bool struck = false;
        bool operator==(const Style&) const = default;
    };
    // What a layout depends on besides its font and text: the linear part of the transform
    // and the font options of the surface and of the context.
    struct Target {
        double xx = 1.0, yx = 0.0, xy = 0.0, yy = 1.0;
        unsigned long surfaceOptions = 0;
        unsigned long contextOptions = 0;
        bool operator==(const Target&) const = default;

        static Target Of(cairo_t* cr) {
            Target t;
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            t.xx = m.xx;
            t.yx = m.yx;
            t.xy = m.xy;
            t.yy = m.yy;
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_surface_get_font_options(cairo_get_target(cr), options);
            t.surfaceOptions = cairo_font_options_hash(options);
            cairo_get_font_options(cr, options);
            t.contextOptions = cairo_font_options_hash(options);
            cairo_font_options_destroy(options);
            return t;
        }
    };
    struct Entry {
        PangoFontDescription* description;
        Style style;
        std::string text;
        Target target;
        PangoLayout* layout;
    };

    void Clear() {
        for (auto& [hash, e] : entries_) {
            g_object_unref(e.layout);
            pango_font_description_free(e.description);
        }
        entries_.clear();
    }

    std::unordered_multimap<size_t, Entry> entries_;
};

LayoutCache& Layouts() {
    thread_local LayoutCache cache;
    return cache;
}

bool FinitePoint(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}

}  // namespace

void Canvas::DrawText(const TextString& text, const wxFont& font, uint32_t colour, double x,
                      double y) {
    if (!Check(FinitePoint(x, y) && font.IsOk()) || text.IsNullOrEmpty()) return;
    const std::string utf8 = Utf16ToUtf8(text.View());
    if (utf8.empty()) return;
    cairo_t* cr = Native();
    std::lock_guard lock(TextLock());
    PangoLayout* layout = Layouts().Get(cr, ForLayout(font), utf8);
    if (!layout) return;
    if (bandRows_) {
        PangoRectangle ink;
        pango_layout_get_pixel_extents(layout, &ink, nullptr);
        Path box;
        box.AddRectangle(x + ink.x, y + ink.y, ink.width, ink.height);
        // Hinting may move a glyph's pixels a little beyond its ink.
        if (OutsideBand(box, 0.5 * ink.height + 2.0)) return;
    }
    const Rgba c = ToRgba(colour);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    NoteCairoStatus();
}

SizeD Canvas::MeasureText(const TextString& text, const wxFont& font) {
    SizeD size;
    if (!Check(font.IsOk()) || text.IsNullOrEmpty()) return size;
    const std::string utf8 = Utf16ToUtf8(text.View());
    if (utf8.empty()) return size;
    std::lock_guard lock(TextLock());
    PangoLayout* layout = Layouts().Get(Native(), ForLayout(font), utf8);
    if (!layout) return size;
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    size.width = width;
    size.height = height;
    return size;
}

}  // namespace kv
