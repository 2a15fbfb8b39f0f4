/*
 * Reads the country directory once, at construction, turns its entries into list texts, and maps
 * those texts back to folders and city-file paths. One or more city files are loaded as
 * consecutive segments. Record indexes across all the segments, so paging, the first-letter search
 * and selection all share one running index from 0 to count_ - 1. LoadCityFiles resets the page
 * and sets loaded_; until it has run, the selection accessors return nothing.
 */
#include "dialogs/places/city_picker_form.h"

#include <algorithm>

#include "settings/place_lookup.h"
#include "settings/place_names.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

// The most units kept of a city-file path and of a city line.
constexpr size_t kLineUnits = 259;

std::u16string_view Trimmed(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// A fixed field may lack a terminator: the view is bounded by `units`, then cut at the first NUL;
// when there is none, find's npos makes substr keep the whole view.
std::u16string_view FieldView(const char16_t* text, int units) {
    const std::u16string_view all(text, static_cast<size_t>(units));
    return all.substr(0, all.find(u'\0'));
}

// The folder of the entry whose name matches; empty when none does.
std::u16string FolderOf(std::u16string_view name, const CountryDirectory& directory) {
    CountryDirectoryEntry wanted;
    // The name is cut to leave room for the terminator; FindCountry fills in the folder of the
    // entry it matches.
    const std::u16string copy(name.substr(0, CountryDirectoryEntry::kNameUnits - 1));
    CopyBounded(wanted.name, copy.c_str(), CountryDirectoryEntry::kNameUnits);
    if (!FindCountry(&wanted, &directory)) return {};
    return std::u16string(FieldView(wanted.folder, CountryDirectoryEntry::kFolderUnits));
}

// A null text becomes an empty string, so callers can append it without a check.
std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

}  // namespace

CityPickerForm::CityPickerForm(const TextString& countriesFolder)
    : countriesFolder_(countriesFolder) {
    const TextString path = JoinCaseBlind(countriesFolder, CountryDirectory::kFileName);
    if (!path.IsNullOrEmpty()) static_cast<void>(directory_.Load(path.GetBuffer()));  // empty list
}

std::u16string CityPickerForm::CountryEntryText(const CountryDirectoryEntry& entry) {
    std::u16string text(Trimmed(FieldView(entry.name, CountryDirectoryEntry::kNameUnits)));
    const std::u16string_view owner =
        Trimmed(FieldView(entry.ownerCountry, CountryDirectoryEntry::kNameUnits));
    // A territory gives "Name; Owner"; FolderPath and CountryAndState split this text again at the
    // semicolon.
    if (!owner.empty()) text.append(u"; ").append(owner);
    return text;
}

std::vector<std::u16string> CityPickerForm::CountryTexts() const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < directory_.GetCount(); ++i) {
        texts.push_back(CountryEntryText(*directory_.GetAt(i)));
    }
    // stable_sort keeps directory order among entries the collator ranks equal; the empty entry is
    // inserted afterwards, so it stays first whatever it would compare as.
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return ComparePlaceNames(a, b) < 0;
    });
    texts.insert(texts.begin(), std::u16string());
    return texts;
}

std::u16string CityPickerForm::CityFilePath(std::u16string_view countryText) const {
    const std::u16string folder = FolderPath(countryText);
    if (folder.empty()) return {};
    return Str(JoinCaseBlind(TextString(folder.c_str()), CityFile::kFileName));
}

std::u16string CityPickerForm::FolderPath(std::u16string_view countryText) const {
    if (countryText.empty()) return {};
    std::u16string_view name = countryText;
    std::u16string ownerFolder;
    // For "Name; Owner" the owner's folder goes first in the path and the name's folder under it;
    // only the single blank that CountryEntryText writes after the semicolon is removed.
    if (const size_t semicolon = name.find(u';'); semicolon != std::u16string_view::npos) {
        std::u16string_view owner = name.substr(semicolon + 1);
        if (!owner.empty() && owner.front() == u' ') owner.remove_prefix(1);
        ownerFolder = FolderOf(owner, directory_);
        name = name.substr(0, semicolon);
    }
    const std::u16string folder = FolderOf(name, directory_);
    TextString path = countriesFolder_;
    // A name with no matching entry gives an empty folder and is skipped, so an unknown text
    // yields the countries folder itself; any part that IsSafeFolderName rejects empties the whole
    // path.
    for (const std::u16string& part : {ownerFolder, folder}) {
        if (part.empty()) continue;
        if (!IsSafeFolderName(part)) return {};
        path = JoinCaseBlind(path, part);
    }
    return Str(path);
}

CityPickerForm::CitySource CityPickerForm::CitySourceOf(std::u16string_view countryText) const {
    const std::u16string own = CityFilePath(countryText);
    CitySource single{own, {{own, u""}}};
    // States are searched only for a plain country (no semicolon) whose own city file is not a
    // regular file; the empty text and territories keep their own path, even an empty one.
    if (countryText.empty() || countryText.find(u';') != std::u16string_view::npos ||
        IsRegularFilePath(TextString(own.c_str()))) {
        return single;
    }
    // The shown path is the country's folder with a trailing slash, standing in for a file path.
    CitySource states{FolderPath(countryText) + u"/", {}};
    for (int i = 0; i < directory_.GetCount(); ++i) {
        const CountryDirectoryEntry& entry = *directory_.GetAt(i);
        const std::u16string_view owner =
            Trimmed(FieldView(entry.ownerCountry, CountryDirectoryEntry::kNameUnits));
        // An entry counts as a state when its trimmed owner matches the country text; states
        // without a city file on disk are left out, and when none remains the single source is
        // returned.
        if (owner.empty() || !PlaceNamesMatch(owner, countryText)) continue;
        const std::u16string text = CountryEntryText(entry);
        std::u16string path = CityFilePath(text);
        if (!IsRegularFilePath(TextString(path.c_str()))) continue;
        std::u16string state, ignored;
        // Of "State; Country" only the state part is kept, trimmed and cut to kNameCapacity - 1
        // units.
        CountryAndState(text, &ignored, &state);
        states.files.push_back({std::move(path), std::move(state)});
    }
    return states.files.empty() ? single : states;
}

