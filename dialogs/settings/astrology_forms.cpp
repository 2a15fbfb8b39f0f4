/*
 * Forms that move fields between the dialogs and the `astrology` part of the live options record.
 * Each `Fill` reads `Live()->astrology`. Each `Store` edits a copy and assigns it back whole, or
 * refuses before touching the record. `CopyEditedFields` copies just the fields its dialog edits
 * from one record to another. A free function computes the two read-only texts derived from an
 * ayanamsa zero date.
 */
#include "dialogs/settings/astrology_forms.h"

#include "chart/sidereal_time.h"
#include "dialogs/settings/control_numbers.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv::dialogs {
namespace {

constexpr char16_t kKelvoraZeroDate[] = u"-134-02-03 12:00:00.00 JD";
constexpr char16_t kFaganBradleyZeroDate[] = u"222-03-13 15:19:32.89 JD";
constexpr char16_t kRamanZeroDate[] = u"390-03-21";

// The text goes through `FieldText` and `TextString` to `DateTime::SetFromTypedText`, and whether
// that parse succeeds is the result.
bool ParseDate(std::u16string_view text, DateTime& date) {
    return date.SetFromTypedText(TextString(FieldText(text).c_str()));
}

std::u16string Text(const TextString& text) {
    return std::u16string(FieldText(text.View()));
}

}  // namespace

AstrologyForm::Fields AstrologyForm::Fill() const {
    const AstrologySettings& astrology = Live()->astrology;
    // A zodiac that is neither tropical nor sidereal gives two false flags.
    return {astrology.GetZodiac() == Zodiac::kTropical, astrology.GetZodiac() == Zodiac::kSidereal,
            astrology.fortuneDayAndNight == 1};
}

StoreResult AstrologyForm::Store(const Fields& fields) {
    AstrologySettings astrology = Live()->astrology;
    // With neither flag set, tropical is stored.
    astrology.SetZodiac(fields.sidereal ? Zodiac::kSidereal : Zodiac::kTropical);
    astrology.fortuneDayAndNight = fields.fortuneDayNight ? 1 : 0;
    Live()->astrology = astrology;
    return StoreResult::Stored();
}

void AstrologyForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    // The raw zodiac field is copied rather than going through `GetZodiac`/`SetZodiac`.
    to.astrology.zodiac = from.astrology.zodiac;
    to.astrology.fortuneDayAndNight = from.astrology.fortuneDayAndNight;
}

void UpdateDerivedFields(std::u16string_view zeroDateText, AyanamsaDerived& derived) {
    DateTime zero;
    // Each failed step returns early. If the 30-degree date cannot be found, `ayanamsa2000` has
    // already been refreshed while `aquariusAge` keeps its old text.
    if (!ParseDate(zeroDateText, zero)) return;
    const DateTime year2000(u"2000-01-01 00:00:00 GD");
    AngleValue ayanamsa;
    if (!AyanamsaBetween(year2000, zero, ayanamsa)) return;
    derived.ayanamsa2000 = Text(ayanamsa.ToDegreesText(2));
    AngleValue thirty;
    // The age of Aquarius is taken as the date the ayanamsa from `zero` reaches 30 degrees.
    thirty.SetDegrees(30.0);
    DateTime aquarius;
    if (!DateForAyanamsa(thirty, zero, aquarius)) return;
    char16_t buffer[100];
    if (!aquarius.ToIsoText(buffer, 99)) return;
    derived.aquariusAge = FieldText(buffer);
}

std::u16string AyanamsaForm::Fill() const {
    return Text(Live()->astrology.zeroDate.ToIsoText());
}

std::u16string AyanamsaForm::PresetZeroDate(int control) {
    switch (control) {
        case control::kPresetFaganBradley:
            return kFaganBradleyZeroDate;
        case control::kPresetRaman:
            return kRamanZeroDate;
        // Any id other than the Fagan-Bradley and Raman presets, `kPresetKelvora` included, gets
        // the Kelvora date.
        default:
            return kKelvoraZeroDate;
    }
}

StoreResult AyanamsaForm::Store(std::u16string_view zeroDateText) {
    DateTime zero;
    if (!ParseDate(zeroDateText, zero)) {
        // The record is left untouched, and the refusal names `kZeroDate` so the dialog can point
        // at that field.
        return StoreResult::Refused(kStrInvalidZodiacConcordanceDate, control::kZeroDate);
    }
    AstrologySettings astrology = Live()->astrology;
    astrology.zeroDate = zero;
    Live()->astrology = astrology;
    return StoreResult::Stored();
}

void AyanamsaForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.astrology.zeroDate = from.astrology.zeroDate;
}

std::array<std::u16string, HouseSystemForm::kSystemCount> HouseSystemForm::SystemNames() {
    std::array<std::u16string, kSystemCount> names;
    // The index doubles as the house system number, so `names[i]` lines up with the `wxChoice`
    // selection `i`.
    for (int i = 0; i < kSystemCount; ++i) names[i] = Text(HouseSystemName(static_cast<uint8_t>(i)));
    return names;
}

HouseSystemForm::Fields HouseSystemForm::Fill() const {
    const AstrologySettings& astrology = Live()->astrology;
    const int system = astrology.houseSystem;
    return {system < kSystemCount ? system : -1, astrology.signsAndHousesSameDirection != 0,
            astrology.housesCentredOnCusp != 0};
}

StoreResult HouseSystemForm::Store(const Fields& fields) {
    // A refusal also discards the two check boxes, because nothing is written.
    if (fields.selection < 0 || fields.selection >= kSystemCount) return StoreResult::RefusedSilently();
    AstrologySettings astrology = Live()->astrology;
    astrology.houseSystem = static_cast<uint8_t>(fields.selection);
    astrology.signsAndHousesSameDirection = fields.sameDirection ? 1 : 0;
    astrology.housesCentredOnCusp = fields.centredOnCusp ? 1 : 0;
    Live()->astrology = astrology;
    return StoreResult::Stored();
}

void HouseSystemForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.astrology.houseSystem = from.astrology.houseSystem;
    to.astrology.signsAndHousesSameDirection = from.astrology.signsAndHousesSameDirection;
    to.astrology.housesCentredOnCusp = from.astrology.housesCentredOnCusp;
}

}  // namespace kv::dialogs
