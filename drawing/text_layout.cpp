/*
 * Breaks text into lines that fit a width, measuring each candidate on the canvas with the font,
 * and uses those lines to measure or draw text in a box. WrapText drops every "\r", splits on "\n"
 * and hands each paragraph to WrapParagraph. WrapParagraph grows a line word by word and cuts
 * words too wide for the box with FittingPrefix. SetTextInBox and DrawTooSmallNotice both advance
 * by the height of "Ag" per line and stop at the bottom of their box.
 */
#include "drawing/text_layout.h"

#include <algorithm>

#include "platform/wx/wx_font.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

// Each call copies the view into a std::u16string and measures it. Wrapping calls this once per
// candidate line, so the cost grows with the number of words.
double WidthOf(Canvas& canvas, std::u16string_view text, const wxFont& font) {
    return canvas.MeasureText(TextString(std::u16string(text).c_str()), font).width;
}

// The longest start of the word that fits, at least one character.
size_t FittingPrefix(Canvas& canvas, std::u16string_view word, const wxFont& font, double width) {
    // Starting at 1 means each piece takes at least one character, even one wider than the width,
    // so the cutting loop in WrapParagraph always advances. Example: if "ab" fits and "abc" does
    // not, n goes 1 → 2, and the test of "abc" fails, so 2 is returned.
    size_t n = 1;
    while (n < word.size() && WidthOf(canvas, word.substr(0, n + 1), font) <= width) ++n;
    return n;
}

void WrapParagraph(Canvas& canvas, std::u16string_view paragraph, const wxFont& font, double width,
                   std::vector<std::u16string>& lines) {
    // A width of 0 or less keeps the paragraph whole. A paragraph that fits keeps its leading and
    // trailing blanks. An empty paragraph measures 0 and becomes one empty line here.
    if (width <= 0.0 || WidthOf(canvas, paragraph, font) <= width) {
        lines.emplace_back(paragraph);
        return;
    }
    std::u16string line;
    size_t pos = 0;
    while (pos < paragraph.size()) {
        // The blanks before the next word, then the word.
        size_t wordStart = paragraph.find_first_not_of(u' ', pos);
        // Only trailing blanks are left, and they are dropped.
        if (wordStart == std::u16string_view::npos) break;
        size_t wordEnd = paragraph.find(u' ', wordStart);
        if (wordEnd == std::u16string_view::npos) wordEnd = paragraph.size();
        std::u16string_view blanks = paragraph.substr(pos, wordStart - pos);
        std::u16string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        pos = wordEnd;

        std::u16string candidate = line;
        // Blanks before the first word of a line are dropped; blanks between words on one line are
        // kept as they are (the test's "un  deux").
        if (!line.empty()) candidate.append(blanks);
        candidate.append(word);
        if (WidthOf(canvas, candidate, font) <= width) {
            line = std::move(candidate);
            continue;
        }
        // The word does not fit after the line, so the line is closed without the blanks, and the
        // word starts the next one.
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
        }
        // A word wider than the whole width is cut into fitting prefixes. Its last piece, which
        // fits, starts the new line so that following words can join it.
        while (WidthOf(canvas, word, font) > width) {
            size_t n = FittingPrefix(canvas, word, font, width);
            lines.emplace_back(word.substr(0, n));
            word.remove_prefix(n);
        }
        line.assign(word);
    }
    // Keeps the last line. An empty line is added only when the output holds no line at all yet,
    // as for an all-blank paragraph wider than the box at the start of the text.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::u16string> WrapText(Canvas& canvas, std::u16string_view text, const wxFont& font,
                                     double width) {
    std::vector<std::u16string> lines;
    std::u16string clean;
    clean.reserve(text.size());
    // Dropping every "\r" lets "\r\n" end a line as "\n" does.
    for (char16_t c : text)
        if (c != u'\r') clean.push_back(c);
    std::u16string_view rest(clean);
    // A trailing "\n" leaves `rest` empty, so no empty line follows it. For "un\n\n" the
    // paragraphs are "un" and "", giving {"un", ""}. An empty text gives no lines.
    while (!rest.empty()) {
        size_t end = rest.find(u'\n');
        WrapParagraph(canvas, rest.substr(0, end), font, width, lines);
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

double SetTextInBox(Canvas& canvas, std::u16string_view text, const wxFont& font, uint32_t colour,
                    const RectD& box, bool draw) {
    if (text.empty()) return 0.0;
    // The advance per line is fixed: the measured height of "Ag". Empty lines therefore take as
    // much room as others.
    const double lineHeight = canvas.MeasureText(TextString(u"Ag"), font).height;
    double used = 0.0;
    for (const std::u16string& line : WrapText(canvas, text, font, box.width)) {
        // Only lines that fit whole are counted. With a box 2.5 lines high, the third line needs
        // 2h + h = 3h > 2.5h, so the loop stops and 2h is returned.
        if (used + lineHeight > box.height) break;
        // Empty lines are not drawn but still advance `used`.
        if (draw && !line.empty())
            canvas.DrawText(TextString(line.c_str()), font, colour, box.x, box.y + used);
        used += lineHeight;
    }
    return used;
}

void DrawTooSmallNotice(Canvas& canvas, const RectD& target, uint32_t colour) {
    constexpr double kPoints = 14.0;
    platform::LogicalFont arial;
    const std::u16string name = u"Arial";
    // The face is resolved by platform::NearestFace from this logical description, and the name it
    // returns becomes the wxFont's face.
    std::copy(name.begin(), name.end(), arial.faceName);
    arial.pitchAndFamily = 0x20;  // sans serif
    const wxFont font(
        wxFontInfo(kPoints).FaceName(wxString::FromUTF8(platform::NearestFace(arial))));
    const std::u16string text = LoadResString(kStrTooSmall);
    const double lineHeight = canvas.MeasureText(TextString(u"Ag"), font).height;
    double y = target.y;
    for (const std::u16string& line : WrapText(canvas, text, font, target.width)) {
        // A line is drawn whenever it starts inside the target, so the last line may run past the
        // bottom; SetTextInBox works differently.
        if (y >= target.y + target.height) break;
        const TextString t(line.c_str());
        const double width = canvas.MeasureText(t, font).width;
        // x = left + (target width − line width) / 2. For example, a 100-wide line in a 300-wide
        // target at x 10 starts at 110.
        canvas.DrawText(t, font, colour, target.x + (target.width - width) / 2.0, y);
        y += lineHeight;
    }
}

}  // namespace kv
