/*
 * Parses an RTF text into an RtfDocument of fonts, colours and paragraphs of formatted runs, and
 * gives the plain text of a paragraph or document. ReadRtf makes a Reader whose Run reads each
 * character once. Braces save and restore a GroupState on a stack. Backslashes go through
 * ControlWord or ControlSymbol to Word, and any other character goes to Emit. Emit sends body text
 * through Text's surrogate pairing to Put, and builds font and colour table entries, each ended by
 * ';'. \par, \row and the end of input close the open paragraph through EndParagraph, which sets
 * its tab stops and row layout.
 */
#include <algorithm>
#include <array>
#include <climits>

#include "reports/rtf_document.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Put in place of each surrogate half that has no partner.
constexpr char16_t kReplacement = 0xFFFD;

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

int HexValue(char16_t c) {
    if (IsDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The character of each Windows-1252 byte.
const std::array<char16_t, 256>& Ansi() {
    // Built on the first call by converting each byte on its own; a byte that does not give
    // exactly one UTF-16 unit maps to its own value.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::u16string u = AnsiToUtf16(std::string(1, static_cast<char>(b)));
            t[b] = u.size() == 1 ? u[0] : static_cast<char16_t>(b);
        }
        return t;
    }();
    return table;
}

enum class Destination { Body, FontTable, ColourTable, Skip };

struct GroupState {
    RtfCharFormat format;
    int32_t skipAfterUnicode = 1;  // \uc
    Destination destination = Destination::Body;
};

