/*
 * Builds the paged record editor for the four reference-data files, and the commands that open it.
 * An EditorSpec picks the layout, the edit numbers, the labels and the codec. The constructor lays
 * out one row of text fields per record, a position line, move buttons with go-to and delete
 * number fields, and Save and Fermer, then fills the first page. Each move, save and close goes
 * through MayLeavePage, which asks before typed changes are lost; FillPage then copies the pager's
 * page back into the fields. Controls are looked up by their window name "ID_<number>", so the
 * enum values and firstEdit are also lookup keys.
 */
#include "tools/record_editor_ui.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "tools/tools_commands.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

// Numbers of the position, move, number and save controls. Name turns each into the window name
// that Control() and the tests search for, so changing a value changes that lookup.
enum Control : int {
    kFirst = 5000,
    kPageBack = 5001,
    kRecordBack = 5002,
    kGoTo = 5003,
    kRecordForward = 5004,
    kPageForward = 5005,
    kLast = 5006,
    kDelete = 5007,
    kSave = 5008,
    kFirstIndex = 5009,
    kLastIndex = 5010,
};

// The go-to and delete fields keep 14 characters.
constexpr int kNumberFieldUnits = 14;

// For example, 5009 gives "ID_5009".
wxString Name(int number) { return wxString::Format("ID_%d", number); }

wxString Text(std::u16string_view text) { return platform::ToWx(std::u16string(text)); }

// The longest text a field commonly shows, which its box must show whole: the dates and the
// daylight-saving corrections and comments of the shipped tables.
const char16_t* WidestText(int dialog, int field) {
    constexpr const char16_t* kDate = u"-3000-01-01 00:00:00.00 GD";
    // Only the zones (2600) and the star reference date (2900, field 2) have a widest text. Every
    // other field gets null and keeps the width given in the constructor.
    if (dialog == 2600) {
        constexpr const char16_t* kZoneFields[] = {kDate, kDate, u" 7777h00'00.00\"",
                                                   u"Heure locale moyenne"};
        return field >= 0 && field < 4 ? kZoneFields[field] : nullptr;
    }
    return dialog == 2900 && field == 2 ? kDate : nullptr;
}

// Widens the field to show `widest` whole (nothing to do without one); whether it grew. The
// frame round the text is only measured right once the field is realized: the dialog asks
// again when it shows.
bool WidenToText(wxTextCtrl* edit, const char16_t* widest) {
    if (widest == nullptr) return false;
    // GetSizeFromTextSize adds the control's own frame to the measured text width, giving the
    // outer width the field needs.
    const int needed = edit->GetSizeFromTextSize(edit->GetTextExtent(Text(widest))).x;
    if (needed <= edit->GetMinSize().x) return false;
    // Only the width: a realized field asked for its height again gets a taller one.
    edit->SetMinSize(
        wxSize(needed, edit->GetMinSize().y > 0 ? edit->GetMinSize().y : edit->GetSize().y));
    return true;
}

// At least `width` pixels at 96 ppi, and wide enough for the field's widest text.
void SetFieldWidth(wxTextCtrl* edit, int width, const char16_t* widest) {
    // FromDIP scales from 96 ppi, so 150 becomes 300 pixels at 192 ppi. A height of -1 leaves the
    // height to the control.
    edit->SetMinSize(wxSize(edit->FromDIP(width), -1));
    WidenToText(edit, widest);
}

}  // namespace

// Edit numbers start at 1101 and run row by row. With the five fields the test expects, row 11,
// field 4 is 1101 + 11*5 + 4 = 1160.
const EditorSpec& CitiesEditor() {
    static const EditorSpec spec{2300, u"Villes",
                                 {u"Ville", u"Département", u"Longitude", u"Latitude", u"Z.H."},
                                 12, 1101, u"1er page:", u"Aller en ", u"Supp en", kCityCodec,
                                 u"html/iddlgville_hlp.htm"};
    return spec;
}

