/*
 * Holds the widget-free logic of the solar return dialog. It proposes an age and title, checks the
 * fields, and turns them into ChartInputs at the moment FindSolarReturn gives. It also fills the
 * place fields from the home town, a picked city or a lookup, and adds the computed chart to the
 * store before opening its windows. The current time comes from UniversalNow, which
 * SetUniversalClock can replace; that clock is the file's only shared state. Validation accepts a
 * latitude at a pole, but SolarReturnInputs refuses one.
 */
#include "dialogs/chart/solar_return_form.h"

#include <ctime>

#include "chart/horoscope_record.h"
#include "chart/solar_return.h"
#include "dialogs/chart/chart_controls.h"
#include "platform/window_message_port.h"
#include "runtime/message_texts.h"
#include "store/chart_store.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// The longest proposed title, in UTF-16 units.
constexpr size_t kTitleUnits = 99;
constexpr int kAngleDecimals = 2;
// The Julian day of the Unix epoch, used to turn time() seconds into a Julian day.
constexpr double kUnixEpochJd = 2440587.5;

// A null TextString becomes an empty string.
std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

TextString Text(std::u16string_view text) {
    TextString out;
    out.Assign(text);
    return out;
}

// The longitude in hours within (-12, +12]; none otherwise.
std::optional<AngleValue> Longitude(const std::u16string& text) {
    // The text must parse as an east/west angle and lie in hours within (-12, 12]. For example, 12
    // h passes and -12 h is refused.
    AngleValue angle;
    double hours = 0;
    if (!angle.SetFromText(Text(text)) || !angle.IsEastWest() || !angle.GetHoursTo(&hours) ||
        !(hours > -12.0 && hours <= 12.0)) {
        return std::nullopt;
    }
    return angle;
}

// The latitude in degrees within [-90, +90] (`poles`) or (-90, +90).
std::optional<AngleValue> Latitude(const std::u16string& text, bool poles) {
    AngleValue angle;
    double degrees = 0;
    if (!angle.SetFromText(Text(text)) || !angle.IsNorthSouth() || !angle.GetDegreesTo(&degrees)) {
        return std::nullopt;
    }
    // With poles, exactly 90 degrees passes; without poles, it is refused.
    const bool inside = poles ? degrees >= -90.0 && degrees <= 90.0 : degrees > -90.0 && degrees < 90.0;
    if (!inside) return std::nullopt;
    return angle;
}

// Writes the angles back as text with two decimals. State, country and the search result are left
// to the callers.
void FillPlace(const BirthPlace& place, SolarReturnFields* f) {
    f->city = Str(place.GetCity());
    f->county = Str(place.GetCounty());
    f->longitude = Str(place.GetLongitude().ToHoursText(kAngleDecimals));
    f->latitude = Str(place.GetLatitude().ToDegreesText(kAngleDecimals));
}

// A function-local static that stays empty until SetUniversalClock sets it.
UniversalClock& Clock() {
    static UniversalClock clock;
    return clock;
}

}  // namespace

// These are references into f, so they are valid only while f lives.
PlaceFieldRefs PlaceFieldsOf(SolarReturnFields& f) {
    return {f.city, f.county, f.state, f.country, f.longitude, f.latitude, f.searchResult};
}

NatalChartTexts NatalChartTextsOf(int natalIndex) {
    return {Str(GetChartLastName(natalIndex)), Str(GetChartFirstName(natalIndex)),
            Str(GetChartBirthDateUT(natalIndex).ToLongText()), Str(GetChartCity(natalIndex))};
}

SolarReturnFields ProposeSolarReturn(const DateTime& natalUt, const std::u16string& lastName,
                                     const DateTime& nowUniversal) {
    SolarReturnFields f;
    // Only the years are compared, so before this year's birthday the age is one more than the
    // completed years.
    const int age = nowUniversal.GetYear() - natalUt.GetYear();
    f.age = Str(TextString(age));
    // The title is cut to 99 units after joining, so a long last name is cut short.
    f.title = (LoadResString(kStrSolarReturnPrefix) + f.age + u" " + lastName).substr(0, kTitleUnits);
    return f;
}

// Reads an optional sign and the leading digits and ignores the rest: "12abc" gives 12 and "abc"
// gives 0. Digits stop once the value passes 100000, so "1234567" gives 123456 and the cast to int
// stays in range.
int SolarReturnAge(const std::u16string& text) {
    size_t i = text.find_first_not_of(u" \t");
    if (i == std::u16string::npos) return 0;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > 100000) break;  // no return lies that far; the search then fails
    }
    return static_cast<int>(negative ? -value : value);
}

std::optional<FieldError> ValidateSolarReturnFields(const SolarReturnFields& f) {
    // An age of 0 covers both a missing age and a zero age. Negative ages pass this check.
    if (SolarReturnAge(f.age) == 0) return FieldError{kStrBadSolarReturnAge, c::kSolarReturnAge};
    if (!Longitude(f.longitude)) return FieldError{kStrInvalidLongitude, c::kSolarReturnLongitude};
    if (!Latitude(f.latitude, true)) return FieldError{kStrInvalidLatitude, c::kSolarReturnLatitude};
    return std::nullopt;
}

