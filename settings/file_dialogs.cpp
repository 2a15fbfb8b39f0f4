/*
 * Shows the file, folder and help dialogs through the platform ports, converting between
 * TextString and the standard strings the ports take. The open and save dialogs fill a
 * FileDialogRequest, show it and, on success, copy the first chosen path back cut to 259 units. On
 * a non-Ok status they return false, and *error is true only for a dialog error. Every help call
 * goes through CallHtmlHelp, which turns a numeric command into a HelpPort call and sets errno
 * when the result is 0.
 */
#include "settings/file_dialogs.h"

#include <cerrno>
#include <string>

#include "platform/help_port.h"
#include "runtime/message_texts.h"
#include "util/code_page.h"
#include "util/directory_listing.h"
#include "util/disk_file.h"
#include "util/file_name_list.h"

namespace kv {
namespace {

constexpr int kMaxDialogPathUnits = 259;

// A null TextString becomes an empty string, so GetBuffer is not read on null.
std::u16string ToStd(const TextString& t) { return t.IsNull() ? std::u16string() : std::u16string(t.GetBuffer()); }

// The test is case-sensitive: "chart.XML" does not match and becomes "chart.XML.xml".
bool EndsWithXml(const std::u16string& p) { return p.size() >= 4 && p.compare(p.size() - 4, 4, u".xml") == 0; }

// Blank filter, folder or path leave the request's defaults. Of the flags, only kFileMustExist and
// kOverwritePrompt are passed on.
platform::FileDialogRequest MakeRequest(platform::FileDialogRequest::Kind kind,
                                        platform::OwnerHandle owner, const TextString& title,
                                        const TextString& filter, FileDialogFlags flags,
                                        const TextString& initialFolder, const TextString& path) {
    platform::FileDialogRequest r;
    r.kind = kind;
    r.owner = owner;
    r.title = ToStd(title);
    if (!filter.IsNullOrBlank()) r.filters = ParseFileFilter(filter);
    if (!initialFolder.IsNullOrBlank()) r.initialFolder = ToStd(initialFolder);
    if (!path.IsNullOrBlank()) r.initialPath = ToStd(path).substr(0, kMaxDialogPathUnits);
    r.mustExist = HasFlags(flags, FileDialogFlags::kFileMustExist);
    r.confirmOverwrite = HasFlags(flags, FileDialogFlags::kOverwritePrompt);
    return r;
}

}  // namespace

// Example: " Text|*.txt|All|*.*| " trims to "Text|*.txt|All|*.*", which gives four parts and the
// pairs (Text, *.txt) and (All, *.*). "A|*.a|B" gives three parts and keeps only (A, *.a).
std::vector<platform::FileFilter> ParseFileFilter(const TextString& filter) {
    std::vector<platform::FileFilter> pairs;
    if (filter.IsNullOrBlank()) return pairs;
    std::u16string text = ToStd(filter);
    const auto first = text.find_first_not_of(u" |");
    const auto last = text.find_last_not_of(u" |");
    // A text made only of blanks and bars yields no pairs.
    if (first == std::u16string::npos) return pairs;
    text = text.substr(first, last - first + 1);
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find(u'|', start);
        // Empty fields between bars are kept, so "A||B|c" gives the parts A, "", B and c.
        parts.push_back(text.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start));
        if (bar == std::u16string::npos) break;
        start = bar + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}

// path is both the proposed name and the result, and it is left unchanged when the dialog is not
// confirmed.
bool OpenFileDialog(platform::OwnerHandle owner, const TextString& title, const TextString& filter,
                    FileDialogFlags flags, const TextString& initialFolder, TextString& path,
                    bool* error) {
    if (error) *error = false;
    auto r = MakeRequest(platform::FileDialogRequest::Kind::Open, owner, title, filter, flags, initialFolder, path);
    auto result = platform::GetDialogPort().ShowFileDialog(r);
    // An Ok status with no paths returns false with *error false, the same as a cancel.
    if (result.status != platform::DialogStatus::Ok || result.paths.empty()) {
        if (error) *error = result.status == platform::DialogStatus::Error;
        return false;
    }
    path.Assign(result.paths.front().substr(0, kMaxDialogPathUnits).c_str());
    return true;
}

bool SaveFileDialog(platform::OwnerHandle owner, const SaveFileRequest& request, TextString& path,
                    bool* error, int* filterIndex) {
    if (error) *error = false;
    auto r = MakeRequest(platform::FileDialogRequest::Kind::Save, owner, request.title,
                         request.filter, request.flags, request.initialFolder, path);
    r.nameFollowsFilter = request.nameFollowsFilter;
    auto result = platform::GetDialogPort().ShowFileDialog(r);
    if (result.status != platform::DialogStatus::Ok || result.paths.empty()) {
        if (error) *error = result.status == platform::DialogStatus::Error;
        return false;
    }
    std::u16string chosen = result.paths.front().substr(0, kMaxDialogPathUnits);
    // ".xml" is added after the path has been cut to 259 units.
    if (request.addXml && !EndsWithXml(chosen)) chosen += u".xml";
    path.Assign(chosen.c_str());
    // *filterIndex is written only when the dialog was confirmed.
    if (filterIndex) *filterIndex = result.filterIndex;
    return true;
}

