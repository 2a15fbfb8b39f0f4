#pragma once

// The forms of the three dialogs that edit AstrologySettings: the zodiac and the part of
// fortune (Astrologie), the ayanamsa zero date (Ayanamsa), the house system and its two
// presentation rules (Domification). Each restores on Cancel only its own fields.

#include <array>
#include <string>

#include "dialogs/common/option_form.h"

namespace kv::dialogs {

class AstrologyForm : public OptionForm {
  public:
    struct Fields {
        bool tropical = false;
        bool sidereal = false;
        bool fortuneDayNight = false;
    };
    using OptionForm::OptionForm;

    // A zodiac byte other than 0 or 1 checks neither button.
    Fields Fill() const;
    // Never refused: sidereal unless "&Sidérale" is checked, so no button checked stores 1.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

// The two values shown under the zero date: the ayanamsa at 2000-01-01 0 h and the start of
// the age of Aquarius (the date the ayanamsa reaches 30 degrees).
struct AyanamsaDerived {
    std::u16string ayanamsa2000;
    std::u16string aquariusAge;
};

// Follows the zero date as it is typed: a text that is no date (a day beyond its month
// included), or a value that cannot be found, leaves the previous texts in place.
void UpdateDerivedFields(std::u16string_view zeroDateText, AyanamsaDerived& derived);

class AyanamsaForm : public OptionForm {
  public:
    using OptionForm::OptionForm;

    // The live zero date in its numeric text form.
    std::u16string Fill() const;
    // 1562 "Défaut &Kelvora" (and any unknown id), 1560 "&Fagan-Bradley", 1561 "&Raman".
    static std::u16string PresetZeroDate(int control);
    // A text that is no date, or whose day lies beyond its month, is refused with 3255 on the
    // zero date.
    StoreResult Store(std::u16string_view zeroDateText);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

class HouseSystemForm : public OptionForm {
  public:
    static constexpr int kSystemCount = 7;
    struct Fields {
        int selection = -1;  // the house system number; -1 none
        bool sameDirection = false;
        bool centredOnCusp = false;
    };
    using OptionForm::OptionForm;

    // "CAMPANUS" .. "MODUSAEQUALIS", in house system order.
    static std::array<std::u16string, kSystemCount> SystemNames();
    // A stored system outside 0..6 selects nothing.
    Fields Fill() const;
    // Refused, without a box, when nothing is selected.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

}  // namespace kv::dialogs
