#pragma once

// The interpretation-file list dialog without widgets. The dialog edits lines "<id> <path>",
// one per file; OK checks them, builds a new list sorted by id, puts it in place of the
// application's list (whole, on the GUI thread), rebuilds every index and saves interlist.kvr.
// The application's list changes only there; Cancel leaves it and its file alone.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/common/option_form.h"
#include "settings/interpretation_files.h"
#include "util/shared.h"

namespace kv::dialogs {

// A refused line: the box's text and caption, and the line to select (-1 for none).
struct ListProblem {
    std::u16string text;
    StringId caption = kStrError;
    int line = -1;
};

class InterpretationListForm : public OptionForm {
  public:
    static constexpr size_t kLineUnits = 311;
    static constexpr size_t kFieldUnits = 258;

    // The options are only held, as every option dialog holds them; none is changed.
    InterpretationListForm(Shared<OptionsRecord> options, Shared<InterpretationFileList> list);

    // The lines of the list as it was when the dialog opened, in list order.
    const std::vector<std::u16string>& Fill() const { return lines_; }

    // The id and the path of a line: split at its first blank.
    static std::pair<std::u16string, std::u16string> Split(std::u16string_view line);
    // The line the two edits make: each trimmed of blanks, joined by one blank, cut to 311.
    static std::u16string EditedLine(std::u16string_view id, std::u16string_view path);

    // The first fault in check order: an empty list, a line repeated (the earlier one is
    // selected), a path that names no regular file or an empty one.
    static std::optional<ListProblem> CheckList(const std::vector<std::u16string>& lines);
    // Checks, then stores the lines as the application's list. A line without an id, or
    // whose file's status cannot be read, is refused with its number and changes nothing.
    // A failed index rebuild or save is refused with 30627; the new list then stays in use.
    std::optional<ListProblem> Commit(const std::vector<std::u16string>& lines);

  protected:
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}

  private:
    Shared<InterpretationFileList> list_;
    std::vector<std::u16string> lines_;
};

}  // namespace kv::dialogs
