#pragma once

// Drawing into a wxImage and reading its pixels back, for the pixel-probe tests.

#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/canvas.h"
#include "settings/star_list.h"
#include "util/date_time.h"

namespace kv::test {

// The PNG handler for saving screenshots, added once and removed at the process's exit (the
// test programs run without wx's own clean-up).
inline void EnsurePngHandler() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG)) return;
    wxImage::AddHandler(new wxPNGHandler);
    static const bool removedAtExit = std::atexit([] { wxImage::CleanUpHandlers(); }) == 0;
    static_cast<void>(removedAtExit);
}

inline wxImage BlankImage(int width, int height, uint32_t rgb = 0xFFFFFF) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return image;
}

// Runs draw(Canvas&) on a canvas over a blank image; the image holds the drawing afterwards.
// The canvas's status after the drawing goes to *status when asked.
template <typename Draw>
wxImage DrawImage(int width, int height, Draw&& draw, Canvas::Status* status = nullptr) {
    wxImage image = BlankImage(width, height);
    {
        std::unique_ptr<Canvas> canvas = Canvas::ForImage(image);
        std::forward<Draw>(draw)(*canvas);
        if (status) *status = canvas->LastStatus();
    }
    return image;
}

// 0xRRGGBB of the pixel whose centre is nearest (x, y).
inline uint32_t Pixel(const wxImage& image, double x, double y) {
    int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    return (static_cast<uint32_t>(image.GetRed(px, py)) << 16) |
           (static_cast<uint32_t>(image.GetGreen(px, py)) << 8) | image.GetBlue(px, py);
}

// The largest difference of one channel between two 0xRRGGBB colours.
inline int ColourDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

// The colour a translucent ARGB colour gives over an opaque background (0xRRGGBB).
inline uint32_t Over(uint32_t argb, uint32_t background) {
    const uint32_t a = argb >> 24;
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const uint32_t s = (argb >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        out |= ((a * s + (255 - a) * b + 127) / 255) << shift;
    }
    return out;
}

// A canvas over an image that keeps every text and line it draws, in drawing order.
class RecordingCanvas : public Canvas {
  public:
    struct Text {
        std::u16string text;
        double x, y;
        bool bold = false;
        uint32_t colour = 0;
    };
    struct Line {
        Pen pen;
        PointD from, to;
    };

    explicit RecordingCanvas(wxImage& image)
        : Canvas(std::unique_ptr<wxGraphicsContext>(wxGraphicsContext::Create(image)), 96.0) {}

    void DrawText(const TextString& text, const wxFont& font, uint32_t colour, double x,
                  double y) override {
        texts.push_back({std::u16string(text.View()), x, y,
                         font.GetNumericWeight() >= wxFONTWEIGHT_BOLD, colour});
        Canvas::DrawText(text, font, colour, x, y);
    }
    void DrawLine(const Pen& pen, double x1, double y1, double x2, double y2) override {
        lines.push_back({pen, {x1, y1}, {x2, y2}});
        Canvas::DrawLine(pen, x1, y1, x2, y2);
    }

    // The texts one per line.
    std::string Joined() const {
        std::u16string all;
        for (const Text& t : texts) all += t.text + u"\n";
        return TextString(all.c_str()).ToUtf8();
    }

    std::vector<Text> texts;
    std::vector<Line> lines;
};

// A catalogue of `count` made-up stars for drawings that need many: spread around the sky,
// of every spectral class, each drawn, J2000 positions without proper motion.
inline std::unique_ptr<StarList> SampleStars(int count) {
    auto stars = std::make_unique<StarList>();
    const char16_t* classes[] = {u"O9V",   u"B2IV", u"A0V", u"F5V", u"G2V",
                                 u"K0III", u"M2I",  u"R",   u"N",   u"S"};
    for (int i = 0; i < count; ++i) {
        FixedStar star;
        star.valid = 1;
        const std::u16string name = u"Étoile " + std::u16string(TextString(i + 1).View());
        std::copy(name.begin(), name.end(), star.name);
        const std::u16string spectrum = classes[i % 10];
        std::copy(spectrum.begin(), spectrum.end(), star.spectrum);
        star.magnitude = 0.5 + 0.05 * i;
        // The golden angle spreads the stars evenly around the sky.
        star.rightAscension = AngleValue(std::fmod(i * 9.167, 24.0), AngleUnit::Hours);
        star.declination = AngleValue(30.0 * std::sin(i * 1.3), AngleUnit::Degrees);
        star.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
        star.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
        star.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
        star.draw = 1;
        stars->Append(star);
    }
    return stars;
}

inline bool SameImage(const wxImage& a, const wxImage& b) {
    size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

}  // namespace kv::test