// Six rows a page, with edit numbers from 5011.
const EditorSpec& ZonesEditor() {
    static const EditorSpec spec{2600, u"Zones horaires",
                                 {u"Date/Heure Début", u"Date Heure Fin", u"Correction (heures)",
                                  u"Commentaires"},
                                 6, 5011, u"Premier page:", u"Aller à:", u"Supp à:",
                                 kDstCorrectionCodec, u"html/iddlgzh_hlp.htm"};
    return spec;
}

const EditorSpec& CountriesEditor() {
    static const EditorSpec spec{2700, u"Répertoires des pays",
                                 {u"Nom du pays ou de l'état:", u"Répertoire associé:",
                                  u"Pays propriétaire (optionnel):"},
                                 12, 5111, u"1er page:", u"Aller en:", u"Supp en:",
                                 kCountryDirectoryCodec, u"html/iddlgrep_hlp.htm"};
    return spec;
}

// Three rows a page. Each row is drawn in its own box with a label beside each field.
const EditorSpec& StarsEditor() {
    static const EditorSpec spec{2900, u"Etoiles",
                                 {u"n°:", u"Nom:", u"Ref Date:", u"Magnitude:", u"Spectre:",
                                  u"AD:", u"DEC:", u"AD mvt propre annuel:",
                                  u"Dec mvt propre annuel:", u"Comments:", u"Dessiner l'étoile:"},
                                 3, 5212, u"1er page:", u"Aller à:", u"Supp à:", kStarCodec,
                                 u"html/iddlgetoiles_hlp.htm"};
    return spec;
}

