/*
 * A dialog edits aspect filters: for each row of its spec, one box says whether the row gets
 * aspects and another whether it is hidden, kept per chart tab (external or internal), plus four
 * flag boxes kept per tradition tab (Western or Hindu). The form_ holds those masks and flags
 * along with a backup copy; Write* methods fill the boxes from it and Read* methods store the
 * boxes back into it. Boxes are read when their tab is left or when fields are stored, and
 * rewritten when a tab is entered. Every box click and every tick-all button runs CmApply at once.
 */
#include "dialogs/chart/aspect_filter_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/scrollable_client_ui.h"
#include "dialogs/common/chart_dialog_ui.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// Redraw is the apply button; there is no help button.
constexpr OptionDialogSpec kHouseDialog{"DLG_109", c::kHouseRedraw, 0, nullptr,
                                        platform::WM_DRAWING_OPTIONS_CHANGED};
constexpr OptionDialogSpec kPlanetDialog{"DLG_29103", c::kPlanetRedraw, 0, nullptr,
                                         platform::WM_DRAWING_OPTIONS_CHANGED};

void AddTab(wxNotebook* tabs, StringId caption) {
    // The tabs only choose what the boxes below show: their pages are empty.
    tabs->AddPage(new wxPanel(tabs, wxID_ANY, wxDefaultPosition, wxSize(-1, 1)),
                  platform::ToWx(LoadResString(caption)));
}

}  // namespace

AspectFilterDialog::AspectFilterDialog(wxWindow* parent, Shared<OptionsRecord> options,
                                       const AspectFilterSpec& spec,
                                       const OptionDialogSpec& dialogSpec)
    : OptionDialog(parent, dialogSpec), form_(options, spec) {
    chartTab_ = Control<wxNotebook>(spec.chartTab);
    traditionTab_ = Control<wxNotebook>(spec.traditionTab);
    AddTab(chartTab_, kStrExternal);
    AddTab(chartTab_, kStrInternal);
    AddTab(traditionTab_, kStrWesternTab);
    AddTab(traditionTab_, kStrHinduTab);

    // Both columns of every row share one handler, so any tick runs CmApply without waiting for
    // the redraw button.
    for (const FilterRow& row : spec.rows) {
        for (int box : {row.aspectBox, row.hideBox}) {
            ControlWindow(box)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { CmApply(); });
        }
    }
    for (int box : spec.flagBoxes) {
        ControlWindow(box)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { CmApply(); });
    }
    // Binds one button that sets a whole column (aspect or hide) to one value and then applies;
    // the four calls below cover all and none for each column.
    auto tickAll = [this](int button, bool hideColumn, bool ticked) {
        ControlWindow(button)->Bind(wxEVT_BUTTON, [this, hideColumn, ticked](wxCommandEvent&) {
            TickAll(hideColumn, ticked);
            CmApply();
        });
    };
    tickAll(spec.aspectAll, false, true);
    tickAll(spec.aspectNone, false, false);
    tickAll(spec.hideAll, true, true);
    tickAll(spec.hideNone, true, false);
    BindButton(spec.init, &AspectFilterDialog::CmInit);

    // The clicks have stored the boxes of the tab being left already; reading them again would
    // only clear the bits without a box of a mask nobody touched.
    chartTab_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // During PAGE_CHANGING, ChartTab() still returns the tab being left, so its masks are the
        // ones stored here.
        if (Ticked(false) != form_.AspectedBoxes(ChartTab(), false)) ReadAspectedMask();
        if (Ticked(true) != form_.HiddenBoxes(ChartTab(), false)) ReadShownMask();
        event.Skip();
    });
    chartTab_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // By PAGE_CHANGED, ChartTab() returns the new tab; its boxes are filled from the working
        // masks (not the backup), so edits made earlier on that tab come back.
        WriteAspectedBoxes(false);
        WriteShownBoxes(false);
        event.Skip();
    });
    traditionTab_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // The flag boxes are always read back, unlike the masks, which are read only when the
        // boxes differ.
        ReadAspectFlags();
        event.Skip();
    });
    traditionTab_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        WriteAspectFlagBoxes(false);
        event.Skip();
    });

    // Escape closes with the masks put back; Enter saves, except on a push button.
    BindEscapeAndEnter(this, [this] { Cancel(); }, [this] { CmSave(); });
}

void AspectFilterDialog::SetupWindow() {
    ScrollableDialogClient::Setup(this);
    // Page 1 is the internal chart tab, since AddTab made External page 0. ChangeSelection sends
    // no page-change events, so the boxes are written explicitly below.
    chartTab_->ChangeSelection(1);
    traditionTab_->ChangeSelection(kWesternAspects);
    // fromBackup is true here, so the dialog opens on the backup copy of the masks and flags.
    WriteAspectedBoxes(true);
    WriteAspectFlagBoxes(true);
    WriteShownBoxes(true);
}

