#include "settings/place_lookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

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

// Room of a place name, terminator included: a record's text.
constexpr int kNameRoom = BirthPlace::kTextUnits;

void Put(char16_t* buffer, int capacity, std::u16string_view text) {
    if (buffer == nullptr || capacity < 1) return;
    const std::u16string copy(text);
    CopyBounded(buffer, copy.c_str(), capacity);
}

// The text cut as a field of room units (terminator included) keeps it.
TextString Fitted(std::u16string_view text, int room) {
    if (room < 1) return TextString(u"");
    std::vector<char16_t> units(static_cast<size_t>(room), u'\0');
    Put(units.data(), room, text);
    return TextString(units.data());
}

// The date as the exchange form "2000-07-14 12:00:00.00 GD" reads back: the same fields, the
// seconds to the hundredth, both Julian days recomputed from them.
DateTime AsExchanged(const DateTime& date) {
    if (!date.IsValid()) return DateTime();
    char digits[32];
    const std::to_chars_result written = std::to_chars(
        digits, digits + sizeof digits, date.GetSecond(), std::chars_format::fixed, 2);
    double second = 0.0;
    if (written.ec != std::errc() ||
        std::from_chars(digits, written.ptr, second, std::chars_format::fixed).ec != std::errc()) {
        return DateTime();
    }
    return DateTime(date.IsJulian(), date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                    date.GetMinute(), second);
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

enum class CitySearch { kFound, kNotFound, kMissingFile, kDamagedFile };

// Searches one city file for place's city and county (a blank county takes the first city of
// the name); a found record replaces place. Each city of the name in another county adds its
// line to mismatches.
CitySearch SearchCityFile(BirthPlace* place, const char16_t* cityFile, std::u16string* mismatches) {
    const TextString path = ResolveCaseBlind(cityFile);
    if (path.IsNullOrEmpty() || !IsRegularFilePath(path)) return CitySearch::kMissingFile;
    CityFile cities;
    if (!cities.Load(path.GetBuffer())) return CitySearch::kDamagedFile;
    const TextString wantedCity = place->GetCity();
    const TextString wantedCounty = place->GetCounty();
    const bool anyCounty = wantedCounty.IsNullOrBlank();
    for (int i = 0; i < cities.GetCount(); ++i) {
        const BirthPlace& candidate = *cities.GetAt(i);
        if (!PlaceNamesMatch(candidate.GetCity().View(), wantedCity.View())) continue;
        if (anyCounty || PlaceNamesMatch(candidate.GetCounty().View(), wantedCounty.View())) {
            *place = candidate;
            return CitySearch::kFound;
        }
        *mismatches += Res(kStrCityFoundOutsideDepartment) + u"( " + Res(kStrFoundIn) + u" " +
                       std::u16string(candidate.GetCounty().View()) + u" )" + kCrLf;
    }
    return CitySearch::kNotFound;
}

// What a city search says: the found place's county, the file's fault, or the mismatches
// followed by "not found".
std::u16string CitySearchText(CitySearch result, const char16_t* cityFile,
                              const std::u16string& mismatches, const BirthPlace& found) {
    switch (result) {
        case CitySearch::kFound:
            return Res(kStrCityFound) + u"( " + Res(kStrFoundIn) + u" " +
                   std::u16string(found.GetCounty().View()) + u" )" + kCrLf + u" ";
        case CitySearch::kMissingFile:
            return Res(kStrCityFileNotFound) + std::u16string(View(cityFile));
        case CitySearch::kDamagedFile:
            return Res(kStrCityFileError);
        case CitySearch::kNotFound:
            break;
    }
    return mismatches + Res(kStrCityNotFound);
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
    std::u16string mismatches;
    const CitySearch result = SearchCityFile(place, cityFile, &mismatches);
    if (result == CitySearch::kFound && found != nullptr) *found = true;
    Put(message, capacity, CitySearchText(result, cityFile, mismatches, *place));
    return result == CitySearch::kFound;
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

bool FindPlaceAndCorrection(const PlaceQuery& query, PlaceAnswer* answer) {
    if (answer == nullptr) return false;
    *answer = PlaceAnswer();
    answer->country = Fitted(query.country.View(), kNameRoom);
    answer->state = Fitted(query.state.View(), kNameRoom);
    answer->county = Fitted(query.county.View(), kNameRoom);
    answer->city = Fitted(query.city.View(), kNameRoom);
    std::u16string text;
    auto finish = [&](bool result) {
        answer->message = Fitted(text, query.messageUnits);
        return result;
    };

    const TextString directoryPath = JoinCaseBlind(query.countriesFolder, kDirectoryFileName);
    CountryDirectory directory;
    if (directoryPath.IsNull() || !directory.Load(directoryPath.GetBuffer())) {
        text += Res(kStrCannotOpenFile);
        return finish(false);
    }

    // The folder of a directory entry below `parent`; null, with the reason in text, for a
    // name that would leave it or a path too long.
    auto below = [&](const TextString& parent, const CountryDirectoryEntry& entry) {
        const std::u16string_view name = View(entry.folder);
        if (!IsSafeFolderName(name)) {
            text = u"Nom de dossier refus\u00e9 dans " + std::u16string(kDirectoryFileName) +
                   u" : " + std::u16string(name);
            return TextString();
        }
        const TextString joined = JoinCaseBlind(parent, name);
        if (joined.IsNull()) text = Res(kStrCannotOpenFile) + std::u16string(name);
        return joined;
    };

    if (answer->country.IsNullOrEmpty()) {
        answer->country = Fitted(query.defaultCountry.View(), kNameRoom);
    }
    const std::u16string_view country = answer->country.View();
    CountryDirectoryEntry wanted;
    CopyBounded(wanted.name, std::u16string(country).c_str(), CountryDirectoryEntry::kNameUnits);
    if (!FindCountry(&wanted, &directory)) {
        text = Res(kStrCountryNotFound);
        return finish(false);
    }
    const TextString countryFolder = below(query.countriesFolder, wanted);
    if (countryFolder.IsNull()) return finish(false);

    // The folders whose city files are searched, in order, with the state each one gives.
    struct CityFolder {
        TextString folder;
        TextString cityFile;
        TextString state;
    };
    std::vector<CityFolder> searched;
    const auto add = [&](const TextString& folder, const TextString& state) {
        searched.push_back({folder, JoinCaseBlind(folder, CityFile::kFileName), state});
    };
    if (!answer->state.IsNullOrEmpty()) {
        // A typed state restricts the search to its folder.
        CountryDirectoryEntry wantedState;
        CopyBounded(wantedState.name, answer->state.GetBuffer(), CountryDirectoryEntry::kNameUnits);
        if (!FindCountry(&wantedState, &directory)) {
            text = Res(kStrStateNotFound);
            return finish(false);
        }
        const TextString stateFolder = below(countryFolder, wantedState);
        if (stateFolder.IsNull()) return finish(false);
        add(stateFolder, answer->state);
    } else {
        // No state: the country's own city file, then its states' in directory order; a
        // folder without one is passed over.
        add(countryFolder, TextString(u""));
        if (!IsRegularFilePath(searched.back().cityFile)) searched.pop_back();
        for (int i = 0; i < directory.GetCount(); ++i) {
            const CountryDirectoryEntry& entry = *directory.GetAt(i);
            if (entry.ownerCountry[0] == 0 || !PlaceNamesMatch(View(entry.ownerCountry), country))
                continue;
            const TextString stateFolder = below(countryFolder, entry);
            if (stateFolder.IsNull()) return finish(false);
            add(stateFolder, Fitted(View(entry.name), kNameRoom));
            if (!IsRegularFilePath(searched.back().cityFile)) searched.pop_back();
        }
        // None has a file: the country's own is the one reported missing.
        if (searched.empty()) add(countryFolder, TextString(u""));
    }

    BirthPlace place;
    static_cast<void>(place.SetCity(answer->city.IsNull() ? u"" : answer->city.GetBuffer()));
    place.SetCounty(answer->county.IsNull() ? u"" : answer->county.GetBuffer());
    std::u16string mismatches;
    CitySearch result = CitySearch::kNotFound;
    TextString cityPath;
    TextString folder;
    for (const CityFolder& candidate : searched) {
        // A search changes the place only when it finds the city.
        cityPath = candidate.cityFile;
        folder = candidate.folder;
        result = SearchCityFile(&place, cityPath.IsNull() ? u"" : cityPath.GetBuffer(), &mismatches);
        if (result == CitySearch::kFound) {
            answer->state = candidate.state;
            break;
        }
        if (result != CitySearch::kNotFound) break;  // a missing or damaged file is reported
    }
    // The city's text leaves room for one unit of the correction's.
    const int cityRoom = query.messageUnits - 1;
    text = std::u16string(
        Fitted(CitySearchText(result, cityPath.IsNull() ? u"" : cityPath.GetBuffer(), mismatches,
                              place),
               cityRoom)
            .View());
    if (result != CitySearch::kFound) {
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
    answer->longitude = place.GetLongitude().ToText(2);
    answer->latitude = place.GetLatitude().ToText(2);
    answer->county = Fitted(place.GetCounty().View(), kNameRoom);
    answer->city = Fitted(place.GetCity().View(), kNameRoom);

    if (query.local) {
        answer->tableNumber = place.GetTimeZoneIndex();
        TextString tableName;
        tableName.Format(u"Z%d.kvr", static_cast<int>(place.GetTimeZoneIndex()));
        char16_t tablePath[kMaxPathUnits];
        CopyBounded(tablePath, folder.GetBuffer(), kMaxPathUnits);
        if (JoinPathBounded(tablePath, tableName.GetBuffer(), kMaxPathUnits) == nullptr)
            tablePath[0] = 0;
        DateTime date = AsExchanged(*query.local);
        if (!date.IsValid()) return finish(false);
        char16_t dstMessage[kDstMessageUnits] = {};
        bool periodFound = false;
        const bool dstOk = FindDstCorrection(&date, tablePath, &periodFound, &place, dstMessage);
        text += View(dstMessage);
        if (!dstOk) return finish(false);
        if (periodFound) {
            if (!date.IsValid()) return finish(false);
            answer->universal = AsExchanged(date);
        }
    }
    return finish(true);
}

}  // namespace kv
