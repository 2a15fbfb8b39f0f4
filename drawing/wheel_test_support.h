#pragma once

// The set-up the wheel tests share: computed charts in a chart list, the application's options
// and a drawing of the wheel as the wheel view makes it (background, smoothing, DrawChart).

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "drawing/drawing_test_support.h"
#include "drawing/wheel.h"
#include "util/guarded_math.h"
#include "util/shared.h"

namespace kv::test {

class ChartList : public ChartSource {
  public:
    bool HasChartList() const override { return present; }
    int Count() const override { return static_cast<int>(charts.size()); }
    const HoroscopeRecord& ChartAt(int index) const override { return *charts[index]; }

    std::vector<std::unique_ptr<HoroscopeRecord>> charts;
    bool present = true;
};

// Where the sign ring stands, read back from the zones of the Aries and Libra glyphs: they
// sit opposite each other, half-way across the ring, with a radius of a third of its width.
struct SignRing {
    double cx = 0, cy = 0, outer = 0, width = 0, rot = 0;
    int dir = 1;

    // The point at a longitude (degrees) and a radius.
    PointD At(double longitudeDegrees, double radius) const {
        const double a = dir * longitudeDegrees * kPi / 180.0 + rot;
        return {cx + radius * std::cos(a), cy - radius * std::sin(a)};
    }
    // The longitude (degrees, 0..360) and distance from the centre of a page point.
    double LongitudeOf(double x, double y) const {
        return Mod360((std::atan2(cy - y, x - cx) - rot) * 180.0 / kPi * dir);
    }
    double DistanceOf(double x, double y) const { return std::hypot(x - cx, y - cy); }
};

inline const HoverZone* FindZone(const HoverZoneList& zones, const std::string& prefix) {
    for (int i = 0; i < zones.Count(); ++i)
        if (zones.At(i).text.ToUtf8().rfind(prefix, 0) == 0) return &zones.At(i);
    return nullptr;
}

inline SignRing SignRingOf(const HoverZoneList& zones, int dir) {
    SignRing ring;
    ring.dir = dir;
    const HoverZone* aries = FindZone(zones, "Aries(");
    const HoverZone* libra = FindZone(zones, "Libra(");
    if (!aries || !libra) {
        ADD_FAILURE() << "no sign zones";
        return ring;
    }
    ring.cx = (aries->centreX + libra->centreX) / 2.0;
    ring.cy = (aries->centreY + libra->centreY) / 2.0;
    ring.width = 3.0 * aries->radius;
    ring.outer = ring.DistanceOf(aries->centreX, aries->centreY) + ring.width / 2.0;
    ring.rot = std::atan2(ring.cy - aries->centreY, aries->centreX - ring.cx) - dir * kPi / 12.0;
    return ring;
}

class WheelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(BindModule(EphemerisModuleKind::LowPrecision)); }

    // Binds a module of the program folder for the charts added from now on.
    static bool BindModule(EphemerisModuleKind kind) {
        EphemerisSettings module;
        module.SetModuleKind(static_cast<int16_t>(kind));
        char16_t error[kModuleErrorUnits] = {};
        return LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error);
    }

    // Computes a chart of the test place for a person and a UT date; gives its index.
    int AddChart(const char16_t* lastName, const char16_t* firstName, const DateTime& ut) {
        auto chart = HoroscopeRecord::Create();
        Person person = inputs.person;
        person.SetLastName(lastName);
        person.SetFirstName(firstName);
        EXPECT_TRUE(chart->SetDataAndCompute({person, inputs.place, inputs.state, inputs.country,
                                              ut, ut.AddDays(1.0 / 24.0), inputs.rodden},
                                             InitialDates::kReplace, Options(), nullptr, &threads));
        charts.charts.push_back(std::move(chart));
        return charts.Count() - 1;
    }
    int AddChart() { return AddChart(u"Durand", u"Élise", inputs.ut); }

    // The application's options.
    OptionsRecord& Options() { return *inputs.options; }
    uint32_t Background() const {
        return inputs.options->colours.colours[ChartColours::kDrawingBackground] & 0xFFFFFF;
    }

    // The wheel as the view draws it: background, smoothing, then DrawChart.
    void Draw(Canvas& canvas, int width, int height, int internal, int external,
              Shared<HoverZoneList> zones) {
        canvas.SetSmoothingMode(Options().display.smoothingMode);
        canvas.FillRectangle(Options().colours.colours[ChartColours::kDrawingBackground], -1, -1,
                             width + 2, height + 2);
        DrawChart(canvas, RectD{0, 0, double(width), double(height)}, charts,
                  WheelLists{&stars, &aspects, &hinduAspects}, internal, external, &inputs.options,
                  zones);
    }
    wxImage Draw(int width, int height, int internal = 0, int external = -1,
                 Shared<HoverZoneList> zones = nullptr) {
        return DrawImage(width, height, [&](Canvas& canvas) {
            Draw(canvas, width, height, internal, external, zones);
        });
    }

    static void Save(const wxImage& image, const std::string& name) {
        std::filesystem::create_directories(KV_SCREENSHOT_DIR);
        EnsurePngHandler();
        EXPECT_TRUE(image.SaveFile(std::string(KV_SCREENSHOT_DIR) + "/" + name + ".png",
                                   wxBITMAP_TYPE_PNG));
    }

    testing::ChartTestSettings settings;
    testing::ChartInputs inputs;
    ThreadTable threads;
    ChartList charts;
    // The application's lists the wheel reads; none unless a test makes them.
    std::unique_ptr<StarList> stars;
    std::unique_ptr<AspectList> aspects;
    std::unique_ptr<HinduAspectList> hinduAspects;
};

}  // namespace kv::test
