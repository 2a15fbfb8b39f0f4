/*
 * Runs the text import dialog: the controls are read into an ImportTxtFields and checked by
 * ValidateImportInputs, then copied with the options into an ImportJob that RunImport processes on
 * a worker thread. The dialog hears back only through EvJobProgress, which shows the current item,
 * and JobEnded, which stops the gauge and clears the status. The gauge never shows a percentage: a
 * timer pulses it from the start of a job until JobEnded.
 */
#include "dialogs/chart/import_txt_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <string>

#include "dialogs/chart/chart_controls.h"
#include "exchange/text_import.h"
#include "platform/message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::FromWx;
using platform::MessageIcon;
using platform::ToWx;

// The edits accept up to kEditUnits units, but Taken keeps only the first kTakenUnits of each when
// the fields are read.
constexpr int kEditUnits = 518;
constexpr int kTakenUnits = 259;

// What one import works on: copies taken when it started, nothing shared with the dialog.
struct ImportJob {
    // The worker uses dialog for progress reports and, through JobProc, for EndJob. The options
    // are an owned copy, so the worker never reads the dialog's shared record.
    JobDialog* dialog = nullptr;
    platform::OwnerHandle owner;
    ImportTxtFields fields;
    std::unique_ptr<OptionsRecord> options;
    ThreadTable* threads = nullptr;
};

// Runs on the worker. File mode imports one text file and also counts skipped lines; folder mode
// leaves skipped at zero. One box follows, chosen in this order: cancelled, failed with its error
// count, succeeded with skipped lines, plain success.
void RunImport(ImportJob& job) {
    ImportRequest request;
    request.source = job.fields.source;
    request.utf8 = job.fields.utf8;
    request.targetFolder = job.fields.target;
    request.logPath = job.fields.logPath;
    request.separator = job.fields.separator;
    request.interactive = false;
    request.stopOnError = job.fields.stopOnError;
    request.owner = job.owner;
    request.options = job.options.get();
    request.threads = job.threads;
    request.progress = &job.dialog->Progress();
    bool cancelled = false;
    int errors = 0;
    long skipped = 0;
    const bool imported = job.fields.fileMode
                              ? ImportChartTextFile(request, &cancelled, &errors, &skipped)
                              : ImportChartFolder(request, &cancelled, &errors);
    if (cancelled) {
        ShowBox(job.owner, kStrImportCancelled, kStrImportFailed, MessageIcon::Warning);
    } else if (!imported) {
        const std::u16string text =
            u"Import has " + Utf8ToUtf16(std::to_string(errors)) + u" errors";
        platform::ShowMessage(job.owner, text, u"Import failure", MessageIcon::Warning);
    } else if (skipped > 0) {
        // With 3 skipped lines, the text is the success string, a line break, the skipped-lines
        // string and then "3".
        const std::u16string text = std::u16string(LoadResString(kStrImportSucceeded)) + u"\n" +
                                    LoadResString(kStrImportLinesSkipped) +
                                    Utf8ToUtf16(std::to_string(skipped));
        ShowBox(job.owner, text, kStrImportSucceededCaption, MessageIcon::Information);
    } else {
        ShowBox(job.owner, kStrImportSucceeded, kStrImportSucceededCaption,
                MessageIcon::Information);
    }
}

// Cuts the control's value to kTakenUnits units before converting it through UTF-8; a shorter
// value is kept whole.
TextString Taken(const wxTextCtrl* edit) {
    return TextString::FromUtf8(edit->GetValue().Left(kTakenUnits).utf8_string());
}

}  // namespace

DlgImportTxt::DlgImportTxt(wxWindow* parent, Shared<OptionsRecord> options, ThreadTable* threads)
    : JobDialog(parent, "DLG_1600", u"adlgimporttxt.htm", threads), options_(options) {
    // Each timer tick pulses the gauge; CmImport starts the timer at 10 ms and JobEnded stops it.
    marquee_ = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Control<wxGauge>(c::kImportProgress)->Pulse(); });
    BindButton(wxID_OK, [this] { CmImport(); });
    for (int button : {c::kImportBrowseSource, c::kImportBrowseTarget, c::kImportBrowseLog}) {
        BindButton(button, [this, button] { CmBrowse(button); });
    }
    TextString target;
    // The target edit starts out holding the saved horoscopes folder setting.
    GetFolderSetting(u"horoscopes_dir", target, platform::OwnerOf(parent));
    for (int edit : {c::kImportSource, c::kImportTarget, c::kImportLog, c::kImportSeparator}) {
        Control<wxTextCtrl>(edit)->SetMaxLength(kEditUnits);
    }
    SetText(c::kImportTarget, target);
    SetText(c::kImportSeparator, TextString(u";"));
    Control<wxCheckBox>(c::kImportStopOnError)->SetValue(true);
    Control<wxCheckBox>(c::kImportAnsi)->SetValue(false);
    Control<wxRadioButton>(c::kImportFileMode)->SetValue(true);
    // Puts the dialog in the idle state before it is shown: start enabled, Stop disabled, status
    // and gauge cleared.
    JobEnded();
    Fit();
}

