/*
 * Moves the files of the private or horoscopes folder and stores the folder setting. Fill loads
 * the current setting into current_. Store checks the new folder, copies the current folder's
 * files into it through CopyFolderFiles unless both name the same folder, writes the setting, and
 * only then takes the new text as current_. Store therefore relies on a prior Fill: with current_
 * empty, nothing is copied.
 */
#include "dialogs/settings/folder_move_form.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/utf.h"
#include "runtime/message_texts.h"
#include "settings/folder_settings.h"
#include "util/atomic_file.h"
#include "util/directory_listing.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

constexpr size_t kCurrentFolderUnits = 258;
constexpr size_t kNewFolderUnits = 259;

// Fails only when the file cannot be opened or a read error occurs; reaching the end of the file
// is not a failure.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Stats the source first so its permission bits are known, then reads all of it before writing
// anything to the target.
bool CopyOneFile(const std::string& source, const std::string& target) {
    struct stat status {};
    if (stat(source.c_str(), &status) != 0) return false;
    std::string bytes;
    if (!ReadWholeFile(source, bytes)) return false;
    // Keeps every permission bit, including setuid, setgid and sticky.
    const mode_t mode = status.st_mode & 07777;
    // A file others may not read is never readable by them on its way.
    const FileAccess access = (mode & 077) == 0 ? FileAccess::Private : FileAccess::Shared;
    if (!WriteFileAtomically(target, bytes, Durability::Deferred, access)) return false;
    // The atomic write only chooses between private and shared, so the source's exact bits are
    // applied afterwards.
    return chmod(target.c_str(), mode) == 0;
}

}  // namespace

bool CopyFolderFiles(const std::string& from, const std::string& to, std::string* failed) {
    const std::u16string folder = platform::FromUtf8(from);
    DirectoryListing listing(folder.c_str());
    listing.ReadFiles();
    std::vector<std::string> copied;
    TextString name;
    // NextFile yields names only; the tests show that sub-folders are not copied.
    while (listing.NextFile(name)) {
        const std::string base = name.ToUtf8();
        const std::string target = (std::filesystem::path(to) / base).string();
        if (!CopyOneFile((std::filesystem::path(from) / base).string(), target)) {
            if (failed != nullptr) *failed = target;
            // Files already copied are still synced and kept; only the failing target is reported.
            static_cast<void>(SyncSavedFiles(copied));  // what arrived stays; the failure is shown
            return false;
        }
        copied.push_back(target);
    }
    // A sync failure is reported under the folder's path, not under any one file.
    if (!SyncSavedFiles(copied)) {
        if (failed != nullptr) *failed = to;
        return false;
    }
    return true;
}

FolderMoveForm::FolderMoveForm(Shared<OptionsRecord> holder, const char16_t* valueName,
                               int newFolderControl)
    : OptionForm(holder), valueName_(valueName), newFolderControl_(newFolderControl) {}

std::u16string FolderMoveForm::Fill(platform::OwnerHandle owner) {
    TextString folder;
    GetFolderSetting(valueName_, folder, owner);
    current_ = FieldText(folder.View(), kCurrentFolderUnits);
    return current_;
}

StoreResult FolderMoveForm::Store(std::u16string_view newFolderText, platform::OwnerHandle owner) {
    const std::u16string text = FieldText(newFolderText, kNewFolderUnits);
    const TextString newFolder(text.c_str());
    // An empty text, or one that names no existing folder, is refused on the new-folder field.
    if (text.empty() || !IsDirectoryPath(newFolder)) {
        return StoreResult::Refused(kStrInvalidFieldValue, newFolderControl_);
    }
    const std::string from = platform::ToUtf8(current_);
    const std::string to = platform::ToUtf8(text);
    std::error_code ignored;
    // Equivalence compares the files' identity, so "x", "x/" and a symlink to x all count as the
    // same folder. An error while comparing counts as not the same.
    const bool same = !current_.empty() && std::filesystem::equivalent(from, to, ignored);
    if (!same && !current_.empty()) {
        // The write test runs before any copy, so a folder that cannot be written receives no
        // partial copy.
        if (!FolderWriteTest(newFolder)) {
            ShowBox(owner, newFolder.View(), kStrCannotWriteFolder, platform::MessageIcon::Error);
            return StoreResult::RefusedSilently();
        }
        std::string failed;
        if (!CopyFolderFiles(from, to, &failed)) {
            ShowBox(owner, platform::FromUtf8(failed), kStrCannotOpenFileForWriting, platform::MessageIcon::Error);
            return StoreResult::RefusedSilently();
        }
    }
    // Shows its own box when it fails.
    if (!SetFolderSetting(valueName_, newFolder, owner)) return StoreResult::RefusedSilently();
    // From here on, a later Store copies from the new folder.
    current_ = text;
    return StoreResult::Stored();
}

}  // namespace kv::dialogs
