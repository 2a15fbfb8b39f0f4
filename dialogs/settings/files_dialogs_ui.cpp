/*
 * wxWidgets dialogs for the ephemeris module, the interpretation file list, the folders and files,
 * and the private and horoscopes folders. Each dialog's SetupWindow loads its controls from its
 * form's Fill, and StoreFields reads the controls back into the form's fields and returns the
 * form's StoreResult to OptionDialog. The folders dialog is driven by two tables, kPathBrowsers
 * for its browse buttons and kPathEdits for its edits, so a path added to both gets loading,
 * saving and browsing with no further code. The ephemeris dialog also overrides StoreOk so the
 * chosen module must bind before OK completes.
 */
#include "dialogs/settings/files_dialogs_ui.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "dialogs/settings/control_numbers.h"
#include "platform/message_port.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "settings/star_list.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;
using enum FileDialogFlags;

// For chosen files to read: both the folder and the file must exist.
constexpr FileDialogFlags kExistingFile = kHideReadOnly | kPathMustExist | kFileMustExist;
// For the save file: only its folder must exist, so a new name can be typed.
constexpr FileDialogFlags kNewFileInExistingFolder = kHideReadOnly | kPathMustExist;

// Dialog resource, help button and help page of each dialog; only the folders dialog carries a
// message, platform::WM_FOLDERS_CHANGED, in its last member.
constexpr OptionDialogSpec kEphemerisSpec{"DLG_116", 0, control::kHelpButton, u"adlgfm.htm", 0};
constexpr OptionDialogSpec kInterpretationSpec{"DLG_5000", 0, control::kHelpButton, u"adlglistinter.htm", 0};
constexpr OptionDialogSpec kPathsSpec{"DLG_1800", 0, control::kHelpButton, u"adlgrep.htm",
                                      platform::WM_FOLDERS_CHANGED};
constexpr OptionDialogSpec kPrivateFolderSpec{"DLG_1540", 0, control::kHelpButton, u"adlgprivdir.htm", 0};
constexpr OptionDialogSpec kHoroscopesFolderSpec{"DLG_29105", 0, control::kHelpButton, u"adlgprivdir.htm", 0};

// The hidden radio button that shows no module as chosen.
constexpr char kNoModule[] = "ID_NONE";
// Indexed by the form's module kind, 0..2, in both directions: SetupWindow checks
// kModuleRadios[kind] and StoreFields turns the checked radio back into its index.
constexpr int kModuleRadios[] = {control::kLowPrecisionModule, control::kSeriesModule, control::kJplModule};
// Label i shows infos[i] of the form's fields.
constexpr int kJplInfos[] = {control::kJplInfo1, control::kJplInfo2, control::kJplInfo3};

// A browse button of the folders and files dialog: its edit and what it asks for.
struct PathBrowser {
    int button;
    int edit;
    StringId title;
    const char16_t* filter;  // null for a folder
    FileDialogFlags flags;
};
// BrowsePath finds the row of the clicked button; a row with a filter opens a file chooser with
// that filter and those flags, a row without one a folder chooser.
constexpr PathBrowser kPathBrowsers[] = {
    {control::kBrowseScriptsFolder, control::kScriptsFolder, kStrScriptFolderLabel, nullptr, kNone},
    {control::kBrowseStarFile, control::kStarFile, kStrStarFileLabel, u"(*.skvr)|*.skvr",
     kExistingFile},
    {control::kBrowseCountriesFolder, control::kCountriesFolder, kStrCountryFolderLabel, nullptr,
     kNone},
    {control::kBrowseTextEditor, control::kTextEditor, kStrTextEditorLabel, u"(exe file *)|*",
     kExistingFile},
    {control::kBrowseDatabaseMapping, control::kDatabaseMapping, kStrDatabaseIniFileLabel,
     u"(ini file *.ini)|*.ini", kExistingFile},
    {control::kBrowseSaveFile, control::kSaveFile, kStrChartSaveFileTitle, u"(*.txt)|*.*",
     kNewFileInExistingFolder},
};

