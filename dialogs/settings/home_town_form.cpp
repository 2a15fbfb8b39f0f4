/*
 * Converts between the live options record's home place and the text fields of the "Ma ville"
 * dialog, checks those texts, and turns lookup results into field texts. Fill reads the record
 * into texts, and Check validates city, longitude, latitude and offset, reporting only the first
 * bad control. Store parses the same texts again, builds a fresh PlaceWithCountry that carries the
 * computer's current time-zone state, and assigns it to the record. FindInFiles and the free
 * helpers only rewrite the fields, so nothing reaches the record before Store. The replaceable
 * clock in g_clock sets the instant at which the computer's zone is queried, both for the offset
 * text and for the stored state.
 */
#include "dialogs/settings/home_town_form.h"

#include <array>

#include "dialogs/settings/control_numbers.h"
#include "exchange/web_place_lookup.h"
#include "runtime/message_texts.h"
#include "settings/place_lookup.h"
#include "settings/system_time_zone.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

// Texts the edits hold: names at most 253 units, angles 49, the offset 48.
constexpr size_t kNameLimit = 253;
constexpr size_t kAngleLimit = 49;
constexpr size_t kOffsetLimit = 48;

// Empty by default, which makes ZoneNow use std::time; SetZoneClock(nullptr) empties it again.
ZoneClock g_clock;

// Wraps a view in a TextString for the AngleValue parser and the geocoding request.
TextString Text(std::u16string_view text) {
    TextString out;
    out.Assign(text);
    return out;
}

// A null TextString gives an empty field instead of a view; otherwise the text goes through
// FieldText with the given limit.
std::u16string Str(const TextString& text, size_t limit) {
    return text.IsNull() ? std::u16string() : FieldText(text.View(), limit);
}

// The result of SetHours is dropped because any finite number is accepted; ToText(2) gives the
// two-decimal text that ReadOffset reads back.
std::u16string HoursText(double hours) {
    AngleValue value;
    static_cast<void>(value.SetHours(hours));  // any finite number
    return Str(value.ToText(2), kOffsetLimit);
}

// Longitudes and latitudes need their unit: "2.35 E" could be degrees or hours.
bool ReadLongitude(const std::u16string& text, AngleValue* angle, double* hours) {
    // Needs an east/west marker and a unit that converts to hours, in the range (-12, 12]:
    // "12h00'00.00\" E" gives 12 and passes, while the same text with W gives -12 and fails. Both
    // outputs may be written even when false is returned.
    return angle->SetFromText(Text(text)) && angle->IsEastWest() && angle->GetHoursTo(hours) &&
           *hours > -12.0 && *hours <= 12.0;
}

// Needs a north/south marker; the open range refuses the poles, so "90d00'00.00\" N" fails.
bool ReadLatitude(const std::u16string& text, AngleValue* angle) {
    double degrees = 0;
    return angle->SetFromText(Text(text)) && angle->IsNorthSouth() &&
           angle->GetDegreesTo(&degrees) && degrees > -90.0 && degrees < 90.0;
}

// A bare number is hours.
bool ReadOffset(const std::u16string& text, double* hours) {
    // Example: "-2" has no unit and reads as -2 hours. "-14h" lies on the lower bound and passes,
    // "-14h30" is -14.5 and fails, and "13h" is above 12 and fails.
    AngleValue angle;
    if (!angle.SetFromText(Text(text))) return false;
    if (angle.GetUnit() == AngleUnit::None) *hours = angle.GetValue();
    else if (!angle.GetHoursTo(hours)) return false;
    return *hours >= kLowestHomeOffset && *hours <= kHighestHomeOffset;
}

// Appends within the search result's room.
void Append(std::u16string* result, std::u16string_view piece) {
    // The room leaves one unit for the terminator, so 499 units. A piece is cut to what remains,
    // and once the result is full later pieces are dropped: at 495 units, a 10-unit piece adds
    // only 4.
    const size_t room = kHomeResultUnits - 1;
    if (result->size() < room) result->append(piece.substr(0, room - result->size()));
}

void AppendString(std::u16string* result, StringId id) {
    Append(result, LoadResString(id));
}

}  // namespace

// The clock is moved in; an empty function restores the system clock.
void SetZoneClock(ZoneClock clock) { g_clock = std::move(clock); }

std::time_t ZoneNow() { return g_clock ? g_clock() : std::time(nullptr); }

// Only Standard and Daylight states give a text; any other state gives nullopt, so the caller can
// leave its edit unchanged.
std::optional<std::u16string> ComputerOffsetText() {
    const SystemTimeZone zone = QuerySystemTimeZone(ZoneNow());
    if (zone.state != TimeZoneState::Standard && zone.state != TimeZoneState::Daylight) {
        return std::nullopt;
    }
    return HoursText(zone.offsetHours);
}

