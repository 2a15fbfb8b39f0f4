#include "dialogs/places/city_picker_form.h"

#include <algorithm>

#include "settings/place_lookup.h"
#include "settings/place_names.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

constexpr size_t kLineUnits = 259;

std::u16string_view Trimmed(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

std::u16string_view FieldView(const char16_t* text, int units) {
    const std::u16string_view all(text, static_cast<size_t>(units));
    return all.substr(0, all.find(u'\0'));
}

// The folder of the entry whose name matches; empty when none does.
std::u16string FolderOf(std::u16string_view name, const CountryDirectory& directory) {
    CountryDirectoryEntry wanted;
    const std::u16string copy(name.substr(0, CountryDirectoryEntry::kNameUnits - 1));
    CopyBounded(wanted.name, copy.c_str(), CountryDirectoryEntry::kNameUnits);
    if (!FindCountry(&wanted, &directory)) return {};
    return std::u16string(FieldView(wanted.folder, CountryDirectoryEntry::kFolderUnits));
}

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
    if (!owner.empty()) text.append(u"; ").append(owner);
    return text;
}

std::vector<std::u16string> CityPickerForm::CountryTexts() const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < directory_.GetCount(); ++i) {
        texts.push_back(CountryEntryText(*directory_.GetAt(i)));
    }
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return ComparePlaceNames(a, b) < 0;
    });
    texts.insert(texts.begin(), std::u16string());
    return texts;
}

std::u16string CityPickerForm::CityFilePath(std::u16string_view countryText) const {
    if (countryText.empty()) return {};
    std::u16string_view name = countryText;
    std::u16string ownerFolder;
    if (const size_t semicolon = name.find(u';'); semicolon != std::u16string_view::npos) {
        std::u16string_view owner = name.substr(semicolon + 1);
        if (!owner.empty() && owner.front() == u' ') owner.remove_prefix(1);
        ownerFolder = FolderOf(owner, directory_);
        name = name.substr(0, semicolon);
    }
    const std::u16string folder = FolderOf(name, directory_);
    TextString path = countriesFolder_;
    for (const std::u16string& part : {ownerFolder, folder}) {
        if (part.empty()) continue;
        if (!IsSafeFolderName(part)) return {};
        path = JoinCaseBlind(path, part);
    }
    return Str(JoinCaseBlind(path, CityFile::kFileName));
}

void CityPickerForm::LoadCityFile(std::u16string_view path) {
    count_ = 0;
    pageStart_ = 0;
    cities_ = std::make_unique<CityFile>();
    const std::u16string copy(path.substr(0, kLineUnits));
    if (cities_->Load(copy.c_str())) count_ = static_cast<uint32_t>(cities_->GetCount());
}

std::vector<std::u16string> CityPickerForm::PageLines() const {
    std::vector<std::u16string> lines;
    if (!cities_) return lines;
    for (uint32_t i = pageStart_; i < pageStart_ + kPageSize && i < count_; ++i) {
        lines.push_back(CityLine(*cities_->GetAt(static_cast<int>(i))));
    }
    return lines;
}

void CityPickerForm::NextPage() {
    if (CanGoForward()) pageStart_ += kPageSize;
}

void CityPickerForm::PreviousPage() {
    pageStart_ = pageStart_ < kPageSize ? 0 : pageStart_ - kPageSize;
}

bool CityPickerForm::FindByFirstLetter(char16_t letter) {
    if (!cities_) return true;  // nothing to search: nothing happens
    for (uint32_t i = 0; i < count_; ++i) {
        if (cities_->GetAt(static_cast<int>(i))->CityData()[0] == letter) {
            pageStart_ = i;
            return true;
        }
    }
    pageStart_ = 0;
    return false;
}

std::optional<BirthPlace> CityPickerForm::CityAt(int selection) const {
    if (!cities_ || selection < 0) return std::nullopt;
    const uint32_t index = pageStart_ + static_cast<uint32_t>(selection);
    if (index >= count_) return std::nullopt;
    return *cities_->GetAt(static_cast<int>(index));
}

void CityPickerForm::CountryAndState(std::u16string_view text, std::u16string* country,
                                     std::u16string* state) {
    std::u16string_view countryPart = text;
    std::u16string_view statePart;
    if (const size_t semicolon = text.find(u';'); semicolon != std::u16string_view::npos) {
        statePart = text.substr(0, semicolon);
        countryPart = text.substr(semicolon + 1);
    }
    constexpr size_t kUnits = kNameCapacity - 1;
    *country = std::u16string(Trimmed(countryPart).substr(0, kUnits));
    *state = std::u16string(Trimmed(statePart).substr(0, kUnits));
}

std::u16string CityPickerForm::CityLine(const BirthPlace& place) {
    std::u16string line = Str(place.GetCity());
    line.append(u" ").append(Str(place.GetCounty()));
    line.append(u" Lon:").append(Str(place.GetLongitude().ToHoursText(2)));
    line.append(u" Lat:").append(Str(place.GetLatitude().ToDegreesText(2)));
    line.append(u" TZ:").append(Str(TextString(static_cast<int>(place.GetTimeZoneIndex()))));
    return line.substr(0, kLineUnits);
}

}  // namespace kv::dialogs
