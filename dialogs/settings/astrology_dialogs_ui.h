#pragma once

// The dialogs of the astrology settings: Astrologie, Ayanamsa, Domification, the dasa zero date
// and the exaltations. Each is made with the frame as parent and the options holder, then
// opened with Open(); it destroys itself when it closes.

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/astrology_forms.h"
#include "dialogs/settings/dasa_form.h"
#include "dialogs/settings/exaltation_form.h"
#include "util/shared.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace kv::dialogs {

class DlgOptAstro final : public OptionDialog {
  public:
    DlgOptAstro(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;

    AstrologyForm form_;
};

class DlgOptAyanamsa final : public OptionDialog {
  public:
    DlgOptAyanamsa(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    void UpdateDerivedFields();
    void SetPresetZeroDate(int control);

    AyanamsaForm form_;
    AyanamsaDerived derived_;
    wxTextCtrl* zeroDate_;
};

class DlgOptDomification final : public OptionDialog {
  public:
    DlgOptDomification(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    // OK closes even when nothing could be stored, then without saving.
    bool ValidateOk() override { return true; }
    bool StoreOk() override;

    HouseSystemForm form_;
};

class DlgAstaka final : public OptionDialog {
  public:
    DlgAstaka(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    // Broadcasts whether or not the fields were stored.
    void CmApply() override;
    void SetPresetDasaValues(int control);

    DasaForm form_;
};

class DlgExaltations final : public OptionDialog {
  public:
    DlgExaltations(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    void UpdateZeroDateField();

    ExaltationForm form_;
};

}  // namespace kv::dialogs
