#pragma once

// The folders and files dialog without widgets: the eight values of the options' PathSettings.
// Each path is checked in a fixed order and the first bad one is refused; the record is
// written only when every field passed. Cancel puts back the PathSettings alone.

#include <string>

#include "dialogs/common/option_form.h"

namespace kv::dialogs {

class PathsForm : public OptionForm {
  public:
    struct Fields {
        std::u16string scriptsFolder;
        std::u16string starFile;
        std::u16string countriesFolder;
        std::u16string textEditor;
        std::u16string databaseMapping;
        std::u16string defaultCountry;
        std::u16string defaultState;
        std::u16string saveFile;
    };
    using OptionForm::OptionForm;

    Fields Fill() const;
    // In order: the scripts folder must exist (3283); the star file is empty, or a readable
    // file whose length is a multiple of a star record (3283); the countries folder must exist
    // (3257); the editor, trimmed, is empty or a regular file the user may execute (3283);
    // the database mapping must be a regular file (3283); the save file's folder must exist
    // (3283). The default country and state are not checked.
    StoreResult Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

}  // namespace kv::dialogs
