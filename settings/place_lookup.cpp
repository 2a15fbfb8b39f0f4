#include "settings/place_lookup.h"

#include <cmath>
#include <string>

#include "runtime/message_texts.h"
#include "settings/city_file.h"
#include "settings/dst_correction.h"
#include "settings/place_names.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

constexpr char16_t kCrLf[] = u"\r\n";
constexpr char16_t kDirectoryFileName[] = u"dircountries.kvr";

std::u16string Res(StringId id) {
    return LoadResString(id);
}

std::u16string_view View(const char16_t* text) {
    return text == nullptr ? std::u16string_view()
                           : std::u16string_view(text, static_cast<size_t>(WideLength(text)));
}

void Put(char16_t* buffer, int capacity, std::u16string_view text) {
    if (buffer == nullptr || capacity < 1) return;
    const std::u16string copy(text);
    CopyBounded(buffer, copy.c_str(), capacity);
}

// The path itself when it names something, else its last component looked up without regard
// to case in its folder (the tools program writes lower-case names).
TextString ResolveCaseBlind(const char16_t* path) {
    const TextString exact(path);
    if (exact.IsNullOrEmpty() || FileExists(exact)) return exact;
    const std::u16string_view all = exact.View();
    const size_t slash = all.rfind(u'/');
    if (slash == std::u16string_view::npos || slash + 1 == all.size()) return exact;
    TextString folder;
    folder.Assign(slash == 0 ? all.substr(0, 1) : all.substr(0, slash));
    const TextString found = JoinCaseBlind(folder, all.substr(slash + 1));
    return found.IsNull() ? exact : found;
}

}  // namespace

bool IsSafeFolderName(std::u16string_view name) {
    return name != u"." && name != u".." && name.find(u'/') == std::u16string_view::npos;
}

bool FindCountry(CountryDirectoryEntry* entry, const CountryDirectory* directory) {
    if (entry == nullptr || directory == nullptr) return false;
    const std::u16string_view wanted = View(entry->name);
    for (int i = 0; i < directory->GetCount(); ++i) {
        const CountryDirectoryEntry* candidate = directory->GetAt(i);
        if (PlaceNamesMatch(View(candidate->name), wanted)) {
            *entry = *candidate;
            return true;
        }
    }
    return false;
}

bool FindCity(BirthPlace* place, const char16_t* cityFile, bool* found, char16_t* message,
              int capacity) {
    if (message == nullptr || capacity <= 0) return false;
    message[0] = 0;
    if (found != nullptr) *found = false;
    if (place == nullptr) return false;
    const TextString path = ResolveCaseBlind(cityFile);
    if (path.IsNullOrEmpty() || !IsRegularFilePath(path)) {
        Put(message, capacity, Res(kStrCityFileNotFound) + std::u16string(View(cityFile)));
        return false;
    }
    CityFile cities;
    if (!cities.Load(path.GetBuffer())) {
        Put(message, capacity, Res(kStrCityFileError));
        return false;
    }
    const TextString wantedCity = place->GetCity();
    const TextString wantedCounty = place->GetCounty();
    const bool anyCounty = wantedCounty.IsNullOrBlank();
    std::u16string text;
    for (int i = 0; i < cities.GetCount(); ++i) {
        const BirthPlace& candidate = *cities.GetAt(i);
        if (!PlaceNamesMatch(candidate.GetCity().View(), wantedCity.View())) continue;
        if (anyCounty || PlaceNamesMatch(candidate.GetCounty().View(), wantedCounty.View())) {
            *place = candidate;
            if (found != nullptr) *found = true;
            Put(message, capacity,
                Res(kStrCityFound) + u"( " + Res(kStrFoundIn) + u" " +
                    std::u16string(candidate.GetCounty().View()) + u" )" + kCrLf + u" ");
            return true;
        }
        text += Res(kStrCityFoundOutsideDepartment) + u"( " + Res(kStrFoundIn) + u" " +
                std::u16string(candidate.GetCounty().View()) + u" )" + kCrLf;
    }
    text += Res(kStrCityNotFound);
    Put(message, capacity, text);
    return false;
}

