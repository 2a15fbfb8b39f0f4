/*
 * Finds, checks and stores the folders the program keeps its data in, as values under
 * kRegistryKeyPath in the platform registry store. GetFolderSetting reads a value and creates a
 * missing folder where it can; otherwise it asks the user with BrowseForFolder, write-tests the
 * choice and stores it. When the private folder can be neither created nor chosen, the process
 * ends through EndProcessAfterFatalError; the horoscopes folder is instead left empty on the ask
 * path. FirstRunFolders seeds both values from folders beside the program while the key does not
 * exist. A handler set with SetFatalExitHandler runs just before the exit.
 */
#include "settings/folder_settings.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/message_port.h"
#include "platform/registry_store.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "util/directory_listing.h"
#include "util/disk_file.h"

namespace kv {
namespace {

// A stored value longer than this is treated as missing and asked for again.
constexpr int kMaxFolderUnits = 259;

std::mutex g_exitMutex;
std::function<void(int)> g_exitHandler;

bool IsPrivate(const char16_t* valueName) { return std::u16string_view(valueName) == kPrivateDirValue; }

TextString FromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return TextString();
    return TextString::FromUtf8(v);
}

}  // namespace

void EndProcessAfterFatalError() {
    // The handler is copied out under the lock and called outside it, so the handler may itself
    // call SetFatalExitHandler without blocking.
    std::function<void(int)> handler;
    {
        std::lock_guard lock(g_exitMutex);
        handler = g_exitHandler;
    }
    if (handler) handler(1);
    // The handler gets exit code 1; std::exit follows whether or not the handler returns.
    std::exit(1);
}

void SetFatalExitHandler(std::function<void(int)> handler) {
    std::lock_guard lock(g_exitMutex);
    g_exitHandler = std::move(handler);
}

// Creates a uniquely named file with mkstemp, writes the ten bytes of "Write test" without its
// terminator, and closes it; a null or empty folder fails at once.
bool FolderWriteTest(const TextString& folder) {
    if (folder.IsNullOrEmpty()) return false;
    // A name of its own, so that no file of the user's is overwritten or deleted.
    std::string path = folder.ToUtf8() + "/write_test_XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return false;
    constexpr char kText[] = "Write test";
    const bool ok = write(fd, kText, sizeof kText - 1) == static_cast<ssize_t>(sizeof kText - 1);
    const bool closed = close(fd) == 0;
    // The folder took the file, which is the test; one left behind does no harm.
    static_cast<void>(unlink(path.c_str()));
    return ok && closed;
}

bool WriteFolderSetting(const char16_t* folder, const char16_t* valueName) {
    // Null arguments and a failed store are reported the same way, with one error box, then false.
    if (!folder || !valueName || !platform::RegistryStore().WriteValue(kRegistryKeyPath, valueName, folder)) {
        ShowBox(nullptr, kStrRegistryWriteError, kStrError, platform::MessageIcon::Error);
        return false;
    }
    return true;
}

