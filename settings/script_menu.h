#pragma once

// The script menu: the scripts that the frame's script submenu offers, read from
// "menu_tcl_tk.ini" in the private folder. Each entry becomes a menu command whose id is
// kScriptMenuFirstId + its menu position.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "settings/record_list.h"
#include "util/shared.h"
#include "util/text_string.h"

namespace kv {

// Command ids of the script entries. The frame's fixed commands take 40072 (the submenu
// itself) and 40078 upwards (40078 is the wheel's help), so the entries own 40073..40077 and
// a menu position must lie in 0..4: a position read from the file never names another
// command's id.
inline constexpr int kScriptMenuFirstId = 40073;
inline constexpr int kScriptMenuLastId = 40077;
inline constexpr int kMaxScriptMenuPosition = kScriptMenuLastId - kScriptMenuFirstId;

inline constexpr char16_t kScriptMenuFileName[] = u"menu_tcl_tk.ini";

enum class ScriptKind : int32_t { Tk = 0, Tcl = 1 };

struct TclMenuEntry {
    static constexpr int kTextUnits = 260;

    char16_t fileName[kTextUnits] = {};
    char16_t menuText[kTextUnits] = {};
    int32_t position = -1;
    ScriptKind kind = ScriptKind::Tcl;

    int CommandId() const { return kScriptMenuFirstId + position; }
};
static_assert(sizeof(TclMenuEntry) == 1048);
static_assert(offsetof(TclMenuEntry, fileName) == 0);
static_assert(offsetof(TclMenuEntry, menuText) == 520);
static_assert(offsetof(TclMenuEntry, position) == 1040);
static_assert(offsetof(TclMenuEntry, kind) == 1044);
static_assert(std::is_trivially_copyable_v<TclMenuEntry>);

// Entries in file order (the frame sorts its copy by position for display).
class TclMenuList : public RecordList<TclMenuEntry> {
  public:
    TclMenuList() = default;
    // Frees every entry and the path; the application calls it at exit and the reader
    // when it replaces or abandons a list.
    ~TclMenuList();
};

// Reads the script menu from path (the private folder's menu_tcl_tk.ini). The list the
// holder owned is deleted first. A missing file is first created with the default menu (never
// over an existing file). On success the holder owns the new list (empty when the file holds
// only comments). The first invalid line - position not a plain integer or outside
// 0..kMaxScriptMenuPosition, kind neither TCL nor TK - gives false, an empty holder and, when
// error is given, a text naming the line and the fault. No box is shown.
[[nodiscard]] bool LoadScriptMenu(Shared<TclMenuList> holder, const char16_t* path,
                                  TextString* error = nullptr);

// The default file's text (CR LF line ends), menu texts from the string table.
std::string DefaultScriptMenuText();

}  // namespace kv