bool FindDstCorrection(DateTime* date, const char16_t* tableFile, bool* found,
                       const BirthPlace* place, char16_t* message) {
    if (tableFile == nullptr || tableFile[0] == 0 || message == nullptr) return false;
    message[0] = 0;
    DstTableReader reader;
    if (date == nullptr || !reader.Open(ResolveCaseBlind(tableFile).GetBuffer())) {
        Put(message, kDstMessageUnits,
            Res(kStrTimeZoneFileNotFound) + std::u16string(View(tableFile)));
        return false;
    }
    if (found != nullptr) *found = false;
    const double jd = date->GetJd();
    DstCorrection period;
    bool inPeriod = false;
    while (reader.Next(&period)) {
        if (period.start.GetJd() <= jd && jd <= period.end.GetJd()) {
            inPeriod = true;
            break;
        }
    }
    reader.Close();
    // Without a longitude local mean time cannot be had: the period is of no use.
    const double longitudeHours = place != nullptr ? place->GetLongitude().GetHours() : kUndefined;
    if (inPeriod) inPeriod = ApplyDstCorrection(period.correction.GetValue(), longitudeHours, date);
    if (!inPeriod) {
        Put(message, kDstMessageUnits, Res(kStrCorrectionNotFound));
        return true;
    }
    if (found != nullptr) *found = true;
    std::u16string text = Res(kStrCorrectionFound) + kCrLf + std::u16string(View(period.name));
    const double moved = date->GetJd();
    if (std::fabs(moved - period.start.GetJd()) <= 1.0 ||
        std::fabs(moved - period.end.GetJd()) <= 1.0) {
        text += kCrLf + Res(kStrDateNearClockChange);
    }
    Put(message, kDstMessageUnits, text);
    return true;
}