// The pager gets the path as UTF-8 and the spec's row count as its page size. A null help file is
// kept as an empty string.
DlgFichier::DlgFichier(wxWindow* parent, const EditorSpec& spec, const std::u16string& path,
                       const char16_t* helpFile)
    : wxDialog(parent, wxID_ANY, Text(spec.caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      spec_(spec),
      pager_(Utf16ToUtf8(path), spec.codec, spec.rows),
      path_(path),
      helpFile_(helpFile != nullptr ? helpFile : u"") {
    SetName(Name(spec.dialog));
    // The number of fields comes from the codec, not from the labels. Field numbering and the
    // saved texts both follow it.
    const int fields = spec.codec.fieldCount;
    const bool stars = spec.dialog == 2900;
    auto* top = new wxBoxSizer(wxVERTICAL);

    // An edit's number is firstEdit + row*fields + field, and its pointer is pushed row by row
    // into fields_. Field() relies on that order to index the vector. The first star field is
    // read-only.
    const auto addField = [this, &spec, fields](wxWindow* owner, int row, int field) {
        const int number = spec.firstEdit + row * fields + field;
        const bool readOnly = spec.dialog == 2900 && field == 0;
        auto* edit = new wxTextCtrl(owner, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, readOnly ? wxTE_READONLY : 0);
        edit->SetName(Name(number));
        fields_.push_back(edit);
        return edit;
    };
    if (!stars) {
        // One column per field. The labels are added first, so they form the header row above the
        // record rows.
        auto* grid = new wxFlexGridSizer(fields, 4, 8);
        for (const char16_t* label : spec.labels) grid->Add(new wxStaticText(this, wxID_ANY, Text(label)));
        for (int r = 0; r < spec.rows; ++r) {
            for (int f = 0; f < fields; ++f) {
                wxTextCtrl* edit = addField(this, r, f);
                // The last column of the cities is a table number.
                const int width = spec.dialog == 2300 && f == 4   ? 60
                                  : spec.dialog == 2600 && f < 2 ? 190
                                  : spec.dialog == 2700          ? 200
                                                                 : 150;
                SetFieldWidth(edit, width, WidestText(spec.dialog, f));
                grid->Add(edit, 0, wxEXPAND);
            }
        }
        // Every column may grow. The last one gets proportion 0 and the others 1.
        for (int f = 0; f < fields; ++f) grid->AddGrowableCol(static_cast<size_t>(f), f == fields - 1 ? 0 : 1);
        top->Add(grid, 1, wxEXPAND | wxALL, 10);
    } else {
        for (int r = 0; r < spec.rows; ++r) {
            auto* box = new wxStaticBoxSizer(wxVERTICAL, this);
            // Six columns hold three label and field pairs per line, so columns 1, 3 and 5 are the
            // fields that may grow.
            auto* grid = new wxFlexGridSizer(6, 4, 6);
            for (int f = 0; f < fields; ++f) {
                grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, Text(spec.labels[static_cast<size_t>(f)])),
                          0, wxALIGN_CENTER_VERTICAL);
                wxTextCtrl* edit = addField(box->GetStaticBox(), r, f);
                // The reference date and the comment are the long texts.
                SetFieldWidth(edit, f == 2 || f == 9 ? 190 : 130, WidestText(spec.dialog, f));
                grid->Add(edit, 0, wxEXPAND);
            }
            for (size_t c : {1u, 3u, 5u}) grid->AddGrowableCol(c, 1);
            box->Add(grid, 1, wxEXPAND | wxALL, 4);
            top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
        }
    }

    auto* positions = new wxBoxSizer(wxHORIZONTAL);
    // Each position value is an empty 70-DIP static named by its number. FillPage writes the first
    // index and the last record number into them.
    const auto addStatic = [this, positions](const char16_t* label, int number) {
        positions->Add(new wxStaticText(this, wxID_ANY, Text(label)), 0, wxALIGN_CENTER_VERTICAL);
        auto* value = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                       wxSize(FromDIP(70), -1));
        value->SetName(Name(number));
        positions->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    };
    addStatic(spec.firstLabel, kFirstIndex);
    addStatic(u"Dernier fichier:", kLastIndex);
    top->Add(positions, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    // The move buttons are 36 DIP wide, since every number passed here is below kSave. A click
    // calls Navigate with the button's number.
    const auto addButton = [this, moves](const char16_t* label, int number) {
        auto* button = new wxButton(this, wxID_ANY, Text(label), wxDefaultPosition,
                                    number < kSave ? wxSize(FromDIP(36), -1) : wxDefaultSize);
        button->SetName(Name(number));
        button->Bind(wxEVT_BUTTON, [this, number](wxCommandEvent&) {
            number == kSave ? Save() : Navigate(number);
        });
        moves->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    };
    // A number field with a label. Enter runs Navigate with the field's number, and
    // kNumberFieldUnits caps the typed length.
    const auto addNumber = [this, moves](const char16_t* label, int number) {
        moves->Add(new wxStaticText(this, wxID_ANY, Text(label)), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
        auto* edit = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(FromDIP(60), -1), wxTE_PROCESS_ENTER);
        edit->SetMaxLength(kNumberFieldUnits);
        edit->SetName(Name(number));
        edit->Bind(wxEVT_TEXT_ENTER, [this, number](wxCommandEvent&) { Navigate(number); });
        moves->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    };
    addButton(u"|<", kFirst);
    addButton(u"<<", kPageBack);
    addButton(u"<", kRecordBack);
    addNumber(spec.gotoLabel, kGoTo);
    addButton(u">", kRecordForward);
    addButton(u">>", kPageForward);
    addButton(u">|", kLast);
    addNumber(spec.deleteLabel, kDelete);
    top->Add(moves, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // The save button is bound on its own, to Save, which refills the page only after a successful
    // write.
    auto* save = new wxButton(this, wxID_ANY, Text(u"&Sauver"));
    save->SetName(Name(kSave));
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); });
    buttons->Add(save, 0, wxRIGHT, 6);
    // The close button carries wxID_CANCEL. That id is bound below to Close and is also the Escape
    // id, so the close button and the Escape key end in the same question.
    auto* close = new wxButton(this, wxID_CANCEL, Text(u"&Fermer"));
    buttons->Add(close);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    // The text frame is only measured right once the field is realized, so widths are checked
    // again when the dialog shows. Skip lets default show handling go on. If any field grew,
    // SetSizeHints refits the dialog.
    Bind(wxEVT_SHOW, [this, fields](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown()) return;
        bool grew = false;
        for (size_t i = 0; i < fields_.size(); ++i) {
            // fields_ is row by row, so i % fields is the field index; with four zone fields, i =
            // 6 is row 1, field 2.
            grew |= WidenToText(fields_[i], WidestText(spec_.dialog, static_cast<int>(i) % fields));
        }
        if (grew) GetSizer()->SetSizeHints(this);
    });

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
    // The default close is vetoed so the window survives, and Close() asks about unsaved edits,
    // then ends the modal loop or hides.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
        Close();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Keys other than F1 go on to the focused control. F1 opens the spec's help topic in the
        // given help file and is consumed.
        if (event.GetKeyCode() != WXK_F1) return event.Skip();
        const std::u16string topic(spec_.helpTopic);
        tools::ShowToolsHelp(platform::OwnerOf(this), helpFile_.c_str(), topic.c_str());
    });
    CentreOnParent();
    // The first page is read at construction, so a failed read already shows its box here.
    FillPage();
}

