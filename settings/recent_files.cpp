/*
 * Keeps the recent-files list in a FileNameList, oldest at index 0 and newest last. Add moves a
 * path to the end after dropping every case-blind match, and once the list is full it shifts out
 * the oldest entry. Load and SaveTo convert between the list and a UTF-8 text file of trimmed CR
 * LF lines, and both keep only paths that FileExists accepts.
 */
#include "settings/recent_files.h"

#include <new>
#include <string>

#include "settings/folder_settings.h"
#include "settings/text_file_lines.h"
#include "util/bounded_read.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {

DerniersFic::DerniersFic(int maximum)
    : files_(new (std::nothrow) FileNameList), maximum_(maximum) {}

DerniersFic::~DerniersFic() = default;

bool DerniersFic::Add(const TextString& path) {
    // files_ is null when the nothrow allocation in the constructor failed.
    if (!files_) return false;
    for (int i = 0; i < files_->GetCount();) {
        if (files_->GetAt(i).EqualsNoCase(path)) {
            files_->RemoveAt(i);
            // Restarting at 0 after each removal takes out every case-blind match before the path
            // is placed.
            i = 0;
        } else {
            ++i;
        }
    }
    if (files_->GetCount() < maximum_) {
        files_->Add(path);
        return true;
    }
    // With a full list, entries 1..last move down one place over the oldest; A B C D E plus F
    // gives B C D E F.
    const int last = files_->GetCount() - 1;
    for (int i = 0; i < last; ++i) files_->SetAt(i, files_->GetAt(i + 1));
    files_->SetAt(last, path);
    return true;
}

bool DerniersFic::Load(const TextString& path) {
    if (!files_) return false;
    const std::optional<std::string> bytes = text_file::ReadAll(path, kSettingsFileCap);
    if (!bytes) return false;
    // Cleared only after the read succeeded, so an unreadable file leaves the list as it was.
    files_->Clear();
    for (std::string_view line : text_file::SplitLines(*bytes)) {
        const std::u16string wide = Utf8ToUtf16(line);
        const std::u16string_view name = text_file::TrimBlanks(wide);
        if (name.empty()) continue;
        TextString entry;
        entry.Assign(name);
        // Vanished files are dropped here; neither duplicates nor the maximum are checked.
        if (FileExists(entry)) files_->Add(entry);
    }
    return true;
}

bool DerniersFic::Save() const {
    TextString path = GetPrivateFolder(nullptr);
    if (path.IsNullOrEmpty() || !path.AppendWithSeparator(kRecentFilesFileName, u"/")) return false;
    return SaveTo(path);
}

bool DerniersFic::SaveTo(const TextString& path) const {
    std::string bytes;
    for (int i = 0; i < GetCount(); ++i) {
        TextString entry;
        entry.Assign(text_file::TrimBlanks(files_->GetAt(i).View()));
        // Blank entries and files deleted since they were added are not written.
        if (entry.IsEmpty() || !FileExists(entry)) continue;
        bytes += entry.ToUtf8();
        bytes += "\r\n";
    }
    return text_file::Replace(path, bytes);
}

TextString DerniersFic::GetNewestFirst(int i) const {
    const int count = GetCount();
    if (i < 0 || i >= count) return TextString();
    // The list order is reversed: with 5 entries, menu index 0 reads list index 4.
    return files_->GetAt(count - 1 - i);
}

}  // namespace kv