// Without a live record every field stays empty. The longitude is shown in hours and the latitude
// in degrees, and both are cut to kOffsetLimit. searchResult is not set.
HomeTownFields HomeTownForm::Fill() const {
    HomeTownFields f;
    const OptionsRecord* live = Live();
    if (live == nullptr) return f;
    const PlaceWithCountry& home = live->homePlace;
    f.city = Str(home.GetPlace().GetCity(), kNameLimit);
    f.county = Str(home.GetPlace().GetCounty(), kNameLimit);
    f.state = Str(home.GetState(), kNameLimit);
    f.country = Str(home.GetCountry(), kNameLimit);
    f.longitude = Str(home.GetPlace().GetLongitude().ToHoursText(2), kOffsetLimit);
    f.latitude = Str(home.GetPlace().GetLatitude().ToDegreesText(2), kOffsetLimit);
    f.offset = HoursText(home.GetOffset());
    return f;
}

// One AngleValue and one double are reused across the reads; the longitude's hours are overwritten
// by the offset because Check keeps no values. A city made only of spaces passes, since only
// emptiness is tested.
std::optional<FieldError> HomeTownForm::Check(const HomeTownFields& f) {
    if (f.city.empty()) return FieldError{kStrInvalidCityName, control::kHomeCity};
    AngleValue angle;
    double value = 0;
    if (!ReadLongitude(f.longitude, &angle, &value)) {
        return FieldError{kStrInvalidLongitude, control::kHomeLongitude};
    }
    if (!ReadLatitude(f.latitude, &angle)) {
        return FieldError{kStrInvalidLatitude, control::kHomeLatitude};
    }
    if (!ReadOffset(f.offset, &value)) return FieldError{kStrInvalidTime, control::kHomeOffset};
    return std::nullopt;
}

// Check runs first so that a refusal names its message and control. The parse is then repeated
// because Check keeps no values. Later failures, or a missing record, refuse without a message.
StoreResult HomeTownForm::Store(const HomeTownFields& f) {
    if (const std::optional<FieldError> error = Check(f)) {
        return StoreResult::Refused(error->text, error->control);
    }
    OptionsRecord* live = Live();
    if (live == nullptr) return StoreResult::RefusedSilently();
    AngleValue longitude;
    AngleValue latitude;
    double hours = 0;
    double offset = 0;
    // ConvertToHours makes the stored longitude use the hours unit: "171d45'00.00\" W" is stored
    // as -11.45 hours.
    if (!ReadLongitude(f.longitude, &longitude, &hours) || !ReadLatitude(f.latitude, &latitude) ||
        !ReadOffset(f.offset, &offset) || !longitude.ConvertToHours()) {
        return StoreResult::RefusedSilently();
    }
    PlaceWithCountry home;
    // The computer's time-zone state at this moment goes with the place.
    home.SetDefaults(QuerySystemTimeZone(ZoneNow()));
    // Cut to the place's room minus the terminator, so SetCity cannot refuse the text.
    const std::u16string city = FieldText(f.city, PlaceWithCountry::kTextUnits - 1);
    const std::u16string county = FieldText(f.county, PlaceWithCountry::kTextUnits - 1);
    static_cast<void>(home.Place().SetCity(city.c_str()));  // fits: cut above
    home.Place().SetCounty(county.c_str());
    home.Place().SetLongitude(longitude);
    static_cast<void>(home.Place().SetLatitude(latitude));  // defined: read above
    home.Place().SetTimeZoneIndex(-1);
    // Keeps the state that SetDefaults took from the computer but puts in the typed offset, so a
    // Daylight state can be stored next to an offset of -13.
    home.SetTimeZone(offset, home.GetTimeZoneState());
    home.SetState(f.state.c_str());
    home.SetCountry(f.country.c_str());
    // Assigned only at the end, so every earlier return leaves the live record exactly as it was.
    live->homePlace.Assign(home);
    return StoreResult::Stored();
}

// The four names go into the query, together with the record's countries folder and default
// country, and the message may use kHomeResultUnits. All six name and angle fields and
// searchResult are then overwritten by the answer whatever it found; the offset is left alone. The
// return is true whenever a record exists.
bool HomeTownForm::FindInFiles(HomeTownFields* f) const {
    const OptionsRecord* live = Live();
    if (live == nullptr) return false;
    PlaceQuery query;
    query.country.Assign(f->country);
    query.state.Assign(f->state);
    query.county.Assign(f->county);
    query.city.Assign(f->city);
    query.countriesFolder.Assign(live->paths.countriesFolder);
    query.defaultCountry.Assign(live->paths.defaultCountry);
    query.messageUnits = kHomeResultUnits;
    PlaceAnswer answer;
    // Its result is in the message, which the dialog shows.
    static_cast<void>(FindPlaceAndCorrection(query, &answer));
    f->country = answer.country.View();
    f->state = answer.state.View();
    f->county = answer.county.View();
    f->city = answer.city.View();
    f->longitude = answer.longitude.View();
    f->latitude = answer.latitude.View();
    f->searchResult = answer.message.View();
    return true;
}

