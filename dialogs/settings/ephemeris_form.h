#pragma once

// The ephemeris module dialog without widgets. It works on a copy of the options' module
// settings; the live record changes only when OK has bound the chosen module. A module that
// cannot be bound leaves the record and options.kvr as they were, and the previous module is
// bound again.

#include <array>
#include <string>

#include "dialogs/common/option_form.h"
#include "settings/ephemeris_settings.h"
#include "util/text_string.h"

namespace kv::dialogs {

class EphemerisForm : public OptionForm {
  public:
    static constexpr size_t kTextUnits = 259;
    struct Fields {
        int kind = -1;  // the checked module: 0 dunvale, 1 quiralt, 2 strelon; -1 none
        std::u16string jplFile;
        std::array<std::u16string, 3> infos;
    };
    using OptionForm::OptionForm;

    // The live settings; a stored kind outside 0..2 checks no module.
    Fields Fill() const;
    // The JPL module with a path that names no file is refused with 3700 on the path. Stores
    // into the working settings only.
    StoreResult Store(const Fields& fields);
    // Binds the working settings' module from the module folder; on success they become the
    // live record's. On failure the loader's text goes to *error, the settings that were live
    // are bound again and the record is left alone.
    [[nodiscard]] bool BindWorkingModule(std::u16string* error);
    const EphemerisSettings& Working() const { return working_; }

    // The three title lines of a JPL file, read with the JPL header reader (no module is
    // loaded); three empty lines for a file that is not a JPL ephemeris.
    static std::array<std::u16string, 3> JplTitles(const TextString& path);

  protected:
    // Nothing changes before OK: Cancel has nothing to put back.
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}

  private:
    EphemerisSettings working_;
};

// The folder modules are bound from: the program folder unless a test set another.
TextString EphemerisModuleFolder();
void SetEphemerisModuleFolderForTesting(const TextString& folder);

}  // namespace kv::dialogs
