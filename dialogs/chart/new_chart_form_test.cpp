/*
 * Tests the widget-free form with plain NewChartFields values. TypedChart builds a Paris chart
 * that passes every check, and each test changes it to reach one branch. The tests cover
 * ValidateForOk's order, a day beyond its month in both calendars, before-Christ years in both
 * directions, Pour maintenant with a replaced clock, BuildChartInputs' zone index, both pickers,
 * and the pre-fill from file text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/new_chart_form.h"
#include "dialogs/chart/new_chart_lookups.h"
#include "runtime/message_texts.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// Local time is universal time plus two hours; both angles use the degree-minute-second form with
// a direction letter.
NewChartFields TypedChart() {
    NewChartFields f;
    f.lastName = u"Dupont";
    f.firstName = u"Marie";
    f.local = {u"21", u"6", u"1975", u"14", u"30", u"0", false, false};
    f.universal = {u"21", u"6", u"1975", u"12", u"30", u"0", false, false};
    f.city = u"Paris";
    f.country = u"France";
    f.longitude = u"  2d20'14.00\" E";
    f.latitude = u" 48d51'24.00\" N";
    return f;
}

// Each case breaks one field, or two to show which one is reported first.
TEST(NewChartForm, RefusesTheFirstBadFieldInTheDialogsOrder) {
    struct Case {
        const char* what;
        std::function<void(NewChartFields&)> change;
        StringId text;
        int control;
    };
    const Case cases[] = {
        {"empty day", [](auto& f) { f.local.day.clear(); }, kStrInvalidDay, c::kLocalDay},
        {"day 32", [](auto& f) { f.local.day = u"32"; }, kStrInvalidDay, c::kLocalDay},
        {"month 13", [](auto& f) { f.local.month = u"13"; }, kStrInvalidMonth, c::kLocalMonth},
        {"year 0", [](auto& f) { f.local.year = u"0"; }, kStrInvalidYear, c::kLocalYear},
        {"hour 24", [](auto& f) { f.local.hour = u"24"; }, kStrInvalidHour, c::kLocalHour},
        {"minute x", [](auto& f) { f.local.minute = u"x"; }, kStrInvalidMinute, c::kLocalMinute},
        {"second 60", [](auto& f) { f.local.second = u"60"; }, kStrInvalidSecond,
         c::kLocalSecond},
        {"year beyond the calendar", [](auto& f) { f.local.year = u"99999"; }, kStrInvalidDate,
         c::kLocalDay},
        // The local date comes before the separators, the separators before the universal date.
        {"; in the alias", [](auto& f) { f.alias = u"a;b"; f.universal.day.clear(); },
         kStrForbiddenCharacter, c::kAlias},
        {"; in the last name", [](auto& f) { f.lastName = u"X;"; f.country = u";"; },
         kStrForbiddenCharacter, c::kLastName},
        {"; in the country", [](auto& f) { f.country = u"Fr;ance"; }, kStrForbiddenCharacter,
         c::kCountry},
        {"empty universal day", [](auto& f) { f.universal.day.clear(); }, kStrInvalidDay,
         c::kUniversalDay},
        {"universal second 60", [](auto& f) { f.universal.second = u"60"; }, kStrInvalidSecond,
         c::kUniversalSecond},
        {"plain-number longitude", [](auto& f) { f.longitude = u"2.33"; }, kStrInvalidLongitude,
         c::kLongitude},
        {"latitude as longitude", [](auto& f) { f.latitude = f.longitude; }, kStrInvalidLatitude,
         c::kLatitude},
        {"latitude beyond the pole", [](auto& f) { f.latitude = u" 90d30'00.00\" N"; },
         kStrInvalidLatitude, c::kLatitude},
        {"latitude 7 h", [](auto& f) { f.latitude = u"07h00'00.00\" S"; }, kStrInvalidLatitude,
         c::kLatitude},
        {"latitude 500", [](auto& f) { f.latitude = u"500d N"; }, kStrInvalidLatitude,
         c::kLatitude},
    };
    // Every case starts from a fresh TypedChart, so no change carries over to the next case.
    for (const Case& test : cases) {
        NewChartFields f = TypedChart();
        test.change(f);
        const auto error = ValidateForOk(f);
        ASSERT_TRUE(error.has_value()) << test.what;
        EXPECT_EQ(error->text, test.text) << test.what;
        EXPECT_EQ(error->control, test.control) << test.what;
        EXPECT_EQ(SelectsText(*error), test.text != kStrInvalidDate) << test.what;
    }
    // The edges that must pass: 59 seconds, a pole at exactly 90 degrees, and 12h west.
    NewChartFields f = TypedChart();
    f.local.second = u"59";
    f.universal.second = u"59";
    EXPECT_FALSE(ValidateForOk(f).has_value()) << "seconds 59 are accepted";
    f.latitude = u" 90d00'00.00\" S";
    f.longitude = u"12h00'00.00\" W";
    EXPECT_FALSE(ValidateForOk(f).has_value()) << "the pole and the date line are places";
}

// A day beyond its month is a bad day in the calendar of the Julian box, the year before
// Christ taken as astronomical, in the local and the universal fields alike.
TEST(NewChartForm, ADayBeyondItsMonthIsABadDay) {
    struct Case {
        const char16_t *day, *month, *year;
        bool beforeChrist, julian, taken;
    };
    // Worked cases: 1900 is not a leap year in the Gregorian calendar but is in the Julian, and 1
    // before Christ is year 0, a Julian leap year, while 2 before Christ is year -1, which is not.
    const Case cases[] = {
        {u"31", u"2", u"1985", false, false, false},
        {u"31", u"2", u"1985", false, true, false},
        {u"28", u"2", u"1985", false, false, true},
        {u"29", u"2", u"1900", false, false, false},
        {u"29", u"2", u"1900", false, true, true},
        {u"29", u"2", u"1984", false, false, true},
        {u"29", u"2", u"2000", false, false, true},
        {u"30", u"2", u"2000", false, false, false},
        {u"30", u"2", u"2000", false, true, false},
        {u"31", u"4", u"1985", false, false, false},
        {u"31", u"4", u"1985", false, true, false},
        {u"30", u"4", u"1985", false, true, true},
        {u"29", u"2", u"1", true, true, true},     // year 0
        {u"29", u"2", u"2", true, true, false},    // year -1
        {u"29", u"2", u"5", true, true, true},     // year -4
        {u"29", u"2", u"101", true, true, true},   // year -100
        {u"29", u"2", u"101", true, false, false},
        {u"29", u"2", u"401", true, false, true},  // year -400
    };
    for (const Case& test : cases) {
        const DateFields typed{test.day, test.month, test.year,         u"12",
                               u"0",     u"0",       test.beforeChrist, test.julian};
        const std::string where = Utf16ToUtf8(std::u16string(test.day) + u"/" + test.month +
                                              u"/" + test.year) +
                                  (test.beforeChrist ? " BC" : "") +
                                  (test.julian ? " Julian" : " Gregorian");
        NewChartFields f = TypedChart();
        f.local = typed;
        f.universal = typed;
        // The same date is typed in both blocks, so the local one is the one reported.
        const auto local = ValidateForOk(f);
        const DateTime date = DateTimeFromFields(typed);
        if (test.taken) {
            EXPECT_FALSE(local.has_value()) << where;
            // An accepted day must come back unchanged, not roll over into the next month.
            DateFields back;  // the same day, not rolled into the next month
            ASSERT_TRUE(SplitDateTime(date, &back)) << where;
            EXPECT_EQ(back, typed) << where;
            continue;
        }
        ASSERT_TRUE(local.has_value()) << where;
        EXPECT_EQ(local->text, kStrInvalidDay) << where;
        EXPECT_EQ(local->control, c::kLocalDay) << where;
        EXPECT_TRUE(SelectsText(*local)) << where;
        EXPECT_FALSE(date.IsValid()) << where;
        // The lookup check and the period picker refuse the same local day.
        const auto lookup = CheckLookupInputs(f);
        ASSERT_TRUE(lookup.has_value()) << where;
        EXPECT_EQ(lookup->control, c::kLocalDay) << where;
        EXPECT_EQ(ApplyChosenPeriod(DstCorrection{}, &f), PeriodOutcome::NoLocalDate) << where;

        // Restoring the local date lets the check reach the universal day, which BuildChartInputs
        // also refuses.
        f.local = TypedChart().local;
        const auto universal = ValidateForOk(f);
        ASSERT_TRUE(universal.has_value()) << where;
        EXPECT_EQ(universal->text, kStrInvalidDay) << where;
        EXPECT_EQ(universal->control, c::kUniversalDay) << where;
        EXPECT_FALSE(BuildChartInputs(f, 0).has_value()) << where;
    }
}

TEST(NewChartForm, YearsBeforeChristAreAstronomicalBothWays) {
    struct Case {
        const char16_t* year;
        int astronomical;
    };
    // Before-Christ years map as 1 to 0, 10 to -9 and 134 to -133, and each splits back to the
    // typed fields.
    for (const Case& test : {Case{u"1", 0}, Case{u"10", -9}, Case{u"134", -133}}) {
        const DateFields typed{u"3", u"2", test.year, u"12", u"0", u"0", true, true};
        const DateTime date = DateTimeFromFields(typed);
        ASSERT_TRUE(date.IsValid()) << Utf16ToUtf8(test.year);
        EXPECT_EQ(date.GetYear(), test.astronomical);
        EXPECT_TRUE(date.IsJulian());
        DateFields back;
        ASSERT_TRUE(SplitDateTime(date, &back));
        EXPECT_EQ(back, typed);
    }
    DateFields split;
    // 58.75 seconds are floored to "58".
    ASSERT_TRUE(SplitDateTime(DateTime(2024, 2, 29, 23, 59, 58.75), &split));
    EXPECT_EQ(split, (DateFields{u"29", u"2", u"2024", u"23", u"59", u"58", false, false}));
    // An undefined date clears the fields and both flags.
    EXPECT_FALSE(SplitDateTime(DateTime(), &split));
    EXPECT_EQ(split, DateFields{});
}

TEST(NewChartForm, NowFillsUniversalTimeFromTheHomeOffset) {
    auto options = std::make_unique<OptionsRecord>();
    PlaceWithCountry& home = options->homePlace;
    ASSERT_TRUE(home.Place().SetCity(u"Paris"));
    home.Place().SetCounty(u"Seine");
    home.Place().SetLongitude(AngleValue(2.3372, AngleUnit::Degrees, AngleKind::EastWest));
    ASSERT_TRUE(home.Place().SetLatitude(AngleValue(48.8567, AngleUnit::Degrees, AngleKind::NorthSouth)));
    home.SetCountry(u"France");
    home.SetTimeZone(-2.0, TimeZoneState::Daylight);

    // The clock is reset right after use so later tests get the system time. 2.3372 degrees is
    // written as 2°20'13.92", since 0.3372 × 60 = 20.232 minutes and 0.232 × 60 = 13.92 seconds.
    SetLocalClock([] { return DateTime(2026, 7, 14, 14, 0, 0); });
    const NewChartFields f = FieldsForNow(*options, LocalNow());
    SetLocalClock(nullptr);
    EXPECT_EQ(f.local, (DateFields{u"14", u"7", u"2026", u"14", u"0", u"0", false, false}));
    EXPECT_EQ(f.universal, (DateFields{u"14", u"7", u"2026", u"12", u"0", u"0", false, false}));
    EXPECT_EQ(f.lastName, u"Maintenant");
    EXPECT_EQ(f.sex, u"N");
    EXPECT_EQ(f.rodden, u"U");
    EXPECT_EQ(f.city, u"Paris");
    EXPECT_EQ(f.county, u"Seine");
    EXPECT_EQ(f.country, u"France");
    EXPECT_EQ(f.longitude, u"  2d20'13.92\" E");
    EXPECT_FALSE(ValidateForOk(f).has_value());
}

TEST(NewChartForm, BuildsThePlaceWithItsTableOnlyAfterALookup) {
    NewChartFields f = TypedChart();
    f.alias = u"   ";
    f.sex = u"F";
    f.rodden = u"AA";
    // Zone index 0 gives -1, a blank alias is stored empty, and "AA" reads back as Rodden value 1.
    auto none = BuildChartInputs(f, 0);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->place.GetTimeZoneIndex(), -1);
    EXPECT_EQ(none->person.GetAka().View(), u"");
    EXPECT_EQ(none->person.GetSex(), Person::kFemale);
    EXPECT_EQ(none->rodden.GetValue(), 1);
    EXPECT_EQ(none->universal.GetHour(), 12);
    EXPECT_EQ(none->local.GetHour(), 14);
    EXPECT_EQ(BuildChartInputs(f, 3)->place.GetTimeZoneIndex(), 3);
    // An angle without unit builds nothing (OK then does nothing).
    f.longitude = u"ERROR";
    EXPECT_FALSE(BuildChartInputs(f, 0).has_value());
}

TEST(NewChartForm, PickedPeriodsAndCitiesFillTheirFields) {
    NewChartFields f = TypedChart();
    f.longitude = u"  2d20'15.00\" E";
    DstCorrection period;
    period.correction = AngleValue(-2.0, AngleUnit::Hours);
    CopyBounded(period.name, u"CEST été", DstCorrection::kNameUnits);
    // A -2 hour period turns 14:30 local into 12:30 universal.
    ASSERT_EQ(ApplyChosenPeriod(period, &f), PeriodOutcome::Applied);
    EXPECT_EQ(f.universal, (DateFields{u"21", u"6", u"1975", u"12", u"30", u"0", false, false}));
    EXPECT_EQ(f.searchResult, u"CEST été");
    // Local mean time: 2°20'15" east is 561 seconds ahead of universal time.
    period.correction = AngleValue(DstCorrection::kLocalMeanTime, AngleUnit::Hours);
    // 2°20'15" east is 2.3375 degrees × 4 minutes = 561 seconds, so 14:30:00 local becomes
    // 14:20:39.
    ASSERT_EQ(ApplyChosenPeriod(period, &f), PeriodOutcome::Applied);
    EXPECT_EQ(f.universal, (DateFields{u"21", u"6", u"1975", u"14", u"20", u"39", false, false}));
    f.longitude = u"2.33";
    EXPECT_EQ(ApplyChosenPeriod(period, &f), PeriodOutcome::NeedsLongitude);
    f.local.day.clear();
    EXPECT_EQ(ApplyChosenPeriod(period, &f), PeriodOutcome::NoLocalDate);

    BirthPlace lyon;
    ASSERT_TRUE(lyon.SetCity(u"Lyon"));
    lyon.SetCounty(u"Rhône");
    lyon.SetLongitude(AngleValue(4.85, AngleUnit::Degrees, AngleKind::EastWest));
    f.searchResult = u"ancien";
    // With no latitude, the city is still set and the old search result stays.
    EXPECT_FALSE(ApplyChosenCity(lyon, u"France", u"", &f)) << "no latitude";
    EXPECT_EQ(f.city, u"Lyon");
    EXPECT_EQ(f.searchResult, u"ancien");
    // A city file's latitude of 7 h (105 degrees) is no place.
    ASSERT_TRUE(lyon.SetLatitude(AngleValue(7, AngleUnit::Hours, AngleKind::NorthSouth)));
    EXPECT_FALSE(ApplyChosenCity(lyon, u"France", u"", &f));
    EXPECT_TRUE(f.latitude.empty());
    ASSERT_TRUE(lyon.SetLatitude(AngleValue(45.75, AngleUnit::Degrees, AngleKind::NorthSouth)));
    ASSERT_TRUE(ApplyChosenCity(lyon, u"France", u"Auvergne", &f));
    // 4.85 degrees is 4°51' and 45.75 degrees is 45°45'.
    EXPECT_EQ(f.longitude, u"  4d51'00.00\" E");
    EXPECT_EQ(f.latitude, u" 45d45'00.00\" N");
    EXPECT_EQ(f.state, u"Auvergne");
    EXPECT_TRUE(f.searchResult.empty());
}

TEST(NewChartForm, PreFillDecodesEscapedTextsAndReadsOldRawOnes) {
    const TextString file(
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><horoscope><person>"
        u"<lastname>Dupont &amp; Fils</lastname><firstname>&lt;Jean&gt;</firstname>"
        u"<aka>A &quot;B&quot;</aka><sex>0</sex></person><rodden>AA</rodden>"
        u"<birthdatehourlocale>-0009-02-03 12:00:00.00 JD</birthdatehourlocale>"
        u"<birthdatehourut>1975-06-21 12:30:00.00 GD</birthdatehourut>"
        u"<birthplace><city>Saint-Rémy & co</city><county></county>"
        u"<longitude>  2d20'14.00\" E</longitude><latitude> 48d51'24.00\" N</latitude>"
        u"</birthplace><state>Île-de-France</state><country>France</country></horoscope>");
    NewChartFields f;
    // The sex is set in advance to show that the file's "0" overwrites it with "N".
    f.sex = u"M";
    ASSERT_TRUE(FieldsFromChartFile(file, &f));
    EXPECT_EQ(f.lastName, u"Dupont & Fils");
    EXPECT_EQ(f.firstName, u"<Jean>");
    EXPECT_EQ(f.alias, u"A \"B\"");
    EXPECT_EQ(f.sex, u"N");
    EXPECT_EQ(f.rodden, u"AA");
    // The local year -0009 splits into 10 before Christ, Julian.
    EXPECT_EQ(f.local, (DateFields{u"3", u"2", u"10", u"12", u"0", u"0", true, true}));
    EXPECT_EQ(f.universal, (DateFields{u"21", u"6", u"1975", u"12", u"30", u"0", false, false}));
    EXPECT_EQ(f.city, u"Saint-Rémy & co");
    EXPECT_EQ(f.state, u"Île-de-France");
    EXPECT_EQ(f.longitude, u"  2d20'14.00\" E");
    // Blank text returns false.
    EXPECT_FALSE(FieldsFromChartFile(TextString(u"   "), &f));
}

}  // namespace
}  // namespace kv::dialogs
