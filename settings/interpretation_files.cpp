/*
 * Loads and looks up the list of interpretation text files, and builds the paths of their indexes.
 * LoadInterpretationList reads the list from the private folder. When that yields nothing, it
 * lists the default texts under the base folder and saves them. It then sorts the list and passes
 * it to RebuildInterpretationIndexes, which compares the stat data that FileStatusSnapshot::Read
 * records. The list's sorted flag lets FindById choose a binary search over a scan, and StoreBack
 * keeps that flag only when an entry keeps its id.
 */
#include "settings/interpretation_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "settings/damaged_file.h"
#include "settings/folder_settings.h"
#include "settings/text_file_lines.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

constexpr int kDefaultFileCount = 3;

// Returns an empty string, never a cut path, when the folder alone fills the buffer or the joined
// name does not fit.
TextString JoinedPath(const TextString& folder, const char16_t* name) {
    char16_t buffer[kMaxPathUnits];
    CopyBounded(buffer, folder.GetBuffer(), kMaxPathUnits);
    if (folder.GetLength() >= kMaxPathUnits ||
        JoinPathBounded(buffer, name, kMaxPathUnits) == nullptr) {
        return TextString();
    }
    return TextString(buffer);
}

// The path is stored only when the text exists and its status can be read; its state then asks for
// an index, else it is marked missing with an empty path.
InterpretationFile DefaultFile(int id, const TextString& base) {
    InterpretationFile file;
    file.id = id;
    TextString name;
    // For id 2 this gives "txtinterpretation/fr/inter_fr2.txt", joined under the base folder.
    name.Format(u"txtinterpretation/fr/inter_fr%d.txt", id);
    const TextString path = JoinedPath(base, name.GetBuffer());
    if (!path.IsNullOrEmpty() && FileExists(path) && file.status.Read(path)) {
        CopyBounded(file.path, path.GetBuffer(), InterpretationFile::kPathUnits);
        file.state = interpretation_state::kIndexNeeded;
    } else {
        file.state = interpretation_state::kTextMissing;
    }
    return file;
}

}  // namespace

bool FileStatusSnapshot::Read(const TextString& path) {
    if (path.IsNullOrEmpty()) return false;
    struct statx st {};
    if (statx(AT_FDCWD, text_file::PathBytes(path).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME,
              &st) != 0) {
        return false;
    }
    // Larger files are refused because the index holds sizes and offsets as 32-bit values.
    if (st.stx_size > static_cast<uint64_t>(INT32_MAX)) return false;
    *this = FileStatusSnapshot();
    // Each value is cast to the width of its field in the 48-byte layout.
    device = static_cast<uint32_t>(makedev(st.stx_dev_major, st.stx_dev_minor));
    inode = static_cast<uint16_t>(st.stx_ino);
    mode = st.stx_mode;
    links = static_cast<int16_t>(st.stx_nlink);
    user = static_cast<int16_t>(st.stx_uid);
    group = static_cast<int16_t>(st.stx_gid);
    deviceNumber = static_cast<uint32_t>(makedev(st.stx_rdev_major, st.stx_rdev_minor));
    size = static_cast<int32_t>(st.stx_size);
    accessTime = st.stx_atime.tv_sec;
    modificationTime = st.stx_mtime.tv_sec;
    // The mask tells whether the file system returned a birth time; otherwise the change time is
    // kept.
    creationTime = (st.stx_mask & STATX_BTIME) != 0 ? st.stx_btime.tv_sec : st.stx_ctime.tv_sec;
    return true;
}

void InterpretationFile::BeforeWrite() {
    // All reserved bytes, the snapshot's included, are zeroed so the saved record carries no
    // leftover memory.
    std::memset(reserved1, 0, sizeof reserved1);
    std::memset(status.reserved, 0, sizeof status.reserved);
    std::memset(reserved2, 0, sizeof reserved2);
}

void InterpretationFileList::SortById() {
    Sort([](const InterpretationFile& a, const InterpretationFile& b) { return a.id < b.id; });
}

bool InterpretationFileList::StoreBack(int index, const InterpretationFile& file) {
    const InterpretationFile* old = GetAt(index);
    if (old == nullptr) return false;
    // A different id could break the order, so the sorted flag survives only an unchanged id.
    const bool keepSorted = IsSorted() && old->id == file.id;
    SetAt(index, file);
    SetSorted(keepSorted);
    return true;
}

bool InterpretationFileList::FindById(int id, int* index) const {
    if (index == nullptr) return false;
    const int count = GetCount();
    if (count == 0) return false;
    if (!IsSorted()) {
        for (int i = 0; i < count; ++i) {
            if (GetAt(i)->id == id) {
                *index = i;
                return true;
            }
        }
        return false;
    }
    int lo = 0;
    int hi = count - 1;
    // The range shrinks until lo and hi are adjacent, then both are checked. With ids 1,3,5,7,9,11
    // and id 11, mids 2, 3 and 4 move lo to 4 and index 5 matches. A one-entry list skips the loop
    // and checks index 0.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        const int found = GetAt(mid)->id;
        if (found == id) {
            *index = mid;
            return true;
        }
        if (found > id) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    for (int i : {lo, hi}) {
        if (GetAt(i)->id == id) {
            *index = i;
            return true;
        }
    }
    return false;
}

bool InterpretationIndexPath(const TextString& privateFolder, int id, char16_t* out, int capacity) {
    if (out == nullptr) return false;
    if (capacity < 1) return false;
    // Emptying out first makes each early refusal leave an empty string.
    out[0] = 0;
    // A folder that already fills capacity leaves no room for the separator and name.
    if (privateFolder.IsNullOrEmpty() || privateFolder.GetLength() >= capacity) return false;
    TextString name;
    name.Format(u"index%d.kvr", id);
    CopyBounded(out, privateFolder.GetBuffer(), capacity);
    return JoinPathBounded(out, name.GetBuffer(), capacity) != nullptr;
}

bool InterpretationIndexPath(int id, char16_t* out, int capacity) {
    if (out == nullptr) return false;
    return InterpretationIndexPath(GetPrivateFolder(nullptr), id, out, capacity);
}

InterpretationFileHolder LoadInterpretationList() {
    return LoadInterpretationList(GetPrivateFolder(nullptr));
}

InterpretationFileHolder LoadInterpretationList(const TextString& privateFolder) {
    auto list = std::make_unique<InterpretationFileList>();
    const TextString path = JoinedPath(privateFolder, kInterpretationListFileName);
    // A null path is passed as an empty string rather than a null pointer.
    if (!list->Load(path.IsNull() ? u"" : path.GetBuffer())) {
        const TextString base = InterpretationBaseFolder();
        for (int id = 1; id <= kDefaultFileCount; ++id) list->Append(DefaultFile(id, base));
        // A damaged file is kept aside first; one that cannot be moved is not overwritten.
        // A failed save leaves the default list in memory; the next start tries again.
        if (SetDamagedListFileAside(path, nullptr))
            static_cast<void>(list->Save(path.GetBuffer(), true));
    }
    // A loaded list is sorted too, so later FindById calls can use the binary search.
    list->SortById();
    InterpretationFileHolder holder = std::move(list);
    if (!RebuildInterpretationIndexes(&holder, privateFolder)) {
        // The box names the list's path, whatever index caused the failure.
        ShowBox(nullptr, path.View(), kStrCannotOpenFile, platform::MessageIcon::Error);
    }
    return holder;
}

}  // namespace kv