// One edit of the folders dialog: its control, the maximum length it accepts and the Fields member
// it loads from and stores into.
struct PathEdit {
    int edit;
    int limit;
    std::u16string PathsForm::Fields::*field;
};
// SetupWindow and StoreFields both walk this table, so each edit round-trips through the same
// field with the same limit.
constexpr PathEdit kPathEdits[] = {
    {control::kScriptsFolder, 258, &PathsForm::Fields::scriptsFolder},
    {control::kStarFile, 258, &PathsForm::Fields::starFile},
    {control::kCountriesFolder, 258, &PathsForm::Fields::countriesFolder},
    {control::kTextEditor, 258, &PathsForm::Fields::textEditor},
    {control::kDatabaseMapping, 259, &PathsForm::Fields::databaseMapping},
    {control::kDefaultCountry, 253, &PathsForm::Fields::defaultCountry},
    {control::kDefaultState, 253, &PathsForm::Fields::defaultState},
    {control::kSaveFile, 258, &PathsForm::Fields::saveFile},
};

// A chosen file path into its edit, marked modified and focused.
void PutChosenPath(wxTextCtrl* edit, const TextString& path) {
    // SetValue, unlike ChangeValue, sends a text event, so handlers bound to the edit see the
    // chosen path.
    edit->SetValue(ToWx(std::u16string(path.View())));
    edit->MarkDirty();
    edit->SetFocus();
}

bool IsBlank(const TextString& text) {
    // Blank means null, empty or spaces only; a tab counts as a character.
    return text.IsNullOrEmpty() || std::u16string_view(text.View()).find_first_not_of(u' ') == std::u16string_view::npos;
}

}  // namespace

// --- Ephémérides -------------------------------------------------------------------------

DlgOptFM::DlgOptFM(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kEphemerisSpec), form_(holder) {
    // Any module radio change re-evaluates which JPL controls are enabled.
    for (int radio : kModuleRadios) {
        ControlWindow(radio)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableJplFields(); });
    }
    BindButton(control::kJplBrowse, &DlgOptFM::BrowseJplFile);
}

void DlgOptFM::SetupWindow() {
    const EphemerisForm::Fields fields = form_.Fill();
    Control<wxTextCtrl>(control::kJplPath)->ChangeValue(ToWx(fields.jplFile));
    ShowInfos(fields.infos);
    // With no kind stored the hidden radio found by name is checked, so none of the three visible
    // radios shows as chosen.
    if (fields.kind >= 0) Control<wxRadioButton>(kModuleRadios[fields.kind])->SetValue(true);
    else static_cast<wxRadioButton*>(FindWindow(kNoModule))->SetValue(true);
    // Enabled unless dunvale or quiralt is the stored module.
    const bool jpl = fields.kind != 0 && fields.kind != 1;
    for (int id : {control::kJplPath, control::kJplBrowse, control::kJplInfo1, control::kJplInfo2, control::kJplInfo3}) {
        ControlWindow(id)->Enable(jpl);
    }
}

void DlgOptFM::EnableJplFields() {
    const bool jpl = Control<wxRadioButton>(control::kJplModule)->GetValue();
    for (int id : {control::kJplPath, control::kJplBrowse, control::kJplInfo1, control::kJplInfo2, control::kJplInfo3}) {
        ControlWindow(id)->Enable(jpl);
    }
}

void DlgOptFM::ShowInfos(const std::array<std::u16string, 3>& infos) {
    for (size_t i = 0; i < infos.size(); ++i) {
        auto* info = Control<wxStaticText>(kJplInfos[i]);
        info->SetLabel(ToWx(infos[i]));
        info->SetToolTip(ToWx(infos[i]));
    }
}

void DlgOptFM::BrowseJplFile() {
    // Browsing is ignored while dunvale or quiralt is checked; it runs with the JPL radio or none
    // checked.
    if (Control<wxRadioButton>(control::kLowPrecisionModule)->GetValue() ||
        Control<wxRadioButton>(control::kSeriesModule)->GetValue()) {
        return;
    }
    TextString path;
    bool error = false;
    // Files without a dot must show: every name is offered.
    if (!OpenFileDialog(platform::OwnerOf(this), TextString(LoadResString(kStrChooseJplFileTitle)), TextString(u"(*)|*"),
                        kExistingFile, TextString(u""), path, &error)) {
        return;
    }
    PutChosenPath(Control<wxTextCtrl>(control::kJplPath), path);
    // The labels take the chosen file's titles, or three empty lines for a file that is not a JPL
    // ephemeris.
    ShowInfos(EphemerisForm::JplTitles(path));
}

