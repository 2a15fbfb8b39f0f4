#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/user_config.h"
#include "platform/utf.h"
#include "util/atomic_file.h"
#include "util/bounded_read.h"

namespace kv::platform {
namespace {

struct Line {
    std::string text;
};

// Values may not hold line ends; they are escaped as \n, \r and \\.
std::string Escape(std::string_view v) {
    // The three chars a, line feed, b become the four chars a, backslash, n, b.
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        // A backslash before any other character yields that character, and a lone trailing
        // backslash is kept as it is.
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // getline drops the final line end, so text ending in "\n" gives no trailing empty entry.
    // Blank lines inside the text stay as empty entries.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// An advisory lock on "<store>.lock" beside the store, held for the object's life.
class StoreLock {
public:
    explicit StoreLock(const std::string& storePath) {
        // The lock file is created if missing, with owner-only permissions, and is left in place
        // afterwards.
        fd_ = ::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        int r;
        // flock blocks until the lock is free. A signal that interrupts the wait restarts it, and
        // any other failure leaves the object unheld.
        while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (r != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool IsSection(const std::string& line, std::string* name) {
    // "[]" counts as a section with the empty name.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    if (name) *name = line.substr(1, line.size() - 2);
    return true;
}

}  // namespace

RegistryStore::RegistryStore() : path_(UserConfigFolder() + "/registry.ini") {}

bool RegistryStore::KeyExists(std::u16string_view keyPath) const {
    const std::string key = ToUtf8(keyPath);
    auto text = ReadWholeFile(path_, kSettingsFileCap);
    if (!text) return false;
    for (const auto& line : SplitLines(*text)) {
        std::string section;
        if (!IsSection(line, &section)) continue;
        // A key matches its own section or any section below it: key "A\B" matches "[A\B]" and
        // "[A\B\C]" but not "[A\BC]".
        if (section == key || (section.size() > key.size() && section.compare(0, key.size(), key) == 0 &&
                               section[key.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

std::optional<std::u16string> RegistryStore::ReadValue(std::u16string_view keyPath,
                                                       std::u16string_view name) const {
    const std::string key = ToUtf8(keyPath);
    const std::string valueName = ToUtf8(name);
    auto text = ReadWholeFile(path_, kSettingsFileCap);
    if (!text) return std::nullopt;
    // The section in effect is the last header read, so a later header with the same key brings
    // its lines back into the search. The first matching line wins.
    bool inKey = false;
    for (const auto& line : SplitLines(*text)) {
        std::string section;
        if (IsSection(line, &section)) {
            inKey = section == key;
            continue;
        }
        if (!inKey) continue;
        const size_t eq = line.find('=');
        // The name must equal everything before the first '=', so name "a" does not match "ab=1".
        // The rest of the line, any further '=' included, is the value.
        if (eq != std::string::npos && line.compare(0, eq, valueName) == 0 && eq == valueName.size()) {
            return FromUtf8(Unescape(std::string_view(line).substr(eq + 1)));
        }
    }
    return std::nullopt;
}

bool RegistryStore::WriteValue(std::u16string_view keyPath, std::u16string_view name,
                               std::u16string_view value) const {
    return Edit(keyPath, name, &value);
}

bool RegistryStore::RemoveValue(std::u16string_view keyPath, std::u16string_view name) const {
    return Edit(keyPath, name, nullptr);
}

bool RegistryStore::Edit(std::u16string_view keyPath, std::u16string_view name,
                         const std::u16string_view* value) const {
    const std::string key = ToUtf8(keyPath);
    const std::string valueName = ToUtf8(name);
    // Brackets or line ends in the key, or '=', line ends or '[' in the name, could make the
    // written line read back as another section or split at another '='. Such requests fail
    // without touching the file.
    if (key.find_first_of("[]\r\n") != std::string::npos || valueName.empty() ||
        valueName.find_first_of("=\r\n[") != std::string::npos) {
        return false;
    }
    const std::string entry = value != nullptr ? valueName + "=" + Escape(ToUtf8(*value)) : "";
    // Only a write creates the folders; a removal never brings the store into being.
    if (value != nullptr && !CreateParentFolders(path_)) return false;
    // Read, edit and replace under the store's lock, so that two processes writing at once
    // both keep their values.
    const StoreLock lock(path_);
    // Without the lock, a removal succeeds only when the store does not exist, and every write
    // fails.
    if (!lock.Held()) return value == nullptr && !std::filesystem::exists(path_);
    std::string text;
    const FileRead read = ReadRegularFile(path_, kSettingsFileCap, &text);
    // Removing from a missing store succeeds without creating it. Writing to a missing store
    // starts from empty text and adds the section.
    if (read == FileRead::Missing && value == nullptr) return true;
    // A store that exists but cannot be read whole is not replaced by the one value.
    if (read != FileRead::Read && read != FileRead::Missing) return false;
    std::vector<std::string> lines = SplitLines(text);

    // Find the key's section, replace or remove the value, or add it at the end of the section.
    size_t sectionStart = lines.size(), sectionEnd = lines.size();
    // Only the first section whose name equals the key is edited. sectionEnd is the next header
    // after it, or the end of the file.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string section;
        if (!IsSection(lines[i], &section)) continue;
        if (sectionStart != lines.size()) {
            sectionEnd = i;
            break;
        }
        if (section == key) sectionStart = i;
    }
    size_t found = lines.size();
    for (size_t i = sectionStart + 1; sectionStart != lines.size() && i < sectionEnd; ++i) {
        const size_t eq = lines[i].find('=');
        if (eq == valueName.size() && lines[i].compare(0, eq, valueName) == 0) {
            found = i;
            break;
        }
    }
    // Removing a value that is absent returns true without rewriting the file.
    if (value == nullptr) {
        if (found == lines.size()) return true;
        lines.erase(lines.begin() + static_cast<long>(found));
    } else if (found != lines.size()) {
        lines[found] = entry;
    } else if (sectionStart == lines.size()) {
        lines.push_back("[" + key + "]");
        lines.push_back(entry);
    } else {
        // The new line goes right before the next header, after any blank lines that end the
        // section.
        lines.insert(lines.begin() + static_cast<long>(sectionEnd), entry);
    }
    std::string out;
    // Every line is written back with a plain line feed, so CR LF ends read from the file become
    // LF.
    for (const auto& l : lines) out += l + "\n";
    return WriteFileAtomically(path_, out, Durability::Synced, FileAccess::Private);
}

}  // namespace kv::platform
