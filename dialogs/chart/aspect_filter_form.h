#pragma once

// The logic of the two aspect filter dialogs, "Aspects sur maisons" and "Aspects sur
// planètes", without widgets. Each edits six masks of the display settings: for the external
// (0) and internal (1) chart which houses or planets take aspects and which are hidden, and
// for the Western (0) and Hindu (1) aspects which charts the aspects join. A mask is built from
// the dialog's boxes alone: the bits without a box are 0 in an aspected mask and 1 in a shown
// mask (a ticked "Cacher:" box clears its bit). The flags keep their bits without a box; on the
// Western tab bit 4 (internal on external) follows bit 3 (external on internal).

#include <cstdint>
#include <span>
#include <vector>

#include "dialogs/common/option_form.h"
#include "settings/display_settings.h"
#include "util/shared.h"

namespace kv::dialogs {

// A box of the "Aspects sur:" and "Cacher:" columns: its controls and the bit of its row.
struct FilterRow {
    int aspectBox;
    int hideBox;
    int bit;
};

struct AspectFilterSpec {
    int32_t (DisplaySettings::*shown)[2];
    int32_t (DisplaySettings::*aspected)[2];
    int32_t (DisplaySettings::*flags)[2];
    int chartTab;
    int traditionTab;
    int flagBoxes[4];  // bits 0, 2, 3, 4
    std::span<const FilterRow> rows;
    int aspectAll, aspectNone, hideAll, hideNone, redraw, init;
};

extern const AspectFilterSpec kHouseAspectFilter;
extern const AspectFilterSpec kPlanetAspectFilter;

// The four flag boxes: own external chart, own internal chart, external on internal,
// internal on external.
struct AspectFlagBoxes {
    bool ownExternal = false;
    bool ownInternal = false;
    bool externalOnInternal = false;
    bool internalOnExternal = false;

    bool operator==(const AspectFlagBoxes&) const = default;
};

inline constexpr int kWesternAspects = 0;
inline constexpr int kHinduAspects = 1;

class AspectFilterForm : public OptionForm {
  public:
    AspectFilterForm(Shared<OptionsRecord> holder, const AspectFilterSpec& spec);

    const AspectFilterSpec& Spec() const { return spec_; }

    // The boxes of a chart (0 external, 1 internal), one per row, ticked or not; from the
    // backup or the live record. All clear without a live record.
    std::vector<bool> AspectedBoxes(int chart, bool fromBackup) const;
    std::vector<bool> HiddenBoxes(int chart, bool fromBackup) const;
    AspectFlagBoxes FlagBoxes(int tradition, bool fromBackup) const;

    // Store the boxes into the live masks of a chart or tradition.
    void StoreAspected(int chart, const std::vector<bool>& ticked);
    void StoreHidden(int chart, const std::vector<bool>& ticked);
    void StoreFlags(int tradition, const AspectFlagBoxes& boxes);

    // Writes options.kvr; when written, the masks saved are the ones to come back to. A failed
    // write shows its box and leaves the backup as it was. False then.
    [[nodiscard]] bool Save(platform::OwnerHandle dialog);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;

  private:
    const DisplaySettings* Masks(bool fromBackup) const;

    const AspectFilterSpec& spec_;
};

}  // namespace kv::dialogs
