#pragma once

// The forms of the dialogs that set how charts look: "Nakshatras" (names, descriptions and
// colours of the 27 mansions, written into the live record at every change), "Couleurs" (the
// chart colours and the wheel's background image) and "Dessin" (the wheel's switches, origin
// angle, smoothing mode and aspect ratio). Cancel restores only what each edits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/common/option_form.h"

namespace kv::dialogs {

class NakshatraForm : public OptionForm {
  public:
    // What the dialog shows of one entry.
    struct Shown {
        std::u16string number;  // the entry's number byte plus one
        std::u16string name;
        std::u16string description;
        uint32_t colour = 0;
    };
    using OptionForm::OptionForm;

    // "1@Ashwini@@ff0000ff": number byte (signed) plus one, name, description, and the colour
    // in lower-case hexadecimal without leading zeros, joined by "@".
    static std::u16string ListLine(const NakshatraEntry& entry);
    // The 27 lines of the live table.
    std::vector<std::u16string> Lines() const;
    // The entry a list line names (its leading number n, entry n - 1); nothing when the line
    // does not begin with a number of at least 1.
    std::optional<Shown> Show(std::u16string_view line) const;
    // Writes the fields into the live table at once: the entry numbered by the leading integer
    // of `number` (nothing when it is not above 0, as for the template's "Numéro"), with "@"
    // removed from name and description and blanks trimmed. True when something was stored.
    bool StoreSelected(std::u16string_view number, std::u16string_view name,
                       std::u16string_view description, uint32_t colour);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

class ColoursForm : public OptionForm {
  public:
    struct Square {
        int control;
        int index;  // in ChartColours::colours
    };
    // The 28 squares in the order they are filled.
    static const std::array<Square, 28>& Squares();
    struct Fields {
        std::array<std::optional<uint32_t>, 28> colours;  // by ChartColours index; none: kept
        std::u16string image;
    };
    using OptionForm::OptionForm;

    Fields Fill() const;
    // The image path: blank gives none, a regular file is taken, anything else is refused
    // (3283, field 1007) and nothing is stored, the colours included. The pen width is kept.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

class DrawingForm : public OptionForm {
  public:
    static constexpr int kSwitchCount = 14;
    // The check boxes in the order of Fields::switches.
    static const std::array<int, kSwitchCount>& SwitchControls();
    // The smoothing modes' names, by stored value.
    static const std::array<std::u16string, 5>& SmoothingModes();
    struct Fields {
        int drawingType = -1;  // the selected entry; -1 for none
        std::array<bool, kSwitchCount> switches{};
        std::u16string origin;
        int smoothing = 0;  // the selected entry; -1 for none
        std::u16string aspectRatio;
    };
    using OptionForm::OptionForm;

    Fields Fill() const;
    // Never refuses; what cannot be used is left as stored: no selected drawing type, an
    // origin that is no angle in [0, 360) degrees (a bare number is taken as degrees), an
    // aspect ratio that is not a finite number above 0.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

}  // namespace kv::dialogs
