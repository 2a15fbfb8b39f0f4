/*
 * Tests the record codecs through their RecordCodec tables, working on byte vectors made from
 * typed records. BytesOf turns a record into bytes, ToText runs a field-to-text codec, and Refusal
 * runs a text-to-field codec and returns its error text. The tests cover accepted and refused
 * texts for every kind of record, and refused impossible dates. They also cover shown texts for
 * sample records and check that storing a field leaves every other byte alone.
 */
#include "tools/field_codecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"
#include "util/code_page.h"
#include "util/typed_date_test_cases.h"

namespace kv {
namespace {

template <class R>
std::vector<uint8_t> BytesOf(const R& record) {
    std::vector<uint8_t> bytes(sizeof(R));
    std::memcpy(bytes.data(), static_cast<const void*>(&record), sizeof(R));
    return bytes;
}

std::u16string ToText(const RecordCodec& codec, int field, const std::vector<uint8_t>& record,
                      bool* ok = nullptr, int capacity = 300) {
    // The buffer is filled with '?' first, so the result is the text up to the first terminator
    // the codec wrote.
    std::vector<char16_t> out(static_cast<size_t>(capacity), u'?');
    const bool result = codec.toText(field, record.data(), out.data(), capacity);
    if (ok != nullptr) *ok = result;
    return out.data();
}

// The codec's answer to a text: empty when accepted, else its error text.
std::u16string Refusal(const RecordCodec& codec, int field, std::vector<uint8_t>& record,
                       const char16_t* text) {
    // The 300-unit error buffer is larger than any refusal text, so the text comes back whole.
    char16_t error[300] = u"";
    return codec.fromText(field, record.data(), text, error, 300) ? u"" : error;
}

// A sample star: its right ascension is in hours and its cached longitude belongs to no shown
// field.
FixedStar Vega() {
    FixedStar star;
    star.valid = 1;
    star.number = 7;
    CopyBounded(star.name, u"Vega", FixedStar::kNameUnits);
    star.magnitude = 0.03;
    CopyBounded(star.spectrum, u"A0V", FixedStar::kSpectrumUnits);
    star.rightAscension = AngleValue(18.6156, AngleUnit::Hours);
    star.declination = AngleValue(38.7836, AngleUnit::Degrees);
    star.properMotionRa = AngleValue(0.0000037, AngleUnit::Hours);
    star.properMotionDec = AngleValue(0.0000796, AngleUnit::Degrees);
    star.epoch = DateTime(2000, 1, 1, 12, 0, 0);
    star.cacheLongitude = AngleValue(4.9, AngleUnit::Radians);
    star.draw = 1;
    return star;
}

TEST(FieldCodecs, RefusalsGiveTheirTexts) {
    std::vector<uint8_t> city = BytesOf(BirthPlace());
    std::vector<uint8_t> period = BytesOf(DstCorrection());
    std::vector<uint8_t> country = BytesOf(CountryDirectoryEntry());
    std::vector<uint8_t> star = BytesOf(Vega());
    // 255 units, too long for the city, county and country-name fields, yet silently cut into a
    // daylight-saving comment.
    const std::u16string longName(255, u'x');
    struct Case {
        const RecordCodec* codec;
        std::vector<uint8_t>* record;
        int field;
        std::u16string text;
        const char16_t* error;  // empty: accepted
    };
    // Cases on the same record run in order, so an accepted text changes the bytes that later
    // cases see.
    const Case cases[] = {
        {&kCityCodec, &city, 0, longName, u"City name not valid"},
        {&kCityCodec, &city, 0, u"", u""},
        {&kCityCodec, &city, 1, longName, u"Field not valid"},
        {&kCityCodec, &city, 2, u"2d20' E", u""},
        {&kCityCodec, &city, 2, u"2.33", u"Longitude not valid"},
        {&kCityCodec, &city, 2, u"", u"Longitude not valid"},
        {&kCityCodec, &city, 3, u"48d52' N", u""},
        {&kCityCodec, &city, 3, u"nord", u"Latitude not valid"},
        // Places off the Earth, and an angle too large to be written back.
        {&kCityCodec, &city, 3, u"7h", u"Latitude not valid"},
        {&kCityCodec, &city, 3, u"9551615h", u"Latitude not valid"},
        {&kCityCodec, &city, 3, u"100", u"Latitude not valid"},
        {&kCityCodec, &city, 3, u"90d00'00.01\" S", u"Latitude not valid"},
        {&kCityCodec, &city, 3, u"06h00'00.00\" S", u""},
        {&kCityCodec, &city, 2, u"180d30'", u"Longitude not valid"},
        {&kCityCodec, &city, 2, u"-12h", u""},
        {&kCityCodec, &city, 4, u"-1", u""},  // no table
        {&kCityCodec, &city, 4, u"12", u""},
        {&kCityCodec, &city, 4, u"0", u"Time Zone not valid"},
        {&kCityCodec, &city, 4, u"-2", u"Time Zone not valid"},
        {&kCityCodec, &city, 4, u"40000", u"Time Zone not valid"},
        {&kCityCodec, &city, 4, u"z", u"Time Zone not valid"},
        {&kDstCorrectionCodec, &period, 0, u"2000-13-01", u"Start Date/hour not valid"},
        {&kDstCorrectionCodec, &period, 1, u"", u"End Date/hour not valid"},
        {&kDstCorrectionCodec, &period, 2, u"-1", u"Correction not valid"},
        {&kDstCorrectionCodec, &period, 2, u"-01h00'", u""},
        {&kDstCorrectionCodec, &period, 3, longName, u""},
        {&kCountryDirectoryCodec, &country, 0, longName, u"Country name not valid"},
        {&kCountryDirectoryCodec, &country, 0, u"", u""},
        {&kCountryDirectoryCodec, &country, 1, u"etats-unis/texas", u"Directory name not valid"},
        {&kCountryDirectoryCodec, &country, 1, u"", u"Directory name not valid"},
        {&kCountryDirectoryCodec, &country, 1, u".cache", u"Directory name not valid"},
        {&kCountryDirectoryCodec, &country, 2, u"", u""},
        {&kCountryDirectoryCodec, &country, 2, u"a/b", u"Owner name not valid"},
        {&kStarCodec, &star, 0, u"0", u"Not a valid ID"},
        {&kStarCodec, &star, 0, u"vingt", u"Not a valid ID"},
        {&kStarCodec, &star, 0, u"20 bis", u""},
        {&kStarCodec, &star, 2, u"hier", u"Not a valid ref date"},
        {&kStarCodec, &star, 3, u"1.5x", u"Not a valid magnitude"},
        {&kStarCodec, &star, 3, u"", u""},
        {&kStarCodec, &star, 3, u"1e300", u"Not a valid magnitude"},
        {&kStarCodec, &star, 3, u"-26.74", u""},
        {&kStarCodec, &star, 3, u"30.5", u"Not a valid magnitude"},
        {&kStarCodec, &star, 5, u"nulle", u"Not a valid longitude"},
        {&kStarCodec, &star, 5, u"279.23", u"Not a valid longitude"},  // no unit
        {&kStarCodec, &star, 5, u"24h", u""},
        {&kStarCodec, &star, 5, u"-1d", u"Not a valid longitude"},
        {&kStarCodec, &star, 5, u"361d", u"Not a valid longitude"},
        {&kStarCodec, &star, 6, u"nulle", u"Not a valid latitude"},
        {&kStarCodec, &star, 6, u"95", u"Not a valid latitude"},
        {&kStarCodec, &star, 6, u"95d", u"Not a valid latitude"},
        {&kStarCodec, &star, 6, u"-38d47'", u""},
        {&kStarCodec, &star, 7, u"nulle", u"Not a valid proper motion ar"},
        {&kStarCodec, &star, 7, u"--5", u"Not a valid proper motion ar"},
        {&kStarCodec, &star, 7, u"-0d00'00.013\"", u""},
        {&kStarCodec, &star, 8, u"nulle", u"Not a valid proper motion dec"},
        {&kStarCodec, &star, 8, u"0.000079", u"Not a valid proper motion dec"},
        {&kStarCodec, &star, 10, u"oui", u"Must be YES or NO"},
        {&kStarCodec, &star, 10, u"yEs", u""},
        {&kStarCodec, &star, 11, u"anything", u""},  // outside the kind's fields
    };
    // On a mismatch the failure names the field and the text.
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(*c.codec, c.field, *c.record, c.text.c_str()), c.error)
            << c.field << " " << Utf16ToUtf8(c.text);
    }
    // The error text is cut to its buffer.
    char16_t shortError[5];
    // "Longitude not valid" cut to 5 units keeps four units and a terminator, which gives "Long".
    EXPECT_FALSE(kCityCodec.fromText(2, city.data(), u"x", shortError, 5));
    EXPECT_EQ(std::u16string(shortError), u"Long");
}