bool OpenMultipleFilesDialog(const TextString& title, platform::OwnerHandle owner,
                             const TextString& filter, const TextString& startFolder,
                             FileNameList* files, bool* error) {
    if (error) *error = false;
    auto fail = [error] {
        if (error) *error = true;
        return false;
    };
    // Bad input is checked before any dialog is shown: no list, or a start folder that is empty or
    // not a directory. fail() sets *error and returns false.
    if (!files || startFolder.IsNullOrEmpty() || !IsDirectoryPath(startFolder)) return fail();
    platform::FileDialogRequest r;
    r.kind = platform::FileDialogRequest::Kind::OpenMultiple;
    r.owner = owner;
    r.title = ToStd(title);
    r.initialFolder = ToStd(startFolder);
    r.mustExist = true;
    // One file type: the first part is the description, the second the pattern.
    TextString f(filter);
    // Only the first two tokens become a filter. "Charts|*.kvc|All|*.*" gives just (Charts,
    // *.kvc), and with fewer than two tokens no filter is set.
    if (f.Split(u"|") >= 2) r.filters.push_back({ToStd(f.GetToken(0)), ToStd(f.GetToken(1))});
    auto result = platform::GetDialogPort().ShowFileDialog(r);
    if (result.status != platform::DialogStatus::Ok) return fail();
    // Each chosen path goes to files->Add in the order the dialog returned them.
    for (const auto& p : result.paths) files->Add(TextString(p.c_str()));
    return true;
}

void BrowseForFolder(TextString& folder, platform::OwnerHandle owner, const char16_t* title,
                     bool* error, bool* cancelled) {
    if (error) *error = false;
    if (cancelled) *cancelled = false;
    auto result = platform::GetDialogPort().BrowseForFolder(owner, title ? title : u"");
    // folder is emptied before the status is checked, so it stays empty on a cancel or an error.
    folder.Assign(u"");
    if (result.status == platform::DialogStatus::Cancelled) {
        if (cancelled) *cancelled = true;
        return;
    }
    if (result.status == platform::DialogStatus::Error || result.folder.empty() || result.folder.size() > 260) {
        if (error) *error = true;
        return;
    }
    folder.Assign(result.folder.c_str());
}

// Cuts the program path at its last "/" and appends the file name. CopyBounded is given 260 units,
// so buffer must hold at least that many.
void HelpFilePath(char16_t* buffer, const char16_t* file) {
    if (!buffer) return;
    TextString path = GetProgramPath();
    if (path.CutAtLast(u"/") && file) path.AppendWithSeparator(file, u"/");
    CopyBounded(buffer, path.IsNull() ? u"" : path.GetBuffer(), kMaxDialogPathUnits + 1);
}

uintptr_t CallHtmlHelp(platform::OwnerHandle window, const char16_t* file, uint32_t command,
                       uintptr_t data) {
    platform::HelpPort* help = platform::GetHelpPort();
    if (!help) return 0;
    // A null file name is sent to the port as an empty book name.
    const std::u16string book = file ? file : u"";
    int result = 0;
    // An unknown command leaves result at 0.
    switch (command) {
        case help_commands::kInitialize:
            result = help->Initialise() ? 1 : 0;
            break;
        case help_commands::kUninitialize:
            help->Uninitialise();
            result = 1;
            break;
        case help_commands::kDisplayTopic: {
            const auto* topic = reinterpret_cast<const char16_t*>(data);
            result = help->DisplayTopic(window, book, topic ? topic : u"");
            break;
        }
        case help_commands::kContextPopup: {
            const auto* ids = reinterpret_cast<const uint32_t*>(data);
            // A null data pointer gives 0, and only the first two values, control id and context
            // id, are read.
            result = ids ? help->ControlPopup(window, book, static_cast<int>(ids[0]), static_cast<int>(ids[1])) : 0;
            break;
        }
        default:
            break;
    }
    // The page or book that could not be shown is reported through the last system error.
    if (result == 0) errno = ENOENT;
    return static_cast<uintptr_t>(result);
}

void ShowDialogHelp(platform::OwnerHandle dialog, const char16_t* page) {
    if (!platform::GetHelpPort()) return;
    std::u16string topic = u"html/dialogs/";
    topic += page ? page : u"";
    const std::u16string book = std::u16string(kMainHelpFile) + u">default_dlg";
    // Example: page "chart.htm" asks for topic "html/dialogs/chart.htm" in book
    // "Kelvhlp_fr.chm>default_dlg". With no help port, nothing is shown, not even an error.
    if (CallHtmlHelp(dialog, book.c_str(), help_commands::kDisplayTopic, reinterpret_cast<uintptr_t>(topic.c_str())) == 0) {
        ShowLastError(kMainHelpFile);
    }
}

void ShowControlHelp(platform::OwnerHandle controlWindow, int controlId, int contextId) {
    // Negative ids are skipped as well.
    if (controlId <= 0 || controlId == 0xFFFF) return;
    // These are the four values that kContextPopup expects behind its data pointer: the control
    // id, the context id, then two zeros.
    static thread_local uint32_t ids[4];
    ids[0] = static_cast<uint32_t>(controlId);
    ids[1] = static_cast<uint32_t>(contextId);
    ids[2] = ids[3] = 0;
    const std::u16string book = std::u16string(kMainHelpFile) + u"::ctxt/ctxt.txt";
    if (CallHtmlHelp(controlWindow, book.c_str(), help_commands::kContextPopup, reinterpret_cast<uintptr_t>(ids)) == 0) {
        ShowLastError(nullptr);
    }
}

}  // namespace kv
