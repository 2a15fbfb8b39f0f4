#include <unistd.h>

#include <string>

#include "settings/folder_settings.h"
#include "settings/interpretation_anchor.h"
#include "settings/interpretation_files.h"
#include "settings/text_file_lines.h"
#include "util/bounded_read.h"
#include "util/disk_file.h"
#include "util/shared.h"

namespace kv {
namespace {

namespace state = interpretation_state;

// Writes the index of the text file; false when the text cannot be read whole or the index
// cannot be written whole.
bool BuildIndex(const TextString& textPath, const TextString& indexPath) {
    const std::optional<std::string> text = text_file::ReadAll(textPath, kTextDocumentCap);
    if (!text) return false;
    std::string bytes;
    for (const InterpretationIndexEntry& entry : FindAnchors(*text)) {
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    return text_file::Replace(indexPath, bytes);
}

bool CanOpen(const TextString& path) {
    DiskFile file(path);
    return file.Open(open_flags::kReadOnly | open_flags::kBinary, kPermissionReadOnly);
}

}  // namespace

bool RebuildInterpretationIndexes(Shared<InterpretationFileList> holder) {
    return RebuildInterpretationIndexes(holder, GetPrivateFolder(nullptr));
}

bool RebuildInterpretationIndexes(Shared<InterpretationFileList> holder,
                                  const TextString& privateFolder) {
    if (holder.get() == nullptr || holder->GetCount() == 0) return false;
    InterpretationFileList& list = *holder;
    bool result = true;
    bool rebuilt = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        InterpretationFile file = *list.GetAt(i);
        const TextString textPath(file.path);
        if (textPath.IsEmpty() || access(text_file::PathBytes(textPath).c_str(), F_OK) != 0) {
            file.state |= state::kTextMissing;
            list.StoreBack(i, file);
            continue;
        }
        char16_t indexBuffer[kMaxPathUnits];
        if (!InterpretationIndexPath(privateFolder, file.id, indexBuffer, kMaxPathUnits)) {
            file.state |= state::kNoIndexPath;
            list.StoreBack(i, file);
            result = false;
            continue;
        }
        const TextString indexPath(indexBuffer);
        FileStatusSnapshot status;
        if (!status.Read(textPath)) {
            file.state |= state::kNoStatus;
            list.StoreBack(i, file);
            continue;
        }
        // Any state bit (not only "index needed") makes a rebuild: a file that was missing
        // or unreadable once and is back unchanged would otherwise stay refused for good.
        if (status.SameContentAs(file.status) && FileExists(indexPath) && file.state == 0) continue;

        file.status = status;
        file.state |= state::kIndexNeeded;
        list.StoreBack(i, file);
        if (BuildIndex(textPath, indexPath) && CanOpen(indexPath)) {
            file.state = 0;
            list.StoreBack(i, file);
            rebuilt = true;
        } else {
            // The state keeps "index needed", so an index left behind is never trusted.
            static_cast<void>(DeleteFileAtPath(indexPath));
        }
    }
    // The statuses saved spare rebuilds at the next start; without them it rebuilds again.
    if (rebuilt) static_cast<void>(list.Save(nullptr));
    return result;
}

}  // namespace kv
