#include "dialogs/places/place_lookups.h"

#include <array>

#include "exchange/web_service.h"
#include "runtime/message_texts.h"
#include "settings/place_lookup.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

constexpr int kPlaceUnits = 255;
constexpr int kAngleUnits = 50;
constexpr int kDateUnits = 50;

// A field's text in a buffer of the lookup's capacity, cut to fit.
template <size_t N>
struct Buffer {
    explicit Buffer(const std::u16string& text) { CopyBounded(units.data(), text.c_str(), N); }
    std::u16string Text() const { return std::u16string(units.data()); }
    std::array<char16_t, N> units{};
};

std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

}  // namespace

DateTime FindPlaceInCountries(const PathSettings& paths, PlaceFieldRefs place,
                              const DateTime& local, int16_t* zoneIndex) {
    const bool dateGiven = local.IsValid();
    Buffer<kPlaceUnits> country(place.country), state(place.state), county(place.county),
        city(place.city);
    Buffer<kAngleUnits> longitude(place.longitude), latitude(place.latitude);
    Buffer<kDateUnits> date(dateGiven ? Str(local.ToIsoText()) : std::u16string());
    Buffer<kWebSearchResultUnits> message(place.searchResult);
    int16_t table = 0;
    const bool found = FindPlaceAndCorrection(
        country.units.data(), kPlaceUnits, state.units.data(), kPlaceUnits, county.units.data(),
        kPlaceUnits, city.units.data(), kPlaceUnits, longitude.units.data(), kAngleUnits,
        latitude.units.data(), kAngleUnits, date.units.data(), kDateUnits, message.units.data(),
        kWebSearchResultUnits, paths.countriesFolder, paths.defaultCountry, &table, dateGiven);
    place.country = country.Text();
    place.state = state.Text();
    place.county = county.Text();
    place.city = city.Text();
    place.longitude = longitude.Text();
    place.latitude = latitude.Text();
    place.searchResult = message.Text();
    if (zoneIndex != nullptr) *zoneIndex = dateGiven ? table : int16_t{0};
    // A failed lookup may leave the local date in its text: it is no universal time.
    DateTime universal;
    if (!found || !dateGiven || !universal.SetFromText(TextString(date.units.data()))) {
        universal.SetUndefined();
    }
    return universal;
}

bool ReadWebKeysOrWarn(platform::OwnerHandle owner, std::string* geocodeKey,
                       std::string* timeZoneKey) {
    if (ReadWebServiceKeys(geocodeKey, timeZoneKey, owner)) return true;
    ShowBox(owner, kStrCannotReadWebKeys, kStrError, platform::MessageIcon::Warning);
    return false;
}

WebPlaceTexts WebPlaceTextsOf(const PlaceFieldRefs& place) {
    WebPlaceTexts typed;
    typed.city.Assign(place.city);
    typed.county.Assign(place.county);
    typed.state.Assign(place.state);
    typed.country.Assign(place.country);
    return typed;
}

void ApplyWebPlace(const WebPlaceSearch& search, PlaceFieldRefs place) {
    place.city = Str(search.place.city);
    place.county = Str(search.place.county);
    place.state = Str(search.place.state);
    place.country = Str(search.place.country);
    place.longitude = Str(search.longitude);
    place.latitude = Str(search.latitude);
    place.searchResult = Str(search.result);
}

}  // namespace kv::dialogs
