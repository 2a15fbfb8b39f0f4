/*
 * Maps the dialog's cells and pen controls to control numbers and edits the shared HinduAspectList
 * in place. The kCells table ties each (row of kHinduCellBodies, offset) to a number, and
 * CellControlId and CellFromControlId search it in either direction. The form copies the live list
 * into backup_ when it is built, reads the list for CellChecks and ShowCell, and changes one entry
 * per StoreCell. Save writes the list, and RestoreBackup puts the copy back. StyleItems links the
 * dialog's style choices to dash numbers: index 0 is empty, and i + 1 is style i.
 */
#include "dialogs/settings/hindu_aspects_form.h"

#include <cmath>

#include "runtime/message_texts.h"
#include "settings/chart_names.h"
#include "util/angle_value.h"
#include "util/text_string.h"

namespace kv::dialogs {
namespace {

// The cells' numbers, by row of kHinduCellBodies and offset. Neptune and Pluto keep the
// numbers of their templates' order; Pluto's 107 is only a name here.
constexpr int kCells[kHinduCellBodies.size()][kSignCount] = {
    {1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043},
    {1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055},
    {1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067},
    {1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079},
    {1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1091},
    {1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103},
    {1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115},
    {1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127},
    {1140, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139},
    {1128, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1150, 107, 1151},
};

// Indexed by pen number. StoreCell's refusals name the width or style control of the pen at fault
// from this table.
constexpr std::array<HinduPenControls, kHinduPens> kPens = {{
    {1152, 1154, 1162},  // Interne
    {1156, 1157, 1163},  // Externe
    {1160, 1161, 1165},  // Externe sur Interne
    {1158, 1159, 1164},  // Interne sur Externe
}};

// Passed to FieldText with each pen width text, as a length limit like those of the home-town
// edits.
constexpr size_t kWidthUnits = 99;

// Linear search; -1 for a body without a row, such as 7.
int RowOf(int body) {
    for (size_t row = 0; row < kHinduCellBodies.size(); ++row) {
        if (kHinduCellBodies[row] == body) return static_cast<int>(row);
    }
    return -1;
}

}  // namespace

// Example: body 12, offset 0 gives row 8, so 1140. An unknown body or an offset outside
// 0..kSignCount-1 gives -1.
int CellControlId(int body, int offset) {
    const int row = RowOf(body);
    if (row < 0 || offset < 0 || offset >= kSignCount) return -1;
    return kCells[row][offset];
}

// Scans all 120 numbers and returns the first match. The test checks that all 120 are distinct, so
// the match is unique.
std::pair<uint8_t, uint8_t> CellFromControlId(int id) {
    for (size_t row = 0; row < kHinduCellBodies.size(); ++row) {
        for (int offset = 0; offset < kSignCount; ++offset) {
            if (kCells[row][offset] == id) return {kHinduCellBodies[row], static_cast<uint8_t>(offset)};
        }
    }
    return {kNoBody, 255};
}

const std::array<HinduPenControls, kHinduPens>& HinduPenControlNumbers() {
    return kPens;
}

std::vector<std::u16string> HinduAspectsForm::StyleItems() {
    // Six items in all: the empty one, then DashStyleName(0..4).
    std::vector<std::u16string> items{u""};
    for (int style = 0; style < 5; ++style) items.emplace_back(DashStyleName(style).View());
    return items;
}

HinduAspectsForm::HinduAspectsForm(Shared<OptionsRecord> options, Shared<HinduAspectList> aspects)
    : OptionForm(options), aspects_(aspects) {
    // Entries are appended one by one into a separate list, so later edits to the live list leave
    // backup_ as it was at opening.
    if (const HinduAspectList* live = List()) {
        backup_ = std::make_unique<HinduAspectList>();
        for (int i = 0; i < live->Count(); ++i) backup_->Append(*live->Get(i));
    }
}

std::vector<std::pair<int, bool>> HinduAspectsForm::CellChecks() const {
    std::vector<std::pair<int, bool>> checks;
    const HinduAspectList* list = List();
    if (list == nullptr) return checks;
    for (int i = 0; i < list->Count(); ++i) {
        const HinduAspect& entry = *list->Get(i);
        for (int offset = 0; offset < kSignCount; ++offset) {
            const int id = CellControlId(entry.body, offset);
            // A body without a row gives -1 and is skipped. Only an aspected value of 1 counts as
            // checked.
            if (id >= 0) checks.emplace_back(id, entry.aspected[offset] == 1);
        }
    }
    return checks;
}

HinduAspectsForm::Cell HinduAspectsForm::ShowCell(int body, int offset) const {
    Cell cell;
    char16_t name[50] = {};
    BodyNameFrench(body, name, 50, false);
    // The title is built before the list checks, so a cell shows its name even when there is no
    // list or no entry. For example, body 0 at offset 2 gives "Soleil 3".
    cell.title = std::u16string(name) + u" " + std::u16string(TextString(offset + 1).View());
    const HinduAspectList* list = List();
    if (list == nullptr || offset < 0 || offset >= kSignCount) return cell;
    const std::vector<std::u16string> items = StyleItems();
    // Every entry of the body is visited, so the last one sets the flag and pens, as in
    // CellChecks.
    for (int i = 0; i < list->Count(); ++i) {
        const HinduAspect& entry = *list->Get(i);
        if (entry.body != body) continue;
        cell.flag = entry.aspected[offset] == 1;
        Pens pens;
        for (int pen = 0; pen < kHinduPens; ++pen) {
            TextString width;
            // Two decimals, so a width of 1.0 shows as "1.00".
            width.SetDouble(entry.width[offset][pen], 2);
            pens[pen].width = std::u16string(width.View());
            pens[pen].colour = entry.colour[offset][pen];
            const std::u16string style(DashStyleName(entry.dash[offset][pen]).View());
            // Starts at 1 so the empty item never matches. If no name matches, styleItem stays -1.
            for (size_t item = 1; item < items.size(); ++item) {
                if (items[item] == style) pens[pen].styleItem = static_cast<int>(item);
            }
        }
        cell.pens = pens;
    }
    return cell;
}

StoreResult HinduAspectsForm::StoreCell(int cellId, bool flag, const Pens& pens) {
    HinduAspectList* list = List();
    const auto [body, offset] = CellFromControlId(cellId);
    if (list == nullptr || body == kNoBody) return StoreResult::RefusedSilently();
    int index = -1;
    // Stops at the first entry of the body.
    for (int i = 0; i < list->Count() && index < 0; ++i) {
        if (list->Get(i)->body == body) index = i;
    }
    // Edits go to a copy, so a refusal on a later pen leaves the live entry untouched.
    HinduAspect scratch;
    if (index >= 0) {
        scratch.Assign(*list->Get(index));
    } else {
        scratch.body = body;
    }
    // With the flag clear only this offset's check changes. The pens are not read, so even a zero
    // width is accepted.
    scratch.aspected[offset] = flag ? 1 : 0;
    if (flag) {
        const std::vector<std::u16string> items = StyleItems();
        for (int pen = 0; pen < kHinduPens; ++pen) {
            AngleValue width;
            const std::u16string text = FieldText(pens[pen].width, kWidthUnits);
            // Text that fails to parse becomes 0 and is refused below. !(raw > 0) also catches
            // NaN, and isfinite catches infinity.
            const float raw = width.SetFromText(text.c_str()) ? static_cast<float>(width.GetValue()) : 0.0f;
            if (!(raw > 0.0f) || !std::isfinite(raw)) return StoreResult::Refused(kStrInvalidPenWidth, kPens[pen].width);
            scratch.width[offset][pen] = raw;
            if (pens[pen].colour) scratch.colour[offset][pen] = *pens[pen].colour;
            const int item = pens[pen].styleItem;
            // Refuses item 0 (the empty style), -1 (no selection) and any index past the list.
            if (item < 1 || item >= static_cast<int>(items.size())) {
                return StoreResult::Refused(kStrInvalidPenStyle, kPens[pen].style);
            }
            // Turns the item back into a dash number through its name; item 4 stores dash 3.
            scratch.dash[offset][pen] = DashStyleFromName(TextString(items[item].c_str()));
        }
    }
    if (index < 0) {
        // The new entry is appended only once the cell is valid.
        list->Append(scratch);
    } else {
        list->Get(index)->Assign(scratch);
    }
    return StoreResult::Stored();
}

bool HinduAspectsForm::Save() const {
    const HinduAspectList* list = List();
    // With no list there is nothing to write, which counts as success.
    return list == nullptr || SaveHinduAspectsFile(*list, nullptr);
}

void HinduAspectsForm::RestoreBackup() {
    OptionForm::RestoreBackup();
    HinduAspectList* list = List();
    if (list == nullptr || backup_ == nullptr) return;
    // The list is emptied and refilled in place, so every holder of the shared list sees the
    // restored entries.
    while (list->RemoveFirst()) {
    }
    for (int i = 0; i < backup_->Count(); ++i) list->Append(*backup_->Get(i));
}

}  // namespace kv::dialogs
