/*
 * Checks the record line conversions against fixture samples and against hand-written lines. Each
 * fixture sample holds a record's raw bytes and its expected UTF-8 line. Record rebuilds the
 * record from the bytes, Written runs a writer into a buffer of kRecordLineUnits, and each loop
 * compares the written text with the sample, then reads the sample back and compares fields, with
 * tolerances for rounded angles and magnitudes. The remaining tests feed loose, damaged and
 * boundary lines to the readers, checking which lines read, which defaults they take and that too
 * small a buffer refuses a line.
 */
#include "tools/record_lines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tools/testdata/record_samples.h"
#include "util/code_page.h"

namespace kv {
namespace {

using testing::RecordSamples;

template <class R>
R Record(const nlohmann::json& sample) {
    const std::string bytes = testing::SampleBytes(sample);
    // The sample's bytes must be exactly the record's layout; a size mismatch is reported as a
    // failure.
    EXPECT_EQ(bytes.size(), sizeof(R));
    R record;
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(R));
    return record;
}

std::u16string Line(const nlohmann::json& sample) {
    // Fixture lines are stored as UTF-8 and compared as UTF-16, the form the readers and writers
    // use.
    return Utf8ToUtf16(sample["line"].get<std::string>());
}

// Equal within the text's rounding: half a unit of the last decimal of the seconds.
void ExpectAngle(const AngleValue& got, const AngleValue& expected, int decimals) {
    // ASSERT so that values in different units are never compared.
    ASSERT_EQ(got.GetUnit(), expected.GetUnit());
    EXPECT_EQ(got.GetKind(), expected.GetKind());
    // Values are compared in seconds of their unit. Worked: with 2 decimals the tolerance is 0.5 *
    // 0.01 = 0.005 seconds, plus 1e-9 for floating error; with 0 decimals it is half a second.
    EXPECT_NEAR(got.GetValue() * 3600.0, expected.GetValue() * 3600.0,
                0.5 * std::pow(10.0, -decimals) + 1e-9);
}

void ExpectDate(const DateTime& got, const DateTime& expected) {
    // Both the ISO text and GetJd must match, the latter within 1e-8.
    EXPECT_EQ(got.ToIsoText(), expected.ToIsoText());
    EXPECT_NEAR(got.GetJd(), expected.GetJd(), 1e-8);
}

template <class R, class Writer>
std::u16string Written(const R& record, Writer write, bool* ok = nullptr) {
    char16_t buffer[kRecordLineUnits];
    const bool result = write(&record, buffer, kRecordLineUnits);
    if (ok != nullptr) *ok = result;
    // The string runs to the buffer's first terminator; a writer that fails in PutLine leaves it
    // empty.
    return buffer;
}

TEST(RecordLines, CitiesAreWrittenAsTheFixtureAndReadBack) {
    // Guards against an empty fixture, which would let the loop pass without checking anything.
    ASSERT_FALSE(RecordSamples()["cities"].empty());
    for (const auto& sample : RecordSamples()["cities"]) {
        const BirthPlace expected = Record<BirthPlace>(sample);
        SCOPED_TRACE(sample["line"].get<std::string>());
        bool ok = false;
        EXPECT_EQ(Written(expected, FormatCityLine, &ok), Line(sample));
        EXPECT_TRUE(ok);
        BirthPlace read;
        // The reader is given the fixture line, not the written one, so it is tested even when the
        // writer's line differs.
        ASSERT_TRUE(ParseCityLine(&read, Line(sample).c_str()));
        EXPECT_EQ(read.GetCity(), expected.GetCity());
        EXPECT_EQ(read.GetCounty(), expected.GetCounty());
        ExpectAngle(read.GetLongitude(), expected.GetLongitude(), 2);
        ExpectAngle(read.GetLatitude(), expected.GetLatitude(), 2);
        // The fixture's last city has no table (-1): it stays without one.
        EXPECT_EQ(read.GetTimeZoneIndex(), expected.GetTimeZoneIndex());
    }
}

TEST(RecordLines, PeriodsAreWrittenAsTheFixtureAndReadBack) {
    for (const auto& sample : RecordSamples()["periods"]) {
        const DstCorrection expected = Record<DstCorrection>(sample);
        SCOPED_TRACE(sample["line"].get<std::string>());
        EXPECT_EQ(Written(expected, FormatDstCorrectionLine), Line(sample));
        DstCorrection read;
        ASSERT_TRUE(ParseDstCorrectionLine(&read, Line(sample).c_str()));
        ExpectDate(read.start, expected.start);
        ExpectDate(read.end, expected.end);
        ExpectAngle(read.correction, expected.correction, 0);
        EXPECT_EQ(std::u16string(read.name), std::u16string(expected.name));
    }
}

TEST(RecordLines, StarsAreWrittenAsTheFixtureAndReadBack) {
    for (const auto& sample : RecordSamples()["stars"]) {
        const FixedStar expected = Record<FixedStar>(sample);
        SCOPED_TRACE(sample["line"].get<std::string>());
        bool ok = true;
        EXPECT_EQ(Written(expected, FormatStarLine, &ok), Line(sample));
        EXPECT_EQ(ok, expected.valid != 0);  // an invalid star gives "ERROR" and false
        // An invalid star has nothing to read back, since its line is "ERROR".
        if (!ok) continue;
        FixedStar read;
        ASSERT_TRUE(ParseStarLine(&read, Line(sample).c_str()));
        EXPECT_EQ(read.valid, 1);
        EXPECT_EQ(read.number, expected.number);
        ExpectDate(read.epoch, expected.epoch);
        EXPECT_EQ(std::u16string(read.name), std::u16string(expected.name));
        EXPECT_NEAR(read.magnitude, expected.magnitude, 0.005);
        EXPECT_EQ(std::u16string(read.spectrum), std::u16string(expected.spectrum));
        ExpectAngle(read.rightAscension, expected.rightAscension, 2);
        ExpectAngle(read.declination, expected.declination, 2);
        ExpectAngle(read.properMotionRa, expected.properMotionRa, 5);
        ExpectAngle(read.properMotionDec, expected.properMotionDec, 5);
        // Aldebaran's comment is empty: the line still reads.
        EXPECT_EQ(std::u16string(read.comment), std::u16string(expected.comment));
        EXPECT_EQ(read.draw, expected.draw);
    }
}

TEST(RecordLines, DirectoryEntriesAreWrittenAsTheFixture) {
    for (const auto& sample : RecordSamples()["directories"]) {
        const CountryDirectoryEntry entry = Record<CountryDirectoryEntry>(sample);
        EXPECT_EQ(Written(entry, FormatCountryDirectoryLine), Line(sample));
    }
    // 399 units leave room for the folder (259 units and its own terminator) only after a
    // country of at most 137.
    for (const auto& [length, ok] : {std::pair{137, true}, std::pair{138, false}}) {
        CountryDirectoryEntry entry;
        std::u16string name(static_cast<size_t>(length), u'N');
        CopyBounded(entry.name, name.c_str(), CountryDirectoryEntry::kNameUnits);
        CopyBounded(entry.folder, u"f", CountryDirectoryEntry::kFolderUnits);
        bool written = !ok;
        Written(entry, FormatCountryDirectoryLine, &written);
        // Worked: 137 units plus a tab leave 399 - 138 - 1 = 260 units for the 259-unit folder and
        // its terminator; 138 leave only 259.
        EXPECT_EQ(written, ok) << length;
    }
}

TEST(RecordLines, LooseCityAndPeriodLinesReadAsTheirForms) {
    struct Case {
        const char16_t* line;
        bool ok;
        int16_t zone;
    };
    // The first line has padded blanks and full seconds; the others vary the table field or one
    // angle, and zone is the table expected when the line reads.
    const Case cases[] = {
        {u"Paris@ Paris @ 2d20'00.00\" E@48d52'00.00\" N@3@\r\n", true, 3},
        {u"Paris@@2d20' E@48d52' N\r\n", true, 1},  // four fields: table 1
        {u"Paris@@2d20' E@48d52' N@@", true, 1},
        {u"Paris@@2d20' E@48d52' N@0@", true, 1},
        {u"Paris@@2d20' E@48d52' N@-5@", true, 1},
        {u"Paris@@2d20' E@48d52' N@-1@\n", true, -1},
        {u"Paris@@2d20' E@48d52' N@12abc@extra@fields", true, 12},
        {u"Pa\tris@@2d20' E@48d52' N@x@", true, 1},
        {u"Paris@@2d20' E@48d52' N@32767@", true, 32767},
        {u"Paris@@2d20' E@48d52' N@32768@", false, 0},
        {u"Paris@@2.3@48d52' N@2@", false, 0},  // a longitude without unit
        {u"Paris@@2d20' E@@2@", false, 0},
        {u"Paris@@2d20' E@90d00'01\" N@2@", false, 0},  // off the Earth
        {u"Paris@@2d20' E@07h00' S@2@", false, 0},
        {u"Paris@@190d@48d52' N@2@", false, 0},
        {u"Paris@@12h W@90d S@2@", true, 2},
        {u"Paris", false, 0},
        {u"", false, 0},
    };
    // City and table are checked only for lines that read, since a refused line can leave the
    // place partly set.
    for (const Case& c : cases) {
        BirthPlace place;
        EXPECT_EQ(ParseCityLine(&place, c.line), c.ok) << Utf16ToUtf8(c.line);
        if (c.ok) {
            EXPECT_EQ(place.GetCity(), TextString(u"Paris")) << Utf16ToUtf8(c.line);
            EXPECT_EQ(place.GetTimeZoneIndex(), c.zone) << Utf16ToUtf8(c.line);
        }
    }
    BirthPlace place;
    // A 255-unit city is refused by SetCity and a 255-unit county by the length check, both before
    // any angle is read.
    EXPECT_FALSE(ParseCityLine(&place, (std::u16string(255, u'c') + u"@@1d E@1d N@1@").c_str()));
    EXPECT_FALSE(ParseCityLine(&place, (u"c@" + std::u16string(255, u'c') + u"@1d E@1d N@1@").c_str()));

    // Three fields: an empty comment, the line end gone from the correction.
    DstCorrection period;
    ASSERT_TRUE(ParseDstCorrectionLine(&period, u"2000-01-01 00:00:00@2000-03-26 01:59:59@ -01h\r\n"));
    // The blank before "-01h" is trimmed and the CRLF stripped before the angle is parsed.
    EXPECT_EQ(period.correction.GetHours(), -1.0);
    EXPECT_EQ(period.name[0], 0);
    // No range applies to the correction, so 7777 hours reads; the comment loses its tab and its
    // trailing blank.
    ASSERT_TRUE(ParseDstCorrectionLine(&period, u"2000-01-01@2001-01-01@7777h@\tLMT \r\n"));
    EXPECT_EQ(std::u16string(period.name), u"LMT");
    // A bare number carries no hours unit and is refused.
    EXPECT_FALSE(ParseDstCorrectionLine(&period, u"2000-01-01@2001-01-01@-1@x"));  // no unit
    // Month 13 is not a date.
    EXPECT_FALSE(ParseDstCorrectionLine(&period, u"2000-13-01@2001-01-01@1h@x"));
    // An empty end date is refused.
    EXPECT_FALSE(ParseDstCorrectionLine(&period, u"2000-01-01@@1h@x"));
}

TEST(RecordLines, StarLinesNeedTheirNumbersDatesAndAnglesAndAYesOrNo) {
    // Fields 0 to 6 of a Vega line that reads, ending with '@' so that the motions follow.
    const std::u16string head = u"7@2000-01-01 12:00:00.00 GD@Vega@0.03@A0V@18h36'56.34\"@38d47'01.3\"@";
    // The two proper motions, fields 7 and 8. The first with its '@' is exactly 16 units, the
    // length the blank-motion case cuts off with substr(16).
    const std::u16string motions = u"00h00'00.01337\"@0d00'00.28671\"@";
    struct Case {
        std::u16string tail;
        bool ok;
        uint8_t draw;
    };
    // "c@" leaves the draw field empty and "c" leaves it missing, and both are refused; "@oui"
    // shows the comment may be empty.
    const Case cases[] = {
        {u"alpha Lyrae@YES\r\n", true, 1},
        {u"@oui", true, 1},  // an empty comment
        {u"c@Non", true, 0},
        {u"c@ no \t", true, 0},
        {u"c@peut-etre", false, 0},
        {u"c@", false, 0},
        {u"c", false, 0},
    };
    for (const Case& c : cases) {
        FixedStar star;
        // valid starts set, so a refused line shows that the reader clears it.
        star.valid = 1;
        const std::u16string line = head + motions + c.tail;
        EXPECT_EQ(ParseStarLine(&star, line.c_str()), c.ok) << Utf16ToUtf8(line);
        EXPECT_EQ(star.valid, c.ok ? 1 : 0) << Utf16ToUtf8(line);
        if (c.ok) {
            EXPECT_EQ(star.draw, c.draw) << Utf16ToUtf8(line);
        }
    }
    // Number 0 reads from a line; a blank angle or magnitude does not.
    FixedStar star;
    // Replaces head's leading 7 with 0; zero still reads as a number.
    EXPECT_TRUE(ParseStarLine(&star, (u"0" + head.substr(1) + motions + u"c@YES").c_str()));
    EXPECT_EQ(star.number, 0);
    // The blank stands in for the first proper motion, trims to empty and is refused.
    EXPECT_FALSE(ParseStarLine(&star, (head + u" @" + motions.substr(16) + u"c@YES").c_str()));
    // A blank magnitude trims to empty and is refused.
    EXPECT_FALSE(ParseStarLine(&star, u"7@2000-01-01@Vega@ @A0V@18h@38d@0h@0d@c@YES"));
    // A number field that ToInt cannot read refuses the line.
    EXPECT_FALSE(ParseStarLine(&star, u"x@2000-01-01@Vega@1@A0V@18h@38d@0h@0d@c@YES"));
}

TEST(RecordLines, RoundTripsKeepNoTableAndEmptyComments) {
    BirthPlace place;
    ASSERT_TRUE(place.SetCity(u"Nulle part"));
    place.SetLongitude(AngleValue(-3.25, AngleUnit::Degrees, AngleKind::EastWest));
    ASSERT_TRUE(place.SetLatitude(AngleValue(47.5, AngleUnit::Degrees, AngleKind::NorthSouth)));
    // -1 is the no-table value: the writer prints it and the reader keeps it, so Equals holds.
    place.SetTimeZoneIndex(-1);
    BirthPlace back;
    ASSERT_TRUE(ParseCityLine(&back, Written(place, FormatCityLine).c_str()));
    EXPECT_TRUE(back.Equals(place));

    FixedStar star;
    star.valid = 1;
    star.number = 12;
    CopyBounded(star.name, u"Sans commentaire", FixedStar::kNameUnits);
    star.magnitude = 4.5;
    star.epoch = DateTime(2000, 1, 1, 12, 0, 0);
    star.rightAscension = AngleValue(1.5, AngleUnit::Hours);
    star.declination = AngleValue(-12.25, AngleUnit::Degrees);
    star.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
    star.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
    FixedStar starBack;
    ASSERT_TRUE(ParseStarLine(&starBack, Written(star, FormatStarLine).c_str()));
    // Spectrum and comment come back empty, so empty text fields survive a round trip.
    EXPECT_EQ(starBack.comment[0], 0);
    EXPECT_EQ(starBack.spectrum[0], 0);
    EXPECT_EQ(starBack.rightAscension, star.rightAscension);

    // A line that does not fit its buffer is not written.
    char16_t small[20];
    // Neither line fits in 20 units, so both writers give false.
    EXPECT_FALSE(FormatCityLine(&place, small, 20));
    EXPECT_FALSE(FormatStarLine(&star, small, 20));
}

}  // namespace
}  // namespace kv