// Searches this dialog's children for the name and gives null when none has it.
wxWindow* DlgFichier::Control(int number) const { return FindWindowByName(Name(number), this); }

// Gives null when row and field fall outside the built grid.
wxTextCtrl* DlgFichier::Field(int row, int field) const {
    const size_t i = static_cast<size_t>(row * spec_.codec.fieldCount + field);
    return i < fields_.size() ? fields_[i] : nullptr;
}

void DlgFichier::FillPage() {
    // A pager already bad is not read again. The first read that fails shows the error box once.
    if (pager_.IsBad()) return;
    const RecordPager::Page page = pager_.ReadPage();
    if (pager_.IsBad()) return ShowIoFailure();
    const int fields = spec_.codec.fieldCount;
    for (int r = 0; r < spec_.rows; ++r) {
        for (int f = 0; f < fields; ++f) {
            const bool filled = r < static_cast<int>(page.size());
            // Rows past the page's records are emptied, so a short last page leaves blank rows for
            // new records.
            Field(r, f)->ChangeValue(filled ? Text(page[static_cast<size_t>(r)][static_cast<size_t>(f)])
                                            : wxString());
        }
    }
    static_cast<wxStaticText*>(Control(kFirstIndex))->SetLabel(wxString::Format("%u", pager_.FirstIndex()));
    // The last record number is Count - 1; an empty file shows nothing.
    static_cast<wxStaticText*>(Control(kLastIndex))
        ->SetLabel(pager_.Count() > 0 ? wxString::Format("%u", pager_.Count() - 1) : wxString());
    const int filled = static_cast<int>(page.size());
    // The focus goes to the first empty row, or to row 0 when the page is full. With 12 rows and 1
    // record, row 1 gets it; with 12 records, 12 % 12 = 0.
    FocusRow(filled % spec_.rows);
    // Gives -1 for an empty page. SavePage passes it to the pager alongside every row's texts.
    lastRowShown_ = filled - 1;
    // The page just shown counts as unchanged, so MayLeavePage asks nothing until the user types.
    DiscardEdits();
}

void DlgFichier::FocusRow(int row) {
    // Stars start at field 1, because field 0 is read-only.
    if (wxTextCtrl* first = Field(row, spec_.dialog == 2900 ? 1 : 0)) first->SetFocus();
}

bool DlgFichier::AnyFieldModified() const {
    for (const wxTextCtrl* field : fields_)
        if (field->IsModified()) return true;
    return false;
}

void DlgFichier::DiscardEdits() {
    for (wxTextCtrl* field : fields_) field->DiscardEdits();
}