std::optional<ChartInputs> SolarReturnInputs(const SolarReturnFields& f, const DateTime& natalUt,
                                             const OptionsRecord& options) {
    const std::optional<AngleValue> longitude = Longitude(f.longitude);
    const std::optional<AngleValue> latitude = Latitude(f.latitude, false);
    if (!longitude || !latitude) return std::nullopt;
    ChartInputs in;
    // The title becomes the last name, cut to kTextUnits - 1 units. The first name and the alias
    // are empty, and the sex is neutral.
    in.person.SetLastName(f.title.substr(0, BirthPlace::kTextUnits - 1).c_str());
    in.person.SetFirstName(u"");
    in.person.SetAka(u"");
    in.person.SetSex(Person::kNeutral);
    // City and county are set only when they fit under kTextUnits; otherwise they keep
    // BirthPlace's default.
    if (f.city.size() < BirthPlace::kTextUnits) static_cast<void>(in.place.SetCity(f.city.c_str()));
    if (f.county.size() < BirthPlace::kTextUnits) in.place.SetCounty(f.county.c_str());
    in.place.SetLongitude(*longitude);
    static_cast<void>(in.place.SetLatitude(*latitude));  // within the poles: checked above
    // No time zone index is set, and local time is set equal to universal time below.
    in.place.SetTimeZoneIndex(-1);
    in.state = Text(f.state);
    in.country = Text(f.country);
    in.rodden = RoddenRating(RoddenRating::kUnknown);
    DateTime moment;
    // FindSolarReturn gets the natal moment, the options' zero date as a TT Julian day, the parsed
    // age and the tropical switch. A failure yields no inputs.
    if (!FindSolarReturn(natalUt, moment, options.astrology.GetZeroDate().GetJdTT(),
                         SolarReturnAge(f.age), f.tropical)) {
        return std::nullopt;
    }
    in.universal = moment;
    in.local = moment;
    return in;
}

// The search result is left untouched here.
void FillFromHomeTown(const OptionsRecord& options, SolarReturnFields* f) {
    const PlaceWithCountry& home = options.homePlace;
    FillPlace(home.GetPlace(), f);
    f->country = Str(home.GetCountry());
    f->state = Str(home.GetState());
}

void FillFromChosenCity(const BirthPlace& place, const std::u16string& country,
                        const std::u16string& state, SolarReturnFields* f) {
    FillPlace(place, f);
    f->country = country;
    f->state = state;
    f->searchResult.clear();
}

// The lookup's result is dropped; the matches reach f through the place references.
void LookupSolarReturnPlaceLocally(const PathSettings& paths, SolarReturnFields* f) {
    static_cast<void>(FindPlaceInCountries(paths, PlaceFieldsOf(*f), DateTime(), nullptr));
}

void LookupSolarReturnPlaceOnWeb(std::string_view geocodeKey, SolarReturnFields* f) {
    const PlaceFieldRefs place = PlaceFieldsOf(*f);
    ApplyWebPlace(SearchPlaceOnWeb(WebPlaceTextsOf(place), DateTime(), geocodeKey, ""), place);
}

bool AddSolarReturnChart(const ChartInputs& in, int natalIndex, OptionsRecord& options,
                         platform::OwnerHandle owner) {
    ChartStore* store = GetApplicationChartStore();
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    // A missing store or a failed create returns false before anything is stored.
    if (store == nullptr || !chart) return false;
    if (!chart->SetDataAndCompute(in, InitialDates::kReplace, options, owner,
                                  GetProcessThreadTable())) {
        return false;
    }
    // Stored as modified with an empty text. Once added, the chart stays in the store even if a
    // window then fails to open.
    const int index = store->AddChart(*chart, ChartStoreEntry::kModified, TextString(u""));
    if (index < 0) return false;
    platform::WindowMessagePort& windows = platform::GetWindowMessagePort();
    // The results window opens first. The wheel then takes the natal index and the new index.
    if (windows.OpenResultsWindow(index) == platform::kNoWindow) return false;
    return windows.OpenWheelWindow(natalIndex, index) != platform::kNoWindow;
}

DateTime UniversalNow() {
    // A set clock wins. Otherwise, seconds since the epoch divided by 86400 are added to the
    // epoch's Julian day; for example, 86400 s gives 2440588.5.
    if (Clock()) return Clock()();
    DateTime now;
    now.SetFromJd(static_cast<double>(std::time(nullptr)) / 86400.0 + kUnixEpochJd);
    return now;
}

// Passing an empty clock restores the system time.
void SetUniversalClock(UniversalClock clock) {
    Clock() = std::move(clock);
}

}  // namespace kv::dialogs
