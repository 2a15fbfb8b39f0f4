#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/logical_font.h"
#include "platform/owner_handle.h"

namespace kv::platform {

// The common file and folder dialogs as the core asks for them; the GUI program shows them,
// tests script their answers.
struct FileFilter {
    std::u16string description;
    std::u16string pattern;  // e.g. "*.xml" or "*.txt;*.csv"
};

enum class DialogStatus { Ok, Cancelled, Error };

struct FileDialogRequest {
    enum class Kind { Open, OpenMultiple, Save };
    Kind kind = Kind::Open;
    OwnerHandle owner;
    std::u16string title;
    std::vector<FileFilter> filters;
    std::u16string initialFolder;
    std::u16string initialPath;  // proposed file name or path, may be empty
    // Only an existing file may be chosen: open dialogs only, a save names a new file. The
    // folder of a chosen file always exists.
    bool mustExist = false;
    bool confirmOverwrite = false;  // save dialogs: ask before an existing file is chosen
    // Save dialogs whose filters each name one extension ("*.png"): the proposed name is shown
    // with the chosen filter's extension, and a name that ends in the extension of the filter
    // left takes the new one's when the user changes the filter.
    bool nameFollowsFilter = false;
};

struct FileDialogResult {
    DialogStatus status = DialogStatus::Cancelled;
    std::vector<std::u16string> paths;  // one path unless the request was OpenMultiple
    int filterIndex = 1;                // 1-based, as the callers count
};

struct FolderDialogResult {
    DialogStatus status = DialogStatus::Cancelled;
    std::u16string folder;
};

// What the font chooser starts from and, when confirmed, gives back.
struct FontChoice {
    LogicalFont font;
    uint32_t colour = 0;  // 0x00BBGGRR
    std::u16string styleName;
};

class DialogPort {
public:
    virtual ~DialogPort() = default;
    virtual FileDialogResult ShowFileDialog(const FileDialogRequest& request) = 0;
    virtual FolderDialogResult BrowseForFolder(OwnerHandle owner, const std::u16string& title) = 0;
    // True when the user confirmed; choice then holds the chosen font.
    virtual bool ChooseFont(OwnerHandle owner, FontChoice& choice) {
        (void)owner;
        (void)choice;
        return false;
    }
};

// The installed port; the default one answers every dialog with Cancelled.
DialogPort& GetDialogPort();
// Installs a port (not owned); null restores the default one.
void SetDialogPort(DialogPort* port);

}  // namespace kv::platform
