/*
 * Implements the shared job dialog. StartJob takes a thread-table slot and keeps the job's done
 * event, IsRunning reads that event, and CmStop asks the table to stop the slot. Worker-side calls
 * reach the GUI thread through EndJob and the progress sink. Also holds the chart-list helpers the
 * export dialogs use to add, remove, accept dropped and read chart file paths.
 */
#include "dialogs/chart/job_dialog_ui.h"

#include <wx/dnd.h>
#include <wx/listbox.h>

#include <optional>
#include <string>

#include "dialogs/chart/chart_controls.h"
#include "platform/wx/gui_thread.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "util/file_name_list.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::FromWx;
using platform::ToWx;

constexpr char16_t kNoFreeSlot[] =
    u"Trop de tâches en cours: impossible d'en démarrer une autre pour l'instant.";

// The paths are cut to 259 units, as the chooser gives them.
wxString PathEntry(const std::u16string& path) {
    // A 300-unit path keeps its first 259 units; shorter paths are unchanged.
    return ToWx(path.substr(0, 259));
}

class ListDropTarget final : public wxFileDropTarget {
  public:
    explicit ListDropTarget(wxListBox* list) : list_(list) {}
    // Returning true accepts the drop; nothing checks the file type.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        for (const wxString& file : files) list_->Append(PathEntry(FromWx(file)));
        return true;
    }

  private:
    wxListBox* list_;
};

}  // namespace

JobDialog::JobDialog(wxWindow* parent, const char* templateName, const char16_t* helpPage,
                     ThreadTable* threads)
    : ChartDialog(parent, templateName, c::kJobHelp, helpPage), threads_(threads) {
    BindButton(c::kJobStop, [this] { CmStop(); });
    BindButton(wxID_CANCEL, [this] { Close(); });
    // A refused close says nothing: the dialog stays open while its job runs.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // The veto applies only while a job runs and the close can be vetoed; otherwise the dialog
        // destroys itself.
        if (IsRunning() && event.CanVeto()) {
            event.Veto();
            return;
        }
        Destroy();
    });
}

bool JobDialog::IsRunning() const {
    // No done event means no job was ever started.
    return done_ != nullptr && !done_->IsSet();
}

void JobDialog::CmStop() {
    // Before the first job slot_ is -1, so Stop does nothing.
    if (slot_ >= 0 && slot_ < ThreadTable::kSlotCount && threads_ != nullptr) {
        threads_->RequestStop(slot_);
    }
}

bool JobDialog::StartJob(WorkerProc proc, void* packet) {
    std::shared_ptr<ManualResetEvent> done;
    // With no thread table the slot is -1, which is handled the same as a full table.
    const int slot = threads_ != nullptr ? StartWorkerThread(threads_, proc, packet, &done) : -1;
    if (slot < 0) {
        ShowBox(platform::OwnerOf(this), kNoFreeSlot, kStrError, platform::MessageIcon::Warning);
        return false;
    }
    slot_ = slot;
    done_ = std::move(done);
    // Busy state is set only after the slot and event are stored, so IsRunning is already true
    // when the buttons change.
    SetRunning(true);
    return true;
}

void JobDialog::EndJob() {
    platform::RunOnGuiThread([this] { JobEnded(); });
}

void JobDialog::JobEnded() {
    SetRunning(false);
}

void JobDialog::SetRunning(bool running) {
    FindWindow(wxID_OK)->Enable(!running);
    FindWindow(wxID_CANCEL)->Enable(!running);
    ControlWindow(c::kJobStop)->Enable(running);
}

void JobDialog::GuiProgressSink::Report(int percent, const char16_t* item) {
    std::optional<std::u16string> text;
    // The item is copied here, and the lambda reads the copy by reference while RunOnGuiThread
    // runs it.
    if (item != nullptr) text.emplace(item);
    platform::RunOnGuiThread([this, percent, &text] {
        dialog_->EvJobProgress(percent, text ? text->c_str() : nullptr);
    });
}

namespace chart_list {

void AddChosenFiles(wxListBox* list, const char16_t* title) {
    const platform::OwnerHandle owner = platform::OwnerOf(list->GetParent());
    FileNameList files;
    bool error = false;
    if (!OpenMultipleFilesDialog(TextString(title), owner,
                                 TextString(u"(Kelvora horoscope file *.xml)|*.xml"),
                                 GetHoroscopesFolder(owner), &files, &error)) {
        return;
    }
    for (int i = 0; i < files.GetCount(); ++i) {
        list->Append(PathEntry(std::u16string(files.GetAt(i).View())));
    }
}

void RemoveSelected(wxListBox* list) {
    wxArrayInt selected;
    if (list->GetSelections(selected) == 0) return;
    std::vector<wxString> texts;
    // Texts are collected first because each Delete shifts later indices: with entries 1 and 3
    // selected, deleting 1 moves the old entry 3 to 2.
    for (int i : selected) texts.push_back(list->GetString(static_cast<unsigned>(i)));
    for (const wxString& text : texts) {
        const int at = list->FindString(text, false);
        if (at != wxNOT_FOUND) list->Delete(static_cast<unsigned>(at));
    }
}

void AcceptDroppedFiles(wxListBox* list) {
    // The list window takes ownership of the drop target once it is set.
    list->SetDropTarget(new ListDropTarget(list));
}

std::vector<TextString> Entries(const wxListBox* list) {
    std::vector<TextString> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        entries.emplace_back(TextString::FromUtf8(list->GetString(i).utf8_string()));
    }
    return entries;
}

}  // namespace chart_list

}  // namespace kv::dialogs
