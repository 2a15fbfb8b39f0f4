/*
 * Renames a damaged file to its path plus a ".bad-" local-time stamp, never overwriting an
 * existing file. For list files it decides whether the defaults may take the file's place and
 * warns with the new path.
 */
#include "settings/damaged_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/message_port.h"
#include "runtime/message_texts.h"

namespace kv {

bool MoveDamagedFileAside(const TextString& path, TextString* movedTo) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::snprintf(stamp, sizeof stamp, ".bad-%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    const std::string from = path.ToUtf8();
    // A file moved aside earlier in the same second is kept too: "-2", "-3", ... follow.
    for (int n = 1; n < 100; ++n) {
        const std::string to = from + stamp + (n == 1 ? std::string() : "-" + std::to_string(n));
        // With RENAME_NOREPLACE an existing target fails with EEXIST instead of being replaced.
        // The loop then tries the next suffix, up to 99 names in all.
        int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL) {  // a file system without the no-replace flag
            struct stat st {};
            // Without the flag, an existing target is reported as EEXIST by hand so the loop moves
            // on; otherwise a plain rename is done.
            if (::lstat(to.c_str(), &st) == 0) errno = EEXIST;
            else moved = std::rename(from.c_str(), to.c_str());
        }
        if (moved == 0) {
            if (movedTo != nullptr) *movedTo = TextString::FromUtf8(to);
            return true;
        }
        // Any error other than an existing target stops the search at once.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool SetDamagedListFileAside(const TextString& path, platform::OwnerHandle owner) {
    struct stat st {};
    // A missing path, or a path that stat cannot read, counts as nothing in the way.
    if (path.IsNullOrEmpty() || ::stat(path.ToUtf8().c_str(), &st) != 0) return true;
    if (!S_ISREG(st.st_mode)) return false;  // a folder or a device is left where it is
    if (st.st_size == 0) return true;
    TextString movedTo;
    if (!MoveDamagedFileAside(path, &movedTo)) return false;
    TextString text(LoadResString(kStrDamagedFileMovedAside));
    text.Append(u"\n");
    text += movedTo;
    ShowBox(owner, text.View(), kStrWarning, platform::MessageIcon::Warning);
    return true;
}

}  // namespace kv