bool FindPlaceAndCorrection(char16_t* country, int countryCapacity, char16_t* state,
                            int stateCapacity, char16_t* county, int countyCapacity, char16_t* city,
                            int cityCapacity, char16_t* longitudeText, int longitudeCapacity,
                            char16_t* latitudeText, int latitudeCapacity, char16_t* dateText,
                            int dateCapacity, char16_t* message, int messageCapacity,
                            const char16_t* countriesFolder, const char16_t* defaultCountry,
                            int16_t* tableNumber, bool withCorrection) {
    std::u16string text;
    auto finish = [&](bool result) {
        Put(message, messageCapacity, text);
        return result;
    };
    Put(message, messageCapacity, u"");
    if (tableNumber != nullptr) *tableNumber = 0;
    Put(longitudeText, longitudeCapacity, u"");
    Put(latitudeText, latitudeCapacity, u"");
    if (country == nullptr || state == nullptr || county == nullptr || city == nullptr)
        return finish(false);

    const TextString countries(countriesFolder);
    const TextString directoryPath = JoinCaseBlind(countries, kDirectoryFileName);
    CountryDirectory directory;
    if (directoryPath.IsNull() || !directory.Load(directoryPath.GetBuffer())) {
        text += Res(kStrCannotOpenFile);
        return finish(false);
    }

    TextString folder = countries;
    auto enter = [&](const CountryDirectoryEntry& entry) {
        const std::u16string_view name = View(entry.folder);
        if (!IsSafeFolderName(name)) {
            text = u"Nom de dossier refus\u00e9 dans " + std::u16string(kDirectoryFileName) +
                   u" : " + std::u16string(name);
            return false;
        }
        folder = JoinCaseBlind(folder, name);
        if (folder.IsNull()) {
            text = Res(kStrCannotOpenFile) + std::u16string(name);
            return false;
        }
        return true;
    };

    if (country[0] == 0) Put(country, countryCapacity, View(defaultCountry));
    CountryDirectoryEntry wanted;
    CopyBounded(wanted.name, country, CountryDirectoryEntry::kNameUnits);
    if (!FindCountry(&wanted, &directory)) {
        text = Res(kStrCountryNotFound);
        return finish(false);
    }
    if (!enter(wanted)) return finish(false);

    if (state[0] == 0 && WideLength(country) < CountryDirectoryEntry::kNameUnits) {
        for (int i = 0; i < directory.GetCount(); ++i) {
            const CountryDirectoryEntry& entry = *directory.GetAt(i);
            if (entry.ownerCountry[0] != 0 &&
                PlaceNamesMatch(View(entry.ownerCountry), View(country))) {
                Put(state, stateCapacity, View(entry.name));
                break;
            }
        }
    }
    if (state[0] != 0) {
        CountryDirectoryEntry wantedState;
        CopyBounded(wantedState.name, state, CountryDirectoryEntry::kNameUnits);
        if (!FindCountry(&wantedState, &directory)) {
            text = Res(kStrStateNotFound);
            return finish(false);
        }
        if (!enter(wantedState)) return finish(false);
    }

    const TextString cityPath = JoinCaseBlind(folder, u"lonlat.kvr");
    BirthPlace place;
    if (WideLength(city) < BirthPlace::kTextUnits) place.SetCity(city);
    if (WideLength(county) < BirthPlace::kTextUnits) place.SetCounty(county);
    bool cityFound = false;
    const bool cityOk = FindCity(&place, cityPath.IsNull() ? u"" : cityPath.GetBuffer(), &cityFound,
                                 message, messageCapacity - 1);
    text = message != nullptr && messageCapacity > 1 ? std::u16string(View(message))
                                                     : std::u16string();
    if (!cityOk) {
        if (text.empty()) text = Res(kStrCitySearchError);
        return finish(false);
    }

    // A city of a damaged or hand-edited file may lie off the Earth: it gives no place.
    if (!BirthPlace::LongitudeInRange(place.GetLongitude())) {
        text += Res(kStrLongitudeSearchError) + kCrLf;
        return finish(false);
    }
    if (!BirthPlace::LatitudeInRange(place.GetLatitude())) {
        text += Res(kStrLatitudeSearchError) + kCrLf;
        return finish(false);
    }
    if (longitudeText != nullptr &&
        !place.GetLongitude().ToText(longitudeText, longitudeCapacity - 1, 2)) {
        return finish(false);
    }
    if (latitudeText != nullptr &&
        !place.GetLatitude().ToText(latitudeText, latitudeCapacity - 1, 2)) {
        return finish(false);
    }
    Put(county, countyCapacity, place.GetCounty().View());
    Put(city, cityCapacity, place.GetCity().View());

    if (withCorrection) {
        if (tableNumber != nullptr) *tableNumber = place.GetTimeZoneIndex();
        TextString tableName;
        tableName.Format(u"Z%d.kvr", static_cast<int>(place.GetTimeZoneIndex()));
        char16_t tablePath[kMaxPathUnits];
        CopyBounded(tablePath, folder.GetBuffer(), kMaxPathUnits);
        if (JoinPathBounded(tablePath, tableName.GetBuffer(), kMaxPathUnits) == nullptr)
            tablePath[0] = 0;
        DateTime date;
        if (dateText == nullptr || !date.SetFromText(TextString(dateText))) return finish(false);
        char16_t dstMessage[kDstMessageUnits] = {};
        bool periodFound = false;
        const bool dstOk = FindDstCorrection(&date, tablePath, &periodFound, &place, dstMessage);
        text += View(dstMessage);
        if (!dstOk) return finish(false);
        if (periodFound) {
            if (!date.ToIsoText(dateText, dateCapacity - 1)) return finish(false);
        } else {
            Put(dateText, dateCapacity, u"");
        }
    }
    return finish(true);
}

}  // namespace kv
