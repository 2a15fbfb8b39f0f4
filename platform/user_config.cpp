/*
 * Finds the per-user configuration folder from the environment, creates missing folders along a
 * path, and reads whole files only up to a size limit.
 */
#include "platform/user_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "util/bounded_read.h"

namespace kv::platform {
namespace {

// Creates every prefix of path that ends before a '/', then path itself. For "/a/b", "/a" is made,
// then "/a/b". An existing folder is accepted, and the final stat rejects a path that exists as
// something other than a folder.
bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string UserConfigFolder() {
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored. An empty or unset HOME falls back to /tmp, so the
    // result is never relative; with HOME=/home/u it is "/home/u/.config/kelvora".
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = "/tmp";
    }
    return base + "/kelvora";
}

bool CreateParentFolders(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A path with no slash lives in the working folder, and one whose only slash leads it lives in
    // the root, so neither has anything to create. For "/x/y/registry.ini" the folder "/x/y" is
    // made.
    return slash == std::string::npos || slash == 0 || MakeFolders(path.substr(0, slash));
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
    std::string out;
    // Any outcome of ReadRegularFile other than Read gives nullopt, and whatever was read is
    // discarded.
    if (ReadRegularFile(path, maxBytes, &out) != FileRead::Read) return std::nullopt;
    return out;
}

}  // namespace kv::platform
