/*
 * Shows a finished script's output in a result window or in an external editor. With an editor,
 * the output goes to a new UTF-8 file named out, six letters or digits, then .tmp. The editor is
 * spawned on that file and waited for, and the file is left behind. PruneEditorFiles later removes
 * files matching the same name pattern once they are older than a given time.
 */
#include "scripting/script_output.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/message_port.h"
#include "platform/window_message_port.h"
#include "runtime/message_texts.h"
#include "settings/folder_settings.h"
#include "settings/options_record.h"
#include "util/code_page.h"
#include "util/text_string.h"

// environ is handed to posix_spawnp, so the editor inherits this process's environment.
extern char** environ;

namespace kv {
namespace {

constexpr std::string_view kPrefix = "out";
constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kRandomLetters = 6;

bool IsBlank(std::u16string_view text) {
    return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

// Matches the names mkstemps makes from WriteEditorFile's template. Example: outAb3xYz.tmp has 3 +
// 6 + 4 = 13 characters, with letters or digits in the middle six.
bool IsEditorFileName(const std::string& name) {
    if (name.size() != kPrefix.size() + kRandomLetters + kSuffix.size()) return false;
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    for (size_t i = kPrefix.size(); i < kPrefix.size() + kRandomLetters; ++i) {
        const char c = name[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

std::string WriteEditorFile(const std::string& folder, std::u16string_view text) {
    // mkstemps replaces the six X's in place, keeps the 4-character suffix, and creates the file
    // exclusively with mode 0600.
    std::string path = folder + "/" + std::string(kPrefix) + std::string(kRandomLetters, 'X') +
                       std::string(kSuffix);
    const int fd = mkstemps(path.data(), static_cast<int>(kSuffix.size()));
    if (fd < 0) return {};
    const std::string bytes = Utf16ToUtf8(text);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        // EINTR retries the write. A short write continues from where it stopped, and zero or any
        // other error ends the loop with written short.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool closed = close(fd) == 0;
    // A short write or failed close removes the partial file, so the editor is never given
    // truncated output.
    if (written != bytes.size() || !closed) {
        unlink(path.c_str());
        return {};
    }
    return path;
}

bool RunEditor(const std::string& program, const std::string& file) {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // Waits through signal interruptions; the exit status is not examined, so any editor that
    // started counts as shown.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

bool ShowScriptResult(const OptionsRecord* options, std::u16string_view output,
                      platform::OwnerHandle owner) {
    const std::u16string editor = options != nullptr ? std::u16string(options->paths.editor) : u"";
    // A blank editor setting, or none when options are null, selects the result window.
    if (IsBlank(editor)) {
        return platform::GetWindowMessagePort().OpenScriptResultWindow(std::u16string(output)) !=
               platform::kNoWindow;
    }
    const std::string folder = GetPrivateFolder(nullptr).ToUtf8();
    const std::string file = WriteEditorFile(folder, output);
    if (file.empty()) {
        if (!ShowLastError(nullptr)) {
            // errno was cleared meanwhile: nothing more to say.
        }
        return false;
    }
    const std::string program = Utf16ToUtf8(editor);
    if (!RunEditor(program, file)) {
        ShowBox(owner, Utf8ToUtf16(program + " " + file), kStrCannotStartProgram,
                platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

int PruneEditorFiles(const std::filesystem::path& folder,
                     std::filesystem::file_time_type before) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code e;
        // is_symlink also skips links to regular files, so only real files are ever removed.
        if (!entry.is_regular_file(e) || entry.is_symlink(e)) continue;
        if (!IsEditorFileName(entry.path().filename().string())) continue;
        const auto changed = entry.last_write_time(e);
        // A file whose time cannot be read is kept.
        if (e || changed >= before) continue;
        if (std::filesystem::remove(entry.path(), e)) ++removed;
    }
    return removed;
}

}  // namespace kv
