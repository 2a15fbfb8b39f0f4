#pragma once

// "Liste des villes": the modal picker of a city of the reference data. ShowModal gives
// wxID_OK when a city was taken; Place(), Country() and State() then hold it.

#include <string>

#include "dialogs/common/chart_dialog_ui.h"
#include "dialogs/places/city_picker_form.h"
#include "settings/options_record.h"
#include "util/shared.h"

class wxChoice;
class wxListBox;

namespace kv::dialogs {

class DlgListeVilles : public ChartDialog {
  public:
    DlgListeVilles(wxWindow* parent, Shared<OptionsRecord> options);

    const BirthPlace& Place() const { return place_; }
    const std::u16string& Country() const { return country_; }
    const std::u16string& State() const { return state_; }

    // The commands, as the controls run them.
    void CountryChanged();
    void CmNextPage();
    void CmPreviousPage();
    void FindByFirstLetter(char16_t letter);
    void CmChoose();

  private:
    void CmBrowse();
    void LoadAndShow(const std::u16string& path);
    void FillCityList();
    void UpdatePageButtons();

    TextString countriesFolder_;
    CityPickerForm form_;
    wxChoice* countries_;
    wxListBox* cities_;
    BirthPlace place_;
    std::u16string country_;
    std::u16string state_;
};

}  // namespace kv::dialogs