void DlgFichier::ShowIoFailure() {
    // Only the first failure in a dialog's life shows a box.
    if (reportedFailure_) return;
    reportedFailure_ = true;
    ShowBox(platform::OwnerOf(this), path_, kStrFileProcessingError, platform::MessageIcon::Error);
}

bool DlgFichier::SavePage() {
    if (pager_.IsBad()) return false;
    // Every row is sent, blank ones too, with one text per field.
    RecordPager::Page texts(static_cast<size_t>(spec_.rows));
    for (int r = 0; r < spec_.rows; ++r) {
        for (int f = 0; f < spec_.codec.fieldCount; ++f)
            texts[static_cast<size_t>(r)].push_back(platform::FromWx(Field(r, f)->GetValue()));
    }
    const RecordPager::SaveOutcome outcome = pager_.SavePage(texts, lastRowShown_);
    // A field the codec refuses shows the codec's message. That field is then focused and
    // selected, and the edits stay pending.
    if (outcome.kind == RecordPager::SaveOutcome::kFieldRefused) {
        platform::ShowMessage(platform::OwnerOf(this), outcome.error, LoadResString(kStrError),
                              platform::MessageIcon::Error);
        wxTextCtrl* field = Field(outcome.row, outcome.field);
        field->SetFocus();
        field->SelectAll();
        return false;
    }
    if (outcome.kind == RecordPager::SaveOutcome::kIoFailed) {
        ShowIoFailure();
        return false;
    }
    // After a good write, the fields count as unchanged.
    DiscardEdits();
    return true;
}

