/*
 * Reads and writes the whole-sign aspect list. Each text line is split at '@' into a body field
 * and one field per aspected sign. Each sign field is split at ':' into a sign number and up to
 * four pens, each scanned as a hex colour, a width and a dash. ParseLine resets an entry and then
 * fills only what scans, so a bad part leaves reset values; FormatLine writes the same shape back
 * with number text that does not depend on the locale. Loading falls back to the built-in lines
 * when the file is missing (and then saves them) or cannot be read; saving writes the comment
 * header and only entries that aspect some sign.
 */
#include "chart/hindu_aspects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/utf.h"
#include "settings/folder_settings.h"
#include "settings/text_file_lines.h"
#include "util/bounded_read.h"
#include "util/disk_file.h"

namespace kv {

namespace {

// The entries for bodies 4, 5 and 6 carry three sign fields each and the other seven carry only
// sign 6, sixteen aspected signs in all.
constexpr const char* kDefaultLines[] = {
    "0@6: FF000000 1.0 0: FF000000 1.0 0: FF000000 1.0 0 : FF000000 1.0 0",
    "1@6: FF000000 1.0 0: FF000000 1.0 0: FF000000 1.0 0 : FF000000 1.0 0",
    "2@6:FF000000 1.0 0: FF000000 1.0 0:FF000000 1.0 0 :FF000000 1.0 0",
    "3@6:FF000000 1.0 0:FF000000 1.0 0:FF000000 1.0 0 :FF000000 1.0 0",
    "4@3:FFFF0000 1.0 0:FFFF0000 1.0 0:FFFF0000 1.0 0:FFFF0000 1.0 0@6:FF000000 1.0 0:FF000000 "
    "1.0 0:FF000000 1.0 0:FF000000 1.0 0@7:FF00FF00 1.0 0:FF00FF00 1.0 0:FF00FF00 1.0 "
    "0:FF00FF00 1.0 0",
    "5@4:FF0000FF 1.0 0:FF0000FF 1.0 0:FF0000FF 1.0 0:FF0000FF 1.0 0@6:FF000000 1.0 0:FF000000 "
    "1.0 0:FF000000 1.0 0:FF000000 1.0 0@8:FF0000FF 1.0 0:FF0000FF 1.0 0:FF0000FF 1.0 "
    "0:FF0000FF 1.0 0",
    "6@2:FF0000FF 1.0 0:FF0000FF 1.0 0:FF0000FF 1.0 0:FF0000FF 1.0 0@6:FF000000 1.0 0:FF000000 "
    "1.0 0:FF000000 1.0 0:FF000000 1.0 0@9:FFFF0000 1.0 0:FFFF0000 1.0 0:FFFF0000 1.0 "
    "0:FFFF0000 1.0 0",
    "11@6:FF000000 1.0 0:FF000000 1.0 0:FF000000 1.0 0 :FF000000 1.0 0",
    "12@6:FF000000 1.0 0:FF000000 1.0 0:FF000000 1.0 0 :FF000000 1.0 0",
    "13@6:FF000000 1.0 0:FF000000 1.0 0:FF000000 1.0 0 :FF000000 1.0 0",
};

// Written as the file's head, each followed by CRLF; LoadHinduAspectsFrom skips them because they
// begin with '#'.
constexpr const char* kCommentLines[] = {
    "# Syntax: id_planet@aspectingsign_1@aspectingsign_2@aspectingsign_3 and so on",
    "# with aspectingsign_i nsign_from_zero:pen_interne:pen_extern:pen_intern_onto_extern:"
    "pen_extern_onto_intern",
    "# with pen_xxxx ARGB pensize dashstyle",
    "# with dashstyle  0=DashStyleSolid, 1=DashStyleDash, 2=DashStyleDot, 3=DashStyleDashDot, 4 "
    "=DashStyleDashDotDot",
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void SkipSpaces(std::string_view text, size_t& at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
}

// Always returns at least one part, so fields[0] and parts[0] in ParseLine exist even for empty
// text; a trailing separator adds an empty last part, e.g. "2@" gives "2" and "".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Leading blanks, an optional sign and at least one digit; what follows is ignored.
bool ReadInteger(std::string_view text, int* out) {
    size_t at = 0;
    SkipSpaces(text, at);
    // Only '+' is skipped here because from_chars takes a leading '-' but not '+'; "-1" reads as
    // -1.
    if (at < text.size() && text[at] == '+') ++at;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), *out);
    return error == std::errc();
}

// "%x" with a width of 8 into 32 bits: at most eight characters, "0x" prefix included.
bool ScanHex(std::string_view text, size_t& at, uint32_t* out) {
    SkipSpaces(text, at);
    // The eight-character window counts a "0x" prefix and lets a width follow a colour with no
    // blank between them: after the loader erases tabs, "FF0000FF\t12.25" becomes "FF0000FF12.25",
    // read as colour FF0000FF and then width 12.25.
    size_t limit = std::min(text.size(), at + 8);
    size_t start = at;
    if (limit - start >= 2 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X'))
        start += 2;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + limit, value, 16);
    // On failure neither *out nor at changes, so ScanPen stops and the pen keeps its reset fields.
    if (error != std::errc()) return false;
    *out = value;
    at = static_cast<size_t>(end - text.data());
    return true;
}

constexpr float kMaxPenWidth = 1000.0f;

bool ScanFloat(std::string_view text, size_t& at, float* out) {
    SkipSpaces(text, at);
    if (at < text.size() && text[at] == '+') ++at;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return false;
    // Widths the writer's fixed form can print: a huge or infinite one becomes the largest,
    // "nan" the default.
    *out = std::isnan(value) ? 1.0f : std::clamp(value, -kMaxPenWidth, kMaxPenWidth);
    // Example: " 1e30 1" stores 1000 and leaves at on the blank before the dash.
    at = static_cast<size_t>(end - text.data());
    return true;
}

bool ScanInt(std::string_view text, size_t& at, int32_t* out) {
    SkipSpaces(text, at);
    if (at < text.size() && text[at] == '+') ++at;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return false;
    *out = value;
    at = static_cast<size_t>(end - text.data());
    return true;
}

// As "%08x %f %d": the fields read before the first that does not scan are stored.
void ScanPen(std::string_view text, uint32_t* colour, float* width, int32_t* dash) {
    size_t at = 0;
    // Each field is stored as soon as it scans: "FF0000FF 2.0 x" sets the colour and width and
    // leaves the dash untouched.
    if (ScanHex(text, at, colour) && ScanFloat(text, at, width)) ScanInt(text, at, dash);
}

void AppendPen(std::string& out, uint32_t colour, float width, int32_t dash) {
    // "%08x %05.2f %d:" without the process locale.
    char number[32];
    const auto [end, error] =
        std::to_chars(number, number + sizeof number, double(width), std::chars_format::fixed, 2);
    // A failed conversion leaves length 0, which the padding below turns into "00000".
    const size_t length = error == std::errc() ? static_cast<size_t>(end - number) : 0;
    const bool negative = length > 0 && number[0] == '-';
    char hex[16];
    // Lowercase hex from %08x, so "FF112233" is written back as "ff112233".
    std::snprintf(hex, sizeof hex, "%08x ", static_cast<unsigned>(colour));
    out += hex;
    // The sign goes first and the padding counts it, so the whole number text is at least five
    // characters: 1.0 gives "1.00", padded to "01.00"; 12.25 needs none; -1000 gives "-1000.00".
    if (negative) out += '-';
    for (size_t n = length; n < 5; ++n) out += '0';
    out.append(number + (negative ? 1 : 0), number + length);
    out += ' ';
    out += std::to_string(dash);
    out += ':';
}

}  // namespace