// Destinations whose content is not text of the document.
bool IsSkippedDestination(std::u16string_view word) {
    static constexpr std::u16string_view kWords[] = {
        u"info",   u"stylesheet", u"pict",      u"object",     u"header",     u"headerl",
        u"headerr", u"headerf",   u"footer",    u"footerl",    u"footerr",    u"footerf",
        u"footnote", u"listtable", u"listoverridetable", u"fldinst", u"themedata",
        u"colorschememapping", u"latentstyles", u"datastore", u"rsidtbl", u"generator"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

class Reader {
  public:
    Reader(std::u16string_view rtf, RtfDocument& document) : in_(rtf), doc_(document) {}

    bool Run(std::u16string* error) {
        // Cleared first, so after a failed read the document holds only what this call read.
        doc_ = RtfDocument{};
        if (in_.substr(0, 5) != u"{\\rtf") return Fail(error, u"not an RTF text");
        size_t i = 0;
        bool ended = false;
        while (i < in_.size() && !ended) {
            const char16_t c = in_[i];
            if (c == u'{') {
                FlushSurrogate();
                stack_.push_back(state_);
                ++i;
                skip_ = 0;
            } else if (c == u'}') {
                FlushSurrogate();
                if (stack_.empty()) return Finish(error, u"a group is closed that was never opened");
                state_ = stack_.back();
                stack_.pop_back();
                ++i;
                skip_ = 0;
                // Reading stops at the brace that closes the outermost group; anything after it is
                // ignored.
                ended = stack_.empty();
            } else if (c == u'\\') {
                i = ControlWord(i + 1);
            } else {
                // Raw line breaks are layout of the RTF source, not text; only \par, \line or a
                // backslash before a break ends a paragraph.
                if (c != u'\r' && c != u'\n') Emit(c);
                ++i;
            }
        }
        if (!ended) return Finish(error, u"the text ends inside a group");
        return Finish(nullptr, {});
    }

  private:
    bool Fail(std::u16string* error, std::u16string_view reason) {
        if (error) *error = reason;
        return false;
    }

    // The open paragraph is kept in both cases, so that nothing read is lost.
    bool Finish(std::u16string* error, std::u16string_view reason) {
        FlushSurrogate();
        // A row ends its own paragraph; after one, only text read since makes another.
        if (!paragraph_.runs.empty() || doc_.paragraphs.empty() || !doc_.paragraphs.back().row) {
            // A text that ends right after a \par gets a final empty paragraph this way, so "a\tab
            // b\par" reads as "a\tb\n".
            EndParagraph(false);
        }
        if (reason.empty()) return true;
        return Fail(error, reason);
    }

    // Reads the control word or symbol after a backslash; the index after it.
    size_t ControlWord(size_t i) {
        if (i >= in_.size()) return i;
        const char16_t c = in_[i];
        if (!IsLetter(c)) return ControlSymbol(i);
        const size_t start = i;
        while (i < in_.size() && IsLetter(in_[i])) ++i;
        const std::u16string_view word = in_.substr(start, i - start);
        bool hasNumber = false;
        bool negative = false;
        int64_t number = 0;
        if (i < in_.size() && in_[i] == u'-' && i + 1 < in_.size() && IsDigit(in_[i + 1])) {
            negative = true;
            ++i;
        }
        while (i < in_.size() && IsDigit(in_[i])) {
            hasNumber = true;
            // The value stops growing once it passes INT_MAX, and the 64-bit sum cannot overflow
            // before the clamp below; \fs99999999999 reads as INT_MAX.
            if (number < INT_MAX) number = number * 10 + (in_[i] - u'0');
            ++i;
        }
        // One space is the word's delimiter and is consumed; any further space is text.
        if (i < in_.size() && in_[i] == u' ') ++i;
        number = std::min<int64_t>(number, INT_MAX);
        Word(word, hasNumber, static_cast<int32_t>(negative ? -number : number));
        return i;
    }

    size_t ControlSymbol(size_t i) {
        const char16_t c = in_[i];
        switch (c) {
            case u'\\':
            case u'{':
            case u'}':
                Emit(c);
                return i + 1;
            case u'\'': {
                const int high = i + 1 < in_.size() ? HexValue(in_[i + 1]) : -1;
                const int low = i + 2 < in_.size() ? HexValue(in_[i + 2]) : -1;
                // Without two hex digits only the quote is consumed, and what follows is read as
                // ordinary text.
                if (high < 0 || low < 0) return i + 1;
                // The two digits form the byte, e.g. \'e9 is 14*16+9 = 233, looked up in the
                // Windows-1252 table.
                Emit(Ansi()[high * 16 + low]);
                return i + 3;
            }
            case u'~':
                Emit(0x00A0);
                return i + 1;
            case u'_':
                Emit(u'-');
                return i + 1;
            case u'*':
                // Marks the rest of the current group, nested groups included, as skipped,
                // whatever destination word follows.
                state_.destination = Destination::Skip;
                return i + 1;
            case u'\r':
            case u'\n':
                // A backslash before a raw line break acts as \par.
                if (Counting()) EndParagraph(false);
                return i + 1;
            default:
                return i + 1;  // \- and the other symbols show nothing
        }
    }

    bool Counting() {
        if (state_.destination != Destination::Body) return false;
        if (skip_ > 0) {
            --skip_;
            return false;
        }
        return true;
    }

    void Word(std::u16string_view w, bool hasNumber, int32_t n) {
        RtfCharFormat& f = state_.format;
        // A toggle without a number switches on, with 0 off.
        const bool on = !hasNumber || n != 0;
        if (state_.destination != Destination::Skip && w == u"uc") {
            state_.skipAfterUnicode = std::max(0, n);
            return;
        }
        if (state_.destination != Destination::Skip && w == u"u") {
            Emit(static_cast<char16_t>(static_cast<uint16_t>(n)));
            skip_ = state_.skipAfterUnicode;
            return;
        }
        if (state_.destination == Destination::FontTable) {
            if (w == u"f") {
                // fontNumber_ is not reset after an entry, so an entry without its own \f takes
                // the previous number.
                fontNumber_ = n;
            } else if (w.size() > 1 && w[0] == u'f' && w != u"fcharset" && w != u"fprq") {
                // Any other word of two or more letters that starts with f, such as fswiss, is
                // taken as the family.
                fontFamily_ = w;
            }
            if (IsSkippedDestination(w)) state_.destination = Destination::Skip;
            return;
        }
        if (state_.destination == Destination::ColourTable) {
            if (w == u"red") colour_.red = static_cast<uint8_t>(n);
            if (w == u"green") colour_.green = static_cast<uint8_t>(n);
            if (w == u"blue") colour_.blue = static_cast<uint8_t>(n);
            // colourSet_ tells an entry with at least one component apart from an empty one, such
            // as a leading ';'.
            if (w == u"red" || w == u"green" || w == u"blue") colourSet_ = true;
            return;
        }
        if (state_.destination == Destination::Skip) return;

        if (w == u"fonttbl") {
            state_.destination = Destination::FontTable;
        } else if (w == u"colortbl") {
            state_.destination = Destination::ColourTable;
        } else if (IsSkippedDestination(w)) {
            state_.destination = Destination::Skip;
        } else if (w == u"deff") {
            // The current font is set too, and \plain later returns to this font.
            defaultFont_ = n;
            f.font = n;
        } else if (w == u"f") {
            f.font = n;
        } else if (w == u"fs") {
            // \fs without a number falls back to 24 half-points.
            f.halfPoints = hasNumber ? n : 24;
        } else if (w == u"cf") {
            f.colour = n < 0 ? -1 : n;  // any negative index is the default colour
        } else if (w == u"b") {
            f.bold = on;
        } else if (w == u"i") {
            f.italic = on;
        } else if (w == u"ul") {
            f.underline = on;
        } else if (w == u"ulnone") {
            f.underline = false;
        } else if (w == u"strike") {
            f.strike = on;
        } else if (w == u"plain") {
            f = RtfCharFormat{};
            f.font = defaultFont_;
        } else if (w == u"par" || w == u"line") {
            if (Counting()) EndParagraph(false);
        } else if (w == u"tab") {
            if (Counting()) Put(u'\t');
        } else if (w == u"pard") {
            // Stops are copied into a paragraph only when it ends, so a \tx after the text still
            // counts.
            tabStops_.clear();
        } else if (w == u"tx") {
            tabStops_.push_back(n);
        } else if (w == u"trowd") {
            // A fresh layout; other row words, such as \trpaddfl, are ignored like any unknown
            // word.
            row_ = RtfRowLayout{};
            rowDone_ = false;
        } else if (w == u"trgaph") {
            row_.gap = n;
        } else if (w == u"trpaddl") {
            row_.paddingLeft = n;
        } else if (w == u"trpaddr") {
            row_.paddingRight = n;
        } else if (w == u"cellx") {
            // A cell edge after a finished row begins the layout of another table.
            if (rowDone_) row_.cellEdges.clear();
            // Without \trowd, edges set before one row carry over to the next ones, as
            // \cellx100\cellx200 does for two rows.
            rowDone_ = false;
            row_.cellEdges.push_back(n);
        } else if (w == u"cell") {
            if (Counting()) {
                FlushSurrogate();
                Put(u'\t');
                // Set after Put, which clears the flag.
                cellEnded_ = true;
            }
        } else if (w == u"row") {
            // The tab added by the last \cell is removed in EndParagraph.
            if (Counting()) EndParagraph(true);
        } else if (w == u"emdash") {
            Emit(0x2014);
        } else if (w == u"endash") {
            Emit(0x2013);
        } else if (w == u"bullet") {
            Emit(0x2022);
        } else if (w == u"lquote") {
            Emit(0x2018);
        } else if (w == u"rquote") {
            Emit(0x2019);
        } else if (w == u"ldblquote") {
            Emit(0x201C);
        } else if (w == u"rdblquote") {
            Emit(0x201D);
        }
    }

    // A character of the current destination: text of the document, a font name, or the end
    // of a table entry.
    void Emit(char16_t c) {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (state_.destination) {
            case Destination::Body:
                Text(c);
                return;
            case Destination::FontTable:
                if (c == u';') {
                    CommitFont();
                } else {
                    fontFace_ += c;
                }
                return;
            case Destination::ColourTable:
                if (c == u';') {
                    // Each ';' ends an entry, e.g. "{\colortbl;\red1\green2\blue3;}" gives an
                    // unset entry 0 and (1,2,3) at 1.
                    doc_.colours.push_back(colourSet_ ? std::optional(colour_) : std::nullopt);
                    colour_ = RtfColour{};
                    colourSet_ = false;
                }
                return;
            case Destination::Skip:
                return;
        }
    }

    // Keeps the halves of a surrogate pair together; a lone half becomes U+FFFD.
    void Text(char16_t c) {
        if (pendingHigh_ != 0) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (IsLowSurrogate(c)) {
                Put(high);
                Put(c);
                return;
            }
            Put(kReplacement);
        }
        if (IsHighSurrogate(c)) {
            pendingHigh_ = c;
        } else {
            Put(IsLowSurrogate(c) ? kReplacement : c);
        }
    }

    void FlushSurrogate() {
        // Called at braces, cells, paragraph ends and the end of input, so halves never pair
        // across those.
        if (pendingHigh_ == 0) return;
        pendingHigh_ = 0;
        Put(kReplacement);
    }

    void Put(char16_t c) {
        cellEnded_ = false;
        auto& runs = paragraph_.runs;
        // A new run starts only when the format changes, so characters with the same format share
        // a run even across groups.
        if (runs.empty() || runs.back().format != state_.format) {
            runs.push_back(RtfRun{state_.format, {}});
        }
        runs.back().text += c;
    }

    void EndParagraph(bool row) {
        FlushSurrogate();
        // The last cell's end separates it from nothing.
        if (row && cellEnded_) {
            auto& runs = paragraph_.runs;
            // cellEnded_ is true only just after a Put, so the last run exists and ends with that
            // tab.
            runs.back().text.pop_back();
            if (runs.back().text.empty()) runs.pop_back();
        }
        cellEnded_ = false;
        if (row) {
            const std::u16string text = paragraph_.Text();
            paragraph_.row = row_;
            // The cell count is the tab count plus one; missing edges are filled in, e.g. edges
            // {300} with three cells give {300, 1740, 3180}, which also become the tab stops.
            paragraph_.row->cellEdges = CellEdgesOfRow(
                row_, static_cast<size_t>(std::count(text.begin(), text.end(), u'\t')) + 1);
            paragraph_.tabStops = paragraph_.row->cellEdges;
            // So the next \cellx starts a new layout instead of adding to this one.
            rowDone_ = true;
        } else {
            paragraph_.tabStops = tabStops_;
        }
        // Sorted with duplicates removed, so \tx720\tx360 gives {360, 720}.
        std::sort(paragraph_.tabStops.begin(), paragraph_.tabStops.end());
        paragraph_.tabStops.erase(
            std::unique(paragraph_.tabStops.begin(), paragraph_.tabStops.end()),
            paragraph_.tabStops.end());
        doc_.paragraphs.push_back(std::move(paragraph_));
        // Reset after the move, so the next paragraph starts empty and without a row layout.
        paragraph_ = RtfParagraph{};
    }

    void CommitFont() {
        // Spaces around the name are trimmed. Numbers outside 0..4095 drop the entry. A number
        // past the end grows the table, and any gaps get default entries.
        const size_t first = fontFace_.find_first_not_of(u' ');
        const size_t last = fontFace_.find_last_not_of(u' ');
        const std::u16string face =
            first == std::u16string::npos ? u"" : fontFace_.substr(first, last - first + 1);
        if (fontNumber_ >= 0 && fontNumber_ < 4096) {
            if (doc_.fonts.size() <= static_cast<size_t>(fontNumber_)) {
                doc_.fonts.resize(fontNumber_ + 1);
            }
            doc_.fonts[fontNumber_] = RtfFont{fontFamily_.empty() ? u"fnil" : fontFamily_, face};
        }
        fontFace_.clear();
        fontFamily_.clear();
    }

    std::u16string_view in_;
    RtfDocument& doc_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int32_t skip_ = 0;  // fallback characters of a \u still to skip
    int32_t defaultFont_ = 0;
    // 0 when no high half waits, a value no high half can have.
    char16_t pendingHigh_ = 0;
    bool cellEnded_ = false;  // the last character put is a cell's end
    RtfParagraph paragraph_;
    // Tab stops given by \tx since the last \pard.
    std::vector<int32_t> tabStops_;
    // Layout built from \trowd, \trgaph, \trpaddl, \trpaddr and \cellx, copied into each row
    // paragraph.
    RtfRowLayout row_;
    // True from a \row until the next \cellx or \trowd.
    bool rowDone_ = false;
    // Number, family and name of the font table entry being read.
    int32_t fontNumber_ = 0;
    std::u16string fontFamily_;
    std::u16string fontFace_;
    // The colour table entry being read.
    RtfColour colour_;
    bool colourSet_ = false;
};

}  // namespace

std::u16string RtfParagraph::Text() const {
    std::u16string text;
    for (const RtfRun& run : runs) text += run.text;
    return text;
}

std::u16string RtfDocument::Text() const {
    std::u16string text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // Paragraphs are joined by single line breaks with none after the last, so a final empty
        // paragraph shows as a trailing line break.
        if (i > 0) text += u'\n';
        text += paragraphs[i].Text();
    }
    return text;
}

const RtfFont* RtfDocument::FontOf(const RtfCharFormat& format) const {
    // Null for a negative index or one past the table's end.
    if (format.font < 0 || static_cast<size_t>(format.font) >= fonts.size()) return nullptr;
    return &fonts[format.font];
}

const RtfColour* RtfDocument::ColourOf(const RtfCharFormat& format) const {
    if (format.colour < 0 || static_cast<size_t>(format.colour) >= colours.size()) return nullptr;
    const auto& colour = colours[format.colour];
    // Null also for an unset entry, which stands for the default colour.
    return colour ? &*colour : nullptr;
}

bool ReadRtf(std::u16string_view rtf, RtfDocument& document, std::u16string* error) {
    // The document is cleared and refilled even when false is returned.
    return Reader(rtf, document).Run(error);
}

}  // namespace kv
