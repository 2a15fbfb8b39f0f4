#pragma once

// The frame's slots for its modeless dialogs, one per dialog kind, in a fixed order. A slot
// holds a weak reference: it is empty again as soon as its dialog is gone (or being
// destroyed), whoever destroyed it and however. While a slot is set, the command that opens its
// dialog does nothing.

#include <wx/weakref.h>
#include <wx/window.h>

#include <array>
#include <cstddef>

namespace kv {

enum class DialogSlot : int {
    DlgNouvelleCarte,
    DlgRevolutionSolaire,
    DlgDirectionsPrimaires,
    dlg_export_db,
    DlgImportTxt,
    dlg_export_txt,
    DlgAspects,
    DlgAspectsHindous,
    DlgOptAstro,
    DlgOptAyanamsa,
    DlgOptDomification,
    DlgAstaka,
    DlgOptCouleurs,
    DlgColorsPlanets,
    DlgColorsPlanetsHouses,
    DlgExaltations,
    DlgNaks,
    DlgKelvoraFonte,
    DlgOptRepertoires,
    DlgListInter,
    DlgOptInterface,
    DlgOptDessin,
    DlgVotreVille,
    DlgOptDb,
    DlgOptFM,
    DlgTransits,
    DlgSelectionPlanetesAspectees,
    DlgSelectionMaisonsAspectees,
};
inline constexpr std::size_t kDialogSlotCount = 28;
static_assert(static_cast<std::size_t>(DialogSlot::DlgSelectionMaisonsAspectees) + 1 ==
              kDialogSlotCount);

class DialogSlots {
  public:
    // The slot's dialog; null when the slot is free.
    wxWindow* Get(DialogSlot slot) const {
        wxWindow* dialog = slots_[Index(slot)].get();
        return dialog != nullptr && !dialog->IsBeingDeleted() ? dialog : nullptr;
    }
    bool IsSet(DialogSlot slot) const { return Get(slot) != nullptr; }
    void Set(DialogSlot slot, wxWindow* dialog) { slots_[Index(slot)] = dialog; }
    void Clear(DialogSlot slot) { slots_[Index(slot)] = nullptr; }

  private:
    static std::size_t Index(DialogSlot slot) { return static_cast<std::size_t>(slot); }

    std::array<wxWeakRef<wxWindow>, kDialogSlotCount> slots_;
};

}  // namespace kv