void CityPickerForm::LoadCityFile(std::u16string_view path) {
    LoadCityFiles({{std::u16string(path), u""}});
}

void CityPickerForm::LoadCityFiles(const std::vector<StateCityFile>& files) {
    count_ = 0;
    pageStart_ = 0;
    segments_.clear();
    loaded_ = true;
    for (const StateCityFile& file : files) {
        Segment segment{file.state, std::make_unique<CityFile>()};
        const std::u16string copy(std::u16string_view(file.path).substr(0, kLineUnits));
        // count_ sums the cities of every segment; a failed load still pushes a segment, with an
        // empty CityFile, so segments stay one to one with the files.
        if (segment.cities->Load(copy.c_str())) {
            count_ += static_cast<uint32_t>(segment.cities->GetCount());
        } else {
            segment.cities = std::make_unique<CityFile>();  // a damaged file gives no cities
        }
        segments_.push_back(std::move(segment));
    }
}

std::pair<const BirthPlace*, const CityPickerForm::Segment*> CityPickerForm::Record(
    uint32_t index) const {
    for (const Segment& segment : segments_) {
        const auto count = static_cast<uint32_t>(segment.cities->GetCount());
        // Segments of 3 and 5 cities: index 4 is not below 3, so it becomes 1 and gives the second
        // city of the second segment; an index at or past the total gives two nulls.
        if (index < count) return {segment.cities->GetAt(static_cast<int>(index)), &segment};
        index -= count;
    }
    return {nullptr, nullptr};
}

std::vector<std::u16string> CityPickerForm::PageLines() const {
    std::vector<std::u16string> lines;
    for (uint32_t i = pageStart_; i < pageStart_ + kPageSize && i < count_; ++i) {
        const auto [place, segment] = Record(i);
        lines.push_back(CityLine(*place, segment->state));
    }
    return lines;
}

void CityPickerForm::NextPage() {
    // The page moves only when a later one exists: with 1600 cities, start 800 stays put, since
    // 800 + 800 is not below 1600.
    if (CanGoForward()) pageStart_ += kPageSize;
}

void CityPickerForm::PreviousPage() {
    // The start drops by a page but never below 0; a start left by the letter search, such as 350,
    // goes back to 0.
    pageStart_ = pageStart_ < kPageSize ? 0 : pageStart_ - kPageSize;
}

bool CityPickerForm::FindByFirstLetter(char16_t letter) {
    if (!loaded_) return true;  // nothing to search: nothing happens
    for (uint32_t i = 0; i < count_; ++i) {
        // The first unit of the city's data is compared with the letter exactly, in file order
        // across segments; the match becomes the page start, so a page need not begin at a
        // multiple of 800.
        if (Record(i).first->CityData()[0] == letter) {
            pageStart_ = i;
            return true;
        }
    }
    pageStart_ = 0;
    return false;
}

std::optional<uint32_t> CityPickerForm::IndexAt(int selection) const {
    if (!loaded_ || selection < 0) return std::nullopt;
    const uint32_t index = pageStart_ + static_cast<uint32_t>(selection);
    if (index >= count_) return std::nullopt;
    return index;
}

std::optional<BirthPlace> CityPickerForm::CityAt(int selection) const {
    const std::optional<uint32_t> index = IndexAt(selection);
    if (!index) return std::nullopt;
    return *Record(*index).first;
}

std::u16string CityPickerForm::StateAt(int selection) const {
    const std::optional<uint32_t> index = IndexAt(selection);
    if (!index) return {};
    return Record(*index).second->state;
}

void CityPickerForm::CountryAndState(std::u16string_view text, std::u16string* country,
                                     std::u16string* state) {
    std::u16string_view countryPart = text;
    std::u16string_view statePart;
    // Before the semicolon is the state and after it the country; without a semicolon the whole
    // text is the country and the state is empty.
    if (const size_t semicolon = text.find(u';'); semicolon != std::u16string_view::npos) {
        statePart = text.substr(0, semicolon);
        countryPart = text.substr(semicolon + 1);
    }
    // One unit is kept back for the terminator of the callers' kNameCapacity buffers.
    constexpr size_t kUnits = kNameCapacity - 1;
    *country = std::u16string(Trimmed(countryPart).substr(0, kUnits));
    *state = std::u16string(Trimmed(statePart).substr(0, kUnits));
}

std::u16string CityPickerForm::CityLine(const BirthPlace& place, std::u16string_view state) {
    std::u16string line = Str(place.GetCity());
    line.append(u" ").append(Str(place.GetCounty()));
    if (!state.empty()) line.append(u" (").append(state).append(u")");
    line.append(u" Lon:").append(Str(place.GetLongitude().ToHoursText(2)));
    line.append(u" Lat:").append(Str(place.GetLatitude().ToDegreesText(2)));
    line.append(u" TZ:").append(Str(TextString(static_cast<int>(place.GetTimeZoneIndex()))));
    // A line longer than kLineUnits loses its tail, starting with the time zone.
    return line.substr(0, kLineUnits);
}

}  // namespace kv::dialogs
