#include "settings/folder_settings.h"

#include <cstdlib>
#include <mutex>

#include "platform/message_port.h"
#include "platform/registry_store.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "util/directory_listing.h"
#include "util/disk_file.h"

namespace kv {
namespace {

constexpr int kMaxFolderUnits = 259;

std::mutex g_exitMutex;
std::function<void(int)> g_exitHandler;

void ErrorBox(const void* owner, const char16_t* text, const char16_t* caption) {
    platform::ShowMessage(owner, text, caption, platform::MessageIcon::Error);
}

// A text and a caption from the string table, both valid for one box.
void ErrorBox(const void* owner, int textId, int captionId) {
    const char16_t* text = LoadResString(textId);
    const char16_t* caption = LoadResString(captionId);
    ErrorBox(owner, text, caption);
}

void ErrorBox(const void* owner, const TextString& text, int captionId) {
    ErrorBox(owner, text.IsNull() ? u"" : text.GetBuffer(), LoadResString(captionId));
}

bool IsPrivate(const char16_t* valueName) { return std::u16string_view(valueName) == kPrivateDirValue; }

TextString FromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return TextString();
    return TextString::FromUtf8(v);
}

}  // namespace

void EndProcessAfterFatalError() {
    std::function<void(int)> handler;
    {
        std::lock_guard lock(g_exitMutex);
        handler = g_exitHandler;
    }
    if (handler) handler(1);
    std::exit(1);
}

void SetFatalExitHandler(std::function<void(int)> handler) {
    std::lock_guard lock(g_exitMutex);
    g_exitHandler = std::move(handler);
}

bool FolderWriteTest(const TextString& folder) {
    TextString path(folder);
    if (!path.AppendWithSeparator(u"write_test.txt", u"/")) return false;
    DiskFile file(path);
    const bool ok = file.WriteAllText(TextString(u"Write test"));
    DeleteFileAtPath(path);
    return ok;
}

bool WriteFolderSetting(const char16_t* folder, const char16_t* valueName) {
    if (!folder || !valueName || !platform::RegistryStore().WriteValue(kRegistryKeyPath, valueName, folder)) {
        ErrorBox(nullptr, 3286, 3294);
        return false;
    }
    return true;
}

void GetFolderSetting(const char16_t* valueName, TextString& folder, const void* owner) {
    folder.Assign(u"");
    const bool isPrivate = IsPrivate(valueName);
    auto stored = platform::RegistryStore().ReadValue(kRegistryKeyPath, valueName);
    if (stored && !stored->empty() && stored->size() <= kMaxFolderUnits) {
        TextString value(stored->c_str());
        if (!IsDirectoryPath(value) && !CreateDirectoryTree(value)) {
            ErrorBox(owner, value, 30714);
            if (isPrivate) EndProcessAfterFatalError();
        }
        folder = value;
        return;
    }

    TextString chosen;
    bool error = false, cancelled = false;
    BrowseForFolder(chosen, owner, LoadResString(isPrivate ? 3108 : 116), &error, &cancelled);
    if (cancelled || error || chosen.IsNullOrEmpty()) {
        ErrorBox(owner, 30710, 30632);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    if (!IsDirectoryPath(chosen)) {
        ErrorBox(owner, 30711, 30632);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    if (!FolderWriteTest(chosen)) {
        ErrorBox(owner, chosen, 30712);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    if (!WriteFolderSetting(chosen.GetBuffer(), valueName)) {
        ErrorBox(owner, 30713, 30632);
        if (isPrivate) EndProcessAfterFatalError();
        return;
    }
    folder = chosen;
}

TextString GetPrivateFolder(const void* owner) {
    TextString folder;
    GetFolderSetting(kPrivateDirValue, folder, owner);
    return folder;
}

TextString GetHoroscopesFolder(const void* owner) {
    TextString folder;
    GetFolderSetting(kHoroscopesDirValue, folder, owner);
    return folder;
}

bool SetFolderSetting(const char16_t* valueName, const TextString& folder, const void* owner) {
    if (folder.IsNullOrEmpty() || !IsDirectoryPath(folder)) {
        ErrorBox(owner, 30711, 30632);
        return false;
    }
    if (!FolderWriteTest(folder)) {
        ErrorBox(owner, folder, 30712);
        return false;
    }
    if (!WriteFolderSetting(folder.GetBuffer(), valueName)) {
        ErrorBox(owner, folder, 30713);
        return false;
    }
    return true;
}

void FirstRunFolders() {
    if (platform::RegistryStore().KeyExists(kRegistryKeyPath)) return;
    const TextString programFolder = GetProgramFolder();
    if (programFolder.IsNullOrEmpty()) return;
    for (const char16_t* name : {u"private", u"horoscopes"}) {
        TextString path(programFolder);
        path.AppendWithSeparator(name, u"/");
        if (IsDirectoryPath(path)) {
            WriteFolderSetting(path.GetBuffer(), std::u16string_view(name) == u"private" ? kPrivateDirValue
                                                                                          : kHoroscopesDirValue);
        }
    }
}

TextString DefaultDataBaseFolder() {
    if (std::getenv("KELVORA_DEV")) {
        TextString base = FromEnvironment("OWLNEXT_KELVORA");
        return base.IsNull() ? TextString(u"/tmp") : base;
    }
    return GetProgramFolder();
}

TextString InterpretationBaseFolder() {
    TextString base = FromEnvironment("OWLNEXT_KELVORA");
    return base.IsNull() ? GetProgramFolder() : base;
}

}  // namespace kv
