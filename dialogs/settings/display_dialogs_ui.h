#pragma once

// The dialogs of how charts look: Nakshatras, Couleurs and Dessin. Each is made with the frame
// as parent and the options holder, then opened with Open(); it destroys itself when it
// closes. Their colour fields are squares of libtessil.so (colourctl/colour_square_events.h).

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/display_forms.h"
#include "util/shared.h"

class wxListBox;

namespace kv::dialogs {

class DlgNaks final : public OptionDialog {
  public:
    DlgNaks(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    // The fields are in the record already.
    StoreResult StoreFields() override { return StoreResult::Stored(); }
    void CmApply() override { BroadcastSettingsChanged(); }
    void FillNakshatraList();
    void ShowSelectedNakshatra();
    void StoreSelectedNakshatra();

    NakshatraForm form_;
    wxListBox* list_;
    // Set while a selected entry is written into the fields: their notices store nothing.
    bool filling_ = false;
};

class DlgOptCouleurs final : public OptionDialog {
  public:
    DlgOptCouleurs(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    void BrowseBackgroundImage();

    ColoursForm form_;
};

class DlgOptDessin final : public OptionDialog {
  public:
    DlgOptDessin(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;

    DrawingForm form_;
};

}  // namespace kv::dialogs
