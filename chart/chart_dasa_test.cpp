#include "chart/chart_dasa.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "util/precession.h"

namespace kv {
namespace {

constexpr double kYear = 365.25;

AngleValue Degrees(double d) {
    return AngleValue(d, AngleUnit::Degrees);
}

BodyPosition Moon(const AngleValue& lon, const AngleValue& lat) {
    return BodyPosition(1, lon, lat, AngleValue(0.0025, AngleUnit::None), 0);
}

class ChartDasaTest : public ::testing::Test {
  protected:
    std::unique_ptr<VimshottariSettings> settings_ = std::make_unique<VimshottariSettings>();
    // Born at the base date: no precession between the two equinoxes.
    DateTime Base() const { return settings_->baseDate; }
};

TEST_F(ChartDasaTest, CycleStartFromTheMoon) {
    const DateTime birth = Base();
    ChartDasa at0(Moon(Degrees(0.0), Degrees(0.0)), birth, *settings_);
    EXPECT_NEAR(at0.GetCycleStart().GetJdTT(), birth.GetJdTT(), 1e-6);
    ChartDasa at1(Moon(Degrees(13.333333333333334), Degrees(0.0)), birth, *settings_);
    EXPECT_NEAR(birth.GetJdTT() - at1.GetCycleStart().GetJdTT(), 7 * kYear, 1e-6);

    // Mansion 7 (Saturn's), half way through: 7+20+6+10+7+18+16 + 19/2 = 93.5 years.
    ChartDasa at100(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    EXPECT_NEAR(birth.GetJdTT() - at100.GetCycleStart().GetJdTT(), 93.5 * kYear, 1e-6);

    // Born later, the Moon of date is referred back to the base date's equinox first.
    const DateTime later(1990, 5, 17, 6, 30, 0);
    EclipticPosition ofDate;
    PrecessEclipticCoordinates(Base().GetJdTT(), later.GetJdTT(),
                               {DegreesToRadians(100.0), 0.0, 1.0}, &ofDate);
    const double lonOfDate = ofDate.lon, lat = ofDate.lat;
    EXPECT_NEAR(RadiansToDegrees(lonOfDate), 129.6, 0.2);  // about 29.6 degrees of ayanamsa
    ChartDasa moved(
        Moon(AngleValue(lonOfDate, AngleUnit::Radians), AngleValue(lat, AngleUnit::Radians)), later,
        *settings_);
    EXPECT_NEAR(later.GetJdTT() - moved.GetCycleStart().GetJdTT(), 93.5 * kYear, 1e-4);

    ChartDasa noMoon(Moon(AngleValue(), Degrees(0.0)), birth, *settings_);
    EXPECT_FALSE(noMoon.GetCycleStart().IsValid());
}

TEST_F(ChartDasaTest, PeriodAtBoundsAndPreviousStart) {
    const DateTime birth = Base();
    ChartDasa dasa(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    const double s = dasa.GetCycleStart().GetJdTT();

    // 93.5 years in: Saturn, sub-period Venus (from 6.80833 years into Saturn's), and within
    // it Mercury, the eighth of the sub-sub-periods (worked by hand).
    DasaPeriod p;
    ASSERT_EQ(dasa.PeriodAt(birth, &p), 601);
    EXPECT_EQ(p.GetLord(0), 6);
    EXPECT_EQ(p.GetLord(1), 3);
    EXPECT_EQ(p.GetLord(2), 2);
    EXPECT_EQ(p.GetLord(3), 255);
    EXPECT_LE(p.start, birth);
    EXPECT_GT(p.end, birth);

    DateTime start, end;
    dasa.PeriodBounds(p, 0, &start, &end);
    EXPECT_NEAR(start.GetJdTT() - s, 84 * kYear, 1e-6);
    EXPECT_NEAR(end.GetJdTT() - s, 103 * kYear, 1e-6);
    dasa.PeriodBounds(p, 1, &start, &end);
    EXPECT_NEAR(start.GetJdTT() - s, (84 + 19.0 * (19 + 17 + 7) / 120) * kYear, 1e-6);
    EXPECT_NEAR(end.GetJdTT() - s, (84 + 19.0 * (19 + 17 + 7 + 20) / 120) * kYear, 1e-6);
    dasa.PeriodBounds(p, 2, &start, &end);
    EXPECT_NEAR(start.GetJdTT(), p.start.GetJdTT(), 1e-6);
    EXPECT_NEAR(end.GetJdTT(), p.end.GetJdTT(), 1e-6);
    dasa.PeriodBounds(p, 3, &start, &end);
    EXPECT_FALSE(start.IsValid());

    // The backward step: Jupiter's main period, Saturn-Kethu's sub-period.
    dasa.PeriodStart(0, p, &start);
    EXPECT_NEAR(start.GetJdTT() - s, 68 * kYear, 1e-6);
    dasa.PeriodStart(1, p, &start);
    EXPECT_NEAR(start.GetJdTT() - s, (84 + 19.0 * (19 + 17) / 120) * kYear, 1e-6);

    // A date exactly at a period's start finds that period, a cycle later too.
    for (int index : {0, 1, 300, 728}) {
        DateTime exact;
        exact.SetFromJdTT(s + settings_->starts[index]);
        EXPECT_EQ(dasa.PeriodAt(exact, &p), index);
        exact.SetFromJdTT(s + 120 * kYear + settings_->starts[index]);
        EXPECT_EQ(dasa.PeriodAt(exact, &p), index);
    }
}

TEST_F(ChartDasaTest, ListingBetweenTwoDates) {
    const DateTime birth = Base();
    ChartDasa dasa(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    std::unique_ptr<DasaPeriodList> list;
    ASSERT_TRUE(dasa.ListPeriods(&list, birth, birth));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0)->index, 601);

    // Forty years run across the end of the cycle (at 120 years) into a new Kethu period.
    ASSERT_TRUE(dasa.ListPeriods(&list, birth, birth.AddDays(40 * kYear)));
    const int n = list->GetCount();
    ASSERT_GT(n, 200);
    for (int i = 1; i < n; ++i) {
        const DasaPeriod* prev = list->GetAt(i - 1);
        const DasaPeriod* cur = list->GetAt(i);
        EXPECT_EQ(cur->index, (prev->index + 1) % 729);
        EXPECT_EQ(cur->start, prev->end);
    }
    EXPECT_LT(list->GetAt(n - 2)->end, birth.AddDays(40 * kYear));
    EXPECT_GE(list->GetAt(n - 1)->end, birth.AddDays(40 * kYear));

    // No period: an invalid date, or a year length of 0.
    EXPECT_FALSE(dasa.ListPeriods(&list, DateTime(), birth));
    EXPECT_EQ(list->GetCount(), 0);
    settings_->yearLength = 0.0;
    settings_->ComputeSubPeriods();
    ChartDasa none(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    DasaPeriod p;
    EXPECT_EQ(none.PeriodAt(birth, &p), -1);
    EXPECT_EQ(p.index, -1);
    EXPECT_EQ(p.GetLord(0), 99);
    EXPECT_FALSE(none.ListPeriods(&list, birth, birth.AddDays(10)));
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ChartDasaTest, DamagedSettingsStillEnd) {
    const DateTime birth = Base();
    // Nine equal lords: every run spans the whole cycle.
    for (auto& l : settings_->lords) l.lord = 4;
    settings_->ComputeSubPeriods();
    ChartDasa same(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    DasaPeriod p;
    ASSERT_GE(same.PeriodAt(birth, &p), 0);
    DateTime start, end;
    same.PeriodBounds(p, 0, &start, &end);
    EXPECT_NEAR(end.GetJdTT() - start.GetJdTT(),
                2 * 120 * kYear - (p.end.GetJdTT() - p.start.GetJdTT()), 1e-3);
    same.PeriodStart(1, p, &start);
    EXPECT_TRUE(start.IsValid());

    // A tiny cycle far from the date: whole cycles in one step.
    settings_->SetDefaultPeriods();
    settings_->yearLength = 1e-9;
    settings_->ComputeSubPeriods();
    ChartDasa tiny(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    EXPECT_GE(tiny.PeriodAt(DateTime(2000, 1, 1, 0, 0, 0), &p), 0);
    std::unique_ptr<DasaPeriodList> list;
    EXPECT_FALSE(tiny.ListPeriods(&list, birth, birth.AddDays(1000)));  // too many periods
    EXPECT_LE(list->GetCount(), ChartDasa::kMaxListedPeriods);

    // Lengths of zero under a positive cycle never reach the end date.
    settings_->SetDefaultPeriods();
    for (auto& per : settings_->periods) per.length = 0.0;
    ChartDasa flat(Moon(Degrees(100.0), Degrees(0.0)), birth, *settings_);
    EXPECT_FALSE(flat.ListPeriods(&list, birth, birth.AddDays(10)));
}

TEST_F(ChartDasaTest, RandomSettingsBytes) {
    std::mt19937 rng(146);
    const DateTime birth(1970, 3, 1, 10, 0, 0);
    auto raw = std::make_unique<VimshottariSettings>();
    for (int round = 0; round < 60; ++round) {
        auto* bytes = reinterpret_cast<unsigned char*>(raw.get());
        *raw = VimshottariSettings();
        // Either random bytes everywhere but the date, or a few damaged bytes.
        if (round % 2 == 0) {
            for (size_t i = sizeof(DateTime); i < sizeof *raw; ++i)
                bytes[i] = static_cast<unsigned char>(rng());
        } else {
            for (int k = 0; k < 20; ++k)
                bytes[rng() % sizeof *raw] = static_cast<unsigned char>(rng());
        }
        ChartDasa dasa(Moon(Degrees(rng() % 360), Degrees(0.0)), birth, *raw);
        DasaPeriod p;
        const int index = dasa.PeriodAt(birth, &p);
        EXPECT_GE(index, -1);
        EXPECT_LT(index, 729);
        std::unique_ptr<DasaPeriodList> list;
        if (dasa.ListPeriods(&list, birth, birth.AddDays(3 * kYear))) {
            EXPECT_NE(list, nullptr);
        }
        DateTime start, end;
        for (int level = 0; level < 3; ++level) {
            dasa.PeriodBounds(p, level, &start, &end);
            dasa.PeriodStart(level, p, &start);
        }
    }
}

}  // namespace
}  // namespace kv