bool DlgFichier::MayLeavePage() {
    // The question comes only when at least one field was typed into.
    if (!AnyFieldModified()) return true;
    wxBell();
    // Yes gives the save's result, so a refused field or a failed write stops the action. No drops
    // the edits and lets the action go on.
    if (ShowBox(platform::OwnerOf(this), kStrAskSaveChangedRecords, kStrConfirmationCaption,
                platform::MessageIcon::Question,
                platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes)
        return SavePage();
    DiscardEdits();
    return true;
}

bool DlgFichier::TypedRecord(int control, uint32_t* index) const {
    // Line breaks are stripped before parsing. A non-number, a negative or an index at or past
    // Count is refused, so in an empty file every number is refused.
    wxString text = static_cast<wxTextCtrl*>(Control(control))->GetValue().Left(299);
    text.Replace("\n", "");
    text.Replace("\r", "");
    long n = 0;
    if (!text.ToLong(&n) || n < 0 || static_cast<unsigned long>(n) >= pager_.Count()) return false;
    *index = static_cast<uint32_t>(n);
    return true;
}

void DlgFichier::DeleteTyped() {
    uint32_t n = 0;
    // With an unusable number nothing is deleted, but the clamp and the refill still run.
    if (TypedRecord(kDelete, &n)) {
        const std::u16string first = pager_.FirstFieldOf(n);
        // The first field names the record in the question, as in "... Ville 05 n°: 5".
        if (pager_.IsBad()) return ShowIoFailure();
        const std::u16string question = std::u16string(LoadResString(kStrAskDeleteRecord)) + u" " +
                                        first + u" n°: " + platform::FromWx(wxString::Format("%u", n));
        wxBell();
        if (ShowBox(platform::OwnerOf(this), question, kStrConfirmationCaption,
                    platform::MessageIcon::Question,
                    platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes &&
            !pager_.DeleteRecord(n))
            return ShowIoFailure();
    }
    // After a delete, a first index beyond the count is moved back to the last record, or to 0
    // when the file is empty.
    if (pager_.FirstIndex() > pager_.Count())
        pager_.SetFirstIndex(pager_.Count() > 0 ? pager_.Count() - 1 : 0);
    FillPage();
}

void DlgFichier::Navigate(int control) {
    // A bad pager ignores every move. Otherwise unsaved edits are settled before the page changes.
    if (pager_.IsBad() || !MayLeavePage()) return;
    if (control == kGoTo || control == kDelete) {
        if (control == kGoTo) {
            uint32_t n = 0;
            if (TypedRecord(kGoTo, &n)) {
                pager_.SetFirstIndex(n);
                FillPage();
            }
        } else {
            DeleteTyped();
        }
        // After go-to or delete, the number field is reset to the current first index and
        // refocused. Typing 40 in a 30-record file whose page starts at 29 leaves "29".
        auto* field = static_cast<wxTextCtrl*>(Control(control));
        field->ChangeValue(wxString::Format("%u", pager_.FirstIndex()));
        field->SetFocus();
        return;
    }
    // Each pager call gives the first index the move would reach.
    uint32_t target = pager_.FirstIndex();
    switch (control) {
        case kFirst: target = pager_.FirstPage(); break;
        case kPageBack: target = pager_.PageBack(); break;
        case kRecordBack: target = pager_.RecordBack(); break;
        case kRecordForward: target = pager_.RecordForward(); break;
        case kPageForward: target = pager_.PageForward(); break;
        case kLast: target = pager_.LastPage(); break;
        default: return;
    }
    // A move that cannot go further only refocuses row 0, without reading the page again.
    if (target == pager_.FirstIndex()) return FocusRow(0);
    pager_.SetFirstIndex(target);
    FillPage();
}

void DlgFichier::Save() {
    // A refused or failed save leaves the typed texts in place.
    if (SavePage()) FillPage();
}

void DlgFichier::Close() {
    // A bad pager closes without the question.
    if (!pager_.IsBad() && !MayLeavePage()) return;
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        Hide();
    }
}

namespace tools {
namespace {

void Edit(wxWindow* frame, const EditorSpec& spec, const char16_t* title, const char16_t* file) {
    const platform::OwnerHandle owner = platform::OwnerOf(frame);
    TextString path(file);
    bool error = false;
    // A cancelled file dialog ends the command quietly. The error flag is not looked at here.
    if (!OpenFileDialog(owner, TextString(title), TextString(u"(*.*)|*.*|"),
                        FileDialogFlags::kPathMustExist | FileDialogFlags::kHideReadOnly,
                        TextString(u""), path, &error))
        return;
    // A name that does not exist yet makes a new, empty file; one that cannot be opened or
    // made (a folder, no permission) is named in a box. The dialog then replaces the file
    // whole at each save.
    std::FILE* stream = std::fopen(path.ToUtf8().c_str(), FileExists(path) ? "r+b" : "w+b");
    // A file that cannot be opened or created is named in the box, and the editor never opens.
    if (stream == nullptr) {
        ShowBox(owner, path.View(), kStrCannotOpenFile, platform::MessageIcon::Error);
        return;
    }
    // The stream only checks or creates the file. The dialog opens the path itself.
    std::fclose(stream);
    {
        // The block destroys the dialog before the command returns.
        DlgFichier dialog(frame, spec, std::u16string(path.View()), kHelpFileAndWindow);
        // A file whose size does not fit the codec's records gets a box instead of the editor.
        if (dialog.Pager().IsWrongSize()) {
            wxBell();
            ShowBox(owner, kStrWrongFileType, kStrError, platform::MessageIcon::Error);
        } else {
            dialog.ShowModal();
        }
    }
}

}  // namespace

// Each command passes the spec, the file dialog's title and the proposed file name.
void CmEditCities(wxWindow* frame) { Edit(frame, CitiesEditor(), u"lonlat file", u"lonlat.kvr"); }
void CmEditZones(wxWindow* frame) { Edit(frame, ZonesEditor(), u"Time zone file", u"z1.kvr"); }
void CmEditCountries(wxWindow* frame) {
    Edit(frame, CountriesEditor(), u"Countries directory file", u"dircountries.kvr");
}
void CmEditStars(wxWindow* frame) { Edit(frame, StarsEditor(), u"Stars file", u"stars.skvr"); }

}  // namespace tools
}  // namespace kv
