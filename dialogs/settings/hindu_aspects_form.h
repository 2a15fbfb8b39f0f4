#pragma once

// The form of "Aspects Hindous": the application's whole-sign aspects, edited in place. A grid
// of 120 cells (ten bodies, twelve signs counted from the body's own) shows which signs each
// body aspects; a clicked cell shows its four pens, and "&Valider" stores the cell. OK writes
// hindus_aspects.ini; Cancel puts back, whole, the copy of the list taken at opening.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/hindu_aspects.h"
#include "dialogs/common/option_form.h"
#include "util/shared.h"

namespace kv::dialogs {

// The bodies that have a row of cells, top to bottom.
inline constexpr std::array<uint8_t, 10> kHinduCellBodies = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13};

// The control number of the cell of (body, offset 0..11); -1 when it has none.
int CellControlId(int body, int offset);
// The reverse: {body, offset}; {255, 255} for a number that is no cell's.
std::pair<uint8_t, uint8_t> CellFromControlId(int id);

class HinduAspectsForm : public OptionForm {
  public:
    // One pen's controls: the width text, the square's colour (none: a stand-in square), and
    // the selected style item: 0 the empty one, i + 1 the style i, -1 no selection.
    struct PenFields {
        std::u16string width;
        std::optional<uint32_t> colour;
        int styleItem = -1;
    };
    using Pens = std::array<PenFields, kHinduPens>;
    // What a clicked cell shows.
    struct Cell {
        std::u16string title;        // "Soleil 3"
        std::optional<bool> flag;    // none: no entry of that body, "&Est Aspect" stays
        std::optional<Pens> pens;    // none: no entry, the pens stay empty and disabled
    };

    // The style list: the empty item, then the five style names.
    static std::vector<std::u16string> StyleItems();

    HinduAspectsForm(Shared<OptionsRecord> options, Shared<HinduAspectList> aspects);

    HinduAspectList* List() const { return aspects_.get(); }

    // Every cell's check from the live list, in list order (a later entry of the same body
    // wins).
    std::vector<std::pair<int, bool>> CellChecks() const;
    Cell ShowCell(int body, int offset) const;
    // Stores the cell with that control number: its flag and, when the flag is set, its four
    // pens, read in order; the first bad width or style refuses the whole cell. A body without
    // an entry gets a new one, reset. Refused silently for a number that is no cell's.
    StoreResult StoreCell(int cellId, bool flag, const Pens& pens);
    // Writes hindus_aspects.ini in the private folder (atomically: a failed write keeps the
    // old file whole).
    [[nodiscard]] bool Save() const;

    void RestoreBackup() override;

  protected:
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}

  private:
    Shared<HinduAspectList> aspects_;
    std::unique_ptr<HinduAspectList> backup_;
};

// The number of pen p's controls: its width edit, colour square and style list.
struct HinduPenControls {
    int width;
    int colour;
    int style;
};
const std::array<HinduPenControls, kHinduPens>& HinduPenControlNumbers();

}  // namespace kv::dialogs
