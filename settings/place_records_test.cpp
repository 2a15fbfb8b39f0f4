/*
 * Tests the settings records: BirthPlace and PlaceWithCountry fields, equality and fixed-size
 * record layout; the system time-zone query under several TZ zones; EphemerisSettings captions and
 * layout; and AstrologySettings defaults and house-system names. Record tests write into buffers
 * pre-filled with a nonzero byte, so untouched bytes would show. They then read back into fresh
 * objects and compare with Equals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "settings/astrology_settings.h"
#include "settings/birth_place.h"
#include "settings/ephemeris_settings.h"
#include "settings/system_time_zone.h"

namespace kv {
namespace {

// Reference place; the equality tests change one field of it at a time.
BirthPlace Lyon() {
    BirthPlace p;
    EXPECT_TRUE(p.SetCity(u"Lyon"));
    p.SetCounty(u"Rhône");
    p.SetLongitude(AngleValue(4.85, AngleUnit::Degrees, AngleKind::EastWest));
    EXPECT_TRUE(p.SetLatitude(AngleValue(45.75, AngleUnit::Degrees, AngleKind::NorthSouth)));
    p.SetTimeZoneIndex(12);
    return p;
}

TEST(BirthPlace, FreshPlaceIsEmptyAndUndefined) {
    BirthPlace p;
    EXPECT_TRUE(p.GetCity().IsEmpty());
    EXPECT_TRUE(p.GetCounty().IsEmpty());
    EXPECT_TRUE(p.GetLongitude().IsUndefined());
    EXPECT_TRUE(p.GetLatitude().IsUndefined());
    EXPECT_EQ(p.GetTimeZoneIndex(), -1);
}

// 254 units plus a terminator fit. A longer name is refused and leaves the city empty rather than
// cut. nullptr is accepted and clears the city.
TEST(BirthPlace, SetCityAcceptsAtMost254Units) {
    BirthPlace p;
    const std::u16string fits(254, u'a');
    EXPECT_TRUE(p.SetCity(fits.c_str()));
    EXPECT_EQ(p.GetCity().GetLength(), 254);
    const std::u16string tooLong(255, u'b');
    EXPECT_FALSE(p.SetCity(tooLong.c_str()));
    EXPECT_TRUE(p.GetCity().IsEmpty());
    EXPECT_TRUE(p.SetCity(u"Nice"));
    EXPECT_TRUE(p.SetCity(nullptr));
    EXPECT_TRUE(p.GetCity().IsEmpty());
}

// A refused latitude leaves the previous value in place.
TEST(BirthPlace, UndefinedLatitudeIsRefused) {
    BirthPlace p = Lyon();
    EXPECT_FALSE(p.SetLatitude(AngleValue()));
    EXPECT_EQ(p.GetLatitude().GetDegrees(), 45.75);
}

TEST(BirthPlace, EqualityLooksAtEveryMember) {
    const BirthPlace a = Lyon();
    EXPECT_TRUE(a.Equals(Lyon()));
    BirthPlace b = Lyon();
    // The same meridian in hours: a different unit, so not equal.
    b.SetLongitude(AngleValue(4.85 / 15.0, AngleUnit::Hours, AngleKind::EastWest));
    EXPECT_FALSE(a.Equals(b));
    b = Lyon();
    b.SetCounty(u"Rhone");
    EXPECT_FALSE(a.Equals(b));
    b = Lyon();
    b.SetTimeZoneIndex(13);
    EXPECT_FALSE(a.Equals(b));
    b = Lyon();
    b.SetCity(u"lyon");
    EXPECT_FALSE(a.Equals(b));
}

TEST(BirthPlace, RecordRoundTripIgnoresReservedBytes) {
    // Pre-filled with 0xEE, so the zeros checked below were written. 1020 and 1079 are reserved
    // bytes; 1072 is the low byte of the table number.
    std::vector<uint8_t> bytes(BirthPlace::kRecordSize, 0xEE);
    Lyon().WriteRecord(bytes.data());
    EXPECT_EQ(bytes[1020], 0);  // reserved bytes are written as zeros
    EXPECT_EQ(bytes[1079], 0);
    EXPECT_EQ(bytes[1072], 12);  // the daylight-saving table number, little-endian
    BirthPlace back;
    // Changed after writing, so only ReadRecord sees it.
    bytes[1021] = 0x55;  // a file's reserved bytes are not significant
    back.ReadRecord(bytes.data());
    EXPECT_TRUE(back.Equals(Lyon()));
}

TEST(BirthPlace, TextsReadFromAFileEndInsideTheirFields) {
    std::vector<uint8_t> bytes(BirthPlace::kRecordSize, 0);
    Lyon().WriteRecord(bytes.data());
    // City and county filled to the last unit, with no terminator.
    for (int i = 0; i < 2 * 255; ++i) {
        const char16_t unit = i < 255 ? u'c' : u'd';
        std::memcpy(bytes.data() + 2 * i, &unit, 2);
    }
    BirthPlace p;
    p.ReadRecord(bytes.data());
    // Each text keeps 254 units: the last unit of the field gives way to the terminator.
    EXPECT_EQ(p.GetCity().View(), std::u16string(254, u'c'));
    EXPECT_EQ(p.GetCounty().View(), std::u16string(254, u'd'));
    BirthPlace copy(p);
    EXPECT_TRUE(copy.Equals(p));
}

TEST(PlaceWithCountry, DefaultsFollowTheTimeZoneState) {
    PlaceWithCountry home;
    // SetDefaults gives Paris at 0.155833 h east (2°20'), no table, and the offset and state of
    // the zone passed.
    home.SetDefaults(SystemTimeZone{TimeZoneState::Daylight, -2.0});
    EXPECT_EQ(home.GetPlace().GetCity(), TextString(u"Paris"));
    EXPECT_TRUE(home.GetPlace().GetCounty().IsEmpty());
    EXPECT_EQ(home.GetCountry(), TextString(u"France"));
    EXPECT_TRUE(home.GetState().IsEmpty());
    EXPECT_EQ(home.GetPlace().GetLongitude(),
              AngleValue(0.155833333333, AngleUnit::Hours, AngleKind::EastWest));
    EXPECT_EQ(home.GetPlace().GetLatitude(),
              AngleValue(48.83333333333, AngleUnit::Degrees, AngleKind::NorthSouth));
    EXPECT_EQ(home.GetPlace().GetTimeZoneIndex(), -1);
    EXPECT_EQ(home.GetOffset(), -2.0);
    EXPECT_EQ(home.GetTimeZoneState(), TimeZoneState::Daylight);

    // With an unknown state the offset becomes 0, whatever offset was given.
    home.SetDefaults(SystemTimeZone{TimeZoneState::Unknown, -9.0});
    EXPECT_EQ(home.GetOffset(), 0.0);
    EXPECT_EQ(home.GetTimeZoneState(), TimeZoneState::Unknown);
}

TEST(PlaceWithCountry, RecordRoundTripAndEquality) {
    PlaceWithCountry home;
    home.SetDefaults(SystemTimeZone{TimeZoneState::Standard, -1.0});
    home.SetState(u"Île-de-France");
    // Pre-filled with 0xAA. The offset is a double at byte 2104 and the state an int32 at byte
    // 2112; Standard is written as 1.
    std::vector<uint8_t> bytes(PlaceWithCountry::kRecordSize, 0xAA);
    home.WriteRecord(bytes.data());
    double offset = 0.0;
    std::memcpy(&offset, bytes.data() + 2104, 8);
    EXPECT_EQ(offset, -1.0);
    int32_t state = 0;
    std::memcpy(&state, bytes.data() + 2112, 4);
    EXPECT_EQ(state, 1);
    PlaceWithCountry back;
    back.ReadRecord(bytes.data());
    EXPECT_TRUE(back.Equals(home));
    back.SetTimeZone(-1.0, TimeZoneState::Daylight);
    EXPECT_FALSE(back.Equals(home));
}

// Sets TZ for one scope and calls tzset so that the C library rereads it. On destruction it
// restores the old value, or unsets TZ if there was none.
class ScopedTz {
public:
    explicit ScopedTz(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old) saved_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTz() {
        if (hadOld_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved_;
    bool hadOld_ = false;
};

// Noon UTC of the given day. timegm makes the result independent of TZ.
std::time_t Utc(int year, int month, int day) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return timegm(&t);
}

// offsetHours is added to local time to reach universal time: Paris summer -2, New York winter +5.
// Zones without daylight saving report Standard, and half-hour offsets are kept.
TEST(SystemTimeZone, OffsetsFromTheZoneData) {
    // Needs the system's time-zone data (Debian package tzdata).
    const struct {
        const char* zone;
        int month;
        TimeZoneState state;
        double offset;
    } cases[] = {
        {"Europe/Paris", 7, TimeZoneState::Daylight, -2.0},
        {"Europe/Paris", 1, TimeZoneState::Standard, -1.0},
        {"America/New_York", 1, TimeZoneState::Standard, 5.0},
        {"America/New_York", 7, TimeZoneState::Daylight, 4.0},
        {"Asia/Tokyo", 7, TimeZoneState::Standard, -9.0},  // no daylight saving: still an offset
        {"Asia/Kolkata", 1, TimeZoneState::Standard, -5.5},
        {"UTC", 7, TimeZoneState::Standard, 0.0},
    };
    for (const auto& c : cases) {
        ScopedTz tz(c.zone);
        // Mid-month dates, well away from any change of time.
        const SystemTimeZone zone = QuerySystemTimeZone(Utc(2026, c.month, 15));
        EXPECT_EQ(zone.state, c.state) << c.zone << " " << c.month;
        EXPECT_EQ(zone.offsetHours, c.offset) << c.zone << " " << c.month;
    }
}

// Kinds outside the three named ones, such as 3 and -1, give the unknown caption.
TEST(EphemerisSettings, CaptionsCopyAndEquality) {
    EphemerisSettings s;
    EXPECT_EQ(s.GetModuleKind(), static_cast<int16_t>(EphemerisModuleKind::LowPrecision));
    EXPECT_EQ(s.ModuleCaption(), TextString(u"Low precision (Dunvale.dll)"));
    s.SetModuleKind(EphemerisModuleKind::Series);
    EXPECT_EQ(s.ModuleCaption(), TextString(u"Bdl precision (quiralt.dll)"));
    s.SetModuleKind(EphemerisModuleKind::JplFiles);
    EXPECT_EQ(s.ModuleCaption(), TextString(u"JPL precision (strelon.dll)"));
    s.SetModuleKind(3);
    EXPECT_EQ(s.ModuleCaption(), TextString(u"Unknown ephemiris type"));
    s.SetModuleKind(-1);
    EXPECT_EQ(s.ModuleCaption(), TextString(u"Unknown ephemiris type"));

    s.SetModuleKind(EphemerisModuleKind::JplFiles);
    s.SetJplFile(u"/data/de405.bin");
    s.SetInfos(u"DE405", u"start 2305424.5", u"end 2525008.5");
    EphemerisSettings copy(s);
    EXPECT_TRUE(copy.Equals(s));
    EXPECT_EQ(copy.GetInfo2(), TextString(u"start 2305424.5"));
    copy.SetInfos(u"DE405", u"start 2305424.5", u"end 2525008.6");
    EXPECT_FALSE(copy.Equals(s));
    copy = s;
    copy.SetModuleKind(EphemerisModuleKind::LowPrecision);
    EXPECT_FALSE(copy.Equals(s));
    copy.SetDefaults();
    // SetDefaults returns the settings to a default-constructed object.
    EXPECT_TRUE(copy.Equals(EphemerisSettings()));
}

// The module kind is in byte 0 (2 for JplFiles), and the JPL file text starts at byte 2, one byte
// per unit here.
TEST(EphemerisSettings, RecordLayoutAndUnterminatedTexts) {
    EphemerisSettings s;
    s.SetModuleKind(EphemerisModuleKind::JplFiles);
    s.SetJplFile(u"/j");
    std::vector<uint8_t> bytes(EphemerisSettings::kRecordSize, 0);
    s.WriteRecord(bytes.data());
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[2], u'/');
    EXPECT_EQ(bytes[4], u'j');
    // Every text unit set, no terminator anywhere.
    for (size_t i = 2; i < bytes.size(); i += 2) bytes[i] = 'z', bytes[i + 1] = 0;
    EphemerisSettings back;
    back.ReadRecord(bytes.data());
    EXPECT_EQ(back.GetJplFile().View(), std::u16string(259, u'z'));
    EXPECT_EQ(back.GetInfo3().View(), std::u16string(259, u'z'));
}

// The defaults are a zero date in the Julian calendar and house system 5, whose caption is
// HINDOUE. A number with no name gives "  ERROR".
TEST(AstrologySettings, DefaultsCaptionAndEquality) {
    AstrologySettings a;
    EXPECT_EQ(a.GetZeroDate().ToIsoText(), TextString(u"-134-02-03 12:00:00.00 JD"));
    EXPECT_EQ(a.houseSystem, 5);
    EXPECT_EQ(a.zodiac, 0);
    EXPECT_EQ(a.HouseSystemCaption(), TextString(u"  HINDOUE"));
    a.houseSystem = 1;
    EXPECT_EQ(a.HouseSystemCaption(), TextString(u"  ALCABITUS"));
    a.houseSystem = 7;
    EXPECT_EQ(a.HouseSystemCaption(), TextString(u"  ERROR"));

    AstrologySettings b;
    AstrologySettings c;
    EXPECT_TRUE(b.Equals(c));
    // A one-second change of the zero date is enough to make the settings unequal.
    c.zeroDate = c.zeroDate.AddDays(1.0 / 86400.0);
    EXPECT_FALSE(b.Equals(c));
    c.Assign(b);
    EXPECT_TRUE(b.Equals(c));
    // Reserved bytes do not count in Equals.
    c.reserved[0] = 9;
    EXPECT_TRUE(b.Equals(c));
    c.fortuneDayAndNight = 1;
    EXPECT_FALSE(b.Equals(c));
}

// Indices 0 to 6 have names; any other value gives ERROR, up to 255.
TEST(HouseSystemNames, AllSevenAndError) {
    const char16_t* names[] = {u"CAMPANUS", u"ALCABITUS", u"ABENRAGEL", u"REGIOMONTANUS",
                               u"PLACIDUS", u"HINDOUE",   u"MODUSAEQUALIS"};
    for (uint8_t i = 0; i < 7; ++i) EXPECT_EQ(HouseSystemName(i), TextString(names[i]));
    EXPECT_EQ(HouseSystemName(7), TextString(u"ERROR"));
    EXPECT_EQ(HouseSystemName(255), TextString(u"ERROR"));
}

}  // namespace
}  // namespace kv