StoreResult AspectFilterDialog::StoreFields() {
    // Reads the masks of the current chart tab and the flags of the current tradition tab; tabs
    // not on screen were stored when they were left.
    ReadAspectedMask();
    ReadAspectFlags();
    ReadShownMask();
    return StoreResult::Stored();
}

bool AspectFilterDialog::StoreOk() {
    // A failed write has shown its box; the masks to come back to stay those of before.
    static_cast<void>(form_.Save(platform::OwnerOf(this)));
    BroadcastSettingsChanged();
    return false;
}

void AspectFilterDialog::CmInit() {
    // Puts the backup back into the form, then rewrites every box from that backup and broadcasts
    // the change.
    form_.RestoreBackup();
    WriteAspectedBoxes(true);
    WriteAspectFlagBoxes(true);
    WriteShownBoxes(true);
    BroadcastSettingsChanged();
}

int AspectFilterDialog::ChartTab() const {
    // Any page other than 0 maps to 1, the internal tab.
    return chartTab_->GetSelection() == 0 ? 0 : 1;
}

int AspectFilterDialog::TraditionTab() const {
    return traditionTab_->GetSelection() == 0 ? kWesternAspects : kHinduAspects;
}

std::vector<bool> AspectFilterDialog::Ticked(bool hideColumn) const {
    std::vector<bool> ticked;
    for (const FilterRow& row : form_.Spec().rows) {
        ticked.push_back(Control<wxCheckBox>(hideColumn ? row.hideBox : row.aspectBox)->GetValue());
    }
    return ticked;
}

void AspectFilterDialog::Tick(bool hideColumn, const std::vector<bool>& ticked) {
    const auto rows = form_.Spec().rows;
    // Stops at the shorter of the two lists; for example, 3 values for 5 rows set only the first
    // three rows.
    for (size_t i = 0; i < rows.size() && i < ticked.size(); ++i) {
        Control<wxCheckBox>(hideColumn ? rows[i].hideBox : rows[i].aspectBox)->SetValue(ticked[i]);
    }
}

void AspectFilterDialog::TickAll(bool hideColumn, bool ticked) {
    Tick(hideColumn, std::vector<bool>(form_.Spec().rows.size(), ticked));
}

void AspectFilterDialog::ReadAspectedMask() {
    form_.StoreAspected(ChartTab(), Ticked(false));
}

void AspectFilterDialog::ReadShownMask() {
    form_.StoreHidden(ChartTab(), Ticked(true));
}

void AspectFilterDialog::ReadAspectFlags() {
    // Expects four flag boxes, in the same order as the fields of AspectFlagBoxes: own external,
    // own internal, external on internal, internal on external.
    const int* boxes = form_.Spec().flagBoxes;
    form_.StoreFlags(TraditionTab(), {Control<wxCheckBox>(boxes[0])->GetValue(),
                                      Control<wxCheckBox>(boxes[1])->GetValue(),
                                      Control<wxCheckBox>(boxes[2])->GetValue(),
                                      Control<wxCheckBox>(boxes[3])->GetValue()});
}

void AspectFilterDialog::WriteAspectedBoxes(bool fromBackup) {
    Tick(false, form_.AspectedBoxes(ChartTab(), fromBackup));
}

void AspectFilterDialog::WriteShownBoxes(bool fromBackup) {
    Tick(true, form_.HiddenBoxes(ChartTab(), fromBackup));
}

void AspectFilterDialog::WriteAspectFlagBoxes(bool fromBackup) {
    const int* boxes = form_.Spec().flagBoxes;
    const AspectFlagBoxes flags = form_.FlagBoxes(TraditionTab(), fromBackup);
    Control<wxCheckBox>(boxes[0])->SetValue(flags.ownExternal);
    Control<wxCheckBox>(boxes[1])->SetValue(flags.ownInternal);
    Control<wxCheckBox>(boxes[2])->SetValue(flags.externalOnInternal);
    auto* inward = Control<wxCheckBox>(boxes[3]);
    inward->SetValue(flags.internalOnExternal);
    // The fourth box is enabled only on the Hindu tab, but its value is still written here and
    // read back on the Western tab.
    inward->Enable(TraditionTab() == kHinduAspects);
}

// Same dialog driven by the house filter spec; its redraw button acts as the apply button.
DlgSelectionMaisonsAspectees::DlgSelectionMaisonsAspectees(wxWindow* parent,
                                                           Shared<OptionsRecord> options)
    : AspectFilterDialog(parent, options, kHouseAspectFilter, kHouseDialog) {}

DlgSelectionPlanetesAspectees::DlgSelectionPlanetesAspectees(wxWindow* parent,
                                                             Shared<OptionsRecord> options)
    : AspectFilterDialog(parent, options, kPlanetAspectFilter, kPlanetDialog) {}

}  // namespace kv::dialogs
