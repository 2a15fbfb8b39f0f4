#pragma once

// The paged record editor: one reference-data file shown a page at a time, one row of edit
// fields a record, with moves, a go-to and a delete field (Enter runs them), a save and the
// question before typed changes are lost. The work on the file is RecordPager's.

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "platform/owner_handle.h"
#include "tools/record_pager.h"

class wxStaticText;
class wxTextCtrl;

namespace kv {

// What tells the four editors apart.
struct EditorSpec {
    int dialog;                  // template number: 2300, 2600, 2700, 2900
    const char16_t* caption;
    std::vector<const char16_t*> labels;  // column labels, or each field's label (stars)
    int rows;
    int firstEdit;               // control number of row 0, field 0
    const char16_t* firstLabel;  // before 5009
    const char16_t* gotoLabel;   // before 5003
    const char16_t* deleteLabel; // before 5007
    RecordCodec codec;
    const char16_t* helpTopic;
};

const EditorSpec& CitiesEditor();
const EditorSpec& ZonesEditor();
const EditorSpec& CountriesEditor();
const EditorSpec& StarsEditor();

class DlgFichier : public wxDialog {
  public:
    // path: the file edited, which exists; named in the box of a failed read or write.
    DlgFichier(wxWindow* parent, const EditorSpec& spec, const std::u16string& path,
               const char16_t* helpFile);

    // The edit, static or button of a control number, named "ID_<number>".
    wxWindow* Control(int number) const;
    wxTextCtrl* Field(int row, int field) const;
    const RecordPager& Pager() const { return pager_; }

    // The actions of the controls, as their events run them.
    void Navigate(int control);  // 5000 to 5007
    void Save();                 // 5008
    void Close();                // Fermer, Escape, the close box

  private:
    void FillPage();
    bool SavePage();
    bool AnyFieldModified() const;
    void DiscardEdits();
    // The unsaved-changes question; true when the action may go on.
    bool MayLeavePage();
    // The number typed in the go-to or delete field, when it names a record.
    bool TypedRecord(int control, uint32_t* index) const;
    void DeleteTyped();
    void FocusRow(int row);
    void ShowIoFailure();

    const EditorSpec& spec_;
    RecordPager pager_;
    std::u16string path_;
    std::u16string helpFile_;
    std::vector<wxTextCtrl*> fields_;  // row by row
    int lastRowShown_ = -1;
    bool reportedFailure_ = false;
};

namespace tools {
// The four edit commands: choose the file (a new name creates it empty), then edit it.
void CmEditCities(wxWindow* frame);
void CmEditZones(wxWindow* frame);
void CmEditCountries(wxWindow* frame);
void CmEditStars(wxWindow* frame);
}  // namespace tools

}  // namespace kv
