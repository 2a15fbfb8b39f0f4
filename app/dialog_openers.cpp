/*
 * Maps command ids to the dialogs they open. The modeless table gives each command a frame slot
 * and an open function, and the modal table gives a run function. OpenDialogForCommand searches
 * the modal rows first, then the modeless ones. It makes sure the options are loaded, opens at
 * most one dialog per slot, and stores the new window in the frame's slot. ScopedDialogOpeners
 * swaps both tables for its lifetime and restores the previous ones when destroyed, so
 * replacements can nest.
 */
#include "app/dialog_openers.h"

#include <array>
#include <optional>

#include "app/application_objects.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "dialogs/chart/aspect_filter_dialog_ui.h"
#include "dialogs/chart/export_dialogs_ui.h"
#include "dialogs/chart/import_txt_dialog_ui.h"
#include "dialogs/chart/new_chart_dialog_ui.h"
#include "dialogs/chart/primary_directions_dialog_ui.h"
#include "dialogs/chart/solar_return_dialog_ui.h"
#include "dialogs/settings/aspects_dialog_ui.h"
#include "dialogs/chart/time_move_dialog_ui.h"
#include "dialogs/settings/astrology_dialogs_ui.h"
#include "dialogs/settings/database_dialog_ui.h"
#include "dialogs/settings/display_dialogs_ui.h"
#include "dialogs/settings/files_dialogs_ui.h"
#include "dialogs/settings/glyph_colour_dialogs_ui.h"
#include "dialogs/settings/hindu_aspects_dialog_ui.h"
#include "dialogs/settings/home_town_dialog_ui.h"
#include "dialogs/settings/interface_dialogs_ui.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "store/chart_store.h"
#include "util/text_string.h"

