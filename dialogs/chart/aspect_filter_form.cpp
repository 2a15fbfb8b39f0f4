/*
 * Connects the aspect filter dialogs' boxes to six masks in DisplaySettings, reaching them through
 * the member pointers of a spec, so the house and planet dialogs share this code. Reading picks
 * the backup or the live record through Masks: a set aspected bit means a ticked "Aspects sur:"
 * box, and a clear shown bit means a ticked "Cacher:" box. Storing rebuilds the aspected and shown
 * masks from the boxes alone, but edits the flags bit by bit. Save writes the file and then
 * retakes the backup. CopyEditedFields keeps a restore within this spec's masks only.
 */
#include "dialogs/chart/aspect_filter_form.h"

#include "chart/chart_vocabulary.h"
#include "dialogs/chart/chart_controls.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// Houses I to XII: bit n is house n + 1.
constexpr FilterRow kHouseRows[] = {
    {1214, 1246, 0}, {1215, 1247, 1}, {1216, 1248, 2},  {1217, 1249, 3},
    {1218, 1250, 4}, {1219, 1251, 5}, {1227, 1252, 6},  {1220, 1253, 7},
    {1221, 1254, 8}, {1222, 1255, 9}, {1223, 1256, 10}, {1224, 1257, 11},
};

// Bit n is BodyId n; the ascendant and the midheaven have no box.
constexpr FilterRow kPlanetRows[] = {
    {1181, 1236, kSun},     {1182, 1237, kMoon},   {1183, 1238, kMercury},
    {1184, 1239, kVenus},   {1185, 1240, kMars},   {1186, 1241, kJupiter},
    {1195, 1242, kSaturn},  {1187, 1243, kRahu},   {1188, 1244, kKethu},
    {1189, 1245, kUranus},  {1194, 1246, kNeptune}, {1190, 1247, kPluto},
    {1191, 1248, kFortune},
};

// Bit 1 has no box: StoreFlags keeps it, as it keeps every bit above 4.
constexpr int32_t kOwnExternalBit = 1 << 0;
constexpr int32_t kOwnInternalBit = 1 << 2;
constexpr int32_t kExternalOnInternalBit = 1 << 3;
constexpr int32_t kInternalOnExternalBit = 1 << 4;

// The shift is done unsigned and then cast, so a row bit of 31 would give the sign bit rather than
// overflow a signed shift.
int32_t Bit(const FilterRow& row) {
    return static_cast<int32_t>(1u << row.bit);
}

// Sets `bit` when `set` is true and clears it otherwise; no other bit of `mask` changes.
int32_t WithBit(int32_t mask, int32_t bit, bool set) {
    return set ? (mask | bit) : (mask & ~bit);
}

}  // namespace

// An aggregate initialiser, so its order must follow AspectFilterSpec's fields. The four flag
// controls go in the order of bits 0, 2, 3 and 4.
const AspectFilterSpec kHouseAspectFilter = {
    &DisplaySettings::shownHouses,
    &DisplaySettings::aspectedHouses,
    &DisplaySettings::houseAspectSets,
    c::kHouseChartTab,
    c::kHouseTraditionTab,
    {c::kHouseOwnExternal, c::kHouseOwnInternal, c::kHouseExternalOnInternal,
     c::kHouseInternalOnExternal},
    kHouseRows,
    c::kHouseAspectAll, c::kHouseAspectNone, c::kHouseHideAll, c::kHouseHideNone,
    c::kHouseRedraw, c::kHouseInit,
};

const AspectFilterSpec kPlanetAspectFilter = {
    &DisplaySettings::shownBodies,
    &DisplaySettings::aspectedBodies,
    &DisplaySettings::bodyAspectSets,
    c::kPlanetChartTab,
    c::kPlanetTraditionTab,
    {c::kPlanetOwnExternal, c::kPlanetOwnInternal, c::kPlanetExternalOnInternal,
     c::kPlanetInternalOnExternal},
    kPlanetRows,
    c::kPlanetAspectAll, c::kPlanetAspectNone, c::kPlanetHideAll, c::kPlanetHideNone,
    c::kPlanetRedraw, c::kPlanetInit,
};

AspectFilterForm::AspectFilterForm(Shared<OptionsRecord> holder, const AspectFilterSpec& spec)
    : OptionForm(holder), spec_(spec) {}

// The backup always exists. The live record may not, and then the result is null, which the
// readers turn into all-clear boxes.
const DisplaySettings* AspectFilterForm::Masks(bool fromBackup) const {
    if (fromBackup) return &Backup().display;
    const OptionsRecord* live = Live();
    return live != nullptr ? &live->display : nullptr;
}

