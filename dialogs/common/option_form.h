#pragma once

// The logic every option dialog shares, without widgets. A form reads the live options through
// the options holder (the application's pointer, so a record replaced elsewhere is still seen)
// and keeps a copy of the record taken when its dialog opens. Cancel puts back only what the
// form edits, from that copy: whatever another dialog or the toolbar stored meanwhile stays.
//
// A dialog's form derives from OptionForm, names the fields it edits in CopyEditedFields, fills
// its controls from the live record and checks and stores them, reporting a refused field as a
// FieldError: the string-table text of its box and the control number of the field.

#include <memory>
#include <optional>
#include <string>

#include "platform/owner_handle.h"
#include "runtime/string_ids.h"
#include "settings/options_record.h"
#include "util/shared.h"

namespace kv::dialogs {

// A field that failed its check: its box's text (caption "Erreur") and its control's number.
struct FieldError {
    StringId text;
    int control = 0;
};

// The outcome of a store step: stored, refused with a box for a field, or refused silently.
struct StoreResult {
    bool stored = false;
    std::optional<FieldError> error;

    static StoreResult Stored() { return {true, std::nullopt}; }
    static StoreResult Refused(StringId text, int control) { return {false, FieldError{text, control}}; }
    static StoreResult RefusedSilently() { return {false, std::nullopt}; }
};

class OptionForm {
  public:
    // The backup is taken from the live record now; an empty holder gives a default backup.
    explicit OptionForm(Shared<OptionsRecord> holder);
    virtual ~OptionForm();
    OptionForm(const OptionForm&) = delete;
    OptionForm& operator=(const OptionForm&) = delete;

    // The live record; null when the holder is empty.
    OptionsRecord* Live() const { return holder_.get(); }
    const OptionsRecord& Backup() const { return *backup_; }
    // Puts this form's fields of the backup back into the live record; nothing else changes.
    // A form that also edits a list puts that back too.
    virtual void RestoreBackup();
    // Takes the backup again from the live record: what Cancel puts back from now on.
    void RetakeBackup();

  protected:
    // Copies exactly the fields this form edits from one record into the other.
    virtual void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const = 0;

  private:
    Shared<OptionsRecord> holder_;
    std::unique_ptr<OptionsRecord> backup_;
};

// Writes options.kvr after an OK. When it cannot be written, shows an error box with the file's
// path (caption "Impossible d'ouvrir le fichier en écriture") owned by the dialog; the record
// keeps the new values in memory. False then.
[[nodiscard]] bool SaveOptionsAfterOk(platform::OwnerHandle dialog, const OptionsRecord& options);

// What a dialog reads of an edit field: at most `limit` units of its text.
std::u16string FieldText(std::u16string_view text, size_t limit = 98);
// Blanks (U+0020) removed at both ends.
std::u16string_view TrimmedBlanks(std::u16string_view text);

}  // namespace kv::dialogs
