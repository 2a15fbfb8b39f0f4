/*
 * Holds the logic of "Aspects" apart from any window. It turns an AspectDef into its list line and
 * into edit-field texts, parses those texts back with range checks, and applies edits, additions
 * and deletions straight to the shared live list. The constructor copies the list so RestoreBackup
 * can rebuild it, and SortAndSave sorts and writes it on OK. ApplyFields and Add read into a copy
 * of the selected definition and touch the list only once every field has been read.
 */
#include "dialogs/settings/aspects_form.h"

#include <cmath>
#include <cstdio>

#include "dialogs/settings/control_numbers.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"
#include "util/angle_value.h"
#include "util/text_string.h"

namespace kv::dialogs {
namespace {

// What the dialog reads of an edit field.
constexpr size_t kFieldUnits = 99;

// Two decimals, so 1.5 shows as "1.50".
std::u16string Plain(double value) {
    TextString text;
    text.SetDouble(value, 2);
    return std::u16string(text.View());
}

std::u16string Trimmed(const std::u16string& text) {
    return std::u16string(TrimmedBlanks(text));
}

// An angle field: parsed, with a value in degrees.
std::optional<AngleValue> ReadAngle(const std::u16string& text) {
    // The text is cut to kFieldUnits before parsing; a parse failure gives no value, and the
    // caller checks the range.
    AngleValue value;
    const std::u16string read = FieldText(text, kFieldUnits);
    if (!value.SetFromText(read.c_str())) return std::nullopt;
    return value;
}

// A number field: parsed, its raw value whatever its unit, a finite float above 0.
std::optional<float> ReadPositive(const std::u16string& text) {
    AngleValue value;
    const std::u16string read = FieldText(text, kFieldUnits);
    if (!value.SetFromText(read.c_str())) return std::nullopt;
    // The checks run on the narrowed float. Writing !(raw > 0) rather than raw <= 0 makes NaN fail
    // as well.
    const float raw = static_cast<float>(value.GetValue());
    if (!(raw > 0.0f) || !std::isfinite(raw)) return std::nullopt;
    return raw;
}

}  // namespace

AspectsForm::AspectsForm(Shared<OptionsRecord> options, Shared<AspectList> aspects)
    : OptionForm(options), aspects_(aspects) {
    // The copy is taken only when a live list exists; without one, RestoreBackup restores nothing
    // of the list.
    if (const AspectList* live = List()) {
        backup_ = std::make_unique<AspectList>();
        backup_->CopyFrom(*live);
    }
}

std::u16string AspectsForm::FormatAspectLine(const AspectDef& aspect) {
    char hex[16];
    // The colour is lower-case hex without leading zeros, so 0x0000ABCD gives "abcd".
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(aspect.penColour));
    const std::u16string yes(LoadResString(kStrYes));
    const std::u16string no(LoadResString(kStrNo));
    const std::u16string columns[] = {
        std::u16string(aspect.GetName().View()),
        std::u16string(aspect.angle.ToText(2).View()),
        std::u16string(aspect.orb.ToText(2).View()),
        std::u16string(hex, hex + std::char_traits<char>::length(hex)),
        Plain(aspect.penWidth),
        Plain(aspect.haloSize),
        std::u16string(DashStyleName(aspect.dashStyle).View()),
        aspect.draw != 0 ? yes : no,
        aspect.moreOpaqueWhenClose != 0 ? yes : no,
        aspect.showInformation != 0 ? yes : no,
    };
    std::u16string line;
    for (const std::u16string& column : columns) {
        // Each pass trims the text built so far. A column's trailing blanks therefore go before
        // the next tab, and the first column's leading blanks go as well.
        if (&column != &columns[0]) line = Trimmed(line) + u'\t';
        line += column;
    }
    line = Trimmed(line);
    // The cut comes after the final trim and keeps the front of the line; a very long orb text can
    // push the line past it.
    if (line.size() > kLineUnits) line.resize(kLineUnits);
    return line;
}

std::vector<std::u16string> AspectsForm::Lines() const {
    std::vector<std::u16string> lines;
    const AspectList* list = List();
    if (list == nullptr) return lines;
    // GetAt gives null past the end, which ends the loop.
    for (int i = 0; const AspectDef* aspect = list->GetAt(i); ++i) lines.push_back(FormatAspectLine(*aspect));
    return lines;
}

std::vector<std::u16string> AspectsForm::DashStyleNames() {
    std::vector<std::u16string> names;
    for (int style = AspectDef::kSolid; style <= AspectDef::kDashDotDot; ++style) {
        names.emplace_back(DashStyleName(style).View());
    }
    return names;
}

AspectsForm::Fields AspectsForm::ShowDefinition(const AspectDef& aspect) {
    Fields fields;
    fields.name = std::u16string(aspect.GetName().View());
    // The fields use the degrees text, which ReadFields accepts back; the list line uses ToText
    // instead.
    fields.angle = std::u16string(aspect.angle.ToDegreesText(2).View());
    fields.orb = std::u16string(aspect.orb.ToDegreesText(2).View());
    fields.colour = aspect.penColour;
    fields.penWidth = Plain(aspect.penWidth);
    fields.squareSize = Plain(aspect.haloSize);
    const std::u16string dash(DashStyleName(aspect.dashStyle).View());
    // An unknown style, such as 9, matches none of the five names and leaves dashName empty.
    for (const std::u16string& name : DashStyleNames()) {
        if (name == dash) fields.dashName = name;
    }
    fields.draw = aspect.draw != 0;
    fields.fade = aspect.moreOpaqueWhenClose != 0;
    fields.information = aspect.showInformation != 0;
    return fields;
}

