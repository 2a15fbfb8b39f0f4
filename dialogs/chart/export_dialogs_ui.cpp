/*
 * Builds the text file and database export dialogs on one shared job dialog with a chart list, a
 * gauge and a status line. Export copies the fields and a copy of the options into a job object on
 * the interface thread. StartJob then runs it through JobProc, and the worker reports through the
 * dialog's Progress and ends with message boxes. If the start fails, the unique_ptr still owns the
 * job and frees it.
 */
#include "dialogs/chart/export_dialogs_ui.h"

#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/chart/chart_controls.h"
#include "exchange/db_export.h"
#include "exchange/text_export.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::MessageIcon;
using platform::ToWx;

// Both specs name the controls ExportJobDialog looks up. addTitle is the caption of the file
// chooser behind the add button.
constexpr ExportDialogSpec kTextExportSpec{
    .templateName = "DLG_29000",
    .helpPage = u"adlgexporttxt.htm",
    .list = c::kTextExportList,
    .add = c::kTextExportAdd,
    .remove = c::kTextExportRemove,
    .progress = c::kTextExportProgress,
    .status = c::kTextExportStatus,
    .addTitle = u"Choose horoscopes to append to export file"};
constexpr ExportDialogSpec kDbExportSpec{.templateName = "DLG_29100",
                                         .helpPage = u"adlgexportdb.htm",
                                         .list = c::kDbExportList,
                                         .add = c::kDbExportAdd,
                                         .remove = c::kDbExportRemove,
                                         .progress = c::kDbExportProgress,
                                         .status = c::kDbExportStatus,
                                         .addTitle = u"Choose horoscopes files"};

// An edit's text, cut to `units`.
TextString Taken(const wxTextCtrl* edit, size_t units) {
    // Left counts wxString characters, so for example 300 typed characters keep only the first
    // `units`.
    return TextString::FromUtf8(edit->GetValue().Left(units).utf8_string());
}

struct TextExportJob {
    JobDialog* dialog = nullptr;
    TextExportRequest request;
    std::unique_ptr<OptionsRecord> options;
};

void RunTextExport(TextExportJob& job) {
    // Set on the worker side, just before the export, from the job's own options copy. A change to
    // the live options during the export does not reach it.
    job.request.progress = &job.dialog->Progress();
    job.request.options = job.options.get();
    std::vector<TextExportChange> changes;
    switch (ExportChartsToTextFile(job.request, &changes)) {
        case TextExportResult::Exported:
            ShowBox(job.request.owner, kStrExportSucceeded, kStrExportCompleted,
                    MessageIcon::Information);
            break;
        case TextExportResult::Stopped:
            ShowBox(job.request.owner, kStrExportCancelled, kStrExportFailed, MessageIcon::Warning);
            break;
        case TextExportResult::Failed:
            ShowBox(job.request.owner, kStrErrorDuringExport, kStrExportFailed,
                    MessageIcon::Warning);
            break;
    }
    // The lines written stay in the file, whatever the end: say what they changed.
    if (!changes.empty()) {
        constexpr size_t kListedChanges = 15;
        const std::u16string text = std::u16string(LoadResString(kStrTextsChangedForLine)) +
                                    u"\n\n" + DescribeTextChanges(changes, kListedChanges);
        ShowBox(job.request.owner, text, kStrTextsChangedCaption, MessageIcon::Warning);
    }
}

struct DbExportJob {
    // Overwrites the copied password before the string's memory is freed.
    ~DbExportJob() { std::fill(password.begin(), password.end(), u'\0'); }

    JobDialog* dialog = nullptr;
    platform::OwnerHandle owner;
    std::vector<TextString> charts;
    TextString mappingPath;
    std::u16string dataSource;
    std::u16string login;
    std::u16string password;
    std::unique_ptr<OptionsRecord> options;
    ThreadTable* threads = nullptr;
};

void RunDbExport(DbExportJob& job) {
    bool stopped = false;
    DbExportRequest request;
    request.charts = job.charts;
    request.mappingPath = job.mappingPath;
    request.owner = job.owner;
    request.options = job.options.get();
    request.threads = job.threads;
    request.progress = &job.dialog->Progress();
    // The pointers passed here point into the job's strings, so they stay valid only while the job
    // lives, which covers the whole call.
    const bool exported = ExportChartsToDb(
        {job.dataSource.c_str(), job.login.c_str(), job.password.c_str()}, request, &stopped);
    // A failed export reports an error even if it was stopped. A stop after success is reported as
    // an information box.
    if (!exported) {
        ShowBox(job.owner, kStrChartExportRecordError, kStrMessageCaption, MessageIcon::Warning);
    } else {
        ShowBox(job.owner, stopped ? kStrCancelledByUser : kStrExportCompleted, kStrMessageCaption,
                MessageIcon::Information);
    }
}

std::u16string EditText(const wxTextCtrl* edit) {
    // The database fields are limited to 99 characters.
    return std::u16string(Taken(edit, 99).View());
}

}  // namespace

