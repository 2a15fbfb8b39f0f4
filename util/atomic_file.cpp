#include "util/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <mutex>
#include <random>
#include <set>
#include <unordered_map>

namespace kv {
namespace {

// Temporary files are ".kvsave-" and six letters or digits, whatever the target's name, so
// that any legal name can be saved and leftovers of a killed save are known as ours.
constexpr std::string_view kTempPrefix = ".kvsave-";
constexpr size_t kTempLetters = 6;
// A leftover is removed only when no process holds its lock and it is at least this old:
// a save in progress locks its temporary file right after creating it.
constexpr time_t kStaleSeconds = 60;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempLetters || !name.starts_with(kTempPrefix))
        return false;
    for (char c : name.substr(kTempPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Removes temporary files a killed save left in the folder (they may hold a secret). At most
// once a minute a folder: a bulk writer saving thousands of files does not read it each time.
void RemoveStaleTemporaries(const std::string& folder) {
    static std::mutex mutex;
    static std::unordered_map<std::string, time_t> lastScan;
    const time_t now = ::time(nullptr);
    {
        std::lock_guard lock(mutex);
        const auto [at, added] = lastScan.try_emplace(folder, now);
        if (!added && now - at->second < kStaleSeconds) return;
        at->second = now;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kStaleSeconds &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// The file a save replaces: a symbolic link is followed to its final target (which may not
// exist yet), so that the link stays and its target gets the bytes.
bool ResolveLinks(const std::string& path, std::string* target) {
    *target = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(target->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target->c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) return false;
        link.resize(static_cast<size_t>(n));
        *target = link.front() == '/' ? link : FolderOf(*target) + "/" + link;
    }
    return false;  // a loop of links
}

// A file that exists and that no one may write (no write bit: root is held to the bits too), or
// that this user may not write. Renaming over it would need only the folder's permission; a
// save refuses it as opening it for writing would be refused.
bool IsReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;  // nothing to replace
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

// A new temporary file beside the target, locked while the save lasts.
int OpenTemporary(const std::string& path, mode_t mode, std::string* temp) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string stem = FolderOf(path) + "/" + std::string(kTempPrefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = stem;
        for (size_t i = 0; i < kTempLetters; ++i)
            *temp += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            static_cast<void>(::flock(fd, LOCK_EX | LOCK_NB));  // marks the file as in use
            return fd;
        }
        if (errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that cannot sync a folder says EINVAL; there is nothing more to do there.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

enum class Commit { Replace, CreateOnly };

enum class Unnamed { Saved, Failed, Unsupported };

// A new file made nameless (O_TMPFILE) in the target's folder and linked in under its name
// once every byte is written: a failed or killed save leaves nothing behind, and no
// temporary name is made and removed. Unsupported where the file system or /proc lacks it.
Unnamed CreateThroughUnnamedFile(const std::string& path, std::string_view bytes,
                                 Durability durability, bool isPrivate) {
    const int fd =
        ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, isPrivate ? 0600 : 0666);
    if (fd < 0) {
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Unnamed::Unsupported
                                                                         : Unnamed::Failed;
    }
    bool ok = !isPrivate || ::fchmod(fd, 0600) == 0;
    ok = ok && WriteAllBytes(fd, bytes);
    if (ok && durability == Durability::Synced) ok = ::fsync(fd) == 0;
    Unnamed result = ok ? Unnamed::Saved : Unnamed::Failed;
    if (ok) {
        // linkat() refuses an existing target, so a file made meanwhile by someone else stays.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            result = errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0 ? Unnamed::Unsupported
                                                                             : Unnamed::Failed;
        }
    }
    if (::close(fd) != 0 && result == Unnamed::Saved) {
        ::unlink(path.c_str());
        result = Unnamed::Failed;
    }
    if (result == Unnamed::Saved && durability == Durability::Synced && !SyncFolder(FolderOf(path)))
        result = Unnamed::Failed;
    return result;
}

bool Save(const std::string& requested, std::string_view bytes, Durability durability,
          FileAccess access, Commit commit) {
    if (requested.empty() || requested.back() == '/') return false;
    // Only a replace follows a link; a create never writes through one.
    std::string path = requested;
    if (commit == Commit::Replace && !ResolveLinks(requested, &path)) return false;
    if (commit == Commit::Replace && IsReadOnly(path)) {
        errno = EACCES;
        return false;
    }
    RemoveStaleTemporaries(FolderOf(path));
    const bool isPrivate = access == FileAccess::Private;
    if (commit == Commit::CreateOnly) {
        const Unnamed unnamed = CreateThroughUnnamedFile(path, bytes, durability, isPrivate);
        if (unnamed != Unnamed::Unsupported) return unnamed == Unnamed::Saved;
    }
    std::string temp;
    const int fd = OpenTemporary(path, isPrivate ? 0600 : 0666, &temp);
    if (fd < 0) return false;
    bool ok = true;
    struct stat old;
    if (isPrivate) {
        ok = ::fchmod(fd, 0600) == 0;  // whatever the umask or the old file's bits
    } else if (commit == Commit::Replace && ::stat(path.c_str(), &old) == 0 &&
               S_ISREG(old.st_mode)) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAllBytes(fd, bytes);
    if (ok && durability == Durability::Synced) ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        // link() refuses an existing target, so a file made meanwhile by someone else stays.
        ok = commit == Commit::Replace ? ::rename(temp.c_str(), path.c_str()) == 0
                                       : ::link(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok || commit == Commit::CreateOnly) ::unlink(temp.c_str());
    if (ok && durability == Durability::Synced) ok = SyncFolder(FolderOf(path));
    return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, Durability durability,
                         FileAccess access) {
    return Save(path, bytes, durability, access, Commit::Replace);
}

bool CreateFileAtomically(const std::string& path, std::string_view bytes, Durability durability,
                          FileAccess access) {
    return Save(path, bytes, durability, access, Commit::CreateOnly);
}

bool SyncSavedFiles(const std::vector<std::string>& paths) {
    bool ok = true;
    std::set<std::string> folders;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0 && ok;
        if (fd >= 0) ::close(fd);
        folders.insert(FolderOf(path));
    }
    for (const std::string& folder : folders) ok = SyncFolder(folder) && ok;
    return ok;
}

bool SyncFileSystem(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace kv
