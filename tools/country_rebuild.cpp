/*
 * Rebuilds a tree of country folders from their text files. A depth-first walk (RebuildFolder)
 * handles each folder's sub-folders before its own files. Each name.txt becomes fixed-size entries
 * appended to one shared temporary directory file, each lonlat.txt a sorted city file, and each
 * z<n>.txt a sorted table that must pass its check before it replaces z<n>.kvr. Walk carries the
 * state every step shares: the caller's directory and log streams, the optional list of files
 * whose sync is deferred, and the chain of folder identities that stops cycles through links.
 * RebuildCountryTree opens the streams, runs the walk and syncs deferred files once, then loads,
 * sorts and saves the directory from the temporary file; the tools command wraps it in dialogs and
 * boxes.
 */
#include "tools/country_rebuild.h"

#include <sys/stat.h>

#include <cstdarg>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/file_dialogs.h"
#include "settings/text_file_lines.h"
#include "tools/conversions.h"
#include "tools/dst_check.h"
#include "tools/tools_commands.h"
#include "util/atomic_file.h"
#include "util/bounded_read.h"
#include "util/code_page.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

// State shared by one walk; the two streams belong to the caller, who closes them.
struct Walk {
    // Receives each CountryDirectoryEntry as raw bytes in walk order; sorting happens only after
    // the walk, when the file is loaded back.
    std::FILE* directory;
    std::FILE* log;
    std::vector<std::string>* saved;  // null: every file synced as it is written
    // The folders being walked, outermost first, by device and inode.
    std::vector<std::pair<dev_t, ino_t>> path;
};

// One log line; each %s argument a UTF-8 text.
void Log(const Walk& walk, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(walk.log, format, args);
    va_end(args);
}

std::string Utf8(const TextString& text) { return text.ToUtf8(); }

TextString Join(const TextString& folder, const TextString& name) {
    TextString path(folder);
    // A separator is added only when the folder does not already end in one, so Join("pays/", "a")
    // and Join("pays", "a") both give "pays/a", and an empty folder gives "/a".
    if (path.GetLength() == 0 || path.GetBuffer()[path.GetLength() - 1] != u'/') path.Append(u"/");
    path += name;
    return path;
}

// Deferred durability is chosen only when a saved list exists, and a path is recorded only after
// its write succeeded, so the final SyncSavedFiles covers each target Save wrote.
bool Save(Walk& walk, const TextString& path, const std::string& bytes) {
    const std::string target = path.ToUtf8();
    if (!WriteFileAtomically(target, bytes,
                             walk.saved != nullptr ? Durability::Deferred : Durability::Synced))
        return false;
    if (walk.saved != nullptr) walk.saved->push_back(target);
    return true;
}

template <class List>
std::string ListBytes(const List& list) {
    std::string bytes;
    for (int i = 0; i < list.GetCount(); ++i) {
        // Records that convert themselves are serialized through WriteRecord into a zeroed buffer
        // of BirthPlace::kRecordSize bytes, so each takes that many bytes whatever it fills; any
        // other element type is appended as its in-memory bytes, sizeof one element each.
        if constexpr (SelfConvertingRecord<std::remove_cvref_t<decltype(*list.GetAt(i))>>) {
            uint8_t raw[BirthPlace::kRecordSize] = {};
            list.GetAt(i)->WriteRecord(raw);
            bytes.append(reinterpret_cast<const char*>(raw), sizeof raw);
        } else {
            bytes.append(reinterpret_cast<const char*>(list.GetAt(i)), sizeof *list.GetAt(i));
        }
    }
    return bytes;
}

void RemoveFile(const TextString& path) {
    std::error_code ignored;  // a temporary file left behind harms nothing
    std::filesystem::remove(std::filesystem::path(path.ToUtf8()), ignored);
}

// Every CR and LF is removed, not only at the end, so a name.txt spread over several lines reads
// as one: "Un@Deux;Maître\r\n" becomes "Un@Deux;Maître".
std::u16string WithoutLineEnds(std::u16string text) {
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return text;
}

