#pragma once

// "Révolution solaire": the modeless dialog that casts the solar return of a natal chart for
// an age and a place. The place is typed, looked up in the reference data or on the web,
// taken from the home town or picked in the city list. OK checks the fields (box captioned
// "Mauvaise saisie.", the field then focused), adds the return chart to the open charts and
// opens its results window and a wheel with the natal chart inside and the return outside,
// then closes. Its controls scroll when it is made smaller.

#include "dialogs/chart/solar_return_form.h"
#include "dialogs/common/chart_dialog_ui.h"
#include "settings/options_record.h"
#include "util/shared.h"

class wxScrolledWindow;

namespace kv::dialogs {

class DlgRevolutionSolaire : public ChartDialog {
  public:
    // natalIndex: the natal chart's index in the application's chart store.
    DlgRevolutionSolaire(wxWindow* parent, Shared<OptionsRecord> options, int natalIndex);

    SolarReturnFields ControlsToFields() const;
    void FieldsToControls(const SolarReturnFields& fields);
    wxScrolledWindow* ScrollClient() const { return client_; }
    int NatalIndex() const { return natalIndex_; }

    // The commands, as the buttons run them; OK is the kit's CmOk.
    void CmLocalLookup();
    void CmWebLookup();
    void CmHomeTown();
    void CmCities();

  private:
    // OK: the fields checked, then the return chart added and its windows opened.
    bool ValidateOk() override;
    bool StoreOk() override;
    void SetupWindow();
    OptionsRecord* Options() const { return options_.get(); }
    // The lookups' check of the city (box 3127); false after its box.
    bool CheckCity(const SolarReturnFields& fields);

    Shared<OptionsRecord> options_;
    int natalIndex_;
    wxScrolledWindow* client_ = nullptr;
};

}  // namespace kv::dialogs
