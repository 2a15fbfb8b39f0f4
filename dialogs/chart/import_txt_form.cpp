/*
 * Checks the import dialog's fields in the dialog's order and returns the first refusal, giving
 * the box text, the caption and the control to focus. In passing, it strips one trailing separator
 * from the target and the source.
 */
#include "dialogs/chart/import_txt_form.h"

#include <filesystem>
#include <system_error>

#include "dialogs/chart/chart_controls.h"
#include "runtime/message_texts.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

ImportFieldError Refuse(StringId text, StringId caption, int control) {
    return {std::u16string(LoadResString(text)), std::u16string(LoadResString(caption)), control};
}

// The box text is the refused path or value itself; only the caption comes from the string table.
ImportFieldError Refuse(const TextString& text, StringId caption, int control) {
    return {std::u16string(text.View()), std::u16string(LoadResString(caption)), control};
}

// Removes at most one separator: "C:/charts/" becomes "C:/charts", and "C:/charts//" becomes
// "C:/charts/".
void DropOneTrailingSeparator(TextString& path) {
    const int length = path.GetLength();
    if (length > 0 && (path.CharAt(length - 1) == u'/' || path.CharAt(length - 1) == u'\\')) {
        path.Assign(path.View().substr(0, static_cast<size_t>(length - 1)));
    }
}

// True when both name one folder (letter case counts on this file system).
bool SameFolder(const TextString& a, const TextString& b) {
    // Any filesystem error, such as a missing path, counts as not the same folder.
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(a.ToUtf8()),
                                                  std::filesystem::path(b.ToUtf8()), error);
    return !error && same;
}

}  // namespace

std::optional<ImportFieldError> CheckImportFolder(const TextString& path, int control) {
    if (path.IsNullOrEmpty()) return Refuse(kStrInvalidPath, kStrError, control);
    if (!IsDirectoryPath(path)) return Refuse(kStrFolderMissing, kStrError, control);
    return std::nullopt;
}

std::optional<ImportFieldError> ValidateImportInputs(ImportTxtFields& fields) {
    if (fields.fileMode) {
        if (fields.source.IsNullOrEmpty()) {
            return Refuse(kStrInvalidImportFile, kStrError, c::kImportSource);
        }
        if (!FileExists(fields.source)) {
            return Refuse(fields.source, kStrImportFileMissing, c::kImportSource);
        }
    } else if (auto error = CheckImportFolder(fields.source, c::kImportSource)) {
        return error;
    }
    if (auto error = CheckImportFolder(fields.target, c::kImportTarget)) return error;
    // Stripping happens only after the source and target checks have passed, and before the
    // same-folder check.
    DropOneTrailingSeparator(fields.target);
    DropOneTrailingSeparator(fields.source);
    // An empty log path is allowed and means no log.
    if (!fields.logPath.IsNullOrEmpty() && !fields.logPath.IsValidPath(u"/")) {
        return Refuse(fields.logPath, kStrInvalidLogPath, c::kImportLog);
    }
    if (fields.fileMode) {
        if (fields.separator.IsNullOrEmpty()) {
            return Refuse(kStrInvalidSeparator, kStrError, c::kImportSeparator);
        }
        const std::u16string_view separator = fields.separator.View();
        // Each backslash must be followed by "t": ";\t" passes, "\t\n" is refused at its second
        // backslash, and ";\" at its trailing one.
        for (size_t i = 0; i < separator.size(); ++i) {
            if (separator[i] != u'\\') continue;
            if (i + 1 >= separator.size() || separator[i + 1] != u't') {
                return Refuse(kStrOnlyTabEscape, kStrError, c::kImportSeparator);
            }
            ++i;
        }
        // In file mode the same-folder check is never reached.
        return std::nullopt;
    }
    if (SameFolder(fields.source, fields.target)) {
        return ImportFieldError{u"Source and target cannot be the same.", u"Error",
                                c::kImportSource};
    }
    return std::nullopt;
}

}  // namespace kv::dialogs
