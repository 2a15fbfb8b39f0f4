#pragma once

// The private and horoscopes folder dialogs without widgets: the folder setting they change
// and the move of its files. A new folder must exist; every regular file of the current
// folder is copied into it (sub-folders stay behind, nothing is deleted), and the setting is
// stored only once every copy succeeded. The same folder, however written, is stored again
// and nothing is copied.

#include <string>
#include <string_view>

#include "dialogs/common/option_form.h"
#include "util/shared.h"

namespace kv::dialogs {

// Copies every regular file of `from` into `to`, each under a temporary name renamed over the
// target, with the source's permission bits. Stops at the first file that cannot be read or
// written: false, with that file's target path in *failed. Files copied before it stay.
[[nodiscard]] bool CopyFolderFiles(const std::string& from, const std::string& to, std::string* failed);

class FolderMoveForm : public OptionForm {
  public:
    // valueName: kPrivateDirValue or kHoroscopesDirValue; newFolderControl: the field refused.
    // The options are only held, as every option dialog holds them; none is changed.
    FolderMoveForm(Shared<OptionsRecord> holder, const char16_t* valueName, int newFolderControl);

    // The folder setting as stored now (asked for when missing), at most 258 units.
    std::u16string Fill(platform::OwnerHandle owner);
    // Refused with 3283 when the text names no folder. Otherwise copies the files and stores
    // the setting; a failed copy, write test or store shows its own box and refuses silently.
    StoreResult Store(std::u16string_view newFolderText, platform::OwnerHandle owner);

  protected:
    // Edits no option: nothing to put back.
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}

  private:
    const char16_t* valueName_;
    int newFolderControl_;
    std::u16string current_;
};

}  // namespace kv::dialogs