// The editor's dates refuse a day beyond its month in the date's calendar (JD, GD, or by the
// date when unmarked), each with its field's text; the record keeps its bytes.
TEST(FieldCodecs, DatesRefuseADayBeyondItsMonth) {
    struct Field {
        const RecordCodec* codec;
        int field;
        const char16_t* refusal;
    };
    const Field fields[] = {{&kDstCorrectionCodec, 0, u"Start Date/hour not valid"},
                            {&kDstCorrectionCodec, 1, u"End Date/hour not valid"},
                            {&kStarCodec, 2, u"Not a valid ref date"}};
    // Each case is tried on each of the three date fields.
    for (const test::TypedDateCase& test : test::kDayBeyondMonthCases) {
        for (const Field& f : fields) {
            SCOPED_TRACE(Utf16ToUtf8(test.text) + " in field " + std::to_string(f.field));
            // A fresh record for every case keeps one accepted date from affecting the next case.
            std::vector<uint8_t> record = f.codec == &kStarCodec ? BytesOf(Vega())
                                                                 : BytesOf(DstCorrection());
            const std::vector<uint8_t> before = record;
            EXPECT_EQ(Refusal(*f.codec, f.field, record, test.text),
                      test.taken ? u"" : f.refusal);
            if (!test.taken) {
                // A refused date leaves the record byte for byte as it was.
                EXPECT_EQ(record, before);
                continue;
            }
            const std::u16string shown = ToText(*f.codec, f.field, record);
            // The search starts at index 1 so a leading minus of a negative year is skipped. For
            // example, "1976-03-28 02:00:00.00 GD" would give "-03-28 ", so every taken date must
            // be shown on 29 February.
            EXPECT_EQ(shown.substr(shown.find(u'-', 1), 7), u"-02-29 ") << Utf16ToUtf8(shown);
        }
    }
}