// Always yields at least one part: "" gives {""}, "a@@b" gives {"a", "", "b"} and a trailing
// separator a trailing empty part; the loop returns once find reports npos, after keeping that
// last part.
std::vector<std::u16string> SplitAt(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string> parts;
    for (;;) {
        const size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::u16string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// True for an empty text or one made only of U+0020 spaces; any other unit counts as content.
bool Blank(const std::u16string& text) { return text.find_first_not_of(u' ') == std::u16string::npos; }

// Turns a name.txt of the form names;owners, each list split at '@', into one entry per name and
// owner pair, all tagged with this folder's bare name rather than its path. Example:
// "Un@Deux;Maître" in folder a gives (Un, a, Maître) and (Deux, a, Maître). Text after a second
// ';' is ignored.
bool AddCountries(Walk& walk, const TextString& path, const TextString& folderName) {
    // Read under the kTextDocumentCap limit; getting no bytes is a failure of this folder.
    const std::optional<std::string> bytes = text_file::ReadAll(path, kTextDocumentCap);
    if (!bytes) {
        Log(walk, "*** Error cannot read %s\n", Utf8(path).c_str());
        return false;
    }
    const std::u16string text = WithoutLineEnds(Utf8ToUtf16(*bytes));
    const std::vector<std::u16string> parts = SplitAt(text, u';');
    // A blank name list adds nothing and is not an error.
    if (Blank(parts[0])) return true;
    // One empty owner, so each name still yields one entry when the owner part is absent or blank:
    // "Trois@Quatre" gives Trois and Quatre with empty owners.
    std::vector<std::u16string> owners{u""};
    if (parts.size() > 1 && !Blank(parts[1])) owners = SplitAt(parts[1], u'@');
    bool ok = true;
    for (const std::u16string& name : SplitAt(parts[0], u'@')) {
        for (const std::u16string& owner : owners) {
            CountryDirectoryEntry entry;
            // Each text goes into its fixed-width field under that field's unit limit.
            CopyBounded(entry.name, name.c_str(), CountryDirectoryEntry::kNameUnits);
            CopyBounded(entry.folder, folderName.GetBuffer(), CountryDirectoryEntry::kFolderUnits);
            CopyBounded(entry.ownerCountry, owner.c_str(), CountryDirectoryEntry::kNameUnits);
            // A failed write is logged and fails the folder, but the remaining pairs are still
            // tried.
            if (std::fwrite(&entry, sizeof entry, 1, walk.directory) != 1) {
                Log(walk, "*** Error writing the entry of %s to dircountries.tmp\n",
                    Utf16ToUtf8(name).c_str());
                ok = false;
                continue;
            }
            Log(walk, "Record added to dircountries.tmp Country=%s Owner=%s Directory= %s \n",
                Utf16ToUtf8(name).c_str(), Utf16ToUtf8(owner).c_str(), Utf8(folderName).c_str());
        }
    }
    return ok;
}

// The text file converted to tmp and loaded back into list, sorted; false (logged) when either
// step failed.
template <class List>
bool TranslateAndSort(Walk& walk, int (*translate)(const char16_t*, const char16_t*, Durability),
                      const TextString& path, const TextString& tmp, const char* loadError,
                      List& list) {
    // translate writes tmp from the text file with deferred durability and returns 0 on failure;
    // the list then reads tmp back, so a load failure is reported against tmp, not the text file.
    if (translate(path.GetBuffer(), tmp.GetBuffer(), Durability::Deferred) == 0) {
        Log(walk, "*** Error translating %s to %s\n", Utf8(path).c_str(), Utf8(tmp).c_str());
        return false;
    }
    if (!list.Load(tmp.GetBuffer())) {
        Log(walk, loadError, Utf8(tmp).c_str());
        return false;
    }
    // Sorted here, so both the city file and each table are written from sorted lists.
    list.SortOnce();
    return true;
}

bool RebuildCities(Walk& walk, const TextString& folder, const TextString& path) {
    // lonlat.tmp is removed only after the city file is saved; when any step fails it stays in the
    // folder and false is returned after logging.
    const TextString tmp = Join(folder, TextString(u"lonlat.tmp"));
    CityFile cities;
    if (!TranslateAndSort(walk, TextToCities, path, tmp, "*** Error loading %s \n", cities))
        return false;
    const TextString target = Join(folder, TextString(CityFile::kFileName));
    if (!Save(walk, target, ListBytes(cities))) {
        Log(walk, "*** Error saving %s to disk\n", Utf8(target).c_str());
        return false;
    }
    Log(walk, "File %s created\n", Utf8(target).c_str());
    RemoveFile(tmp);
    return true;
}

// The table's number of a file name "z<n>.txt" (every "z" and ".txt" taken out); none for
// any other name.
std::optional<int> TableNumber(const TextString& file) {
    const std::u16string_view name = file.View();
    // The extension after the last dot must be exactly "txt" and the first unit a lowercase 'z',
    // so "Z1.txt" and "z2.text" are no tables.
    const size_t dot = name.rfind(u'.');
    if (name.empty() || name[0] != u'z' || dot == std::u16string_view::npos ||
        name.substr(dot + 1) != u"txt")
        return std::nullopt;
    TextString number(file);
    // Every occurrence is removed, not only the prefix: "z01.txt" leaves "01", giving 1, while
    // "zone.txt" leaves "one", which does not parse.
    number.RemoveAll(u".txt");
    number.RemoveAll(u"z");
    int n = 0;
    if (!number.ToInt(&n)) return std::nullopt;
    return n;
}

// The sorted table goes to z<n>.tmp and is checked there; only a table that passes
// replaces z<n>.kvr.
bool RebuildTable(Walk& walk, const TextString& folder, const TextString& path, int number) {
    // The stem is built from the parsed number, so "z01.txt" writes z1.tmp and z1.kvr.
    const std::u16string stem = u"z" + Utf8ToUtf16(std::to_string(number));
    const TextString tmp = Join(folder, TextString((stem + u".tmp").c_str()));
    const TextString target = Join(folder, TextString((stem + u".kvr").c_str()));
    DstCorrectionList periods;
    if (!TranslateAndSort(walk, TextToDstCorrections, path, tmp, "Cannot load %s\n", periods))
        return false;
    const std::string bytes = ListBytes(periods);
    bool checked = false;
    // The sorted bytes overwrite the tmp that translation filled, so the check reads exactly what
    // would be installed; a failed write or open leaves checked false.
    if (WriteFileAtomically(tmp.ToUtf8(), bytes, Durability::Deferred)) {
        if (std::FILE* file = std::fopen(tmp.ToUtf8().c_str(), "rb")) {
            long count = 0;
            checked = CheckDstCorrectionFile(file, &count, false);
            std::fclose(file);
        }
    }
    // A table that fails keeps its tmp and leaves any existing z<n>.kvr as it was.
    if (!checked) {
        Log(walk, "*** Error time zone file %s has errors \n", Utf8(tmp).c_str());
        return false;
    }
    // Only now does the target receive the same bytes that passed the check.
    if (!Save(walk, target, bytes)) {
        Log(walk, "Cannot save %s\n", Utf8(target).c_str());
        return false;
    }
    Log(walk, "File %s created\n", Utf8(target).c_str());
    RemoveFile(tmp);
    return true;
}

bool RebuildFolder(Walk& walk, const TextString& base, const TextString& name) {
    const TextString folder = Join(base, name);
    struct stat st {};
    // stat follows links, so a link and its target share device and inode; that pair is what the
    // cycle check compares.
    if (stat(folder.ToUtf8().c_str(), &st) != 0) {
        Log(walk, "*** Error cannot read %s\n", Utf8(folder).c_str());
        return false;
    }
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    // walk.path holds only the folders from the walk's start down to this one, so meeting one
    // again means a link leads back up; that is logged and counted as success. A folder reached
    // twice through links that are not ancestors is not on the path and is rebuilt again.
    for (const auto& walked : walk.path) {
        if (walked == id) {
            Log(walk, "Directory %s already being rebuilt (a link to a folder above it), "
                      "not entered again\n", Utf8(folder).c_str());
            return true;
        }
    }
    // Pushed here and popped before the final return, so the path matches the current recursion;
    // the earlier returns happen before the push.
    walk.path.push_back(id);
    bool ok = true;

    // Sub-folders come first, so a folder's own files are handled after everything below it; a
    // failed sub-folder is logged by its bare name.
    DirectoryListing listing;
    listing.SetFolder(folder);
    listing.ReadFolders();
    for (TextString sub; listing.NextFolder(sub);) {
        if (!RebuildFolder(walk, folder, sub)) {
            Log(walk, "*** Error rebuilding directory %s\n", Utf8(sub).c_str());
            ok = false;
        }
    }
    listing.ReadFiles();
    for (TextString file; listing.NextFile(file);) {
        const TextString path = Join(folder, file);
        if (file.View() == u"name.txt") {
            // Each call stands before && ok, so every file is still processed after an earlier
            // failure; with the operands swapped, the rest would be skipped once ok turned false.
            // AddCountries gets the bare folder name for the entries' folder field.
            ok = AddCountries(walk, path, name) && ok;
        } else if (file.View() == u"lonlat.txt") {
            ok = RebuildCities(walk, folder, path) && ok;
        } else if (const std::optional<int> number = TableNumber(file)) {
            ok = RebuildTable(walk, folder, path, *number) && ok;
        }
    }
    walk.path.pop_back();
    return ok;
}

}  // namespace

bool RebuildCountryFolder(const TextString& base, const TextString& name, std::FILE* directory,
                          std::FILE* log, std::vector<std::string>* savedFiles) {
    // Without both streams nothing is walked and the result is false.
    if (directory == nullptr || log == nullptr) return false;
    // The path starts empty; a null savedFiles makes each Save sync at once.
    Walk walk{directory, log, savedFiles, {}};
    return RebuildFolder(walk, base, name);
}

RebuildResult RebuildCountryTree(const TextString& root, const TextString& logPath) {
    RebuildResult result;
    // Trailing slashes are dropped but a lone "/" is kept, so "pays/" and "pays" yield the same
    // base and name.
    std::string rootBytes = root.ToUtf8();
    while (rootBytes.size() > 1 && rootBytes.back() == '/') rootBytes.pop_back();
    const TextString folder = TextString::FromUtf8(rootBytes);
    const TextString tmp = Join(folder, TextString(u"dircountries.tmp"));
    const TextString final = Join(folder, TextString(CountryDirectory::kFileName));

    // The log is truncated; the temporary directory is opened for update in binary because entries
    // go in as raw structs.
    std::FILE* log = std::fopen(logPath.ToUtf8().c_str(), "w");
    std::FILE* directory = std::fopen(tmp.ToUtf8().c_str(), "w+b");
    // A log that cannot be opened takes precedence over the temporary file; whichever stream did
    // open is closed, and walkOk stays false.
    if (log == nullptr || directory == nullptr) {
        result.status = log == nullptr ? RebuildStatus::kCannotOpenLog
                                       : RebuildStatus::kCannotCreateTemp;
        if (log != nullptr) std::fclose(log);
        if (directory != nullptr) std::fclose(directory);
        return result;
    }
    // The root splits into the folder holding it and its own name: "/data/pays" gives "/data" and
    // "pays", "/pays" gives "/" and "pays", and "pays" gives "." and "pays".
    const size_t slash = rootBytes.rfind('/');
    const TextString base = slash == std::string::npos ? TextString(u".")
                            : slash == 0               ? TextString(u"/")
                                                       : TextString::FromUtf8(rootBytes.substr(0, slash));
    const TextString name = TextString::FromUtf8(
        slash == std::string::npos ? rootBytes : rootBytes.substr(slash + 1));
    std::vector<std::string> saved;
    result.walkOk = RebuildCountryFolder(base, name, directory, log, &saved);
    // Closing flushes the buffered entries; a failed close means the temporary file cannot be
    // relied on, so the walk counts as failed.
    if (std::fclose(directory) != 0) {
        std::fprintf(log, "*** Error writing %s\n", tmp.ToUtf8().c_str());
        result.walkOk = false;
    }
    // The deferred writes of the whole walk are synced in one pass here, before the directory
    // itself is loaded and saved.
    if (!SyncSavedFiles(saved)) {
        std::fprintf(log, "*** Error syncing the rebuilt files to disk\n");
        result.walkOk = false;
    }
    // The log is closed before the directory is loaded, so its lines are complete whatever the
    // later steps return.
    std::fclose(log);

    CountryDirectory entries;
    // An empty temporary file, as when no name.txt exists, fails to load and the old
    // dircountries.kvr is left as it was; dircountries.tmp is not removed here in any case.
    if (!entries.Load(tmp.GetBuffer())) {
        result.status = RebuildStatus::kCannotLoadTemp;
        return result;
    }
    entries.SortOnce();
    if (!entries.Save(final.GetBuffer(), true, false))
        result.status = RebuildStatus::kCannotWriteDirectory;
    return result;
}

namespace tools {

void RebuildCountryDirectory(platform::OwnerHandle frame) {
    // Nothing happens unless the backup question is answered Yes; then the log file (offered as
    // rebuild.log) and the countries folder are asked for, and an error, a cancel or a blank
    // folder ends the command with no box.
    if (ShowBox(frame, kStrAskFolderBackup, kStrMakeBackupCaption, platform::MessageIcon::None,
                platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return;
    bool error = false;
    int filterIndex = 0;
    TextString logPath(u"rebuild.log");
    if (!SaveFileDialog(frame,
                        {.title = TextString(LoadResString(kStrLogFileNameTitle)),
                         .filter = TextString(u"(*.log)|*.log|(*.*)|*.*|"),
                         .flags = FileDialogFlags::kOverwritePrompt |
                                  FileDialogFlags::kPathMustExist | FileDialogFlags::kHideReadOnly,
                         .initialFolder = TextString(u""),
                         .addXml = false},
                        logPath, &error, &filterIndex))
        return;
    TextString root(u"");
    bool cancelled = false;
    BrowseForFolder(root, frame, u"Please choose your countries directory", &error, &cancelled);
    if (error || cancelled || root.IsNullOrBlank()) return;

    RebuildResult result;
    {
        // The busy cursor lasts only for the rebuild and ends before any box is shown.
        BusyCursor busy;
        result = RebuildCountryTree(root, logPath);
    }
    const auto showError = [frame](StringId text) {
        ShowBox(frame, text, kStrError, platform::MessageIcon::Error);
    };
    // Failing to open the log or create the temporary file shows only its own box; no walk ran
    // then, so no rebuild-errors box follows.
    switch (result.status) {
        case RebuildStatus::kCannotOpenLog: return showError(kStrCannotOpenLogFile);
        case RebuildStatus::kCannotCreateTemp: return showError(kStrCannotCreateCountriesTemp);
        default: break;
    }
    // Walk errors do not end the sequence: their box is followed by the load, write or done box,
    // so a run with bad files whose directory was still written shows two boxes.
    if (!result.walkOk) showError(kStrRebuildErrors);
    if (result.status == RebuildStatus::kCannotLoadTemp) return showError(kStrCannotLoadCountriesTemp);
    if (result.status == RebuildStatus::kCannotWriteDirectory)
        return showError(kStrCannotWriteCountriesDirectory);
    ShowBox(frame, kStrRebuildDone, kStrJobEndCaption, platform::MessageIcon::Information);
}

}  // namespace tools
}  // namespace kv