StoreResult AspectsForm::ReadFields(const Fields& fields, AspectDef& aspect) {
    const std::u16string name = FieldText(fields.name, kFieldUnits);
    // The name is set before any check, so a read refused later has already changed it in
    // `aspect`.
    aspect.SetName(name.c_str());

    const std::optional<AngleValue> angle = ReadAngle(fields.angle);
    // A bare number has no value in degrees (plus infinity) and fails here.
    if (!angle || !(angle->GetDegrees() >= 0.0 && angle->GetDegrees() <= 180.0)) {
        return StoreResult::Refused(kStrInvalidAngle, control::kAspectAngle);
    }
    aspect.angle = *angle;

    const std::optional<AngleValue> orb = ReadAngle(fields.orb);
    // Unlike the angle, the orb excludes 0: "0d" is refused and "180d" passes.
    if (!orb || !(orb->GetDegrees() > 0.0 && orb->GetDegrees() <= 180.0)) {
        return StoreResult::Refused(kStrInvalidOrb, control::kAspectOrb);
    }
    aspect.orb = *orb;

    // With no colour from the square, the colour already in `aspect` stays.
    if (fields.colour) aspect.penColour = *fields.colour;

    const std::optional<float> width = ReadPositive(fields.penWidth);
    if (!width) return StoreResult::Refused(kStrInvalidPenWidth, control::kAspectPenWidth);
    aspect.penWidth = *width;

    const std::optional<float> square = ReadPositive(fields.squareSize);
    if (!square) return StoreResult::Refused(kStrInvalidSquareSize, control::kAspectSquareSize);
    aspect.haloSize = *square;

    // A negative style, whether the name is missing or not recognised, is refused.
    const int dash = fields.dashName ? DashStyleFromName(TextString(fields.dashName->c_str())) : -1;
    if (dash < 0) return StoreResult::Refused(kStrInvalidPenStyle, control::kAspectDashStyle);
    aspect.dashStyle = dash;

    aspect.draw = fields.draw ? 1 : 0;
    aspect.moreOpaqueWhenClose = fields.fade ? 1 : 0;
    aspect.showInformation = fields.information ? 1 : 0;
    return StoreResult::Stored();
}

AspectsForm::Applied AspectsForm::ApplyFields(int index, const Fields& fields) {
    AspectList* list = List();
    AspectDef scratch;
    // The definition at index is copied in first, so a value the read leaves alone keeps the
    // definition's value; the colour does when the square gives none.
    if (list != nullptr) static_cast<void>(list->GetAt(index, &scratch));  // a stand-in keeps its colour
    // Reading into scratch rather than into the list keeps a half-read definition out of the list
    // when a later field fails.
    const StoreResult read = ReadFields(fields, scratch);
    if (!read.stored) {
        // A missing style says nothing in the status line.
        if (read.error && read.error->control != control::kAspectDashStyle) {
            return {false, std::u16string(LoadResString(read.error->text))};
        }
        return {};
    }
    // A failed SetAt, as with no selection (-1), comes back as not stored with an empty status.
    if (list == nullptr || !list->SetAt(index, scratch)) return {};
    return {true, {}};
}

StoreResult AspectsForm::Add(int selected, const Fields& fields, int* index) {
    AspectList* list = List();
    AspectDef scratch;
    if (list != nullptr) static_cast<void>(list->GetAt(selected, &scratch));  // a stand-in keeps its colour
    const StoreResult read = ReadFields(fields, scratch);
    if (!read.stored) return read;
    // The typed name is replaced, so every addition comes in as "New aspect".
    scratch.SetName(u"New aspect");
    if (list == nullptr) return StoreResult::RefusedSilently();
    list->Append(scratch);
    // Append puts it last, so with two definitions the new index is 2.
    if (index != nullptr) *index = list->GetCount() - 1;
    return read;
}

bool AspectsForm::Delete(int index) {
    AspectList* list = List();
    // The count check keeps at least one definition in the list.
    if (list == nullptr || list->GetCount() <= 1) return false;
    return list->RemoveAt(index);
}

bool AspectsForm::SortAndSave() {
    AspectList* list = List();
    if (list == nullptr) return true;
    list->Sort();
    return list->Save(nullptr);
}

void AspectsForm::RestoreBackup() {
    OptionForm::RestoreBackup();
    AspectList* list = List();
    if (list == nullptr || backup_ == nullptr) return;
    // Empties the live list by removing index 0 until RemoveAt fails, then appends the backup in
    // its order. The list object the rest of the program holds is refilled rather than replaced.
    while (list->RemoveAt(0)) {
    }
    for (int i = 0; const AspectDef* aspect = backup_->GetAt(i); ++i) list->Append(*aspect);
}

}  // namespace kv::dialogs
