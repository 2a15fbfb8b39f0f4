#pragma once

// The window half of the background-job dialogs (text import, text export, database
// export): a modeless chart dialog whose start button (wxID_OK) runs a job on a worker of the
// application's thread table. While the job runs, start and close are disabled, Stop sets the
// job's stop event, and the dialog refuses to close. The worker reports through the dialog's
// progress sink and ends with EndJob; both run their work on the GUI thread and wait for it,
// so the GUI thread never waits for a job.

#include <memory>
#include <vector>

#include "dialogs/common/chart_dialog_ui.h"
#include "platform/progress_sink.h"
#include "runtime/thread_table.h"
#include "util/text_string.h"

class wxListBox;

namespace kv::dialogs {

class JobDialog : public ChartDialog {
  public:
    // True from the start of a job until its worker has ended.
    bool IsRunning() const;
    // The thread-table slot of the running or last job; -1 before the first.
    int Slot() const { return slot_; }
    void CmStop();

    // Worker side. Reports run EvJobProgress on the GUI thread, the item text copied.
    platform::ProgressSink& Progress() { return progress_; }
    // Runs JobEnded on the GUI thread; the worker's last touch of the dialog.
    void EndJob();

  protected:
    JobDialog(wxWindow* parent, const char* templateName, const char16_t* helpPage,
              ThreadTable* threads);

    ThreadTable* Threads() const { return threads_; }
    // Starts proc(packet) on a worker. With no free slot nothing runs: a warning box, the
    // dialog stays idle, false (the caller keeps the packet).
    bool StartJob(WorkerProc proc, void* packet);
    // Idle: start and close enabled, Stop disabled; each dialog adds its own.
    virtual void JobEnded();
    // percent as the job sent it; item null keeps the status text, empty clears it.
    virtual void EvJobProgress(int percent, const char16_t* item) = 0;

  private:
    class GuiProgressSink final : public platform::ProgressSink {
      public:
        explicit GuiProgressSink(JobDialog* dialog) : dialog_(dialog) {}
        void Report(int percent, const char16_t* item) override;

      private:
        JobDialog* dialog_;
    };

    void SetRunning(bool running);

    ThreadTable* threads_;
    int slot_ = -1;
    std::shared_ptr<ManualResetEvent> done_;
    GuiProgressSink progress_{this};
};

// Starts Run(job) on a worker of the dialog; the worker then ends the dialog's job and frees
// the job record. Job holds `JobDialog* dialog`. False when no worker could start (the job
// record is freed then).
template <typename Job, void (*Run)(Job&)>
void JobProc(void* packet) {
    std::unique_ptr<Job> job(static_cast<Job*>(packet));
    Run(*job);
    job->dialog->EndJob();
}

// The chart-file lists of the export dialogs.
namespace chart_list {
// The multiple-file chooser over the horoscopes folder: every chosen path is appended.
void AddChosenFiles(wxListBox* list, const char16_t* title);
// For each selected entry's text, the first entry with that text (letter case ignored) goes.
void RemoveSelected(wxListBox* list);
// Files dropped on the list are appended, whatever their type.
void AcceptDroppedFiles(wxListBox* list);
// The entries in list order.
std::vector<TextString> Entries(const wxListBox* list);
}  // namespace chart_list

}  // namespace kv::dialogs