ExportJobDialog::ExportJobDialog(wxWindow* parent, const ExportDialogSpec& spec,
                                 ThreadTable* threads, Shared<OptionsRecord> options)
    : JobDialog(parent, spec.templateName, spec.helpPage, threads),
      options_(options),
      spec_(spec),
      list_(Control<wxListBox>(spec.list)) {
    BindButton(spec.add, [this] { CmAdd(); });
    BindButton(spec.remove, [this] { CmRemove(); });
    // Dropped files join the same list that CmAdd fills.
    chart_list::AcceptDroppedFiles(list_);
}

void ExportJobDialog::CmAdd() {
    chart_list::AddChosenFiles(list_, spec_.addTitle);
}

void ExportJobDialog::CmRemove() {
    chart_list::RemoveSelected(list_);
}

void ExportJobDialog::JobEnded() {
    JobDialog::JobEnded();
    // Runs after the base class's end of job, and the constructors call it too, so the gauge
    // starts at 0 with an empty status.
    Control<wxGauge>(spec_.progress)->SetValue(0);
    Control<wxStaticText>(spec_.status)->SetLabel(wxString());
}

void ExportJobDialog::EvJobProgress(int percent, const char16_t* item) {
    // Out-of-range values are clamped, for example 130 becomes 100 and -5 becomes 0. A null item
    // keeps the previous label.
    Control<wxGauge>(spec_.progress)->SetValue(std::clamp(percent, 0, 100));
    if (item != nullptr) Control<wxStaticText>(spec_.status)->SetLabel(ToWx(std::u16string(item)));
}

dlg_export_txt::dlg_export_txt(wxWindow* parent, Shared<OptionsRecord> options,
                               ThreadTable* threads)
    : ExportJobDialog(parent, kTextExportSpec, threads, options) {
    BindButton(wxID_OK, [this] { CmExport(); });
    BindButton(c::kTextExportBrowse, [this] { CmBrowseFile(); });
    // ChangeValue sets the text without sending a text-change event.
    Control<wxTextCtrl>(c::kTextExportSeparator)->ChangeValue(";");
    JobEnded();
    Fit();
}

void dlg_export_txt::CmExport() {
    auto job = std::make_unique<TextExportJob>();
    job->dialog = this;
    job->request.path = Taken(Control<wxTextCtrl>(c::kTextExportFile), 259);
    job->request.separator = Taken(Control<wxTextCtrl>(c::kTextExportSeparator), 259);
    job->request.charts = chart_list::Entries(List());
    job->request.owner = platform::OwnerOf(this);
    job->request.threads = Threads();
    // A copy of the options, so the worker never reads the shared record while the dialog can
    // change it.
    job->options = std::make_unique<OptionsRecord>(*options_);
    // If the start fails, `job` still owns the object and frees it here.
    if (!StartJob(JobProc<TextExportJob, RunTextExport>, job.get())) return;
    static_cast<void>(job.release());  // the worker frees it
}

void dlg_export_txt::CmBrowseFile() {
    TextString path;
    bool error = false;
    int filter = 0;
    using enum FileDialogFlags;
    // Only a confirmed choice replaces the field; cancelling leaves the typed path as it was.
    if (SaveFileDialog(platform::OwnerOf(this),
                       {.title = TextString(u"Export save file"),
                        .filter = TextString(u"(*.csv)|*.csv|(*.txt)|*.txt|(*.*)|*.*"),
                        .flags = kPathMustExist | kHideReadOnly,
                        .initialFolder = TextString(u""),
                        .addXml = false},
                       path, &error, &filter)) {
        Control<wxTextCtrl>(c::kTextExportFile)->ChangeValue(ToWx(std::u16string(path.View())));
    }
}

dlg_export_db::dlg_export_db(wxWindow* parent, Shared<OptionsRecord> options, ThreadTable* threads)
    : ExportJobDialog(parent, kDbExportSpec, threads, options) {
    BindButton(wxID_OK, [this] { CmExport(); });
    const DatabaseSettings& database = options->database;
    Control<wxTextCtrl>(c::kDbExportDataSource)->ChangeValue(ToWx(database.dataSource));
    Control<wxTextCtrl>(c::kDbExportLogin)->ChangeValue(ToWx(database.login));
    Control<wxTextCtrl>(c::kDbExportPassword)->ChangeValue(ToWx(database.password));
    JobEnded();
    Fit();
}

void dlg_export_db::CmExport() {
    // An empty list stops the export before any job is built. The text export makes no such check.
    if (List()->GetCount() == 0) {
        ShowBox(platform::OwnerOf(this), kStrNoChartToExport, kStrChartExportError,
                MessageIcon::Error);
        return;
    }
    auto job = std::make_unique<DbExportJob>();
    job->dialog = this;
    job->owner = platform::OwnerOf(this);
    job->charts = chart_list::Entries(List());
    job->mappingPath = TextString(options_->paths.databaseMapping);
    job->dataSource = EditText(Control<wxTextCtrl>(c::kDbExportDataSource));
    job->login = EditText(Control<wxTextCtrl>(c::kDbExportLogin));
    // The password now also lives in the job, whose destructor overwrites it.
    job->password = EditText(Control<wxTextCtrl>(c::kDbExportPassword));
    job->options = std::make_unique<OptionsRecord>(*options_);
    job->threads = Threads();
    if (!StartJob(JobProc<DbExportJob, RunDbExport>, job.get())) return;
    static_cast<void>(job.release());  // the worker frees it
}

}  // namespace kv::dialogs
