/*
 * Implements the shared form logic: the backup is copied from the live record at construction and
 * on RetakeBackup, and RestoreBackup copies back only the fields the form edits. When the holder
 * is empty, all three leave the backup or the record untouched.
 */
#include "dialogs/common/option_form.h"

#include "runtime/message_texts.h"
#include "settings/options_file.h"

namespace kv::dialogs {

OptionForm::OptionForm(Shared<OptionsRecord> holder)
    : holder_(holder), backup_(std::make_unique<OptionsRecord>()) {
    if (const OptionsRecord* live = Live()) backup_->Assign(*live);
}

OptionForm::~OptionForm() = default;

void OptionForm::RestoreBackup() {
    if (OptionsRecord* live = Live()) CopyEditedFields(*backup_, *live);
}

void OptionForm::RetakeBackup() {
    if (const OptionsRecord* live = Live()) backup_->Assign(*live);
}

bool SaveOptionsAfterOk(platform::OwnerHandle dialog, const OptionsRecord& options) {
    if (SaveOptionsFile(dialog, &options)) return true;
    ShowBox(dialog, OptionsFilePath(dialog).View(), kStrCannotOpenFileForWriting,
            platform::MessageIcon::Error);
    return false;
}

std::u16string FieldText(std::u16string_view text, size_t limit) {
    return std::u16string(text.substr(0, limit));
}

std::u16string_view TrimmedBlanks(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    // For u"  ab " the first non-blank is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2,
    // giving u"ab"; an empty or all-blank text returns an empty view.
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

}  // namespace kv::dialogs