StoreResult DlgOptFM::StoreFields() {
    EphemerisForm::Fields fields;
    // The first checked radio gives the kind; with none checked it stays -1, which Store turns
    // into 0.
    for (int kind = 0; kind < 3; ++kind) {
        if (Control<wxRadioButton>(kModuleRadios[kind])->GetValue()) {
            fields.kind = kind;
            break;
        }
    }
    fields.jplFile = FromWx(Control<wxTextCtrl>(control::kJplPath)->GetValue());
    for (size_t i = 0; i < fields.infos.size(); ++i) {
        // The infos come from the labels, so Store keeps exactly the titles the dialog shows.
        fields.infos[i] = FromWx(Control<wxStaticText>(kJplInfos[i])->GetLabel());
    }
    return form_.Store(fields);
}

bool DlgOptFM::StoreOk() {
    std::u16string error;
    bool bound = false;
    {
        // The busy cursor lasts only while binding and is gone before any message box appears.
        wxBusyCursor busy;
        bound = form_.BindWorkingModule(&error);
    }
    // On failure the loader's text is shown and OK stops before OptionDialog::StoreOk runs.
    if (!bound) {
        platform::ShowMessage(platform::OwnerOf(this), error, u"Error", platform::MessageIcon::Error);
        return false;
    }
    return OptionDialog::StoreOk();
}

// --- Liste fichiers d'interprétation ------------------------------------------------------

DlgListInter::DlgListInter(wxWindow* parent, Shared<OptionsRecord> options,
                           Shared<InterpretationFileList> list)
    : OptionDialog(parent, kInterpretationSpec),
      form_(options, list),
      lines_(Control<wxListBox>(control::kInterpretationLines)) {
    // The id edit accepts digits only, and the path edit is held to the form's field length.
    Control<wxTextCtrl>(control::kInterpretationId)->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    Control<wxTextCtrl>(control::kInterpretationPath)->SetMaxLength(InterpretationListForm::kFieldUnits);
    // Selecting a line shows it in the edits; typing in either edit rewrites the selected line.
    lines_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelectedLine(); });
    for (int edit : {control::kInterpretationId, control::kInterpretationPath}) {
        ControlWindow(edit)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSelectedLine(); });
    }
    BindButton(control::kInterpretationAdd, &DlgListInter::AddLine);
    BindButton(control::kInterpretationRemove, &DlgListInter::RemoveLine);
    BindButton(control::kInterpretationBrowse, &DlgListInter::BrowseInterpretationFile);
}

void DlgListInter::SetupWindow() {
    {
        wxBusyCursor busy;
        wxWindowUpdateLocker frozen(lines_);
        lines_->Clear();
        for (const std::u16string& line : form_.Fill()) lines_->Append(ToWx(line));
    }
    SelectLine(0);
}

std::vector<std::u16string> DlgListInter::Lines() const {
    std::vector<std::u16string> lines;
    for (unsigned i = 0; i < lines_->GetCount(); ++i) lines.push_back(FromWx(lines_->GetString(i)));
    return lines;
}

void DlgListInter::SelectLine(int line) {
    // An out-of-range line leaves the selection as it is, but the edits are still refreshed from
    // it.
    if (line >= 0 && line < static_cast<int>(lines_->GetCount())) lines_->SetSelection(line);
    ShowSelectedLine();
}

void DlgListInter::ShowSelectedLine() {
    // filling_ makes UpdateSelectedLine ignore text events while the edits are being refilled, so
    // showing a line never writes it back.
    filling_ = true;
    auto* id = Control<wxTextCtrl>(control::kInterpretationId);
    auto* path = Control<wxTextCtrl>(control::kInterpretationPath);
    const int selected = lines_->GetSelection();
    if (selected == wxNOT_FOUND) {
        id->ChangeValue(wxString());
        path->ChangeValue(wxString());
    } else {
        const auto [idText, pathText] = InterpretationListForm::Split(FromWx(lines_->GetString(selected)));
        id->ChangeValue(ToWx(idText));
        path->ChangeValue(ToWx(pathText));
    }
    filling_ = false;
}

