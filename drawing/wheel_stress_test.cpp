// Wheels of a few hundred ordinary charts in every layout, dashed aspect lines on: each draws
// without a canvas error and leaves the heap whole (the drawing tests run with glibc's heap
// checks, the sanitizer build with its own).

#include <gtest/gtest.h>

#include <random>

#include "drawing/wheel_test_support.h"

namespace kv {
namespace {

class WheelStress : public test::WheelTest {};

TEST_F(WheelStress, HundredsOfChartsDrawInEveryLayoutWithDashedAspectLines) {
    aspects = std::make_unique<AspectList>();
    MakeDefaultAspects(aspects.get());
    // Every aspect dashed, in turn through the four dash styles.
    for (int i = 0; i < aspects->GetCount(); ++i) aspects->GetAt(i)->dashStyle = 1 + i % 4;
    hinduAspects = CreateDefaultHinduAspects();

    std::mt19937 random(20261215);
    auto uniform = [&](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    constexpr HouseSystem kSystems[] = {HouseSystem::Placidus,      HouseSystem::Campanus,
                                        HouseSystem::Regiomontanus, HouseSystem::Hindu,
                                        HouseSystem::ModusAequalis, HouseSystem::Alcabitius};
    constexpr int kCharts = 300;
    for (int n = 0; n < kCharts; ++n) {
        inputs.place.SetLatitude(
            AngleValue(uniform(-66.0, 66.0), AngleUnit::Degrees, AngleKind::NorthSouth));
        inputs.place.SetLongitude(
            AngleValue(uniform(-180.0, 180.0), AngleUnit::Degrees, AngleKind::EastWest));
        Options().astrology.houseSystem = static_cast<uint8_t>(kSystems[n % 6]);
        const int year = 1800 + static_cast<int>(uniform(0, 400));
        const DateTime ut(year, 1 + n % 12, 1 + n % 28, n % 24, (n * 7) % 60, 0.0);
        AddChart(u"Stress", u"Wheel", ut);
    }

    // Layout bits: zodiac (single tropical or double sidereal), horizontal horizon,
    // counter-clockwise, an external chart, gradients.
    DisplaySettings& d = Options().display;
    d.aspectedHouses[DisplaySettings::kInternal] = 0xFFF;
    d.aspectedHouses[DisplaySettings::kExternal] = 0xFFF;
    d.smoothingMode = 4;
    for (int n = 0; n < kCharts; ++n) {
        const int layout = n % 32;
        Options().astrology.zodiac = layout & 1;
        d.horizonHorizontal = (layout >> 1) & 1;
        d.counterClockwise = (layout >> 2) & 1;
        const int external = (layout >> 3) & 1 ? (n + 1) % kCharts : -1;
        d.useGradients = (layout >> 4) & 1;
        d.houseAspectSets[DisplaySettings::kWestern] = external >= 0 ? 29 : 4;
        d.bodyAspectSets[DisplaySettings::kWestern] = external >= 0 ? 29 : 4;
        SCOPED_TRACE(::testing::Message() << "chart " << n << " layout " << layout);
        Canvas::Status status = Canvas::Status::GenericError;
        test::DrawImage(
            1000, 1000, [&](Canvas& canvas) { Draw(canvas, 1000, 1000, n, external, nullptr); },
            &status);
        ASSERT_EQ(status, Canvas::Status::Ok);
    }
}

}  // namespace
}  // namespace kv