// For example, an internal mask with bits 0, 3, 6 and 9 set gives the house dialog rows 0, 3, 6
// and 9 ticked, which are houses I, IV, VII and X.
std::vector<bool> AspectFilterForm::AspectedBoxes(int chart, bool fromBackup) const {
    std::vector<bool> ticked(spec_.rows.size(), false);
    if (const DisplaySettings* masks = Masks(fromBackup)) {
        const int32_t mask = (masks->*spec_.aspected)[chart];
        for (size_t i = 0; i < ticked.size(); ++i) ticked[i] = (mask & Bit(spec_.rows[i])) != 0;
    }
    return ticked;
}

// Inverted reading: a box is ticked when its bit is clear. For example, a shown mask of ~(1 << 9)
// ticks only the row whose bit is 9.
std::vector<bool> AspectFilterForm::HiddenBoxes(int chart, bool fromBackup) const {
    std::vector<bool> ticked(spec_.rows.size(), false);
    if (const DisplaySettings* masks = Masks(fromBackup)) {
        const int32_t mask = (masks->*spec_.shown)[chart];
        for (size_t i = 0; i < ticked.size(); ++i) ticked[i] = (mask & Bit(spec_.rows[i])) == 0;
    }
    return ticked;
}

// With no live record, all four flags read as false.
AspectFlagBoxes AspectFilterForm::FlagBoxes(int tradition, bool fromBackup) const {
    const DisplaySettings* masks = Masks(fromBackup);
    if (masks == nullptr) return {};
    const int32_t flags = (masks->*spec_.flags)[tradition];
    return {(flags & kOwnExternalBit) != 0, (flags & kOwnInternalBit) != 0,
            (flags & kExternalOnInternalBit) != 0, (flags & kInternalOnExternalBit) != 0};
}

// `chart` must be 0 or 1, since it indexes a two-element array unchecked. The loop stops at the
// shorter of the rows and `ticked`, so any missing entries leave their bits clear.
void AspectFilterForm::StoreAspected(int chart, const std::vector<bool>& ticked) {
    OptionsRecord* live = Live();
    if (live == nullptr) return;
    int32_t mask = 0;
    for (size_t i = 0; i < spec_.rows.size() && i < ticked.size(); ++i) {
        if (ticked[i]) mask |= Bit(spec_.rows[i]);
    }
    (live->display.*spec_.aspected)[chart] = mask;
}

void AspectFilterForm::StoreHidden(int chart, const std::vector<bool>& ticked) {
    OptionsRecord* live = Live();
    if (live == nullptr) return;
    // Starts from all ones, so bits without a box, and rows past the end of `ticked`, stay shown.
    int32_t mask = ~int32_t{0};
    for (size_t i = 0; i < spec_.rows.size() && i < ticked.size(); ++i) {
        if (ticked[i]) mask &= ~Bit(spec_.rows[i]);
    }
    (live->display.*spec_.shown)[chart] = mask;
}

void AspectFilterForm::StoreFlags(int tradition, const AspectFlagBoxes& boxes) {
    OptionsRecord* live = Live();
    if (live == nullptr) return;
    // Written through a reference, so the bits this function does not touch keep their live
    // values.
    int32_t& flags = (live->display.*spec_.flags)[tradition];
    flags = WithBit(flags, kOwnExternalBit, boxes.ownExternal);
    flags = WithBit(flags, kOwnInternalBit, boxes.ownInternal);
    flags = WithBit(flags, kExternalOnInternalBit, boxes.externalOnInternal);
    // On the Western tab the "internal on external" box is ignored, and bit 4 copies the "external
    // on internal" box. The Hindu tab stores each direction from its own box.
    const bool inward =
        tradition == kWesternAspects ? boxes.externalOnInternal : boxes.internalOnExternal;
    flags = WithBit(flags, kInternalOnExternalBit, inward);
}

// Nothing is written without a live record. The backup is retaken only after a successful write,
// so a later RestoreBackup returns to the saved masks; after a failure it returns to the older
// ones.
bool AspectFilterForm::Save(platform::OwnerHandle dialog) {
    const OptionsRecord* live = Live();
    if (live == nullptr || !SaveOptionsAfterOk(dialog, *live)) return false;
    RetakeBackup();
    return true;
}

void AspectFilterForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    // Both indices are copied, the two charts for the shown and aspected masks and the two
    // traditions for the flags, and nothing else. A restore from one dialog therefore leaves the
    // other dialog's masks and all other options as they are.
    for (int i = 0; i < 2; ++i) {
        (to.display.*spec_.shown)[i] = (from.display.*spec_.shown)[i];
        (to.display.*spec_.aspected)[i] = (from.display.*spec_.aspected)[i];
        (to.display.*spec_.flags)[i] = (from.display.*spec_.flags)[i];
    }
}

}  // namespace kv::dialogs