TEST(FieldCodecs, FieldsShowAndStoreTheirValues) {
    BirthPlace place;
    ASSERT_TRUE(place.SetCity(u"Lyon"));
    place.SetLongitude(AngleValue(4.85, AngleUnit::Degrees, AngleKind::EastWest));
    place.SetTimeZoneIndex(-1);
    std::vector<uint8_t> city = BytesOf(place);
    EXPECT_EQ(ToText(kCityCodec, 0, city), u"Lyon");
    // 4.85 degrees is 4 degrees and 0.85 × 60 = 51 minutes, east.
    EXPECT_EQ(ToText(kCityCodec, 2, city), u"  4d51'00.00\" E");
    bool ok = true;
    // The latitude was never set, so it shows "ERROR" and returns false.
    EXPECT_EQ(ToText(kCityCodec, 3, city, &ok), u"ERROR");  // no latitude yet
    EXPECT_FALSE(ok);
    EXPECT_EQ(ToText(kCityCodec, 4, city), u"-1");
    // A capacity of 4 cannot hold "Lyon" and its terminator, so "ERROR" is cut to 3 units.
    EXPECT_EQ(ToText(kCityCodec, 0, city, &ok, 4), u"ERR");  // "Lyon" does not fit 3 units
    EXPECT_FALSE(ok);
    ASSERT_EQ(Refusal(kCityCodec, 3, city, u"45d45' N"), u"");
    EXPECT_EQ(ToText(kCityCodec, 3, city), u" 45d45'00.00\" N");

    DstCorrection summer;
    summer.start = DateTime(1976, 3, 28, 2, 0, 0);
    summer.correction = AngleValue(-2.0, AngleUnit::Hours);
    std::vector<uint8_t> period = BytesOf(summer);
    EXPECT_EQ(ToText(kDstCorrectionCodec, 0, period), u"1976-03-28 02:00:00.00 GD");
    // The end date was never set, so it is not valid.
    EXPECT_EQ(ToText(kDstCorrectionCodec, 1, period, &ok), u"ERROR");
    EXPECT_FALSE(ok);
    EXPECT_EQ(ToText(kDstCorrectionCodec, 2, period), u"-02h00'00.00\"");

    // A folder is shown only in a buffer that could hold any folder name.
    CountryDirectoryEntry entry;
    CopyBounded(entry.folder, u"france", CountryDirectoryEntry::kFolderUnits);
    const std::vector<uint8_t> country = BytesOf(entry);
    // 260 units passes the folder's capacity check and 259 fails it, even for a six-letter name.
    EXPECT_EQ(ToText(kCountryDirectoryCodec, 1, country, &ok, 260), u"france");
    EXPECT_EQ(ToText(kCountryDirectoryCodec, 1, country, &ok, 259), u"ERROR");
    EXPECT_FALSE(ok);

    // Star angles are shown in degrees with 3 decimals; a saved page stores them in degrees.
    std::vector<uint8_t> star = BytesOf(Vega());
    const std::u16string ra = ToText(kStarCodec, 5, star);
    // 18.6156 hours × 15 = 279.234 degrees; 0.234 × 60 = 14.04 minutes, and 0.04 × 60 = 2.4
    // seconds.
    EXPECT_EQ(ra, u" 279d14'02.400\"");
    EXPECT_EQ(ToText(kStarCodec, 3, star), u"0.0300");
    EXPECT_EQ(ToText(kStarCodec, 3, star, &ok, 10), u"ERROR");
    EXPECT_EQ(ToText(kStarCodec, 10, star), u"YES");
    // Writing the shown text back stores the angle in degrees, with the same value within 1e-9
    // hours.
    ASSERT_EQ(Refusal(kStarCodec, 5, star, ra.c_str()), u"");
    FixedStar saved;
    std::memcpy(static_cast<void*>(&saved), star.data(), sizeof saved);
    EXPECT_EQ(saved.rightAscension.GetUnit(), AngleUnit::Degrees);
    EXPECT_NEAR(saved.rightAscension.GetHours(), 18.6156, 1e-9);
}

