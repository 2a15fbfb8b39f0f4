#pragma once

// The form of "Exaltations des planètes": the exaltation degrees of the twelve bodies that have
// one, stored as the opposite (debilitation) points, and whether the points are absolute or
// sidereal longitudes of a zero date. Cancel restores the exaltation table.

#include <array>
#include <string>

#include "dialogs/common/option_form.h"

namespace kv::dialogs {

class ExaltationForm : public OptionForm {
  public:
    static constexpr int kFieldCount = 12;
    struct Fields {
        std::array<std::u16string, kFieldCount> degrees;  // in the order of FieldBodies()
        bool absolute = true;                            // "&Longitudes absolues" checked
        std::u16string zeroDate;
    };
    using OptionForm::OptionForm;

    // The bodies with a field: Sun .. Saturn, Rahu, Kethu, Uranus, Neptune, Pluto.
    static const std::array<int, kFieldCount>& FieldBodies();
    // The control number of field i (5111 .. 5117, 5120 .. 5124).
    static int FieldControl(int i);

    // Each exaltation degree as an angle with 2 decimals (empty for a body without a point);
    // the zero date's text when it is valid.
    Fields Fill() const;
    // The first faulty field in body order is reported: a blank visible planet (3524), an
    // angle without unit or outside [0, 360) degrees (3148); then, for sidereal longitudes, the
    // zero date (3255, also for a day beyond its month). Absolute longitudes keep the stored
    // zero date.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

}  // namespace kv::dialogs
