/*
 * Reads the script menu settings into a TclMenuList; the settings are a text file of lines in the
 * form "position; file; menu text; TCL or TK". LoadScriptMenu reads the file, first writing the
 * default from DefaultScriptMenuText when the file is missing. It then splits the text into lines,
 * skips blank lines and lines starting with #, and hands every other line to ParseLine, which
 * splits it on semicolons and checks the fields. The first refused line ends the load with a
 * message naming the file and the line. The holder receives the new list only when every line has
 * passed.
 */
#include "settings/script_menu.h"

#include <charconv>
#include <string>
#include <vector>

#include "runtime/message_texts.h"
#include "settings/text_file_lines.h"
#include "util/bounded_read.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

// Optional sign and digits, nothing else (no blanks): " 1" and "1 " are refused.
bool ParsePosition(std::u16string_view field, int32_t* out) {
    std::string ascii;
    for (char16_t unit : field) {
        // Units above ASCII are refused before narrowing, so from_chars sees only the original
        // characters.
        if (unit > 0x7F) return false;
        ascii += static_cast<char>(unit);
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // from_chars takes no leading '+', so it is skipped here; for example, "+7" gives 7.
    if (first != last && *first == '+') ++first;
    if (first == last || !(*first == '-' || (*first >= '0' && *first <= '9'))) return false;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Out-of-range values and trailing text such as "12a" are refused.
    if (ec != std::errc() || end != last) return false;
    *out = value;
    return true;
}

std::u16string Upper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& unit : out) {
        if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    return out;
}

std::vector<std::u16string_view> SplitFields(std::u16string_view line) {
    std::vector<std::u16string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(u';', start);
        // A missing ';' gives npos, which substr reads as the rest of the line. For example,
        // "a;;b" gives "a", "" and "b". fields is never empty, so fields[0] always exists.
        fields.push_back(line.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

void CopyField(char16_t* dst, std::u16string_view field) {
    const std::u16string text(text_file::TrimBlanks(field));
    CopyBounded(dst, text.c_str(), TclMenuEntry::kTextUnits);
}

// Why the line is refused, or the empty text when it gives an entry.
std::u16string ParseLine(std::u16string_view line, TclMenuEntry* entry) {
    const std::vector<std::u16string_view> fields = SplitFields(line);
    int32_t position = -1;
    if (!ParsePosition(fields[0], &position)) {
        return u"la position de menu \u00ab " + std::u16string(fields[0]) +
               u" \u00bb n'est pas un nombre entier";
    }
    if (position < 0 || position > kMaxScriptMenuPosition) {
        return u"la position de menu " + std::u16string(fields[0]) +
               u" n'est pas comprise entre 0 et " +
               std::u16string(1, static_cast<char16_t>(u'0' + kMaxScriptMenuPosition));
    }
    // Checking the kind first also proves that there are at least four fields, so fields[1] and
    // fields[2] below exist. A missing kind becomes empty and is refused.
    const std::u16string kind = fields.size() > 3 ? Upper(text_file::TrimBlanks(fields[3])) : u"";
    if (kind != u"TCL" && kind != u"TK") return u"le type de script doit \u00eatre TCL ou TK";
    entry->position = position;
    entry->kind = kind == u"TCL" ? ScriptKind::Tcl : ScriptKind::Tk;
    CopyField(entry->fileName, fields[1]);
    CopyField(entry->menuText, fields[2]);
    return {};
}

}  // namespace

TclMenuList::~TclMenuList() {
    RemoveAll();
}

std::string DefaultScriptMenuText() {
    struct Line {
        const char16_t* head;
        StringId textId;
        const char16_t* tail;
    };
    const Line lines[] = {{u"0; interpre.tcl;", kStrScriptInterpretChart, u"; TCL"},
                          {u"1; yogas.tcl;", kStrScriptFindYogas, u"; TCL"},
                          {u"2; rs.tcl;", kStrScriptInterpretSolarReturn, u"; TCL"},
                          {u"3; hindu_horoscope_tk.tcl;", kStrDrawHinduChartMenu, u"; TK"}};
    // The header line starts with '#', so the loader skips it.
    std::u16string text = u"#menu position; filename; menu txt; TCL or TK\r\n";
    for (const Line& line : lines) {
        text += line.head;
        text += LoadResString(line.textId);
        text += line.tail;
        text += u"\r\n";
    }
    return Utf16ToUtf8(text);
}

bool LoadScriptMenu(Shared<TclMenuList> holder, const char16_t* path, TextString* error) {
    // The error is cleared first, so success, and any failure that sets no message, leave it
    // empty.
    if (error != nullptr) error->Assign(u"");
    if (!holder.HasSlot()) return false;
    // The old list is dropped before reading, so any failure below leaves the holder empty.
    holder.Replace(nullptr);
    const TextString file(path);
    std::optional<std::string> bytes = text_file::ReadAll(file, kSettingsFileCap);
    // Only a failed read of a named file that does not exist writes the default; an existing file
    // that could not be read fails at once.
    if (!bytes && !file.IsNullOrEmpty() && !FileExists(file)) {
        // A file made meanwhile by someone else is read instead; no file fails below.
        static_cast<void>(text_file::CreateNew(file, DefaultScriptMenuText()));
        bytes = text_file::ReadAll(file, kSettingsFileCap);
    }
    if (!bytes) return false;

    auto list = std::make_unique<TclMenuList>();
    // Lines are numbered as an editor shows them; runs of line ends only separate lines.
    int lineNumber = 0;
    size_t at = 0;
    const std::string_view all(*bytes);
    while (at < all.size()) {
        size_t end = all.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view raw = all.substr(at, end - at);
        ++lineNumber;
        // CR LF is one line end; any other CR or LF starts a new line.
        if (end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n')
            ++end;
        at = end + 1;

        const std::u16string wide = Utf8ToUtf16(raw);
        const std::u16string_view line = text_file::TrimBlanks(wide);
        if (line.empty() || line[0] == u'#') continue;
        TclMenuEntry entry;
        const std::u16string fault = ParseLine(line, &entry);
        if (!fault.empty()) {
            if (error != nullptr) {
                TextString text;
                text.Format(u"%s, ligne %d : %s.", path, lineNumber, fault.c_str());
                *error = text;
            }
            return false;
        }
        list->Append(entry);
    }
    // This is reached only when every line has parsed; an empty file, or one holding only
    // comments, gives an empty list.
    holder.Replace(std::move(list));
    return true;
}

}  // namespace kv
