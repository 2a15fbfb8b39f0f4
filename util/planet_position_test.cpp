/*
 * Tests PlanetPosition, the fixed-size position record that crosses between libraries. A fresh
 * record is undefined in both its of-date and referred fields, and these fields are set and read
 * separately. Rates exist only of date, and a distance given as an AngleValue keeps its raw
 * number. The name is cut to 49 UTF-16 units and counts in equality. Clear keeps the angles,
 * copies match byte for byte, and order follows geocentric longitude of date. The last test reads
 * the field offsets straight from the record's bytes.
 */
#include "util/planet_position.h"

#include <cstring>

#include <gtest/gtest.h>

#include "util/text_string.h"

namespace kv {
namespace {

TEST(PlanetPosition, FreshRecordIsUndefinedEverywhere) {
    const PlanetPosition p;
    // The loop covers both slots of every angle, so a getter that mixed up of-date and referred
    // fields would still be caught.
    for (bool ofDate : {true, false}) {
        EXPECT_TRUE(p.GetHelioLongitude(ofDate).IsUndefined());
        EXPECT_TRUE(p.GetHelioLatitude(ofDate).IsUndefined());
        EXPECT_TRUE(p.GetGeoLongitude(ofDate).IsUndefined());
        EXPECT_TRUE(p.GetGeoLatitude(ofDate).IsUndefined());
        EXPECT_TRUE(p.GetHelioLongitudeRate(ofDate).IsUndefined());
        EXPECT_TRUE(p.GetHelioSpare1(ofDate).IsUndefined());
        EXPECT_TRUE(p.GetGeoSpare2(ofDate).IsUndefined());
        EXPECT_EQ(p.GetSpare3Radians(ofDate), kUndefined);
    }
    const AngleValue distance = p.GetGeoDistance();
    EXPECT_EQ(distance.GetUnit(), AngleUnit::None);
    EXPECT_EQ(distance.GetValue(), kUndefined);
    EXPECT_EQ(p.GetHelioDistance().GetValue(), kUndefined);
    EXPECT_EQ(p.GetHelioDistanceRate().GetValue(), kUndefined);
    EXPECT_FALSE(p.IsRetrograde());
    EXPECT_EQ(p.NameData()[0], u'\0');
    // Two default records compare equal, so equality has no hidden state that differs between
    // fresh objects.
    EXPECT_EQ(p, PlanetPosition());
}

TEST(PlanetPosition, OfDateAndReferredFieldsAreSeparate) {
    PlanetPosition p;
    // The true and false calls write two different fields, so the second call leaves the first
    // value in place.
    p.SetHelioLongitude(1.0, true);
    p.SetHelioLongitude(2.0, false);
    p.SetGeoLatitude(-0.5, false);
    EXPECT_EQ(p.GetHelioLongitude(true).GetRadians(), 1.0);
    EXPECT_EQ(p.GetHelioLongitude(false).GetRadians(), 2.0);
    // The double setters store radians with kind plain.
    EXPECT_EQ(p.GetHelioLongitude(true).GetUnit(), AngleUnit::Radians);
    EXPECT_EQ(p.GetHelioLongitude(true).GetKind(), AngleKind::Plain);
    EXPECT_TRUE(p.GetGeoLatitude(true).IsUndefined());
    EXPECT_EQ(p.GetGeoLatitude(false).GetRadians(), -0.5);

    // Rates exist only of date.
    EXPECT_TRUE(p.SetHelioLongitudeRate(0.01, true));
    // The setter ignores ofDate false, yet it still returns true; the check on the next lines
    // shows nothing was stored in the of-date rate.
    EXPECT_TRUE(p.SetHelioLatitudeRate(0.02, false));
    EXPECT_EQ(p.GetHelioLongitudeRate(true).GetRadians(), 0.01);
    EXPECT_TRUE(p.GetHelioLongitudeRate(false).IsUndefined());
    EXPECT_TRUE(p.GetHelioLatitudeRate(true).IsUndefined());

    // A distance given as an AngleValue keeps its raw number.
    p.SetGeoDistance(AngleValue(3.0, AngleUnit::Degrees));
    // 3.0 given in degrees is stored as the bare 3.0 and read back with unit None, not converted
    // to radians.
    EXPECT_EQ(p.GetGeoDistance().GetValue(), 3.0);
    EXPECT_EQ(p.GetGeoDistance().GetUnit(), AngleUnit::None);
}

TEST(PlanetPosition, NameIsBoundedAndCompared) {
    PlanetPosition a, b;
    // Sixty units are more than the 50-unit buffer, so one unit is kept for the terminator and 49
    // remain.
    const std::u16string sixty(60, u'N');
    a.SetName(sixty.c_str());
    EXPECT_EQ(std::u16string(a.NameData()), sixty.substr(0, 49));
    a.SetName(u"MARS");
    EXPECT_EQ(std::u16string(a.NameData()), u"MARS");
    // The records differ only in name, so this shows the name takes part in operator==.
    EXPECT_NE(a, b);
    b.SetName(u"MARS");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetName(), TextString(u"MARS"));
    // A default TextString clears the name, and GetName then reports empty text.
    a.SetName(TextString());
    EXPECT_EQ(a.NameData()[0], u'\0');
    EXPECT_TRUE(a.GetName().IsEmpty());
    EXPECT_TRUE(PlanetPosition::EmptyText().IsEmpty());
    a.SetName(TextString(u"PLUTO"));
    EXPECT_EQ(std::u16string(a.NameData()), u"PLUTO");
}

TEST(PlanetPosition, ClearKeepsAnglesAndCopiesAreWhole) {
    PlanetPosition p;
    p.SetGeoLongitude(1.5, true);
    p.SetGeoDistance(2.0);
    p.SetHelioDistanceRate(0.1);
    p.SetRetrograde(1);
    p.SetName(u"VENUS");
    PlanetPosition copy(p);
    EXPECT_EQ(copy, p);
    // memcmp also covers the zeroed unused arrays, so a copied record matches in every byte and
    // not just in its fields.
    EXPECT_EQ(std::memcmp(&copy, &p, sizeof p), 0);
    // Clear resets the distances, the distance rate, the flag and the name, and keeps the angles
    // set before it.
    p.Clear();
    EXPECT_EQ(p.GetGeoLongitude(true).GetRadians(), 1.5);
    EXPECT_EQ(p.GetGeoDistance().GetValue(), kUndefined);
    EXPECT_EQ(p.GetHelioDistanceRate().GetValue(), kUndefined);
    EXPECT_FALSE(p.IsRetrograde());
    EXPECT_EQ(p.NameData()[0], u'\0');
    // Copying a record onto itself must leave it unchanged.
    p.CopyFrom(p);
    EXPECT_EQ(p.GetGeoLongitude(true).GetRadians(), 1.5);
}

TEST(PlanetPosition, OrdersByGeocentricLongitudeOfDate) {
    PlanetPosition a, b;
    a.SetGeoLongitude(1.0, true);
    b.SetGeoLongitude(2.0, true);
    // a's referred longitude, 5.0, is larger than b's, but the order uses only the of-date
    // longitude, 1.0 against 2.0.
    a.SetGeoLongitude(5.0, false);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
}

// The record crosses between separately built libraries: the bytes are the contract.
TEST(PlanetPosition, BinaryLayout) {
    PlanetPosition p;
    p.SetHelioDistance(1.25);
    p.SetGeoDistance(7.5);
    p.SetRetrograde(1);
    p.SetName(u"SUN");
    p.SetGeoLongitude(0.75, false);
    unsigned char bytes[616];
    std::memcpy(bytes, &p, sizeof bytes);
    double value;
    std::memcpy(&value, bytes + 48, 8);
    EXPECT_EQ(value, 1.25);
    std::memcpy(&value, bytes + 304, 8);
    EXPECT_EQ(value, 7.5);
    // The geocentric referred longitude starts at 312; its value lies at offset 8 inside that
    // AngleValue and its unit field at 16.
    std::memcpy(&value, bytes + 312 + 8, 8);
    EXPECT_EQ(value, 0.75);
    int32_t unit;
    std::memcpy(&unit, bytes + 312 + 16, 4);
    EXPECT_EQ(unit, 1);
    // The retrograde flag is the single byte at 360.
    EXPECT_EQ(bytes[360], 1);
    char16_t name[4];
    // The name begins at 464 as UTF-16 units; reading four units also checks the terminator after
    // "SUN".
    std::memcpy(name, bytes + 464, sizeof name);
    EXPECT_EQ(std::u16string(name, 3), u"SUN");
    EXPECT_EQ(name[3], u'\0');
}

}  // namespace
}  // namespace kv
