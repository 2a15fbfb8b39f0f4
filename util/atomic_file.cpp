#include "util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <set>

namespace kv {
namespace {

constexpr size_t kNameMax = 255;
constexpr size_t kSuffixLength = 7;  // "." and six random letters

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, hidden file beside the target: ".<name>.<random>", the name shortened to fit.
int OpenTemporary(const std::string& path, mode_t mode, std::string* temp) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = NameOf(path);
    if (name.size() > kNameMax - 1 - kSuffixLength) name.resize(kNameMax - 1 - kSuffixLength);
    const std::string stem = FolderOf(path) + "/." + name + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = stem;
        for (size_t i = 1; i < kSuffixLength; ++i)
            *temp += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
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

bool Save(const std::string& path, std::string_view bytes, Durability durability,
          FileAccess access, Commit commit) {
    if (path.empty() || path.back() == '/') return false;
    const bool isPrivate = access == FileAccess::Private;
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