void DlgListInter::UpdateSelectedLine() {
    const int selected = lines_->GetSelection();
    // No line is rewritten while the edits are being filled or when nothing is selected.
    if (filling_ || selected == wxNOT_FOUND) return;
    const std::u16string line =
        InterpretationListForm::EditedLine(FromWx(Control<wxTextCtrl>(control::kInterpretationId)->GetValue()),
                                           FromWx(Control<wxTextCtrl>(control::kInterpretationPath)->GetValue()));
    wxWindowUpdateLocker frozen(lines_);
    lines_->SetString(static_cast<unsigned>(selected), ToWx(line));
    // The selection is set again after the string is replaced so the edited line stays selected.
    lines_->SetSelection(selected);
}

void DlgListInter::AddLine() {
    const int selected = lines_->GetSelection();
    if (selected == wxNOT_FOUND) return;
    // The selected line is duplicated at the end and the copy, at the index Append returns,
    // becomes the selection.
    SelectLine(lines_->Append(lines_->GetString(static_cast<unsigned>(selected))));
}

void DlgListInter::RemoveLine() {
    const int selected = lines_->GetSelection();
    // The last line stays: the list is never empty.
    if (lines_->GetCount() < 2 || selected == wxNOT_FOUND) return;
    lines_->Delete(static_cast<unsigned>(selected));
    // The line at the same position is selected, or the new last line: deleting index 2 of three
    // lines selects index 1.
    SelectLine(std::min(selected, static_cast<int>(lines_->GetCount()) - 1));
}

void DlgListInter::BrowseInterpretationFile() {
    TextString path;
    bool error = false;
    if (!OpenFileDialog(platform::OwnerOf(this), TextString(u"Interpretation text file"), TextString(u"(*.txt)|*.txt"),
                        kExistingFile, TextString(u""), path, &error)) {
        return;
    }
    // The text event rewrites the selected line.
    PutChosenPath(Control<wxTextCtrl>(control::kInterpretationPath), path);
}

void DlgListInter::ShowProblem(const ListProblem& problem) {
    // The box comes first; the line is selected only when the problem names one.
    ShowBox(platform::OwnerOf(this), problem.text, problem.caption, platform::MessageIcon::Warning);
    if (problem.line >= 0) SelectLine(problem.line);
}

StoreResult DlgListInter::StoreFields() {
    const std::vector<std::u16string> lines = Lines();
    // A list check problem adds a general box after its own; a commit problem shows only its own.
    // Both refuse silently because the messages are already shown.
    if (auto problem = InterpretationListForm::CheckList(lines)) {
        ShowProblem(*problem);
        ShowBox(platform::OwnerOf(this), kStrFileListError, kStrError, platform::MessageIcon::Warning);
        return StoreResult::RefusedSilently();
    }
    if (auto problem = form_.Commit(lines)) {
        ShowProblem(*problem);
        return StoreResult::RefusedSilently();
    }
    return StoreResult::Stored();
}

// --- Répertoires et fichiers -------------------------------------------------------------

DlgOptRepertoires::DlgOptRepertoires(wxWindow* parent, Shared<OptionsRecord> holder,
                                     Shared<StarList> stars)
    : OptionDialog(parent, kPathsSpec), form_(holder), options_(holder), stars_(stars) {
    // The button is captured by value so each handler passes its own control number.
    for (const PathBrowser& browser : kPathBrowsers) {
        const int button = browser.button;
        ControlWindow(button)->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) { BrowsePath(button); });
    }
}

void DlgOptRepertoires::SetupWindow() {
    const PathsForm::Fields fields = form_.Fill();
    for (const PathEdit& edit : kPathEdits) {
        auto* text = Control<wxTextCtrl>(edit.edit);
        // Each edit takes its limit from the table before its value is set.
        text->SetMaxLength(static_cast<unsigned long>(edit.limit));
        text->ChangeValue(ToWx(fields.*edit.field));
    }
}

StoreResult DlgOptRepertoires::StoreFields() {
    PathsForm::Fields fields;
    // Each edit's text goes into the member its table row points to.
    for (const PathEdit& edit : kPathEdits) fields.*edit.field = FromWx(Control<wxTextCtrl>(edit.edit)->GetValue());
    return form_.Store(fields);
}

