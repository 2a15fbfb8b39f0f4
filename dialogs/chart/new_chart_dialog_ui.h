#pragma once

// "Nouvelle carte": the modeless dialog in which the user enters a chart, typed or pre-filled
// from a chart file. OK checks the fields (box captioned "Mauvaise saisie.", the field then
// focused), computes the chart, adds it to the open charts, saves it to the text export file
// and the database as its boxes ask, opens its results and wheel windows and closes. Annuler,
// Escape and the close box close it. Its controls scroll when it is made smaller.

#include <cstdint>

#include "dialogs/chart/new_chart_form.h"
#include "dialogs/common/chart_dialog_ui.h"
#include "settings/options_record.h"
#include "util/shared.h"

class wxScrolledWindow;

namespace kv::dialogs {

class DlgNouvelleCarte : public ChartDialog {
  public:
    // sourcePath: a chart file to pre-fill from; empty for none.
    DlgNouvelleCarte(wxWindow* parent, Shared<OptionsRecord> options,
                     const TextString& sourcePath = TextString(u""));

    NewChartFields ControlsToFields() const;
    void FieldsToControls(const NewChartFields& fields);
    wxScrolledWindow* ScrollClient() const { return client_; }

    // The commands, as the buttons run them; OK is the kit's CmOk.
    void CmNow();
    void CmCities();
    void CmTimeZones();
    void CmLocalLookup();
    void CmWebLookup();

  private:
    // OK: the fields checked, then the chart computed, added and saved as the boxes ask.
    bool ValidateOk() override;
    bool StoreOk() override;
    void SetupWindow(const TextString& sourcePath);
    void SetupChoice(int number, const std::u16string& text);
    // The options record, or null.
    const OptionsRecord* Options() const { return options_.get(); }
    // The lookups' common check; false after its box.
    bool CheckLookupInputs(const NewChartFields& fields);

    Shared<OptionsRecord> options_;
    wxScrolledWindow* client_ = nullptr;
    int16_t zoneIndex_ = 0;
};

}  // namespace kv::dialogs