DlgImportTxt::~DlgImportTxt() = default;

void DlgImportTxt::SetText(int number, const TextString& text) {
    Control<wxTextCtrl>(number)->ChangeValue(ToWx(std::u16string(text.View())));
}

ImportTxtFields DlgImportTxt::ReadControls() const {
    ImportTxtFields fields;
    fields.source = Taken(Control<wxTextCtrl>(c::kImportSource));
    fields.target = Taken(Control<wxTextCtrl>(c::kImportTarget));
    fields.logPath = Taken(Control<wxTextCtrl>(c::kImportLog));
    fields.separator = Taken(Control<wxTextCtrl>(c::kImportSeparator));
    fields.stopOnError = Control<wxCheckBox>(c::kImportStopOnError)->GetValue();
    fields.utf8 = !Control<wxCheckBox>(c::kImportAnsi)->GetValue();
    fields.fileMode = Control<wxRadioButton>(c::kImportFileMode)->GetValue();
    return fields;
}

void DlgImportTxt::CmImport() {
    ImportTxtFields fields = ReadControls();
    // On refusal, the box shows the error and its control gets the focus. No job starts, and the
    // separator is not unescaped.
    if (auto error = ValidateImportInputs(fields)) {
        platform::ShowMessage(platform::OwnerOf(this), error->text, error->caption,
                              MessageIcon::Warning);
        FocusField(error->control, true);
        return;
    }
    // Runs only after validation has confirmed that "\t" is the sole escape; the job receives the
    // unescaped separator.
    fields.separator.UnescapeControls();
    auto job = std::make_unique<ImportJob>();
    job->dialog = this;
    job->owner = platform::OwnerOf(this);
    job->fields = std::move(fields);
    // The copy is taken now, so later changes to the shared options do not reach the running
    // import.
    job->options = std::make_unique<OptionsRecord>(*options_);
    job->threads = Threads();
    // If no worker starts, job still owns the packet and frees it on return, and the timer is
    // never started.
    if (!StartJob(JobProc<ImportJob, RunImport>, job.get())) return;
    static_cast<void>(job.release());  // the worker frees it
    marquee_->Start(10);
}

void DlgImportTxt::CmBrowse(int edit) {
    const platform::OwnerHandle owner = platform::OwnerOf(this);
    const bool fileMode = Control<wxRadioButton>(c::kImportFileMode)->GetValue();
    TextString path;
    bool chosen = false;
    bool error = false;
    using enum FileDialogFlags;
    // Log always gets a file chooser, and Source gets one only in file mode. Source in folder mode
    // and Target get the folder chooser, titled after the button.
    if (edit == c::kImportBrowseLog) {
        chosen = OpenFileDialog(owner, TextString(u"Log file"),
                                TextString(u"(Log file *.log)|*.log|(*.*)|*.*"),
                                kPathMustExist | kHideReadOnly, TextString(u""), path, &error);
    } else if (edit == c::kImportBrowseSource && fileMode) {
        chosen = OpenFileDialog(
            owner, TextString(u"Import txt file"),
            TextString(u"(CSV file *.csv|*.csv|(TXT file *.txt)|*.txt|(*.*)|*.*"),
            kFileMustExist | kPathMustExist | kHideReadOnly, TextString(u""), path, &error);
    } else {
        bool cancelled = false;
        BrowseForFolder(path, owner,
                        edit == c::kImportBrowseSource ? u"Source Directory" : u"Target Directory",
                        &error, &cancelled);
        chosen = !error && !cancelled;
    }
    const int target = edit == c::kImportBrowseSource   ? c::kImportSource
                       : edit == c::kImportBrowseTarget ? c::kImportTarget
                                                        : c::kImportLog;
    auto* text = Control<wxTextCtrl>(target);
    if (chosen) {
        SetText(target, path);
        // ChangeValue leaves the edit unmodified; MarkDirty flags the chosen path as a user
        // change.
        text->MarkDirty();
    }
    text->SetFocus();
}

void DlgImportTxt::JobEnded() {
    JobDialog::JobEnded();
    if (marquee_ != nullptr) marquee_->Stop();
    Control<wxStaticText>(c::kImportStatus)->SetLabel(wxString());
    Control<wxGauge>(c::kImportProgress)->SetValue(0);
}

// percent is ignored because the gauge only pulses; a null item leaves the status text unchanged.
void DlgImportTxt::EvJobProgress(int, const char16_t* item) {
    if (item == nullptr) return;
    Control<wxStaticText>(c::kImportStatus)->SetLabel(ToWx(std::u16string(item)));
}

}  // namespace kv::dialogs
