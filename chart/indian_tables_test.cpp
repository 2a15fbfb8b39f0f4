/*
 * Checks that each table gives its empty value for indices just outside its bounds, and that
 * in-range writes read back while neighbouring cells stay empty.
 */
#include <gtest/gtest.h>

#include "chart/indian_tables.h"

namespace kv {
namespace {

TEST(IndianTables, AccessOutsideTheTablesGivesTheEmptyValues) {
    CompoundRelationshipTable rel;
    rel.Set(17, 17, 1, 3);
    rel.Set(18, 0, 0, 1);
    EXPECT_EQ(rel.Get(17, 17, 1), 3);
    // Writing layer 1 of (17, 17) leaves layer 0 at 99, which shows the rasi and navamsa layers
    // are stored apart.
    EXPECT_EQ(rel.Get(17, 17, 0), 99);
    EXPECT_EQ(rel.Get(18, 0, 0), 99);
    EXPECT_EQ(rel.Get(0, -1, 0), 99);
    EXPECT_EQ(rel.Get(0, 0, 2), 99);

    DrishtiTable d;
    d.Set(17, 0, DrishtiCell{30.0, 12.0});
    EXPECT_EQ(d.GetAngle(17, 0).GetDegrees(), 30.0);
    EXPECT_FALSE(d.GetAngle(18, 0).IsDefined());
    EXPECT_FALSE(d.GetAngle(0, 18).IsDefined());
    EXPECT_EQ(d.Get(0, 18).angle, -1.0);
    // The unset in-range cell (0, 0) gives a defined angle of -1 degrees, unlike the undefined
    // angle for column 18 above.
    EXPECT_EQ(d.GetAngle(0, 0).GetDegrees(), -1.0);

    ShadbalaTable s;
    EXPECT_EQ(s.Get(7).planet, kNoBody);
    EXPECT_EQ(s.Get(-1).GetTotal(), kUndefined);
    EXPECT_EQ(s.Get(0).GetComponent(16), kUndefined);

    BhavaBalaTable b;
    EXPECT_EQ(b.Get(12).house, kNoHouse);
    EXPECT_EQ(b.Get(12).lordStrength, kUndefined);

    QualityTable q;
    q.Set(0, 18, 2);
    EXPECT_EQ(q.Get(0, 18), 2);
    EXPECT_EQ(q.Get(0, 19), 99);
    EXPECT_EQ(q.Get(18, 0), 99);

    AshtakavargaTable a;
    a.Set(0, 7, false, 30);
    EXPECT_EQ(a.Get(0, 7, false), 30);
    EXPECT_EQ(a.Get(0, 7, true), 255);
    EXPECT_EQ(a.Get(12, 0, true), 255);
    EXPECT_EQ(a.Get(0, 8, false), 255);
}

}  // namespace
}  // namespace kv