// Covers every sign's pens, aspected or not, so ParseLine's later scans start from these values.
void HinduAspect::Reset() {
    body = kNoBody;
    for (int k = 0; k < kSignCount; ++k) {
        aspected[k] = 0;
        for (int pen = 0; pen < kHinduPens; ++pen) {
            colour[k][pen] = 0xFFFFFFFFu;
            width[k][pen] = 1.0f;
            dash[k][pen] = 0;
        }
    }
}

bool HinduAspect::ParseLine(std::u16string_view line) {
    // Reset first, so a reused entry keeps nothing of its previous line.
    Reset();
    const std::string text = platform::ToUtf8(line);
    const std::vector<std::string_view> fields = SplitAt(text, '@');
    int number = 0;
    // A body that does not read, or that IsTableBody refuses, leaves kNoBody while the sign fields
    // are still read; "-1@6" thus gives an entry of kNoBody aspecting sign 6.
    if (ReadInteger(fields[0], &number) && IsTableBody(number))
        body = static_cast<uint8_t>(number);
    for (size_t f = 1; f < fields.size(); ++f) {
        const std::vector<std::string_view> parts = SplitAt(fields[f], ':');
        int k = 0;
        // Skips the empty field after a final '@' and signs that do not read or that IsSign
        // refuses, e.g. "x" or "12".
        if (!ReadInteger(parts[0], &k) || !IsSign(k)) continue;
        // A sign with no pen parts is still aspected, with reset pens.
        aspected[k] = 1;
        // Parts beyond the fourth pen, such as the empty one after FormatLine's last ':', are
        // ignored.
        for (int pen = 0; pen < kHinduPens && size_t(pen) + 1 < parts.size(); ++pen)
            ScanPen(parts[pen + 1], &colour[k][pen], &width[k][pen], &dash[k][pen]);
    }
    return true;
}

