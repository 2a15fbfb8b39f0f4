#pragma once

// The form of "Aspects": the application's aspect definitions, edited in place. Every valid
// change of a field goes straight into the selected definition; "A&jouter" appends the fields
// as "New aspect"; OK sorts the list by angle and saves aspects.kvr; Cancel puts back, whole
// and in its old order, the copy of the list taken when the dialog opened.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/common/option_form.h"
#include "settings/aspect_list.h"
#include "util/shared.h"

namespace kv::dialogs {

class AspectsForm : public OptionForm {
  public:
    // The list line keeps at most this many units.
    static constexpr size_t kLineUnits = 198;

    // The fields as the dialog shows them.
    struct Fields {
        std::u16string name;
        std::u16string angle;
        std::u16string orb;
        std::optional<uint32_t> colour;  // none: the square is a stand-in, the colour is kept
        std::u16string penWidth;
        std::u16string squareSize;
        std::optional<std::u16string> dashName;  // the selected style item; none: no selection
        bool draw = false;
        bool fade = false;
        bool information = false;
    };
    // A live edit: stored or not, and the status line's text (empty when stored).
    struct Applied {
        bool stored = false;
        std::u16string status;
    };

    AspectsForm(Shared<OptionsRecord> options, Shared<AspectList> aspects);

    // The live list; null when the holder points to none.
    AspectList* List() const { return aspects_.get(); }

    // Name, angle, orb, colour, pen width, square size, dash style and the three flags,
    // separated by tabs, each column trimmed of blanks; at most kLineUnits units.
    static std::u16string FormatAspectLine(const AspectDef& aspect);
    // One line per definition, in list order.
    std::vector<std::u16string> Lines() const;
    // The five style names, by style.
    static std::vector<std::u16string> DashStyleNames();

    // The fields of a definition.
    static Fields ShowDefinition(const AspectDef& aspect);
    // Reads the fields into `aspect` in the dialog's order, stopping at the first bad one
    // (what was read before it may be in `aspect` already). A missing style is refused
    // silently.
    static StoreResult ReadFields(const Fields& fields, AspectDef& aspect);

    // A live edit of the definition at `index`: stored when every field is valid; otherwise
    // the status text of the first bad one (none for a missing style) and nothing changes.
    Applied ApplyFields(int index, const Fields& fields);
    // Appends the fields as "New aspect" (the colour of the selected one when the square
    // gives none); the new index, or the field's error.
    StoreResult Add(int selected, const Fields& fields, int* index);
    // Removes the definition at `index` unless it is the last one; true when removed.
    bool Delete(int index);
    // Sorts the list by angle unless it is sorted, then saves it to its file. False when the
    // file could not be written (the old file stays whole).
    [[nodiscard]] bool SortAndSave();

    // The options' part (none) and the list, whole, from the copy taken at opening.
    void RestoreBackup() override;

  protected:
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}

  private:
    Shared<AspectList> aspects_;
    std::unique_ptr<AspectList> backup_;
};

}  // namespace kv::dialogs
