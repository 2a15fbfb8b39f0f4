#pragma once

#include <functional>

#include "platform/owner_handle.h"
#include "util/text_string.h"

namespace kv {

// The private and horoscopes folders, kept in the per-user settings store under the program's
// key and read again at every use.
inline constexpr char16_t kRegistryKeyPath[] = u"SOFTWARE\\KELVORA_COMPANY\\Kelvora_FR\\2.4.9";
inline constexpr char16_t kPrivateDirValue[] = u"private_dir";
inline constexpr char16_t kHoroscopesDirValue[] = u"horoscopes_dir";

// Sets folder to the stored value; when it is missing, asks the user for a folder, tests it
// and stores it. A private folder that cannot be had ends the process with exit code 1.
void GetFolderSetting(const char16_t* valueName, TextString& folder, platform::OwnerHandle owner);
TextString GetPrivateFolder(platform::OwnerHandle owner);
TextString GetHoroscopesFolder(platform::OwnerHandle owner);
[[nodiscard]] bool WriteFolderSetting(const char16_t* folder, const char16_t* valueName);
// Changes a value after checking that the folder exists and can be written.
[[nodiscard]] bool SetFolderSetting(const char16_t* valueName, const TextString& folder,
                                    platform::OwnerHandle owner);
// On the first run, folders "private" and "horoscopes" beside the program become the settings.
void FirstRunFolders();

// Writes and deletes a test file of a unique name in the folder; false when it cannot be written.
[[nodiscard]] bool FolderWriteTest(const TextString& folder);

// The base folder of the default data paths: with KELVORA_DEV set, OWLNEXT_KELVORA or "/tmp";
// otherwise the program folder.
TextString DefaultDataBaseFolder();
// The base folder of the default interpretation files: OWLNEXT_KELVORA or the program folder.
TextString InterpretationBaseFolder();

// Ends the process with exit code 1 after a fatal start-up failure has been shown.
[[noreturn]] void EndProcessAfterFatalError();
// How a fatal start-up failure ends the process (std::exit by default); tests replace it.
void SetFatalExitHandler(std::function<void(int)> handler);

}  // namespace kv
