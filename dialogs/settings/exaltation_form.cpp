/*
 * Implements ExaltationForm: each field shows a body's exaltation degree, which the table keeps as
 * the opposite point, so Fill adds 180 degrees to the stored point and Store adds 180 to the typed
 * degree. Fields are matched to bodies through FieldBodies() and to controls through
 * FieldControl(). Store builds a whole new table from the live one and assigns it only after every
 * field has passed, so a refusal leaves the live table untouched.
 */
#include "dialogs/settings/exaltation_form.h"

#include "chart/chart_vocabulary.h"
#include "dialogs/settings/control_numbers.h"
#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/guarded_math.h"

namespace kv::dialogs {
// This order fixes Fields::degrees and the field-to-control mapping of FieldControl.
const std::array<int, ExaltationForm::kFieldCount>& ExaltationForm::FieldBodies() {
    static constexpr std::array<int, kFieldCount> kBodies = {
        kSun,  kMoon, kMercury, kVenus,  kMars,    kJupiter,
        kSaturn, kRahu, kKethu,  kUranus, kNeptune, kPluto};
    return kBodies;
}

int ExaltationForm::FieldControl(int i) {
    // Fields 0..6 follow kExaltationSun; fields 7..11 restart at kExaltationRahu, so field 9
    // (Uranus) is kExaltationRahu + 2.
    return i < 7 ? control::kExaltationSun + i : control::kExaltationRahu + (i - 7);
}

ExaltationForm::Fields ExaltationForm::Fill() const {
    const ExaltationTable& table = Live()->exaltations;
    Fields fields;
    for (int i = 0; i < kFieldCount; ++i) {
        const AngleValue& point = table.entries[FieldBodies()[i]].point;
        if (!point.IsDefined()) continue;
        AngleValue degree;
        // A stored point of 200 degrees shows as Mod360(380) = 20; a body with an undefined point
        // keeps an empty field.
        degree.SetDegrees(Mod360(point.GetDegrees() + 180.0));
        fields.degrees[i] = FieldText(degree.ToText(2).View());
    }
    fields.absolute = table.absoluteLongitudes != 0;
    if (table.referenceDate.IsValid()) fields.zeroDate = FieldText(table.referenceDate.ToIsoText().View());
    return fields;
}

StoreResult ExaltationForm::Store(const Fields& fields) {
    std::array<AngleValue, kBodyTableSize> points;  // undefined
    for (int i = 0; i < kFieldCount; ++i) {
        const int body = FieldBodies()[i];
        // A blank field is refused only for a planet; for another body it leaves the point
        // undefined.
        const std::u16string text(TrimmedBlanks(FieldText(fields.degrees[i])));
        if (text.empty()) {
            if (IsPlanet(body)) return StoreResult::Refused(kStrExaltationsNeedSevenPlanets, FieldControl(i));
            continue;
        }
        AngleValue angle;
        double degrees = 0.0;
        if (!angle.SetFromText(text.c_str()) || !angle.GetDegreesTo(&degrees) || degrees < 0.0 ||
            degrees >= 360.0) {
            return StoreResult::Refused(kStrInvalidAngle, FieldControl(i));
        }
        // A typed 20 is stored as the point 200, the reverse of Fill.
        points[body].SetDegrees(Mod360(degrees + 180.0));
    }
    DateTime zero;
    if (!fields.absolute &&
        !zero.SetFromTypedText(TextString(FieldText(fields.zeroDate).c_str()))) {
        return StoreResult::Refused(kStrInvalidZodiacConcordanceDate, control::kExaltationZeroDate);
    }
    ExaltationTable table;
    // Starts from the live table so fields not edited here are kept; then every body entry is
    // overwritten, and bodies without a field, or with a blank one, end up with an undefined
    // point.
    table.Assign(Live()->exaltations);
    for (int body = 0; body < kBodyTableSize; ++body) {
        table.entries[body].body = static_cast<uint8_t>(body);
        table.entries[body].point = points[body];
    }
    table.absoluteLongitudes = fields.absolute ? 1 : 0;
    // With absolute longitudes the reference date copied from the live table stays.
    if (!fields.absolute) table.referenceDate = zero;
    Live()->exaltations.Assign(table);
    return StoreResult::Stored();
}

void ExaltationForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.exaltations.Assign(from.exaltations);
}

}  // namespace kv::dialogs