void GetFolderSetting(const char16_t* valueName, TextString& folder, platform::OwnerHandle owner) {
    // Starts empty; every failure on the ask path returns with it still empty.
    folder.Assign(u"");
    const bool isPrivate = IsPrivate(valueName);
    auto stored = platform::RegistryStore().ReadValue(kRegistryKeyPath, valueName);
    bool missing = false;
    // An absent, empty or overlong value skips straight to asking the user.
    if (stored && !stored->empty() && stored->size() <= kMaxFolderUnits) {
        TextString value(stored->c_str());
        if (isPrivate && !IsDirectoryPath(value)) {
            // Never made again behind the user's back (on a drive not mounted, the settings
            // would land in the empty mount point): said, then asked for as a missing value.
            TextString text(LoadResString(kStrFolderMissing));
            text.Append(u"\n");
            text += value;
            ShowBox(owner, text.View(), kStrWarning, platform::MessageIcon::Warning);
            missing = true;
        } else if (!IsDirectoryPath(value) && !CreateDirectoryTree(value)) {
            ShowBox(owner, value.View(), kStrCannotCreateFolder, platform::MessageIcon::Error);
            if (isPrivate) EndProcessAfterFatalError();
        }
        if (!missing) {
            folder = value;
            return;
        }
    }

    TextString chosen;
    bool error = false, cancelled = false;
    // The prompt depends on which folder is wanted.
    BrowseForFolder(chosen, owner,
                    LoadResString(isPrivate ? kStrAskPrivateFolder : kStrAskHoroscopesFolder),
                    &error, &cancelled);
    // Cancel, error or an empty choice end the process for the private folder; for the horoscopes
    // folder the function returns with folder empty.
    if (cancelled || error || chosen.IsNullOrEmpty()) {
        ShowBox(owner, kStrGiveFolder, kStrFatalError, platform::MessageIcon::Error);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    // Existence, then writability, then storing, so nothing is stored for a folder that cannot be
    // written.
    if (!IsDirectoryPath(chosen)) {
        ShowBox(owner, kStrFolderMissing, kStrFatalError, platform::MessageIcon::Error);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    if (!FolderWriteTest(chosen)) {
        ShowBox(owner, chosen.View(), kStrCannotWriteFolder, platform::MessageIcon::Error);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    // WriteFolderSetting shows its own box on failure, so this path shows two boxes.
    if (!WriteFolderSetting(chosen.GetBuffer(), valueName)) {
        ShowBox(owner, kStrCannotWriteRegistry, kStrFatalError, platform::MessageIcon::Error);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    folder = chosen;
}

TextString GetPrivateFolder(platform::OwnerHandle owner) {
    TextString folder;
    GetFolderSetting(kPrivateDirValue, folder, owner);
    return folder;
}

TextString GetHoroscopesFolder(platform::OwnerHandle owner) {
    TextString folder;
    GetFolderSetting(kHoroscopesDirValue, folder, owner);
    return folder;
}

bool SetFolderSetting(const char16_t* valueName, const TextString& folder,
                      platform::OwnerHandle owner) {
    // Unlike GetFolderSetting, this never asks and never ends the process: each failure shows a
    // box and returns false.
    if (folder.IsNullOrEmpty() || !IsDirectoryPath(folder)) {
        ShowBox(owner, kStrFolderMissing, kStrFatalError, platform::MessageIcon::Error);
        return false;
    }
    if (!FolderWriteTest(folder)) {
        ShowBox(owner, folder.View(), kStrCannotWriteFolder, platform::MessageIcon::Error);
        return false;
    }
    if (!WriteFolderSetting(folder.GetBuffer(), valueName)) {
        ShowBox(owner, folder.View(), kStrCannotWriteRegistry, platform::MessageIcon::Error);
        return false;
    }
    return true;
}

void FirstRunFolders() {
    // Runs only while the key is absent, so it never overwrites values once the key exists.
    if (platform::RegistryStore().KeyExists(kRegistryKeyPath)) return;
    const TextString programFolder = GetProgramFolder();
    if (programFolder.IsNullOrEmpty()) return;
    // Each of the private and horoscopes subfolders beside the program that exists is stored under
    // the matching value name; a missing one is left for GetFolderSetting to ask for.
    for (const char16_t* name : {u"private", u"horoscopes"}) {
        TextString path(programFolder);
        path.AppendWithSeparator(name, u"/");
        if (IsDirectoryPath(path)) {
            // A setting that cannot be stored shows its box; the folder is then asked for.
            static_cast<void>(WriteFolderSetting(
                path.GetBuffer(),
                std::u16string_view(name) == u"private" ? kPrivateDirValue : kHoroscopesDirValue));
        }
    }
}

TextString DefaultDataBaseFolder() {
    // With the development variable set, the base comes from the other environment variable, or
    // /tmp when that is unset; otherwise the program folder is used.
    if (std::getenv("KELVORA_DEV")) {
        TextString base = FromEnvironment("OWLNEXT_KELVORA");
        return base.IsNull() ? TextString(u"/tmp") : base;
    }
    return GetProgramFolder();
}

TextString InterpretationBaseFolder() {
    TextString base = FromEnvironment("OWLNEXT_KELVORA");
    // Reads the same variable whether or not the development variable is set, and falls back to
    // the program folder instead of /tmp.
    return base.IsNull() ? GetProgramFolder() : base;
}

}  // namespace kv
