/*
 * Checks the shared module helpers: how filters are split and the Earth rule over a table of
 * filter texts, the round trip between body names and indexes, how CopyToBuffer cuts and
 * terminates, and the empty state of FreshRecord. The filter cases run as one parameterized test,
 * each case named by its index.
 */
#include "ephemeris/module_common.h"

#include <gtest/gtest.h>

#include "ephemeris/interface.h"

namespace kv::ephemeris {
namespace {

using Names = std::vector<std::u16string>;

// One filter text and the exact name list, in order, that BodyFilter must produce from it.
struct FilterCase {
    const char16_t* filter;
    Names expected;
};

class BodyFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(BodyFilterTest, SplitsWholeNamesAndAppliesTheEarthRule) {
    EXPECT_EQ(BodyFilter(GetParam().filter).Names(), GetParam().expected);
}

// Each case compares the whole list, so order, kept empty pieces and the single appended EARTH are
// all checked; lower-case names and longer words are unknown and add nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, BodyFilterTest,
    testing::Values(
        FilterCase{u"SUN", {u"SUN", u"EARTH"}},
        FilterCase{u"SUN;MOON", {u"SUN", u"MOON", u"EARTH"}},
        FilterCase{u"MOON", {u"MOON"}},
        FilterCase{u"MOON;RAHU;KETHU", {u"MOON", u"RAHU", u"KETHU"}},
        FilterCase{u"EARTH;MARS", {u"EARTH", u"MARS"}},
        FilterCase{u"MARS;EARTH", {u"MARS", u"EARTH"}},
        // A name that merely contains EARTH is not the Earth.
        FilterCase{u"EARTH_MOON_BARYCENTER;MARS", {u"EARTH_MOON_BARYCENTER", u"MARS", u"EARTH"}},
        // Nor does a longer word name a planet.
        FilterCase{u"MARSHAL;SUNDAY", {u"MARSHAL", u"SUNDAY"}},
        FilterCase{u"sun", {u"sun"}},
        FilterCase{u"PLUTO;", {u"PLUTO", u"", u"EARTH"}},
        FilterCase{u"", {}},
        FilterCase{nullptr, {}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::to_string(info.index); });

TEST(CommonBodies, NamesAndIndexesMatch) {
    // Every index maps to a name that maps back to the same index.
    for (int32_t i = 0; i < kCommonBodyCount; ++i)
        EXPECT_EQ(CommonBodyIndex(CommonBodyName(i)), i);
    EXPECT_EQ(CommonBodyIndex(u"EARTH"), kEarth);
    EXPECT_EQ(CommonBodyIndex(u"KETHU"), kKethu);
    EXPECT_EQ(CommonBodyIndex(u"sun"), kBodyNotFound);
    EXPECT_EQ(CommonBodyIndex(u"SUN "), kBodyNotFound);
    EXPECT_EQ(CommonBodyIndex(static_cast<const char16_t*>(nullptr)), kBodyNotFound);
    EXPECT_EQ(CommonBodyName(13), nullptr);
    EXPECT_EQ(CommonBodyName(-1), nullptr);
}

TEST(CopyToBuffer, CutsAndTerminates) {
    char16_t buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    CopyToBuffer(u"NOT FOUND", buffer, 4);
    EXPECT_EQ(std::u16string(buffer), u"NOT");
    // Only four units are written: the terminator lands at index 3 and buffer[4] keeps its fill.
    EXPECT_EQ(buffer[4], u'x');
    // A capacity of 0 must write nothing, so the earlier "NOT" survives.
    CopyToBuffer(u"NOT FOUND", buffer, 0);
    EXPECT_EQ(std::u16string(buffer), u"NOT");
    // Capacity 1 leaves room for the terminator alone.
    CopyToBuffer(u"AB", buffer, 1);
    EXPECT_EQ(buffer[0], u'\0');
    // A null buffer must return without writing; the test passes as long as the call returns.
    CopyToBuffer(u"AB", nullptr, 5);
}

TEST(FreshRecord, HoldsOnlyTheName) {
    const PlanetPosition record = FreshRecord(u"MARS");
    PlanetPosition expected;
    expected.SetName(u"MARS");
    // Equality with a default record that holds only the name shows that nothing else is set.
    EXPECT_EQ(record, expected);
    EXPECT_TRUE(record.GetHelioLongitude(true).IsUndefined());
    EXPECT_TRUE(record.GetGeoLongitude(false).IsUndefined());
    EXPECT_EQ(record.GetGeoDistance().GetValue(), kUndefined);
}

}  // namespace
}  // namespace kv::ephemeris
