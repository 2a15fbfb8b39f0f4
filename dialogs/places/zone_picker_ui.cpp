/*
 * Runs the modal daylight-saving picker over a ZonePickerForm. Every read and page command hands
 * the form the path typed in the file box, so editing the box and then paging switches files.
 * ZoneListCtrl is a virtual report list, created from the dialog template, that splits each form
 * line into cells at its tabs. The page buttons start hidden and are shown and enabled from the
 * form after each load. Choosing a selected row reads its period from the file into result_ and
 * ends the dialog with wxID_OK.
 */
#include "dialogs/places/zone_picker_ui.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <vector>

#include "dialogs/places/place_controls.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {

// The period list: a virtual report list whose columns are the tab-separated parts of each
// line, so that a page of 800 periods is shown without 800 insertions.
class ZoneListCtrl : public wxListCtrl {
  public:
    ZoneListCtrl() = default;

    // For example, "a\tb\tc" gives three cells, and a line without a tab gives one. SetItemCount
    // tells the virtual list how many rows to ask for, and Refresh repaints it.
    void SetLines(std::vector<std::u16string> lines) {
        cells_.clear();
        for (const std::u16string& line : lines) {
            std::vector<wxString> row;
            size_t from = 0;
            for (size_t tab; (tab = line.find(u'\t', from)) != std::u16string::npos; from = tab + 1) {
                row.push_back(platform::ToWx(line.substr(from, tab - from)));
            }
            row.push_back(platform::ToWx(line.substr(from)));
            cells_.push_back(std::move(row));
        }
        SetItemCount(static_cast<long>(cells_.size()));
        Refresh();
    }
    size_t LineCount() const { return cells_.size(); }
    wxString CellText(long item, long column) const { return OnGetItemText(item, column); }

  protected:
    // An item outside the rows, or a column past a row's cells, shows an empty text.
    wxString OnGetItemText(long item, long column) const override {
        if (item < 0 || static_cast<size_t>(item) >= cells_.size()) return {};
        const auto& row = cells_[static_cast<size_t>(item)];
        return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)]
                                                        : wxString();
    }

  private:
    std::vector<std::vector<wxString>> cells_;

    // The dynamic class lets the dialog template create this list by its class name.
    wxDECLARE_DYNAMIC_CLASS(ZoneListCtrl);
};

wxIMPLEMENT_DYNAMIC_CLASS(ZoneListCtrl, wxListCtrl);

namespace {

namespace c = chart_control;
using platform::FromWx;

}  // namespace

DlgListeZones::DlgListeZones(wxWindow* parent)
    : ChartDialog(parent, "DLG_800", c::kZoneHelp, u"adlglh.htm"),
      list_(dynamic_cast<ZoneListCtrl*>(ControlWindow(c::kZoneList))) {
    if (list_ == nullptr) std::abort();  // the template names the list's class
    // The columns of the tab stops: start, end, correction and name.
    list_->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 190);
    list_->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 190);
    list_->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 380);
    // The page buttons stay hidden until a table of more than one page is read.
    for (int page : {c::kZonePreviousPage, c::kZoneNextPage}) ControlWindow(page)->Hide();
    UpdatePageButtons();
    BindButton(wxID_OK, [this] { CmChoose(); });
    BindButton(c::kZoneRead, [this] { FillZoneList(); });
    BindButton(c::kZoneBrowse, [this] { CmBrowse(); });
    BindButton(c::kZoneNextPage, [this] { CmNextPage(); });
    BindButton(c::kZonePreviousPage, [this] { CmPreviousPage(); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { CmChoose(); });
    Move(10, 10);
}

std::u16string DlgListeZones::TypedPath() const {
    return FromWx(Control<wxTextCtrl>(c::kZoneFile)->GetValue());
}

void DlgListeZones::UpdatePageButtons() {
    const bool shown = form_.ShowsPageButtons();
    auto* previous = Control<wxButton>(c::kZonePreviousPage);
    auto* next = Control<wxButton>(c::kZoneNextPage);
    previous->Show(shown);
    next->Show(shown);
    previous->Enable(shown && form_.CanGoBack());
    next->Enable(shown && form_.CanGoForward());
    Layout();
}

void DlgListeZones::ShowPage() {
    wxBusyCursor wait;
    list_->SetLines(form_.PageLines());
}

void DlgListeZones::FillZoneList() {
    // A size refusal empties the list and hides the buttons. A file that cannot be opened leaves
    // the previous list as it was.
    if (!form_.OpenZoneFile(TypedPath())) {
        if (form_.RefusedSize()) {
            list_->SetLines({});
            UpdatePageButtons();
        }
        return;
    }
    // The buttons are updated before the lines are filled.
    UpdatePageButtons();
    ShowPage();
}

void DlgListeZones::CmNextPage() {
    // When the typed path cannot be reopened, the page and the list stay as they were.
    if (form_.NextPage(TypedPath())) {
        UpdatePageButtons();
        ShowPage();
    }
}

void DlgListeZones::CmPreviousPage() {
    if (form_.PreviousPage(TypedPath())) {
        UpdatePageButtons();
        ShowPage();
    }
}

void DlgListeZones::CmBrowse() {
    TextString path;
    bool error = false;
    using enum FileDialogFlags;
    // The dialog offers z*.kvr files first and any file second, and it starts with an empty folder
    // text.
    if (!OpenFileDialog(platform::OwnerOf(this), TextString(u"Daylight saving time files"),
                        TextString(u"(z*.kvr)|z*.kvr|(*.*)|*"),
                        kFileMustExist | kPathMustExist | kHideReadOnly, TextString(u""), path,
                        &error)) {
        return;
    }
    // ChangeValue sets the box without sending a text event. FillZoneList then reads the new path
    // from the box.
    Control<wxTextCtrl>(c::kZoneFile)->ChangeValue(platform::ToWx(std::u16string(path.View())));
    FillZoneList();
}

void DlgListeZones::CmChoose() {
    // This is the first selected row, or -1 when no row is selected.
    const long selected = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected < 0) {
        ShowBox(platform::OwnerOf(this), kStrChooseCorrection, kStrError,
                platform::MessageIcon::Warning);
        return;
    }
    // The row index counts from the page; PeriodAt adds the page start.
    const std::optional<DstCorrection> period = form_.PeriodAt(static_cast<int>(selected));
    // A record that cannot be read leaves the dialog open and shows no message.
    if (!period) return;
    result_ = *period;
    EndModal(wxID_OK);
}

}  // namespace kv::dialogs