void DlgOptRepertoires::BrowsePath(int button) {
    for (const PathBrowser& browser : kPathBrowsers) {
        // The row of the clicked button is found by a linear scan; a button in no row does
        // nothing.
        if (browser.button != button) continue;
        auto* edit = Control<wxTextCtrl>(browser.edit);
        TextString path;
        bool error = false;
        if (browser.filter != nullptr) {
            if (!OpenFileDialog(platform::OwnerOf(this), TextString(LoadResString(browser.title)),
                                TextString(browser.filter), browser.flags, TextString(u""), path, &error)) {
                return;
            }
        } else {
            bool cancelled = false;
            BrowseForFolder(path, platform::OwnerOf(this), LoadResString(browser.title), &error, &cancelled);
            // A blank folder, from a cancel or an error, leaves the edit alone; the error and
            // cancel flags are not read.
            if (IsBlank(path)) return;
        }
        PutChosenPath(edit, path);
        return;
    }
}

void DlgOptRepertoires::BeforeBroadcast() {
    // Nothing is reloaded without a star slot and an options record.
    if (!stars_.HasSlot() || !options_) return;
    // No list (no star file, or a bad one): the stars in use stay.
    if (std::unique_ptr<StarList> list = LoadStarsFile(options_)) stars_.Replace(std::move(list));
}

// --- Répertoire privé / horoscopes --------------------------------------------------------

FolderDialog::FolderDialog(wxWindow* parent, Shared<OptionsRecord> holder, Kind kind)
    : OptionDialog(parent, kind == Kind::Private ? kPrivateFolderSpec : kHoroscopesFolderSpec),
      kind_(kind),
      form_(holder, kind == Kind::Private ? kPrivateDirValue : kHoroscopesDirValue,
            kind == Kind::Private ? control::kPrivateNewFolder : control::kHoroscopesNewFolder) {
    // The browse button of this kind is the one bound.
    BindButton(kind == Kind::Private ? control::kPrivateBrowse : control::kHoroscopesBrowse, &FolderDialog::BrowseFolder);
}

void FolderDialog::SetupWindow() {
    const bool isPrivate = kind_ == Kind::Private;
    Control<wxTextCtrl>(isPrivate ? control::kPrivateCurrentFolder : control::kHoroscopesCurrentFolder)
        ->ChangeValue(ToWx(form_.Fill(platform::OwnerOf(this))));
    auto* newFolder = Control<wxTextCtrl>(isPrivate ? control::kPrivateNewFolder : control::kHoroscopesNewFolder);
    newFolder->ChangeValue(wxString());
    // The field to type in has the focus once the dialog shows, not the read-only one.
    CallAfter([newFolder] { newFolder->SetFocus(); });
}

StoreResult FolderDialog::StoreFields() {
    const int field = kind_ == Kind::Private ? control::kPrivateNewFolder : control::kHoroscopesNewFolder;
    // The busy cursor stays for the whole Store.
    wxBusyCursor busy;
    return form_.Store(FromWx(Control<wxTextCtrl>(field)->GetValue()), platform::OwnerOf(this));
}

void FolderDialog::BrowseFolder() {
    TextString folder;
    bool error = false;
    bool cancelled = false;
    BrowseForFolder(folder, platform::OwnerOf(this),
                    LoadResString(kind_ == Kind::Private ? kStrPrivateFolderLabel : kStrHoroscopesFolderTitle), &error,
                    &cancelled);
    // A blank folder is ignored; SetValue sends a text event, unlike the ChangeValue used in
    // SetupWindow.
    if (IsBlank(folder)) return;
    Control<wxTextCtrl>(kind_ == Kind::Private ? control::kPrivateNewFolder : control::kHoroscopesNewFolder)
        ->SetValue(ToWx(std::u16string(folder.View())));
}

void RunFolderDialog(wxWindow* parent, Shared<OptionsRecord> holder, FolderDialog::Kind kind) {
    // Made on the heap and released with Destroy once the modal run returns; the run's result is
    // discarded.
    auto* dialog = new FolderDialog(parent, holder, kind);
    static_cast<void>(dialog->RunModal());  // the dialog has done all there is to do
    dialog->Destroy();
}

}  // namespace kv::dialogs
