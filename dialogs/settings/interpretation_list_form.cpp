/*
 * Turns the interpretation-file list into editable text lines "<id> <path>" and back. The
 * constructor snapshots the list as lines, and Split and EditedLine move between one line and its
 * two edit fields. CheckList runs the checks that need no list. Commit converts each line into an
 * entry of a new list and swaps that list in only when every line converts. lines_ follows the
 * list only after a full commit.
 */
#include "dialogs/settings/interpretation_list_form.h"

#include <algorithm>
#include <memory>

#include "runtime/message_texts.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

// One below the size of the path array, so the copy in Commit never writes the array's last unit.
constexpr size_t kPathUnits = InterpretationFile::kPathUnits - 1;

// Widens the ASCII digits of std::to_string, so -12 gives u"-12".
std::u16string Decimal(int64_t value) {
    std::u16string text;
    for (char c : std::to_string(value)) text.push_back(static_cast<char16_t>(c));
    return text;
}

std::u16string LineOf(const InterpretationFile& file) {
    // Id 7 with path /a/b gives "7 /a/b"; a longer line is cut to kLineUnits units.
    std::u16string line = Decimal(file.id) + u' ' + file.path;
    return line.substr(0, InterpretationListForm::kLineUnits);
}

// The decimal number at the start of the line; 0 when there is none or it does not fit.
int32_t IdOf(std::u16string_view line) {
    // "42 /x" gives 42, while "/x" and "-5 /x" give 0. "3000000000 /x" also gives 0, as soon as
    // the running value passes INT32_MAX at the tenth digit.
    int64_t id = 0;
    size_t digits = 0;
    for (char16_t c : line) {
        if (c < u'0' || c > u'9') break;
        id = id * 10 + (c - u'0');
        if (id > INT32_MAX) return 0;
        ++digits;
    }
    return digits == 0 ? 0 : static_cast<int32_t>(id);
}

bool NonEmptyRegularFile(const std::u16string& path) {
    if (path.empty() || !IsRegularFilePath(path.c_str())) return false;
    FileStatusSnapshot status;
    return status.Read(TextString(path.c_str())) && status.size > 0;
}

}  // namespace

InterpretationListForm::InterpretationListForm(Shared<OptionsRecord> options,
                                               Shared<InterpretationFileList> list)
    : OptionForm(options), list_(list) {
    // Without a list the dialog shows no lines.
    if (list_.get() == nullptr) return;
    for (int i = 0; i < list_->GetCount(); ++i) lines_.push_back(LineOf(*list_->GetAt(i)));
}

std::pair<std::u16string, std::u16string> InterpretationListForm::Split(std::u16string_view line) {
    const size_t blank = line.find(u' ');
    if (blank == std::u16string_view::npos) return {std::u16string(line), {}};
    // "12 a b" gives {"12", "a b"}, because later blanks stay in the path.
    return {std::u16string(line.substr(0, blank)), std::u16string(line.substr(blank + 1))};
}

std::u16string InterpretationListForm::EditedLine(std::u16string_view id, std::u16string_view path) {
    // Each field is cut to kFieldUnits before trimming, and the joined line to kLineUnits, so " 7
    // " and " /x " give "7 /x".
    std::u16string line(TrimmedBlanks(id.substr(0, std::min(id.size(), kFieldUnits))));
    line += u' ';
    line += TrimmedBlanks(path.substr(0, std::min(path.size(), kFieldUnits)));
    return line.substr(0, kLineUnits);
}

std::optional<ListProblem> InterpretationListForm::CheckList(const std::vector<std::u16string>& lines) {
    if (lines.empty()) return ListProblem{LoadResString(kStrEmptyListRefused), kStrError, -1};
    // Paths are case-sensitive here: only lines of exactly equal text are duplicates.
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto first = std::find(lines.begin(), lines.end(), lines[i]);
        if (static_cast<size_t>(first - lines.begin()) != i) {
            return ListProblem{LoadResString(kStrDuplicateFiles), kStrError, static_cast<int>(first - lines.begin())};
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string path = Split(lines[i]).second;
        // The box text is the path itself, shown under the missing-file caption.
        if (!NonEmptyRegularFile(path)) return ListProblem{path, kStrFileMissingCaption, static_cast<int>(i)};
    }
    return std::nullopt;
}

std::optional<ListProblem> InterpretationListForm::Commit(const std::vector<std::u16string>& lines) {
    const ListProblem failed{LoadResString(kStrFileListError), kStrError, -1};
    if (list_.get() == nullptr) return failed;
    if (auto problem = CheckList(lines)) return problem;
    auto fresh = std::make_unique<InterpretationFileList>();
    fresh->CopyFrom(*list_);  // its path: interlist.kvr of the private folder
    // The copy keeps the old list's other state; its entries are dropped and rebuilt from the
    // lines.
    fresh->RemoveAll();
    for (size_t i = 0; i < lines.size(); ++i) {
        InterpretationFile file;
        file.id = IdOf(lines[i]);
        const std::u16string path = Split(lines[i]).second.substr(0, kPathUnits);
        std::copy(path.begin(), path.end(), file.path);
        if (file.id == 0 || !file.status.Read(TextString(path.c_str()))) {
            return ListProblem{LoadResString(kStrInvalidListItem) + Decimal(static_cast<int64_t>(i) + 1), kStrError,
                               static_cast<int>(i)};
        }
        // Every entry is marked for indexing, so the rebuild below covers the whole new list.
        file.state = interpretation_state::kIndexNeeded;
        fresh->Append(file);
    }
    fresh->SortById();
    list_.Replace(std::move(fresh));
    if (!RebuildInterpretationIndexes(list_) || !list_->Save(nullptr)) return failed;
    // Only a full success makes Fill return the committed lines.
    lines_ = lines;
    return std::nullopt;
}

}  // namespace kv::dialogs