TextString GeocodeAddress(const HomeTownFields& f) {
    return WebGeocodeAddress({Text(f.city), Text(f.county), Text(f.state), Text(f.country)});
}

// A failed request is parsed as an empty response, so it fills nothing. The raw response is still
// printed when no location is found.
void ApplyGeocodeReply(const WebResponse& response, const TextString& errorText, bool failed,
                       HomeTownFields* f) {
    // Cleared first so that Append's room counts from zero for each reply.
    f->searchResult.clear();
    const WebResponse answer = failed ? WebResponse() : response;
    TextString city, county, state, country;
    if (ParseGeocodeAddress(answer, &city, &county, &state, &country)) {
        f->city = Str(city, kNameLimit);
        f->county = Str(county, kNameLimit);
        f->state = Str(state, kNameLimit);
        f->country = Str(country, kNameLimit);
        // Each label is followed by its name and a separator, with a comma after city and state
        // and CRLF after county and country. This gives the two lines "Ville: Paris,
        // Département/Contrée: Paris" and "Etat/Région: …, Pays: France". The references point at
        // the fields assigned just above.
        const struct {
            StringId label;
            const std::u16string& name;
            std::u16string_view end;
        } found[] = {{kStrFoundCity, f->city, u", "},
                     {kStrFoundCounty, f->county, u"\r\n"},
                     {kStrFoundState, f->state, u", "},
                     {kStrFoundCountry, f->country, u"\r\n"}};
        AppendString(&f->searchResult, kStrCityFound);
        for (const auto& part : found) {
            AppendString(&f->searchResult, part.label);
            Append(&f->searchResult, part.name);
            Append(&f->searchResult, part.end);
        }
    } else {
        // No place found: the names are emptied, and the message gives the not-found line followed
        // by the request's error text. An empty error text leaves a blank line.
        f->city.clear();
        f->county.clear();
        f->state.clear();
        f->country.clear();
        AppendString(&f->searchResult, kStrCityNotFound);
        Append(&f->searchResult, u"\r\n");
        Append(&f->searchResult, errorText.IsNull() ? std::u16string_view() : errorText.View());
        Append(&f->searchResult, u"\r\n");
    }

    // Cleared before parsing, so a reply without a location leaves both angles empty.
    f->longitude.clear();
    f->latitude.clear();
    AngleValue longitude;
    AngleValue latitude;
    if (ParseGeocodeLocation(answer, &longitude, &latitude)) {
        const struct {
            const AngleValue& angle;
            std::u16string* field;
            StringId error;
        } angles[] = {{longitude, &f->longitude, kStrLongitudeSearchError},
                      {latitude, &f->latitude, kStrLatitudeSearchError}};
        // A defined angle is written with two decimals and cut to kAngleLimit; an undefined one
        // leaves its field empty and adds its own error line.
        for (const auto& a : angles) {
            if (a.angle.IsDefined()) {
                *a.field = Str(a.angle.ToText(2), kAngleLimit);
            } else {
                AppendString(&f->searchResult, a.error);
                Append(&f->searchResult, u"\r\n");
            }
        }
    } else {
        // The reply is shown as UTF-8 text, or as "NULL" when it is empty. A 2000-character reply
        // fills the result to exactly 499 units.
        AppendString(&f->searchResult, kStrGeocodeNotFound);
        Append(&f->searchResult, u"\r\n");
        Append(&f->searchResult,
               response ? TextString::FromUtf8(*response).View() : std::u16string_view(u"NULL"));
        Append(&f->searchResult, u"\r\n");
    }
}

// The offset is not touched. The angles use the same units as Fill, and the state and country come
// from the picker and are cut to the name limit.
void TakeChosenCity(const BirthPlace& place, const std::u16string& country,
                    const std::u16string& state, HomeTownFields* f) {
    f->city = Str(place.GetCity(), kNameLimit);
    f->county = Str(place.GetCounty(), kNameLimit);
    f->longitude = Str(place.GetLongitude().ToHoursText(2), kAngleLimit);
    f->latitude = Str(place.GetLatitude().ToDegreesText(2), kAngleLimit);
    f->state = FieldText(state, kNameLimit);
    f->country = FieldText(country, kNameLimit);
    f->searchResult.clear();
}

// The correction value goes in as hours text, and the period's name is cut to the result's room.
// All the other fields keep their values.
void TakeChosenPeriod(const DstCorrection& period, HomeTownFields* f) {
    f->offset = HoursText(period.correction.GetValue());
    f->searchResult = FieldText(std::u16string_view(period.name), kHomeResultUnits - 1);
}

}  // namespace kv::dialogs
