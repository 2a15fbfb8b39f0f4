#pragma once

// The form of "Date Zéro pour les périodes Dasas": the zero date and the year length of the
// Vimshottari periods, with three presets. Cancel restores the Vimshottari settings.

#include <string>

#include "dialogs/common/option_form.h"

namespace kv::dialogs {

class DasaForm : public OptionForm {
  public:
    struct Fields {
        std::u16string zeroDate;
        std::u16string yearLength;
    };
    using OptionForm::OptionForm;

    // The year length as a plain number with 2 decimals: 365.25, 360.00.
    Fields Fill() const;
    // 3006 "&Kelvora défaut", 1019 "&Fagan-Bradley", 1020 "&Raman"; false for another id.
    static bool Preset(int control, Fields& fields);
    // The date first (3255, also for a day beyond its month), then the year length, which
    // must exceed 100 days (3283). The sub-periods are computed again from the new values.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

}  // namespace kv::dialogs
