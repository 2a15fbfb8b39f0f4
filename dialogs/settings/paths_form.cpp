/*
 * Checks and stores the dialog's path options. Fill copies the live PathSettings into editable
 * text fields. Store reads each field back, limited to a unit count, and tests them in a fixed
 * order against the file system. Store returns at the first failure with the message and control
 * to report, so the live record changes only after every test passes. Each value is then copied
 * into a fresh PathSettings, and that record replaces the live one in a single Assign.
 */
#include "dialogs/settings/paths_form.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "dialogs/settings/control_numbers.h"
#include "platform/utf.h"
#include "settings/fixed_star.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

// These limits only bound how much FieldText reads; CopyInto then cuts again to the size of each
// destination array.
constexpr size_t kPathUnits = 258;
constexpr size_t kMappingUnits = 259;
constexpr size_t kNameUnits = 253;

// Copies at most N - 1 units and zero-fills the rest, so the field always ends in a terminator;
// with N = 4, "abcdef" becomes "abc" followed by one zero.
template <size_t N>
void CopyInto(char16_t (&field)[N], const std::u16string& text) {
    const size_t count = std::min(text.size(), N - 1);
    std::copy_n(text.begin(), count, field);
    std::fill(field + count, field + N, u'\0');
}

// An empty path fails here, unlike IsStarFile and IsProgram, which accept empty as "not set".
bool IsFolder(const std::u16string& path) {
    return !path.empty() && IsDirectoryPath(path.c_str());
}

bool IsRegularFile(const std::u16string& path) {
    return !path.empty() && IsRegularFilePath(path.c_str());
}

// Opening at the end makes tellg the file length. An empty file passes, since 0 is a multiple of
// any record size; a file one byte longer than three records fails.
bool IsStarFile(const std::u16string& path) {
    if (path.empty()) return true;
    if (!IsRegularFile(path)) return false;
    std::ifstream in(platform::ToUtf8(path), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    return size >= 0 && size % static_cast<std::streamoff>(sizeof(FixedStar)) == 0;
}

bool IsProgram(const std::u16string& path) {
    if (path.empty()) return true;
    // access with X_OK asks whether the real user may execute the file, not just whether it
    // exists.
    return IsRegularFile(path) && access(platform::ToUtf8(path).c_str(), X_OK) == 0;
}

// The folder part of the save file: before its last "/", the whole text without one.
bool SaveFolderExists(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos) return IsFolder(path);
    // A leading slash keeps the root, so "/notes.txt" checks "/"; an empty path finds no slash and
    // fails as a folder.
    return IsFolder(slash == 0 ? std::u16string(u"/") : path.substr(0, slash));
}

}  // namespace

PathsForm::Fields PathsForm::Fill() const {
    const PathSettings& paths = Live()->paths;
    return {paths.scriptsFolder, paths.starFile,       paths.countriesFolder, paths.editor,
            paths.databaseMapping, paths.defaultCountry, paths.defaultState, paths.textExportFile};
}

StoreResult PathsForm::Store(const Fields& fields) {
    // The tests run in declaration order, and the first failing field is the one reported.
    const std::u16string scripts = FieldText(fields.scriptsFolder, kPathUnits);
    if (!IsFolder(scripts)) return StoreResult::Refused(kStrInvalidFieldValue, control::kScriptsFolder);
    const std::u16string stars = FieldText(fields.starFile, kPathUnits);
    if (!IsStarFile(stars)) return StoreResult::Refused(kStrInvalidFieldValue, control::kStarFile);
    const std::u16string countries = FieldText(fields.countriesFolder, kPathUnits);
    if (!IsFolder(countries)) return StoreResult::Refused(kStrInvalidPath, control::kCountriesFolder);
    // Blanks are trimmed before the test, and the trimmed text is what gets stored.
    const std::u16string editor(TrimmedBlanks(FieldText(fields.textEditor, kPathUnits)));
    if (!IsProgram(editor)) return StoreResult::Refused(kStrInvalidFieldValue, control::kTextEditor);
    const std::u16string mapping = FieldText(fields.databaseMapping, kMappingUnits);
    if (!IsRegularFile(mapping)) return StoreResult::Refused(kStrInvalidFieldValue, control::kDatabaseMapping);
    const std::u16string saveFile = FieldText(fields.saveFile, kPathUnits);
    if (!SaveFolderExists(saveFile)) return StoreResult::Refused(kStrInvalidFieldValue, control::kSaveFile);

    PathSettings paths;
    CopyInto(paths.scriptsFolder, scripts);
    CopyInto(paths.starFile, stars);
    CopyInto(paths.countriesFolder, countries);
    CopyInto(paths.editor, editor);
    CopyInto(paths.databaseMapping, mapping);
    CopyInto(paths.textExportFile, saveFile);
    // The default country and state are copied without any check, after every path has passed.
    CopyInto(paths.defaultCountry, FieldText(fields.defaultCountry, kNameUnits));
    CopyInto(paths.defaultState, FieldText(fields.defaultState, kNameUnits));
    // Nothing above writes to the live record, so a refusal leaves the current settings as they
    // were.
    Live()->paths.Assign(paths);
    return StoreResult::Stored();
}

// Only the paths block moves between the records; every other option in the target is left
// unchanged.
void PathsForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.paths.Assign(from.paths);
}

}  // namespace kv::dialogs
