#include "app/dialog_openers.h"

#include "app/application_objects.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "dialogs/settings/astrology_dialogs_ui.h"
#include "dialogs/settings/display_dialogs_ui.h"

namespace kv {
namespace {

template <typename Dialog>
wxWindow* Open(wxWindow* parent, OptionsRecord** options) {
    auto* dialog = new Dialog(parent, options);
    dialog->Open();
    return dialog;
}

constexpr DialogOpener kOpeners[] = {
    {command::kAstrologyOptions, DialogSlot::DlgOptAstro, Open<dialogs::DlgOptAstro>},
    {command::kAyanamsa, DialogSlot::DlgOptAyanamsa, Open<dialogs::DlgOptAyanamsa>},
    {command::kHouseSystem, DialogSlot::DlgOptDomification, Open<dialogs::DlgOptDomification>},
    {command::kDasaAyanamsa, DialogSlot::DlgAstaka, Open<dialogs::DlgAstaka>},
    {command::kExaltations, DialogSlot::DlgExaltations, Open<dialogs::DlgExaltations>},
    {command::kNakshatras, DialogSlot::DlgNaks, Open<dialogs::DlgNaks>},
    {command::kColours, DialogSlot::DlgOptCouleurs, Open<dialogs::DlgOptCouleurs>},
    {command::kDrawingOptions, DialogSlot::DlgOptDessin, Open<dialogs::DlgOptDessin>},
};

}  // namespace

std::span<const DialogOpener> DialogOpeners() {
    return kOpeners;
}

bool OpenDialogForCommand(MDIFPCadre& frame, int command) {
    for (const DialogOpener& opener : kOpeners) {
        if (opener.command != command) continue;
        if (frame.Slots().IsSet(opener.slot)) return true;
        if (!frame.App().EnsureOptions()) return true;
        frame.Slots().Set(opener.slot, opener.open(&frame, frame.App().OptionsHolder()));
        return true;
    }
    return false;
}

void CancelOpenDialogs(DialogSlots& slots) {
    for (size_t i = 0; i < kDialogSlotCount; ++i) {
        auto* dialog = dynamic_cast<dialogs::OptionDialog*>(slots.Get(static_cast<DialogSlot>(i)));
        if (dialog != nullptr) dialog->Cancel();
    }
}

}  // namespace kv
