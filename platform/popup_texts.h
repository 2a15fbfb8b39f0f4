#pragma once

// The pop-up texts of a help book's controls, the book's "ctxt/ctxt.txt": UTF-8 lines, a
// byte-order mark and CR LF accepted.
//   ;  a comment line
//   .dialog <name>   the texts below belong to the dialog of that window name ("DLG_1550");
//                    texts before the first ".dialog" are the book's, for every dialog
//   .topic <ids>     the text of those context ids ("9", "1032-1151 107"): the lines up to the
//                    next directive, blank lines around it dropped, line breaks kept
// A ".topic" whose ids cannot be read is skipped with its text; a later text of the same
// dialog and id replaces an earlier one.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace kv::platform {

class PopupTexts {
  public:
    static PopupTexts Parse(std::string_view utf8);

    // The text of the context id in that dialog's texts, else in the book's; null when neither
    // has one.
    const std::u16string* Find(std::u16string_view dialog, int contextId) const;
    size_t Count() const { return texts_.size(); }

  private:
    std::map<std::pair<std::u16string, int>, std::u16string> texts_;
};

}  // namespace kv::platform
