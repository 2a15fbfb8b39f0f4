/*
 * Tests the astrology, dasa, exaltation, house-system and ayanamsa forms, and the options save,
 * against the fixture's live record. Each test builds forms on the shared record, feeds them field
 * texts and checks what was stored. For a refusal it checks, through ExpectRefused, the message
 * and the control named. Several tests check that a refused Store leaves the record as it was, and
 * that RestoreBackup touches only a form's own fields. The ayanamsa presets are checked against a
 * reference file read from the source tree. The last test makes options.kvr unwritable by putting
 * a folder in its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/astrology_forms.h"
#include "dialogs/settings/control_numbers.h"
#include "dialogs/settings/dasa_form.h"
#include "dialogs/settings/exaltation_form.h"
#include "runtime/message_texts.h"
#include "settings/options_file.h"
#include "util/angle_value.h"
#include "util/code_page.h"
#include "util/date_time.h"
#include "util/typed_date_test_cases.h"

namespace kv::dialogs {
namespace {

using testing_support::ExpectRefused;
using testing_support::OptionFormTest;

// Unreadable text gives NAN, which fails every EXPECT_NEAR it reaches.
double Degrees(const std::u16string& text) {
    AngleValue angle;
    return angle.SetFromText(text.c_str()) ? angle.GetDegrees() : NAN;
}

TEST_F(OptionFormTest, ZodiacBytesAndTheUncheckedPairStoreTropical) {
    struct Case {
        uint8_t zodiac;
        bool tropical, sidereal;
    };
    // Byte 0 checks sidereal and byte 1 checks tropical; any other byte, such as 7, checks
    // neither.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{7, false, false}}) {
        live->astrology.zodiac = c.zodiac;
        AstrologyForm form(&record);
        const AstrologyForm::Fields fields = form.Fill();
        EXPECT_EQ(fields.tropical, c.tropical) << int(c.zodiac);
        EXPECT_EQ(fields.sidereal, c.sidereal) << int(c.zodiac);
        ASSERT_TRUE(form.Store(fields).stored);
        // Storing writes 0 only for sidereal, so byte 7, shown as two unchecked boxes, goes back
        // as 1.
        EXPECT_EQ(live->astrology.zodiac, c.zodiac == 0 ? 0 : 1) << int(c.zodiac);
    }
}

// What another dialog or the toolbar stores while a dialog is open survives its Cancel.
TEST_F(OptionFormTest, CancelRestoresOnlyTheFormsOwnFields) {
    live->astrology.zodiac = 0;
    live->astrology.signsAndHousesSameDirection = 0;
    AstrologyForm astro(&record);
    DasaForm dasa(&record);
    ASSERT_TRUE(astro.Store({true, false, true}).stored);
    ASSERT_TRUE(dasa.Store({u"390-03-21", u"360"}).stored);
    // Set after both forms have stored, as the toolbar would set it while the dialogs are open.
    live->astrology.signsAndHousesSameDirection = 1;  // the toolbar's toggle

    // The astrology restore brings back zodiac and fortuneDayAndNight, but neither the toggle nor
    // the dasa form's year length.
    astro.RestoreBackup();
    EXPECT_EQ(live->astrology.zodiac, 0);
    EXPECT_EQ(live->astrology.fortuneDayAndNight, 0);
    EXPECT_EQ(live->astrology.signsAndHousesSameDirection, 1);
    EXPECT_EQ(live->vimshottari.yearLength, 360.0);

    // The dasa restore brings back its year length and still leaves the toggle.
    dasa.RestoreBackup();
    EXPECT_EQ(live->vimshottari.yearLength, 365.25);
    EXPECT_EQ(live->astrology.signsAndHousesSameDirection, 1);
}

TEST_F(OptionFormTest, DasaChecksTheDateFirstThenTheYearLength) {
    DasaForm form(&record);
    // The date is accepted here, so the refusal names the year-length control.
    ExpectRefused(form.Store({u"-134-02-03 12:00:00.00 JD", u"100"}), kStrInvalidFieldValue,
                  control::kDasaYearLength);
    // Both fields are bad, and the date is checked first, so it is the one refused.
    ExpectRefused(form.Store({u"3 mars", u"abc"}), kStrInvalidZodiacConcordanceDate,
                  control::kDasaZeroDate);
    // Neither refused Store wrote anything, so the year length keeps its default.
    EXPECT_EQ(live->vimshottari.yearLength, 365.25);

    ASSERT_TRUE(form.Store({u"390-03-21", u"100.5"}).stored);
    EXPECT_EQ(live->vimshottari.yearLength, 100.5);
    EXPECT_EQ(live->vimshottari.baseDate.GetYear(), 390);
    // The periods follow the new year length: the whole cycle is 120 such years.
    double total = 0;
    for (const VimshottariPeriod& p : live->vimshottari.periods) total += p.length;
    // A cycle of 120 years of 100.5 days each totals 12060 days.
    EXPECT_NEAR(total, 120 * 100.5, 1e-6);
}

TEST_F(OptionFormTest, DasaShowsTheStoredValuesAndThePresets) {
    DasaForm form(&record);
    // Fill shows the default as 365.25, while a stored 360 comes back with two decimals as 360.00.
    EXPECT_EQ(form.Fill().yearLength, u"365.25");
    ASSERT_TRUE(form.Store({u"390-03-21", u"360"}).stored);
    EXPECT_EQ(form.Fill().yearLength, u"360.00");

    DasaForm::Fields fields;
    ASSERT_TRUE(DasaForm::Preset(control::kDasaPresetFaganBradley, fields));
    EXPECT_EQ(fields.yearLength, u"360.0");
    ASSERT_TRUE(DasaForm::Preset(control::kDasaPresetKelvora, fields));
    EXPECT_EQ(fields.zeroDate, u"-134-02-03 12:00:00.00 JD");
    EXPECT_EQ(fields.yearLength, u"365.25");
    // A control that is not a preset button returns false and gives no fields.
    EXPECT_FALSE(DasaForm::Preset(control::kHelpButton, fields));
}

TEST_F(OptionFormTest, ExaltationDegreesAreStoredAsTheirOppositePoints) {
    ExaltationForm form(&record);
    const ExaltationForm::Fields shown = form.Fill();
    // The defaults: the Sun's point 199 shows 19 degrees, Saturn's 21 shows 201.
    EXPECT_NEAR(Degrees(shown.degrees[0]), 19.0, 1e-9);
    EXPECT_NEAR(Degrees(shown.degrees[6]), 201.0, 1e-9);

    struct Case {
        std::u16string text;
        double stored;  // NAN: refused with 3148
    };
    // Each degree text is stored 180 degrees away: 19d gives 199, 200d gives 20, 0d gives 180 and
    // 19d30' gives 199.5. 360d, -1d, a number without its d and plain text are all refused.
    const Case cases[] = {{u"19d", 199.0}, {u"200d", 20.0}, {u"0d", 180.0}, {u" 19d30' ", 199.5},
                          {u"360d", NAN},  {u"-1d", NAN},   {u"19", NAN},   {u"xyz", NAN}};
    for (const Case& c : cases) {
        ExaltationForm::Fields fields = shown;
        fields.degrees[0] = c.text;
        const StoreResult result = form.Store(fields);
        if (std::isnan(c.stored)) {
            ExpectRefused(result, kStrInvalidAngle, control::kExaltationSun);
        } else {
            ASSERT_TRUE(result.stored) << std::string(c.text.begin(), c.text.end());
            EXPECT_NEAR(live->exaltations.entries[kSun].point.GetDegrees(), c.stored, 1e-9);
        }
    }
}

TEST_F(OptionFormTest, BlankExaltationFieldsAndTheFirstFaultInBodyOrder) {
    live->exaltations.entries[kAscendant].point.SetDegrees(10.0);
    ExaltationForm form(&record);
    ExaltationForm::Fields fields = form.Fill();

    // A blank Mars field is refused with the seven-planets message on its own control. The control
    // numbers follow the field index: the Moon's index 1 gives 5112 and Mars's index 4 gives 5115.
    fields.degrees[4] = u"  ";  // Mars
    ExpectRefused(form.Store(fields), kStrExaltationsNeedSevenPlanets, 5115);

    fields = form.Fill();
    fields.degrees[1] = u"400d";  // Moon
    fields.degrees[11] = u"";     // Pluto, blank: allowed
    fields.degrees[10] = u"abc";  // Neptune
    // The Moon and Neptune are both bad, and the Moon comes first in body order, so 5112 is named.
    ExpectRefused(form.Store(fields), kStrInvalidAngle, 5112);

    fields = form.Fill();
    fields.degrees[9] = u"";  // Uranus
    ASSERT_TRUE(form.Store(fields).stored);
    // A blank Uranus field is accepted and stores an undefined point.
    EXPECT_FALSE(live->exaltations.entries[kUranus].point.IsDefined());
    EXPECT_TRUE(live->exaltations.entries[kNeptune].point.IsDefined());
    // Bodies without a field lose their points; every entry names its body.
    EXPECT_FALSE(live->exaltations.entries[kAscendant].point.IsDefined());
    for (int body = 0; body < kBodyTableSize; ++body) EXPECT_EQ(live->exaltations.entries[body].body, body);
}

TEST_F(OptionFormTest, ExaltationZeroDateOnlyForSiderealLongitudes) {
    ExaltationForm form(&record);
    const DateTime stored = live->exaltations.referenceDate;
    ExaltationForm::Fields fields = form.Fill();
    // With absolute longitudes the zero date is not read at all: even "not a date" stores, and the
    // reference date stays as it was.
    fields.absolute = true;
    fields.zeroDate = u"not a date";
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(live->exaltations.absoluteLongitudes, 1);
    EXPECT_TRUE(live->exaltations.referenceDate == stored);

    fields.absolute = false;
    // Without absolute longitudes the same text must be a date.
    ExpectRefused(form.Store(fields), kStrInvalidZodiacConcordanceDate, control::kExaltationZeroDate);
    fields.zeroDate = u"390-03-21";
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(live->exaltations.absoluteLongitudes, 0);
    EXPECT_EQ(live->exaltations.referenceDate.GetYear(), 390);
}

TEST_F(OptionFormTest, HouseSystemOutsideTheListSelectsNothingAndStoresNothing) {
    EXPECT_EQ(HouseSystemForm::SystemNames()[4], u"PLACIDUS");
    EXPECT_EQ(HouseSystemForm::SystemNames()[6], u"MODUSAEQUALIS");
    live->astrology.houseSystem = 9;
    HouseSystemForm form(&record);
    HouseSystemForm::Fields fields = form.Fill();
    // House system 9 matches no name, so nothing is selected.
    EXPECT_EQ(fields.selection, -1);
    fields.sameDirection = true;
    // A selection of -1 is refused with no message and no control, and the checked direction box
    // is not stored either.
    const StoreResult refused = form.Store(fields);
    EXPECT_FALSE(refused.stored);
    EXPECT_FALSE(refused.error.has_value());
    EXPECT_EQ(live->astrology.signsAndHousesSameDirection, 0);

    fields.selection = 4;
    // Index 4, PLACIDUS in the names, is stored together with the direction flag.
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(live->astrology.houseSystem, 4);
    EXPECT_EQ(live->astrology.signsAndHousesSameDirection, 1);
}

struct PresetReference {
    std::u16string text;
    double ayanamsa2000;
    double aquariusJdTT;
};

// Each data line reads "<text> | <zero> <ayanamsa> <jd>". Blank lines and lines starting with #
// are skipped, and the first number is read and dropped.
std::vector<PresetReference> ReadPresetReference() {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/dialogs/testdata/ayanamsa_presets.txt");
    std::vector<PresetReference> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find(" | ");
        std::istringstream numbers(line.substr(bar + 3));
        double zero = 0;
        PresetReference row;
        numbers >> zero >> row.ayanamsa2000 >> row.aquariusJdTT;
        // The preset text is everything before the bar.
        row.text.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(bar));
        rows.push_back(row);
    }
    return rows;
}

TEST_F(OptionFormTest, AyanamsaPresetsAgainstAnIndependentPrecession) {
    const std::vector<PresetReference> rows = ReadPresetReference();
    ASSERT_EQ(rows.size(), 3u);
    const int presets[] = {control::kPresetKelvora, control::kPresetFaganBradley, control::kPresetRaman};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row i is compared with preset i, so the file's rows must stay in the order of the
        // presets array.
        const std::u16string text = AyanamsaForm::PresetZeroDate(presets[i]);
        EXPECT_EQ(text, rows[i].text);
        AyanamsaDerived derived;
        UpdateDerivedFields(text, derived);
        // The ayanamsa at 2000 must agree within one arc second (1/3600 of a degree), and the
        // Aquarius age date within three days.
        EXPECT_NEAR(Degrees(derived.ayanamsa2000), rows[i].ayanamsa2000, 1.0 / 3600) << i;
        DateTime aquarius;
        ASSERT_TRUE(aquarius.SetFromText(TextString(derived.aquariusAge.c_str()))) << i;
        EXPECT_NEAR(aquarius.GetJdTT(), rows[i].aquariusJdTT, 3.0) << i;
    }
}

TEST_F(OptionFormTest, ATextThatIsNoDateLeavesTheDerivedValuesAndIsRefused) {
    AyanamsaDerived derived;
    UpdateDerivedFields(u"390-03-21", derived);
    const AyanamsaDerived shown = derived;
    for (const char16_t* partial : {u"390-03-", u"39", u""}) {
        // A text that is not yet a full date leaves both derived texts as they were.
        UpdateDerivedFields(partial, derived);
        EXPECT_EQ(derived.ayanamsa2000, shown.ayanamsa2000);
        EXPECT_EQ(derived.aquariusAge, shown.aquariusAge);
    }
    AyanamsaForm form(&record);
    ExpectRefused(form.Store(u"390-03-"), kStrInvalidZodiacConcordanceDate, control::kZeroDate);
    ASSERT_TRUE(form.Store(u"390-03-21").stored);
    EXPECT_EQ(live->astrology.zeroDate.GetYear(), 390);
    // Fill writes the year with four digits, so 390 shows as 0390.
    EXPECT_EQ(form.Fill().substr(0, 10), u"0390-03-21");
}

// The three zero dates refuse a day beyond its month in the date's calendar (JD, GD, or by
// the date when unmarked) with their own box, and keep a day that exists.
TEST_F(OptionFormTest, ZeroDatesRefuseADayBeyondItsMonth) {
    AyanamsaForm ayanamsa(&record);
    DasaForm dasa(&record);
    ExaltationForm exaltation(&record);
    ExaltationForm::Fields exaltationFields = exaltation.Fill();
    exaltationFields.absolute = false;
    AyanamsaDerived shown;
    UpdateDerivedFields(u"390-03-21", shown);
    for (const test::TypedDateCase& test : test::kDayBeyondMonthCases) {
        const std::string where = Utf16ToUtf8(test.text);
        // Each round first stores 390-03-21 in all three forms, so the year 390 left in place
        // shows that a date was refused.
        ASSERT_TRUE(ayanamsa.Store(u"390-03-21").stored);
        ASSERT_TRUE(dasa.Store({u"390-03-21", u"365.25"}).stored);
        exaltationFields.zeroDate = u"390-03-21";
        ASSERT_TRUE(exaltation.Store(exaltationFields).stored);
        exaltationFields.zeroDate = test.text;
        const StoreResult results[] = {ayanamsa.Store(test.text),
                                       dasa.Store({test.text, u"365.25"}),
                                       exaltation.Store(exaltationFields)};
        const int controls[] = {control::kZeroDate, control::kDasaZeroDate,
                                control::kExaltationZeroDate};
        const DateTime stored[] = {live->astrology.zeroDate, live->vimshottari.baseDate,
                                   live->exaltations.referenceDate};
        AyanamsaDerived derived = shown;
        UpdateDerivedFields(test.text, derived);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(where + " in form " + std::to_string(i));
            // An accepted date is 29 February in its calendar.
            if (test.taken) {
                EXPECT_TRUE(results[i].stored);
                EXPECT_EQ(stored[i].GetMonth(), 2);
                EXPECT_EQ(stored[i].GetDay(), 29);
            } else {
                ExpectRefused(results[i], kStrInvalidZodiacConcordanceDate, controls[i]);
                EXPECT_EQ(stored[i].GetYear(), 390);
            }
        }
        // The derived values change only for an accepted date.
        EXPECT_EQ(derived.ayanamsa2000 == shown.ayanamsa2000, !test.taken) << where;
    }
}

TEST_F(OptionFormTest, AnOptionsFileThatCannotBeWrittenIsReportedWithItsPath) {
    // A writable file saves without any box.
    ASSERT_TRUE(SaveOptionsAfterOk({}, *live));
    EXPECT_TRUE(messages.Boxes().empty());
    const std::filesystem::path file = folder.Root() / "private" / "options.kvr";
    std::filesystem::remove(file);
    // A folder in the file's place makes the write fail.
    std::filesystem::create_directory(file);

    EXPECT_FALSE(SaveOptionsAfterOk({}, *live));
    ASSERT_EQ(messages.Boxes().size(), 1u);
    const platform::MessageRequest box = messages.Boxes()[0];
    // The box shows the file's path, with the cannot-open caption and the error icon.
    EXPECT_EQ(box.text, file.u16string());
    EXPECT_EQ(box.caption, LoadResString(kStrCannotOpenFileForWriting));
    EXPECT_EQ(box.icon, platform::MessageIcon::Error);
}

}  // namespace
}  // namespace kv::dialogs
