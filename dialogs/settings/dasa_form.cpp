/*
 * Edits the zero date and year length of the live Vimshottari settings as two texts. Fill formats
 * the live values, Preset puts in a fixed pair of texts for the three preset buttons, and Store
 * parses both and writes back only when both pass.
 */
#include "dialogs/settings/dasa_form.h"

#include "dialogs/settings/control_numbers.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv::dialogs {

DasaForm::Fields DasaForm::Fill() const {
    const VimshottariSettings& vimshottari = Live()->vimshottari;
    AngleValue length;
    // Unitless, so the two-decimal text carries no angle marks.
    length.SetUnitless(vimshottari.yearLength);
    return {FieldText(vimshottari.baseDate.ToIsoText().View(), 200),
            FieldText(length.ToText(2).View(), 200)};
}

bool DasaForm::Preset(int control, Fields& fields) {
    switch (control) {
        case control::kDasaPresetFaganBradley:
            fields = {u"222-03-13 15:19:32.89 JD", u"360.0"};
            return true;
        case control::kDasaPresetRaman:
            fields = {u"390-03-21", u"360.0"};
            return true;
        case control::kDasaPresetKelvora:
            fields = {u"-134-02-03 12:00:00.00 JD", u"365.25"};
            return true;
        // Any other control leaves `fields` untouched.
        default:
            return false;
    }
}

StoreResult DasaForm::Store(const Fields& fields) {
    DateTime zero;
    if (!zero.SetFromTypedText(TextString(FieldText(fields.zeroDate).c_str()))) {
        return StoreResult::Refused(kStrInvalidZodiacConcordanceDate, control::kDasaZeroDate);
    }
    AngleValue length;
    // The negated test also refuses a length that is not a number, and exactly 100 is refused.
    if (!length.SetFromText(FieldText(fields.yearLength).c_str()) || !(length.GetValue() > 100.0)) {
        return StoreResult::Refused(kStrInvalidFieldValue, control::kDasaYearLength);
    }
    // Built on a copy so that a refusal above leaves the live record as it was. The sub-periods
    // are recomputed before the copy replaces the live settings.
    VimshottariSettings vimshottari;
    vimshottari.Assign(Live()->vimshottari);
    vimshottari.baseDate = zero;
    vimshottari.yearLength = length.GetValue();
    vimshottari.ComputeSubPeriods();
    Live()->vimshottari.Assign(vimshottari);
    return StoreResult::Stored();
}

void DasaForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.vimshottari.Assign(from.vimshottari);
}

}  // namespace kv::dialogs
