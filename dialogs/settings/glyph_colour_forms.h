#pragma once

// The forms of "Couleurs planètes en signes" (the glyph style of each body in each sign, direct
// and retrograde) and "Couleurs des halos des planètes en maisons" (the square halo of each
// body in each house). Both list their pairs as "<body>@<sign or house>", write every change
// into the live record at once, and restore only their own table on Cancel.
//
// A pen width or halo size is stored only when it is a finite number above 0; anything else
// leaves the stored value, without a box, as the fields are stored while the user types.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/common/option_form.h"

namespace kv::dialogs {

// The bodies both lists name, in order: Sun .. Saturn, then Rahu .. Fortune.
const std::array<int, 13>& ColouredBodies();

// A typed size: a finite number above 0 that a float holds; nothing otherwise.
std::optional<float> PositiveSize(std::u16string_view text);

class GlyphStyleForm : public OptionForm {
  public:
    // One style's fields. A colour the dialog could not read (no colour library) is none: the
    // stored colour stays.
    struct StyleFields {
        std::optional<uint32_t> pen;
        std::optional<uint32_t> brush;
        std::u16string penWidth;
        bool haloOn = false;
        std::optional<uint32_t> haloCentre;
        std::optional<uint32_t> haloEdge;
        std::u16string haloSize;
    };
    struct Shown {
        std::u16string body;
        std::u16string sign;
        StyleFields direct;
        StyleFields retrograde;
    };
    // The pair named by the texts of the body and sign statics; -1 for a name not known.
    struct Pair {
        int body = -1;
        int sign = -1;
    };
    using OptionForm::OptionForm;

    // "Soleil@Aries" .. "Fortune@Pisces": 156 lines, body by body.
    static std::vector<std::u16string> Lines();
    static Pair PairOf(std::u16string_view body, std::u16string_view sign);
    // The two styles of the pair a line names (the default style for an unknown name); nothing
    // for a line without "@".
    std::optional<Shown> Show(std::u16string_view line) const;
    // Stores both styles of the pair into the live table. A halo that is off gets centre
    // 0x64C0C0C0, edge 0x64FFFFFF and size 3; the retrograde one the direct halo's instead.
    void Store(std::u16string_view body, std::u16string_view sign, const StyleFields& direct,
               const StyleFields& retrograde);
    // Every halo of the 432 styles off, their colours and sizes kept.
    void AllHalosOff();
    // Every style as in a new options file; the body colours stay.
    void ResetDefaults();

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

class HouseHaloForm : public OptionForm {
  public:
    struct HaloFields {
        bool on = false;
        std::optional<uint32_t> centre;
        std::optional<uint32_t> edge;
        std::u16string size;
    };
    struct Shown {
        std::u16string body;
        std::u16string house;
        HaloFields halo;
    };
    struct Pair {
        int body = -1;
        int house = -1;
    };
    using OptionForm::OptionForm;

    // "Soleil@I" .. "Fortune@XII": 156 lines, body by body.
    static std::vector<std::u16string> Lines();
    static Pair PairOf(std::u16string_view body, std::u16string_view house);
    // The halo of the pair a line names (an off halo for an unknown name); nothing for a line
    // without "@".
    std::optional<Shown> Show(std::u16string_view line) const;
    // Stores the four fields, the halo on or off, into the live table.
    void Store(std::u16string_view body, std::u16string_view house, const HaloFields& fields);
    // The halo of a pair, or the constructed one outside the table.
    HouseHalo HaloOf(Pair pair) const;
    // Every halo off, colours and sizes kept.
    void AllHalosOff();
    // Every halo as in a new options file: the default marks, off elsewhere.
    void ResetDefaults();

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

}  // namespace kv::dialogs