bool HinduAspect::AspectsAny() const {
    for (uint8_t a : aspected)
        if (a == 1) return true;
    return false;
}

std::string HinduAspect::FormatLine() const {
    // Example: body 4 aspecting sign 3 gives "4@3:", four "pen:" texts and "@"; read back, the
    // empty last pen part and the empty last field are skipped.
    std::string out = std::to_string(int(body)) + "@";
    for (int k = 0; k < kSignCount; ++k) {
        if (aspected[k] != 1) continue;
        out += std::to_string(k) + ":";
        for (int pen = 0; pen < kHinduPens; ++pen)
            AppendPen(out, colour[k][pen], width[k][pen], dash[k][pen]);
        out += "@";
    }
    return out;
}

bool HinduAspectList::RemoveFirst() {
    if (entries_.empty()) return false;
    entries_.erase(entries_.begin());
    return true;
}

const HinduAspect* HinduAspectList::Get(int index) const {
    return index >= 0 && index < Count() ? &entries_[index] : nullptr;
}

HinduAspect* HinduAspectList::Get(int index) {
    return index >= 0 && index < Count() ? &entries_[index] : nullptr;
}

std::unique_ptr<HinduAspectList> CreateDefaultHinduAspects() {
    auto list = std::make_unique<HinduAspectList>();
    for (const char* line : kDefaultLines) {
        HinduAspect entry;
        // Each built-in line goes through the same parser as a file line.
        entry.ParseLine(platform::FromUtf8(line));
        list->Append(entry);
    }
    return list;
}

TextString HinduAspectsPath() {
    TextString path = GetPrivateFolder(nullptr);
    path.Append(u"/hindus_aspects.ini");
    return path;
}

std::unique_ptr<HinduAspectList> LoadHinduAspectsFile() {
    return LoadHinduAspectsFrom(HinduAspectsPath());
}

std::unique_ptr<HinduAspectList> LoadHinduAspectsFrom(const TextString& path) {
    // A missing file is written from the built-in list; an existing one that cannot be read, such
    // as a folder at the path, is left untouched.
    if (!FileExists(path)) {
        auto list = CreateDefaultHinduAspects();
        // A failed save leaves the built-in list in memory; the next load tries again.
        static_cast<void>(SaveHinduAspectsFile(*list, &path));
        return list;
    }
    const std::optional<std::string> bytes = text_file::ReadAll(path, kSettingsFileCap);
    // A read that yields nothing gives the built-in list without saving, so whatever is at the
    // path stays as it is.
    if (!bytes) return CreateDefaultHinduAspects();
    auto list = std::make_unique<HinduAspectList>();
    for (std::string_view raw : text_file::SplitLines(*bytes)) {
        std::u16string line = platform::FromUtf8(raw);
        // Tabs, CR and LF are removed anywhere in the line, not only at its ends; see ScanHex for
        // a tab between colour and width.
        std::erase_if(line, [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; });
        const std::u16string_view trimmed = text_file::TrimBlanks(line);
        // Only lines starting with '#' after trimming are skipped; a blank line still becomes an
        // entry with body kNoBody and no aspects, which a save drops.
        if (!trimmed.empty() && trimmed[0] == u'#') continue;
        HinduAspect entry;
        entry.ParseLine(trimmed);
        list->Append(entry);
    }
    return list;
}

bool SaveHinduAspectsFile(const HinduAspectList& list, const TextString* path) {
    const TextString target = path && !path->IsNullOrEmpty() ? *path : HinduAspectsPath();
    std::string bytes;
    for (const char* comment : kCommentLines) {
        bytes += comment;
        bytes += "\r\n";
    }
    for (int i = 0; i < list.Count(); ++i) {
        const HinduAspect* entry = list.Get(i);
        // Entries with no aspected sign, such as those from blank lines or "2@", are not written,
        // so a load followed by a save removes them.
        if (!entry->AspectsAny()) continue;
        bytes += entry->FormatLine();
        bytes += "\r\n";
    }
    return text_file::Replace(target, bytes);
}

}  // namespace kv
