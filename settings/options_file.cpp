/*
 * Loads and saves the options record as a fixed-size binary file in the private folder. The
 * database password is not kept in the file; it goes to the credential store under a key built
 * from the data source and login. On load, a file that cannot be opened, is empty, or is not a
 * whole number of records is reported and moved aside. A missing file is then created with the
 * defaults. Read and creation failures end the process after a box, and an empty password is then
 * filled from the store. CheckConfiguredPaths warns about each configured folder or file that is
 * missing.
 */
#include "settings/options_file.h"

#include <string>
#include <vector>

#include "platform/credential_store.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "settings/damaged_file.h"
#include "settings/folder_settings.h"
#include "settings/record_text.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

TextString OptionsPath(const TextString& privateFolder) {
    TextString path(privateFolder);
    path.AppendWithSeparator(kOptionsFileName, u"/");
    return path;
}

// Moves a damaged file aside so that nothing of it is lost; one that cannot be renamed goes.
bool MoveAside(const TextString& path) {
    // When the rename fails, the damaged file is deleted instead.
    return MoveDamagedFileAside(path) || DeleteFileAtPath(path);
}

// Encodes the UTF-8 bytes of the text as two lowercase hex digits each, so u"é" (C3 A9) becomes
// "c3a9". The key then holds only hex digits and dots, and a dot inside a data source or login
// cannot blur where the parts meet.
std::u16string Hex(std::u16string_view text) {
    static const char16_t kDigits[] = u"0123456789abcdef";
    std::u16string out;
    for (unsigned char c : Utf16ToUtf8(text)) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

}  // namespace

std::u16string DatabasePasswordKey(const DatabaseSettings& database) {
    // A data source "ab" with login "x" gives "database.6162.78".
    return u"database." + Hex(FieldText(database.dataSource, 100).View()) + u"." + Hex(FieldText(database.login, 100).View());
}

TextString OptionsFilePath(platform::OwnerHandle owner) {
    const TextString folder = GetPrivateFolder(owner);
    // An unknown folder gives an empty path rather than a bare file name.
    return folder.IsNullOrEmpty() ? TextString(u"") : OptionsPath(folder);
}

bool SaveOptionsFile(platform::OwnerHandle owner, const OptionsRecord* options) {
    if (!options) return false;
    const TextString folder = GetPrivateFolder(owner);
    if (folder.IsNullOrEmpty()) return false;
    // The file holds zeros in place of the password: a password the store refused would be
    // lost with the file saved, so the store comes first and its failure fails the save.
    if (!platform::CredentialStore().Write(DatabasePasswordKey(options->database),
                                           FieldText(options->database.password, 100).View())) {
        return false;
    }
    // The whole record is built in memory, exactly kFileSize bytes, and written in one call.
    std::vector<uint8_t> bytes(OptionsRecord::kFileSize);
    options->WriteRecord(bytes.data());
    DiskFile file(OptionsPath(folder));
    return file.WriteAll(bytes.data(), bytes.size());
}

std::unique_ptr<OptionsRecord> LoadOptionsFile(platform::OwnerHandle owner) {
    const TextString folder = GetPrivateFolder(owner);
    GetHoroscopesFolder(owner);
    auto record = std::make_unique<OptionsRecord>();
    const TextString path = OptionsPath(folder);

    DiskFile file(path);
    if (file.Exists()) {
        const int64_t size = file.GetSize();
        const bool opens = file.Open(u"rb");
        // A file of 67151 bytes fails the check, and so does an empty one. One holding two whole
        // records passes, and only its first record is read.
        if (!opens || size <= 0 || size % static_cast<int64_t>(OptionsRecord::kFileSize) != 0) {
            file.Close();
            ShowBox(owner, kStrOptionsFileDamaged, kStrFatalError, platform::MessageIcon::Error);
            // Once the file is moved aside it no longer exists and is not open. The next branch
            // then falls through to creating the defaults.
            MoveAside(path);
        }
    }
    if (file.Exists() && file.IsOpen()) {
        std::vector<uint8_t> bytes(OptionsRecord::kFileSize);
        size_t got = 0;
        // A short read counts as a failure: the count of bytes read must equal the record size.
        const bool read = file.Read(bytes.data(), bytes.size(), &got) && got == bytes.size();
        file.Close();
        if (!read) {
            ShowBox(owner, kStrCannotReadOptionsFile, kStrFatalError, platform::MessageIcon::Error);
            EndProcessAfterFatalError();
        }
        record->ReadRecord(bytes.data());
    } else {
        // Creation goes through SaveOptionsFile, so the default password is written to the store
        // before the file.
        if (!SaveOptionsFile(owner, record.get())) {
            ShowBox(owner, kStrCannotCreateOptionsFile, kStrFatalError,
                    platform::MessageIcon::Error);
            EndProcessAfterFatalError();
        }
        ShowBox(owner, kStrOptionsFileCreated, kStrFileCreationCaption,
                platform::MessageIcon::Information);
    }

    // The file holds zeros in place of the password, so a record just read gets it from the store
    // here. When the store has no entry under the key, the field stays empty.
    if (record->database.password[0] == 0) {
        if (auto secret = platform::CredentialStore().Read(DatabasePasswordKey(record->database))) {
            CopyBounded(record->database.password, secret->c_str(), 100);
        }
    }
    return record;
}

bool CheckConfiguredPaths(Shared<OptionsRecord> holder) {
    if (!holder) return false;
    const OptionsRecord& o = *holder;
    bool ok = true;
    // A missing path clears ok and shows a box with the path as its text and a folder or file
    // caption. Checking then goes on, so every missing path is reported.
    auto check = [&ok](const TextString& path, bool folder) {
        const bool exists = folder ? IsDirectoryPath(path) : IsRegularFilePath(path);
        if (exists) return;
        ok = false;
        ShowBox(nullptr, path.View(), folder ? kStrConfigFolderNotFound : kStrConfigFileNotFound,
                platform::MessageIcon::Warning);
    };
    // The order of these calls fixes the order of the boxes: horoscopes folder, scripts, star
    // file, countries, database mapping.
    check(GetHoroscopesFolder(nullptr), true);
    check(TextString(o.paths.scriptsFolder), true);
    check(TextString(o.paths.starFile), false);
    check(TextString(o.paths.countriesFolder), true);
    check(TextString(o.paths.databaseMapping), false);
    return ok;
}

}  // namespace kv
