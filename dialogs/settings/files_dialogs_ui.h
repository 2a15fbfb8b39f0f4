#pragma once

// The dialogs of the program's files: the ephemeris module (Ephémérides), the interpretation
// files (Liste fichiers d'interprétation), the folders and files of the options (Répertoires et
// fichiers), and the two modal dialogs that move the private or the horoscopes folder.

#include <string>
#include <vector>

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/ephemeris_form.h"
#include "dialogs/settings/folder_move_form.h"
#include "dialogs/settings/interpretation_list_form.h"
#include "dialogs/settings/paths_form.h"
#include "util/shared.h"

class wxListBox;
class wxTextCtrl;

namespace kv {
class StarList;
}

namespace kv::dialogs {

class DlgOptFM final : public OptionDialog {
  public:
    DlgOptFM(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    // OK binds the chosen module before options.kvr is saved; a module that cannot be bound is
    // reported under "Error" and the dialog stays open.
    bool StoreOk() override;
    void EnableJplFields();
    void BrowseJplFile();
    void ShowInfos(const std::array<std::u16string, 3>& infos);

    EphemerisForm form_;
};

class DlgListInter final : public OptionDialog {
  public:
    DlgListInter(wxWindow* parent, Shared<OptionsRecord> options,
                 Shared<InterpretationFileList> list);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    // The list is saved by its store step; the options are not written.
    bool StoreOk() override { return true; }
    std::vector<std::u16string> Lines() const;
    void SelectLine(int line);
    void ShowSelectedLine();
    void UpdateSelectedLine();
    void AddLine();
    void RemoveLine();
    void BrowseInterpretationFile();
    void ShowProblem(const ListProblem& problem);

    InterpretationListForm form_;
    wxListBox* lines_;
    bool filling_ = false;
};

class DlgOptRepertoires final : public OptionDialog {
  public:
    DlgOptRepertoires(wxWindow* parent, Shared<OptionsRecord> holder, Shared<StarList> stars);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    // The star file the options name is read again at every close, Cancel included.
    void BeforeBroadcast() override;
    void BrowsePath(int button);

    PathsForm form_;
    Shared<OptionsRecord> options_;
    Shared<StarList> stars_;
};

// DlgRepertoirePrive and DlgRepertoireHoroscopes: run with ShowModal, then destroyed.
class FolderDialog final : public OptionDialog {
  public:
    enum class Kind { Private, Horoscopes };
    FolderDialog(wxWindow* parent, Shared<OptionsRecord> holder, Kind kind);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    // Writes no options file.
    bool StoreOk() override { return true; }
    void BrowseFolder();

    Kind kind_;
    FolderMoveForm form_;
};

// Runs the private (or horoscopes) folder dialog to its end.
void RunFolderDialog(wxWindow* parent, Shared<OptionsRecord> holder, FolderDialog::Kind kind);

}  // namespace kv::dialogs