TEST(FieldCodecs, AStoredFieldChangesOnlyItsOwnBytes) {
    FixedStar vega = Vega();
    // Padding bytes are filled with a nonzero pattern, so any write to them would show up as a
    // change.
    std::memset(vega.padding2, 0x5a, sizeof vega.padding2);  // as a file may hold them
    std::vector<uint8_t> star = BytesOf(vega);
    const std::vector<uint8_t> before = star;
    ASSERT_EQ(Refusal(kStarCodec, 1, star, u"Wega"), u"");
    ASSERT_EQ(Refusal(kStarCodec, 3, star, u"0.5"), u"");
    std::vector<size_t> changed;
    for (size_t i = 0; i < star.size(); ++i) {
        if (star[i] != before[i]) changed.push_back(i);
    }
    ASSERT_FALSE(changed.empty());
    for (size_t i : changed) {
        // The name's span ends where padding2 begins, so a changed padding byte would fail this
        // check.
        const bool name = i >= offsetof(FixedStar, name) && i < offsetof(FixedStar, padding2);
        const bool magnitude =
            i >= offsetof(FixedStar, magnitude) && i < offsetof(FixedStar, spectrum);
        EXPECT_TRUE(name || magnitude) << "byte " << i;
    }
}

}  // namespace
}  // namespace kv
