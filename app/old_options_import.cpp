// Command 40002: the options file of versions 247 and 248 becomes the current options, after a
// dated copy of the current options file is kept beside it.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/application_objects.h"
#include "app/main_frame.h"
#include "platform/message_port.h"
#include "platform/wx/wx_owner.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "settings/legacy_options.h"
#include "settings/options_file.h"
#include "util/date_time.h"
#include "util/disk_file.h"

namespace kv {
namespace {

// "options_" and the local time as 2022_07_16_09_05_03_00, then ".kvr".
std::u16string BackupFileName() {
    DateTime now;
    now.SetNow();
    // The ISO text of the current time becomes the core of the backup file's name.
    std::u16string text(now.ToIsoText().View());
    for (char16_t& ch : text) {
        // Colons, dots, dashes and spaces are replaced, so the time text can be used as a file
        // name.
        if (ch == u':' || ch == u'.' || ch == u'-' || ch == u' ') ch = u'_';
    }
    while (text.ends_with(u"GD")) text.resize(text.size() - 2);
    while (text.ends_with(u"_")) text.pop_back();
    return u"options_" + text + u".kvr";
}

}  // namespace

// Order of steps: pick the file, check its size, read one record, copy the current options file
// aside, convert into the live options, then save. The copy comes before the conversion, so the
// previous options stay on disk if the conversion or the save fails.
void MDIFPCadre::CmImportOldOptions() {
    const platform::OwnerHandle owner = platform::OwnerOf(this);
    TextString path;
    bool error = false;
    // Cancelling or a dialog error returns with no message.
    if (!OpenFileDialog(owner, TextString(kLegacyOptionsTitle), TextString(kLegacyOptionsFilter),
                        FileDialogFlags::kFileMustExist | FileDialogFlags::kPathMustExist |
                            FileDialogFlags::kReadOnly,
                        TextString(u""), path, &error) ||
        error) {
        return;
    }

    LegacyOptionsRecord record;
    DiskFile file(path);
    // An empty path gives -1, so it is refused without asking for a file size.
    const int64_t size = path.IsNullOrEmpty() ? -1 : file.GetSize();
    constexpr auto kRecordSize = static_cast<int64_t>(LegacyOptionsRecord::kFileSize);
    // The size must be a whole number of records. A zero-byte file passes this check but then
    // fails the read below.
    if (size < 0 || size % kRecordSize != 0 || !file.Open(u"rb")) {
        platform::ShowMessage(owner, path.View(), u"Bad file type, not Kelvora 247 or 248 format:",
                              platform::MessageIcon::Warning);
        return;
    }
    // Only the first record is read, even when the file holds several.
    std::vector<uint8_t> bytes(LegacyOptionsRecord::kFileSize);
    size_t got = 0;
    const bool read = file.Read(bytes.data(), bytes.size(), &got) && got == bytes.size();
    file.Close();
    if (!read) {
        platform::ShowMessage(owner, u"Cannot read 248/247 options file",
                              u"Error reading binary file.", platform::MessageIcon::Warning);
        return;
    }
    record.ReadRecord(bytes.data());

    // The copy goes beside the options file, under the dated name.
    const std::u16string folder(GetPrivateFolder(owner).View());
    const std::filesystem::path current = std::filesystem::path(folder) / kOptionsFileName;
    const std::filesystem::path backup = std::filesystem::path(folder) / BackupFileName();
    std::error_code copyError;
    // The error_code overload reports failure instead of throwing, and overwrite_existing replaces
    // a backup that already has the same name.
    std::filesystem::copy_file(current, backup, std::filesystem::copy_options::overwrite_existing,
                               copyError);
    if (copyError) {
        // The system error value is shown in decimal in the message.
        const std::string code = std::to_string(copyError.value());
        const std::u16string text = u"Src: " + current.u16string() + u"\r\nDest: " +
                                    backup.u16string() + u" GetLastError Code: " +
                                    std::u16string(code.begin(), code.end());
        platform::ShowMessage(owner, text, u"Error copying file", platform::MessageIcon::Warning);
        return;
    }

    // The options are made to exist before the record is converted into them.
    if (!app_.EnsureOptions() || !record.ConvertTo(*app_.OptionsHolder().get())) {
        platform::ShowMessage(owner, u"Error importing options file", u"Error",
                              platform::MessageIcon::Warning);
        return;
    }
    // The converted options are written to disk only after the backup and the conversion have both
    // succeeded.
    if (SaveOptionsFile(owner, app_.OptionsHolder().get())) {
        platform::ShowMessage(owner, u"Succes writing options file", u"Success",
                              platform::MessageIcon::Information);
    } else {
        platform::ShowMessage(owner, u"Error writing options file", u"Error",
                              platform::MessageIcon::Warning);
    }
}

}  // namespace kv