namespace kv {
namespace {

// The plain case: the dialog takes only the parent and the options, and opens itself modelessly
// through its Open.
template <typename Dialog>
wxWindow* Open(wxWindow* parent, Shared<OptionsRecord> options) {
    auto* dialog = new Dialog(parent, options);
    dialog->Open();
    return dialog;
}

ApplicationObjects& AppOf(wxWindow* parent) {
    // The parent must be the application's MDIFPCadre frame; the static_cast does no check.
    return static_cast<MDIFPCadre*>(parent)->App();
}

wxWindow* OpenInterpretationList(wxWindow* parent, Shared<OptionsRecord> options) {
    auto* dialog = new dialogs::DlgListInter(parent, options, AppOf(parent).InterpretationHolder());
    dialog->Open();
    return dialog;
}

wxWindow* OpenFoldersAndFiles(wxWindow* parent, Shared<OptionsRecord> options) {
    auto* dialog = new dialogs::DlgOptRepertoires(parent, options, AppOf(parent).StarsHolder());
    dialog->Open();
    return dialog;
}

// A dialog that edits one of the application's lists, through its holder.
template <typename Dialog, auto holder>
wxWindow* OpenWithList(wxWindow* parent, Shared<OptionsRecord> options) {
    // holder is a member-function pointer of ApplicationObjects, such as AspectsHolder, called on
    // the frame's application to pass the list's holder.
    auto* dialog = new Dialog(parent, options, (AppOf(parent).*holder)());
    dialog->Open();
    return dialog;
}

// The new-chart dialog, filled from the chart file the frame names when it recomputes one
// ("Recalculer carte..." chooses the file first).
wxWindow* OpenNewChartDialog(wxWindow* parent, Shared<OptionsRecord> options) {
    // Null when the frame names no chart file, in which case the dialog gets an empty text.
    const TextString* chartFile = static_cast<MDIFPCadre*>(parent)->ChartFileToRecompute();
    auto* dialog = new dialogs::DlgNouvelleCarte(parent, options,
                                                 chartFile ? *chartFile : TextString(u""));
    dialog->Show();
    return dialog;
}

// The solar return of a chart file the user chooses first; nothing when none is chosen.
wxWindow* OpenSolarReturnDialog(wxWindow* parent, Shared<OptionsRecord> options) {
    const int natal = ChooseChartForDialog(*static_cast<MDIFPCadre*>(parent));
    // ChooseChartForDialog returns a negative value when no chart was read; the null result then
    // leaves the slot empty.
    if (natal < 0) return nullptr;
    auto* dialog = new dialogs::DlgRevolutionSolaire(parent, options, natal);
    dialog->Show();
    return dialog;
}

// The time moves work on the active window's chart: the dialog takes nothing.
wxWindow* OpenTimeMoves(wxWindow* parent, Shared<OptionsRecord>) {
    auto* dialog = new dialogs::DlgTransits(parent);
    dialog->Show();
    return dialog;
}

// The primary directions of a chart file the user chooses first; nothing when none is read.
wxWindow* OpenPrimaryDirections(wxWindow* parent, Shared<OptionsRecord>) {
    auto& frame = *static_cast<MDIFPCadre*>(parent);
    const int chart = ChooseChartForDialog(frame);
    if (chart < 0) return nullptr;
    auto* dialog = new dialogs::DlgDirectionsPrimaires(parent, chart, frame.App().AspectsHolder());
    dialog->Show();
    return dialog;
}

// The interface dialog: its OK lays the frame's bars out again from the stored bytes.
wxWindow* OpenInterfaceDialog(wxWindow* parent, Shared<OptionsRecord> options) {
    auto* frame = static_cast<MDIFPCadre*>(parent);
    // The callback keeps the frame pointer, so it relies on the frame outliving the dialog.
    auto* dialog = new dialogs::DlgOptInterface(parent, options, [frame] { frame->ApplyLayout(); });
    dialog->Open();
    return dialog;
}

// The background-job dialogs run their jobs on the application's thread table.
template <typename Dialog>
wxWindow* OpenJobDialog(wxWindow* parent, Shared<OptionsRecord> options) {
    auto* dialog = new Dialog(parent, options, AppOf(parent).Threads());
    dialog->Show();
    return dialog;
}

// The modeless dialogs, one row each. 10301 and 10303 share the new-chart row (10301).
constexpr DialogOpener kOpeners[] = {
    {command::kNewChart, DialogSlot::DlgNouvelleCarte, OpenNewChartDialog},
    {command::kSolarReturn, DialogSlot::DlgRevolutionSolaire, OpenSolarReturnDialog},
    {command::kPrimaryDirections, DialogSlot::DlgDirectionsPrimaires, OpenPrimaryDirections},
    {command::kExportDatabase, DialogSlot::dlg_export_db, OpenJobDialog<dialogs::dlg_export_db>},
    {command::kImportText, DialogSlot::DlgImportTxt, OpenJobDialog<dialogs::DlgImportTxt>},
    {command::kExportText, DialogSlot::dlg_export_txt, OpenJobDialog<dialogs::dlg_export_txt>},
    {command::kAstrologyOptions, DialogSlot::DlgOptAstro, Open<dialogs::DlgOptAstro>},
    {command::kAyanamsa, DialogSlot::DlgOptAyanamsa, Open<dialogs::DlgOptAyanamsa>},
    {command::kHouseSystem, DialogSlot::DlgOptDomification, Open<dialogs::DlgOptDomification>},
    {command::kDasaAyanamsa, DialogSlot::DlgAstaka, Open<dialogs::DlgAstaka>},
    {command::kExaltations, DialogSlot::DlgExaltations, Open<dialogs::DlgExaltations>},
    {command::kNakshatras, DialogSlot::DlgNaks, Open<dialogs::DlgNaks>},
    {command::kColours, DialogSlot::DlgOptCouleurs, Open<dialogs::DlgOptCouleurs>},
    {command::kDrawingOptions, DialogSlot::DlgOptDessin, Open<dialogs::DlgOptDessin>},
    {command::kFonts, DialogSlot::DlgKelvoraFonte, Open<dialogs::DlgKelvoraFonte>},
    {command::kPlanetColours, DialogSlot::DlgColorsPlanets, Open<dialogs::DlgColorsPlanets>},
    {command::kPlanetHouseColours, DialogSlot::DlgColorsPlanetsHouses,
     Open<dialogs::DlgColorsPlanetsHouses>},
    {command::kEphemeris, DialogSlot::DlgOptFM, Open<dialogs::DlgOptFM>},
    {command::kInterpretationList, DialogSlot::DlgListInter, OpenInterpretationList},
    {command::kFoldersAndFiles, DialogSlot::DlgOptRepertoires, OpenFoldersAndFiles},
    {command::kAspects, DialogSlot::DlgAspects,
     OpenWithList<dialogs::DlgAspects, &ApplicationObjects::AspectsHolder>},
    {command::kHinduAspects, DialogSlot::DlgAspectsHindous,
     OpenWithList<dialogs::DlgAspectsHindous, &ApplicationObjects::HinduAspectsHolder>},
    {command::kTimeMoves, DialogSlot::DlgTransits, OpenTimeMoves},
    {command::kPlanetAspectFilter, DialogSlot::DlgSelectionPlanetesAspectees,
     Open<dialogs::DlgSelectionPlanetesAspectees>},
    {command::kHouseAspectFilter, DialogSlot::DlgSelectionMaisonsAspectees,
     Open<dialogs::DlgSelectionMaisonsAspectees>},
    {command::kHomeTown, DialogSlot::DlgVotreVille, Open<dialogs::DlgVotreVille>},
    {command::kDatabase, DialogSlot::DlgOptDb, Open<dialogs::DlgOptDb>},
    {command::kInterface, DialogSlot::DlgOptInterface, OpenInterfaceDialog},
};

template <dialogs::FolderDialog::Kind kind>
void RunFolder(MDIFPCadre& frame) {
    // The folder kind is a template argument so that each table row gets a plain function with no
    // captured state.
    dialogs::RunFolderDialog(&frame, frame.App().OptionsHolder(), kind);
}

// The modal dialogs (10602 and 40117), one row each.
constexpr ModalDialogOpener kModalOpeners[] = {
    {command::kPrivateFolder, RunFolder<dialogs::FolderDialog::Kind::Private>},
    {command::kHoroscopesFolder, RunFolder<dialogs::FolderDialog::Kind::Horoscopes>},
};

// An empty optional means no override is active and the built-in tables are used.
std::optional<std::span<const DialogOpener>> g_openers;
std::optional<std::span<const ModalDialogOpener>> g_modalOpeners;

}  // namespace

std::span<const DialogOpener> DialogOpeners() {
    return g_openers.value_or(std::span<const DialogOpener>(kOpeners));
}

std::span<const ModalDialogOpener> ModalDialogOpeners() {
    return g_modalOpeners.value_or(std::span<const ModalDialogOpener>(kModalOpeners));
}

// The tables in place before are saved so that the destructor can restore them, which lets
// overrides nest.
ScopedDialogOpeners::ScopedDialogOpeners(std::span<const DialogOpener> modeless,
                                         std::span<const ModalDialogOpener> modal)
    : previous_(g_openers), previousModal_(g_modalOpeners) {
    g_openers = modeless;
    g_modalOpeners = modal;
}

ScopedDialogOpeners::~ScopedDialogOpeners() {
    g_openers = previous_;
    g_modalOpeners = previousModal_;
}

bool OpenDialogForCommand(MDIFPCadre& frame, int command) {
    // A modal command runs only when the options can be ensured, but it counts as handled either
    // way.
    for (const ModalDialogOpener& opener : ModalDialogOpeners()) {
        if (opener.command != command) continue;
        if (frame.App().EnsureOptions()) opener.run(frame);
        return true;
    }
    for (const DialogOpener& opener : DialogOpeners()) {
        if (opener.command != command) continue;
        // A set slot means the dialog is already open, so the command is handled without opening
        // another.
        if (frame.Slots().IsSet(opener.slot)) return true;
        if (!frame.App().EnsureOptions()) return true;
        // The interface dialog starts from the toolbar and status bar as they are on screen.
        if (opener.slot == DialogSlot::DlgOptInterface) frame.StoreToolbarState();
        try {
            // The opener may return null, as the solar return does when no chart is chosen, and
            // the slot then holds null.
            frame.Slots().Set(opener.slot, opener.open(&frame, frame.App().OptionsHolder()));
        } catch (...) {
            // When construction or opening throws, the slot is cleared so a later command can try
            // again, and a runtime-error box is shown.
            frame.Slots().Clear(opener.slot);
            ShowBox(platform::OwnerOf(&frame), kStrRunTimeError, kStrError,
                    platform::MessageIcon::Warning);
        }
        return true;
    }
    // False is returned only when neither table lists the command.
    return false;
}

int ChooseChartForDialog(MDIFPCadre& frame) {
    ChartStore* store = frame.App().Store();
    // The result is -1 when there is no store or the options cannot be ensured; otherwise it is
    // whatever index OpenChartFile returns for the file the user picks.
    if (store == nullptr || !frame.App().EnsureOptions()) return -1;
    return store->OpenChartFile(TextString(u""), frame.App().OptionsHolder().get(), true,
                                TextString(u""), platform::OwnerOf(&frame), frame.App().Threads());
}

void CancelOpenDialogs(DialogSlots& slots) {
    for (size_t i = 0; i < kDialogSlotCount; ++i) {
        // Each slot that holds an OptionDialog is cancelled; empty slots and windows of other
        // types fail the dynamic_cast and are skipped.
        auto* dialog = dynamic_cast<dialogs::OptionDialog*>(slots.Get(static_cast<DialogSlot>(i)));
        if (dialog != nullptr) dialog->Cancel();
    }
}

}  // namespace kv
