#pragma once

// The city picker without widgets: the countries of the directory as the list shows them, the
// city file of a country (or of a territory, under its owner's folder; for a country with no
// file of its own, its states' files one after the other), its cities a page of 800 at a time,
// the first-letter search and the chosen city with its country and state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "util/text_string.h"

namespace kv::dialogs {

class CityPickerForm {
  public:
    static constexpr uint32_t kPageSize = 800;
    static constexpr int kNameCapacity = 254;  // the callers' country and state buffers

    // Loads the countries folder's directory; a missing or damaged one leaves it empty.
    explicit CityPickerForm(const TextString& countriesFolder);

    // The country list: its empty entry first, then each entry's text in the French
    // collator's order.
    std::vector<std::u16string> CountryTexts() const;
    // An entry's name, or a territory's name, "; " and its owner's name (both trimmed).
    static std::u16string CountryEntryText(const CountryDirectoryEntry& entry);
    // The city file of an entry text: countries folder[/owner folder]/folder/lonlat.kvr,
    // each name found case-blind; empty for the empty text or a folder name that would leave
    // the countries folder.
    std::u16string CityFilePath(std::u16string_view countryText) const;

    // A city file and the state its cities lie in (empty: the country's own file).
    struct StateCityFile {
        std::u16string path;
        std::u16string state;
    };
    // Where the cities of an entry text are read. A country entry whose own city file is
    // missing, but whose states (the entries it owns) have theirs, is read from those, in
    // directory order, and shown as its folder; any other entry from CityFilePath.
    struct CitySource {
        std::u16string shownPath;
        std::vector<StateCityFile> files;
    };
    CitySource CitySourceOf(std::u16string_view countryText) const;

    // Replaces the city file by the one at path (a missing or damaged file gives no cities)
    // and shows its first page.
    void LoadCityFile(std::u16string_view path);
    // Replaces the cities by those of the files, one after the other (a missing or damaged
    // file gives none), and shows the first page.
    void LoadCityFiles(const std::vector<StateCityFile>& files);
    uint32_t PageStart() const { return pageStart_; }
    uint32_t CityCount() const { return count_; }
    bool HasCityFile() const { return loaded_; }
    // The lines of the page: at most 800, from the page start.
    std::vector<std::u16string> PageLines() const;
    bool CanGoBack() const { return pageStart_ != 0; }
    bool CanGoForward() const { return pageStart_ + kPageSize < count_; }
    void NextPage();
    void PreviousPage();
    // The page starts at the first city (file order) whose name begins with the letter,
    // compared exactly. False, the first page shown, when none does.
    bool FindByFirstLetter(char16_t letter);

    // The city on line `selection` of the page; none without a file or past its end.
    std::optional<BirthPlace> CityAt(int selection) const;
    // The state of the file that holds that city, trimmed and cut as CountryAndState's; empty
    // for a country's or a territory's own file.
    std::u16string StateAt(int selection) const;
    // Country and state of a country-list text: a territory's owner is the country and its
    // name the state; both trimmed and cut to kNameCapacity - 1 units.
    static void CountryAndState(std::u16string_view countryText, std::u16string* country,
                                std::u16string* state);
    // city, " ", county, [" (", state, ")",] " Lon:", the longitude in hours, " Lat:", the
    // latitude in degrees, " TZ:", the table number; at most 259 units.
    static std::u16string CityLine(const BirthPlace& place, std::u16string_view state = {});

  private:
    // The cities of one file and the state they lie in.
    struct Segment {
        std::u16string state;
        std::unique_ptr<CityFile> cities;
    };
    // Record `index` of the segments taken one after the other, with its segment.
    std::pair<const BirthPlace*, const Segment*> Record(uint32_t index) const;
    std::optional<uint32_t> IndexAt(int selection) const;
    // The folder of an entry text (the city file's), empty as CityFilePath's.
    std::u16string FolderPath(std::u16string_view countryText) const;

    TextString countriesFolder_;
    CountryDirectory directory_;
    std::vector<Segment> segments_;
    bool loaded_ = false;
    uint32_t pageStart_ = 0;
    uint32_t count_ = 0;
};

}  // namespace kv::dialogs
