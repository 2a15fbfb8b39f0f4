#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialog_port.h"
#include "util/text_string.h"

namespace kv {

class FileNameList;

// The file dialogs' flags, with their historical values; combine them with "|".
enum class FileDialogFlags : uint32_t {
    kNone = 0,
    kReadOnly = 0x00000001,
    kOverwritePrompt = 0x00000002,
    kHideReadOnly = 0x00000004,
    kPathMustExist = 0x00000800,
    kFileMustExist = 0x00001000,
};

constexpr FileDialogFlags operator|(FileDialogFlags a, FileDialogFlags b) {
    return static_cast<FileDialogFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// True when every flag of `wanted` is set in `flags`.
constexpr bool HasFlags(FileDialogFlags flags, FileDialogFlags wanted) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(wanted)) ==
           static_cast<uint32_t>(wanted);
}

// The pairs of a filter text "description|pattern|...": blanks and "|" trimmed at both ends,
// then split at "|". A trailing description without a pattern is dropped.
std::vector<platform::FileFilter> ParseFileFilter(const TextString& filter);

// The common dialogs. Each returns true when the user confirmed; otherwise *error tells a
// failure of the dialog from a cancel. Paths are at most 259 units.
[[nodiscard]] bool OpenFileDialog(platform::OwnerHandle owner, const TextString& title,
                                  const TextString& filter, FileDialogFlags flags,
                                  const TextString& initialFolder, TextString& path, bool* error);
[[nodiscard]] bool OpenMultipleFilesDialog(const TextString& title, platform::OwnerHandle owner,
                                           const TextString& filter, const TextString& startFolder,
                                           FileNameList* files, bool* error);
// What a save dialog shows; path (below) is the name it proposes.
struct SaveFileRequest {
    TextString title;
    TextString filter;
    FileDialogFlags flags = FileDialogFlags::kNone;
    TextString initialFolder;
    // ".xml" is appended to a chosen path that does not end with it (case counts).
    bool addXml = false;
    // The name's extension follows the chosen filter (platform::FileDialogRequest).
    bool nameFollowsFilter = false;
};
// *filterIndex (when given) receives the filter chosen.
[[nodiscard]] bool SaveFileDialog(platform::OwnerHandle owner, const SaveFileRequest& request,
                                  TextString& path, bool* error, int* filterIndex);
void BrowseForFolder(TextString& folder, platform::OwnerHandle owner, const char16_t* title,
                     bool* error, bool* cancelled);

// Help: the books are the help files beside the program. Commands: 0 display a topic (data: the
// topic path, a char16_t text), 17 pop-up help of a control (data: four uint32 values, control
// id and context id first), 28 initialise, 29 uninitialise. Returns 0 on failure.
namespace help_commands {
inline constexpr uint32_t kDisplayTopic = 0;
inline constexpr uint32_t kContextPopup = 17;
inline constexpr uint32_t kInitialize = 28;
inline constexpr uint32_t kUninitialize = 29;
}  // namespace help_commands

uintptr_t CallHtmlHelp(platform::OwnerHandle window, const char16_t* file, uint32_t command,
                       uintptr_t data);
// The full path of a help file beside the program, cut to 259 units.
void HelpFilePath(char16_t* buffer, const char16_t* file);
// The help button of a dialog: topic "html/dialogs/" + page of the main help file.
void ShowDialogHelp(platform::OwnerHandle dialog, const char16_t* page);
// Context help of a control; nothing for control id 0 or 0xFFFF.
void ShowControlHelp(platform::OwnerHandle controlWindow, int controlId, int contextId);

inline constexpr char16_t kMainHelpFile[] = u"Kelvhlp_fr.chm";

}  // namespace kv
