/*
 * Runs the modal city picker on top of a CityPickerForm built on the countries folder. The
 * constructor binds the OK, browse, page and letter buttons, fills the country choice from the
 * form's country texts and selects its first entry, then loads that entry's cities. The form holds
 * all city data. The dialog only copies the form's page lines into the list box and its CanGoBack
 * and CanGoForward answers into the page buttons. Choosing a line reads the city through the form
 * and fills place_, country_ and state_ before ending the dialog with wxID_OK.
 */
#include "dialogs/places/city_picker_ui.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/places/place_controls.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::FromWx;
using platform::ToWx;

// Without a shared options record the folder is an empty text, so the dialog can still be built.
TextString CountriesFolder(Shared<OptionsRecord> options) {
    if (options.get() == nullptr) return TextString(u"");
    return options->paths.GetCountriesFolder();
}

}  // namespace

// The class declares countriesFolder_ before form_, so form_ is built on the folder already
// computed. Reordering those fields would hand form_ a string that has not been initialised yet.
DlgListeVilles::DlgListeVilles(wxWindow* parent, Shared<OptionsRecord> options)
    : ChartDialog(parent, "DLG_700", c::kCityHelp, u"adlglv.htm"),
      countriesFolder_(CountriesFolder(options)),
      form_(countriesFolder_),
      countries_(Control<wxChoice>(c::kCountries)),
      cities_(Control<wxListBox>(c::kCityList)) {
    BindButton(wxID_OK, [this] { CmChoose(); });
    BindButton(c::kCityBrowse, [this] { CmBrowse(); });
    BindButton(c::kCityNextPage, [this] { CmNextPage(); });
    BindButton(c::kCityPreviousPage, [this] { CmPreviousPage(); });
    // The letter buttons are numbered in a row from kLetterA, so number 703 gives u'A' + 0 and 728
    // gives u'Z' + 0.
    for (int number = c::kLetterA; number <= c::kLetterZ; ++number) {
        const auto letter = static_cast<char16_t>(u'A' + (number - c::kLetterA));
        BindButton(number, [this, letter] { FindByFirstLetter(letter); });
    }
    countries_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { CountryChanged(); });
    cities_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { CmChoose(); });

    {
        wxBusyCursor wait;
        wxArrayString texts;
        for (const std::u16string& text : form_.CountryTexts()) texts.Add(ToWx(text));
        countries_->Set(texts);
        // Entry 0 is selected before CountryChanged runs, so the dialog opens on the first country
        // text and its cities.
        countries_->SetSelection(0);
    }
    CountryChanged();
    Move(10, 10);
}

void DlgListeVilles::CountryChanged() {
    // The selected text is cut to 259 UTF-16 units before the form resolves it to files.
    const std::u16string text = FromWx(countries_->GetStringSelection()).substr(0, 259);
    const CityPickerForm::CitySource source = form_.CitySourceOf(text);
    // A single file with no state goes through LoadAndShow and shows its own path. Several files,
    // or a file that belongs to a state, are loaded together, and the box shows source.shownPath
    // instead.
    if (source.files.size() == 1 && source.files[0].state.empty()) {
        LoadAndShow(source.files[0].path);
        return;
    }
    // A country read from its states' files: the box shows its folder.
    Control<wxTextCtrl>(c::kCityFile)->ChangeValue(ToWx(source.shownPath));
    form_.LoadCityFiles(source.files);
    FillCityList();
    UpdatePageButtons();
}

void DlgListeVilles::LoadAndShow(const std::u16string& path) {
    Control<wxTextCtrl>(c::kCityFile)->ChangeValue(ToWx(path));
    // The form loads the path read back from the box, so it loads exactly what the user sees
    // there.
    form_.LoadCityFile(FromWx(Control<wxTextCtrl>(c::kCityFile)->GetValue()));
    FillCityList();
    UpdatePageButtons();
}

void DlgListeVilles::FillCityList() {
    wxBusyCursor wait;
    wxArrayString lines;
    for (const std::u16string& line : form_.PageLines()) lines.Add(ToWx(line));
    cities_->Set(lines);
}

void DlgListeVilles::UpdatePageButtons() {
    // A button is enabled only while the form has a page in that direction.
    ControlWindow(c::kCityPreviousPage)->Enable(form_.CanGoBack());
    ControlWindow(c::kCityNextPage)->Enable(form_.CanGoForward());
}

void DlgListeVilles::CmNextPage() {
    form_.NextPage();
    UpdatePageButtons();
    FillCityList();
}

void DlgListeVilles::CmPreviousPage() {
    form_.PreviousPage();
    UpdatePageButtons();
    FillCityList();
}

void DlgListeVilles::FindByFirstLetter(char16_t letter) {
    // Letter buttons do nothing until a city file has been loaded.
    if (!form_.HasCityFile()) return;
    if (!form_.FindByFirstLetter(letter)) {
        std::u16string text = LoadResString(kStrNoCityWithInitial);
        // The first %c in the message becomes the letter. A message without %c is shown unchanged.
        if (const size_t at = text.find(u"%c"); at != std::u16string::npos) {
            text.replace(at, 2, 1, letter);
        }
        ShowBox(platform::OwnerOf(this), text, kStrError, platform::MessageIcon::Warning);
    }
    // The list and buttons are refreshed after a miss too, because the form may have moved its
    // page. The test sees the list back at its first line after a failed letter.
    FillCityList();
    UpdatePageButtons();
}

void DlgListeVilles::CmChoose() {
    // The index is a line of the current page; the form maps it to its city.
    const int selected = cities_->GetSelection();
    if (selected == wxNOT_FOUND) {
        ShowBox(platform::OwnerOf(this), kStrChooseCity, kStrError, platform::MessageIcon::Warning);
        return;
    }
    const std::optional<BirthPlace> place = form_.CityAt(selected);
    // A line the form cannot turn into a city leaves the dialog open and shows no message.
    if (!place) return;
    place_ = *place;
    // Country and state come first from the choice text. A state carried by the chosen line then
    // replaces that state. This is how a country listed from its states' files returns the state
    // of the chosen city.
    CityPickerForm::CountryAndState(FromWx(countries_->GetStringSelection()), &country_, &state_);
    if (std::u16string state = form_.StateAt(selected); !state.empty()) state_ = std::move(state);
    EndModal(wxID_OK);
}

void DlgListeVilles::CmBrowse() {
    TextString path;
    bool error = false;
    using enum FileDialogFlags;
    // The file dialog starts in the countries folder and offers only files ending in lonlat.kvr. A
    // cancel or an error returns with the dialog unchanged.
    if (!OpenFileDialog(platform::OwnerOf(this), TextString(u"City files"),
                        TextString(u"(*lonlat.kvr)|*lonlat.kvr"),
                        kFileMustExist | kPathMustExist | kHideReadOnly, countriesFolder_, path,
                        &error)) {
        return;
    }
    // The browsed file replaces the list, whatever the country choice showed before.
    LoadAndShow(std::u16string(path.View()));
    // A city of a browsed file comes back without country and state.
    countries_->SetSelection(0);
}

}  // namespace kv::dialogs
