/*
 * Converts content in both directions between the model's RTF document and a wxRichTextCtrl's
 * buffer. LoadDocument and LoadPlainText both go through Replace. Replace freezes the control only
 * when laying out at once, clears the buffer and its command history, and lets a fill lambda
 * append paragraphs. It then adds an empty paragraph if none were added, renumbers ranges, clears
 * the selection, puts the caret at the start and scrolls to the top. A document's font table is
 * resolved to installed faces once per load, and runs index that list by font number.
 * ControlDocument walks the buffer back into a document, numbering fonts and colours by first use
 * and merging adjacent runs of equal format.
 */
#include "app/rich_text_content.h"

#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/wx/wx_font.h"
#include "platform/wx/wx_text.h"
#include "settings/font_settings.h"

namespace kv {
namespace {

// Maps an RTF family control word to the family bits (high nibble) of a logical font's
// pitch-and-family byte. An unknown or empty word gives 0, which leaves the family unset for the
// face lookup.
uint8_t FamilyBits(std::u16string_view word) {
    if (word == u"froman") return 0x10;
    if (word == u"fswiss") return 0x20;
    if (word == u"fmodern") return 0x30;
    if (word == u"fscript") return 0x40;
    if (word == u"fdecor") return 0x50;
    return 0;
}

wxString NearestFaceOf(const platform::LogicalFont& font) {
    return wxString::FromUTF8(platform::NearestFace(font));
}

// The nearest installed face of each entry of the document's font table.
std::vector<wxString> InstalledFaces(const RtfDocument& document) {
    std::vector<wxString> faces;
    for (const RtfFont& font : document.fonts) {
        platform::LogicalFont logical;
        // At most size - 1 characters are copied, so this copy never writes the array's last
        // element. For example, with a 32-element array a 40-character face keeps its first 31
        // characters.
        const size_t n = std::min(font.face.size(), std::size(logical.faceName) - 1);
        std::copy_n(font.face.begin(), n, logical.faceName);
        logical.pitchAndFamily = FamilyBits(font.family);
        faces.push_back(NearestFaceOf(logical));
    }
    return faces;
}

wxRichTextAttr RunFormat(const RtfDocument& document, const std::vector<wxString>& faces,
                         const RtfCharFormat& format) {
    wxRichTextAttr attr;
    // A negative font number, or one beyond the font table, leaves the face unset on the
    // attribute.
    if (format.font >= 0 && static_cast<size_t>(format.font) < faces.size()) {
        attr.SetFontFaceName(faces[format.font]);
    }
    // RTF sizes are half-points and halving truncates, with 1 point as the floor. For example, 21
    // half-points give 10 points, and 1 half-point gives 1 point rather than 0.
    attr.SetFontSize(std::max(1, format.halfPoints / 2));
    const RtfColour* colour = document.ColourOf(format);
    // A run for which ColourOf returns null is drawn black.
    attr.SetTextColour(colour ? wxColour(colour->red, colour->green, colour->blue) : *wxBLACK);
    attr.SetFontWeight(format.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    attr.SetFontStyle(format.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    attr.SetFontUnderlined(format.underline);
    // The strike-through flag is always set, so the attribute states strike-through explicitly,
    // whether off or on.
    attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    attr.SetTextEffects(format.strike ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0);
    return attr;
}

// Empties the buffer, lets `fill` append the paragraphs, then lays the content out once.
template <typename Fill>
void Replace(wxRichTextCtrl& control, Fill fill, ContentLayout layout = ContentLayout::Now) {
    wxRichTextBuffer& buffer = control.GetBuffer();
    // Thawing lays out a changed buffer: a layout left to the next paint needs no freeze, as
    // nothing paints before the content is complete.
    const bool frozen = layout == ContentLayout::Now;
    if (frozen) control.Freeze();
    // The undo history goes with the old content, so an undo cannot bring back the replaced text.
    buffer.ResetAndClearCommands();
    buffer.DeleteChildren();
    fill(buffer);
    // An empty fill still leaves one empty paragraph, so the buffer never ends up without
    // children.
    if (buffer.GetChildCount() == 0) buffer.AppendChild(new wxRichTextParagraph(wxString(), &buffer));
    buffer.UpdateRanges();
    // The children were appended directly to the buffer, not through the control, so their ranges
    // are renumbered and the whole hierarchy is marked for layout here.
    buffer.InvalidateHierarchy(wxRICHTEXT_ALL);
    control.SetSelection(-2, -2);  // none
    control.SetCaretPosition(-1);
    if (layout == ContentLayout::Now) control.LayoutContent();
    // Scrolling happens in both layout modes, so content laid out at the next paint also starts at
    // the top.
    control.Scroll(0, 0);
    if (frozen) control.Thaw();
    if (layout == ContentLayout::Now) control.Refresh();
}

}  // namespace

// 1440 twips make an inch, which is 254 tenths of a millimetre, and the result rounds to nearest.
// For example, 720 twips give 127, and 1000 twips give 176.39, rounded to 176.
int TwipsToTenthsMm(int32_t twips) {
    return static_cast<int>(std::lround(twips * 254.0 / 1440.0));
}

// The round trip is not exact: 176 tenths give 176 * 1440 / 254 = 997.8, rounded to 998 twips, not
// the original 1000.
int32_t TenthsMmToTwips(int tenths) {
    return static_cast<int32_t>(std::lround(tenths * 1440.0 / 254.0));
}

wxRichTextAttr CharacterFormat(const FontSetting& font) {
    wxRichTextAttr attr;
    attr.SetFontFaceName(NearestFaceOf(font.logFont));
    int points = font.GetPointSize();
    // A zero point size falls back to the logical height read at 96 pixels per inch, with 1 point
    // as the floor. For example, a height of -16 gives |MulDiv(-16, 72, 96)| = 12 points.
    if (points == 0) points = std::max(1, std::abs(platform::MulDiv(font.logFont.height, 72, 96)));
    attr.SetFontSize(points);
    const uint32_t c = font.GetColour();
    // The stored colour keeps red in the low byte, then green, then blue. For example, 0x00FF0000
    // gives pure blue.
    attr.SetTextColour(wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    // The weight is forced to normal whatever the setting holds.
    attr.SetFontWeight(wxFONTWEIGHT_NORMAL);
    attr.SetFontStyle(font.logFont.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    attr.SetFontUnderlined(font.logFont.underline != 0);
    attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    attr.SetTextEffects(font.logFont.strikeOut ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0);
    return attr;
}

void LoadDocument(wxRichTextCtrl& control, const RtfDocument& document, ContentLayout layout) {
    // Each face lookup asks the platform for the nearest installed face, so this is done once per
    // load rather than once per run.
    const std::vector<wxString> faces = InstalledFaces(document);
    Replace(
        control,
        [&](wxRichTextBuffer& buffer) {
            for (const RtfParagraph& paragraph : document.paragraphs) {
                wxRichTextAttr paragraphAttr;
                // Tabs are set only when the paragraph has stops, so the attribute then carries no
                // tab list at all rather than an empty one.
                if (!paragraph.tabStops.empty()) {
                    wxArrayInt tabs;
                    for (int32_t stop : paragraph.tabStops) tabs.Add(TwipsToTenthsMm(stop));
                    paragraphAttr.SetTabs(tabs);
                }
                // The first run's text and format make the paragraph's initial text object, and
                // later runs are appended as plain-text children of their own. A paragraph with no
                // runs becomes one empty text object with default format.
                wxRichTextAttr first = paragraph.runs.empty()
                                           ? wxRichTextAttr()
                                           : RunFormat(document, faces, paragraph.runs[0].format);
                auto* p = new wxRichTextParagraph(
                    paragraph.runs.empty() ? wxString() : platform::ToWx(paragraph.runs[0].text),
                    &buffer, &paragraphAttr, &first);
                for (size_t i = 1; i < paragraph.runs.size(); ++i) {
                    wxRichTextAttr attr = RunFormat(document, faces, paragraph.runs[i].format);
                    p->AppendChild(
                        new wxRichTextPlainText(platform::ToWx(paragraph.runs[i].text), p, &attr));
                }
                buffer.AppendChild(p);
            }
        },
        layout);
}

void LoadPlainText(wxRichTextCtrl& control, std::u16string_view text) {
    Replace(control, [&](wxRichTextBuffer& buffer) {
        size_t start = 0;
        while (true) {
            // Each LF ends a paragraph, and one CR before it is dropped. For example, "a\r\nb\n"
            // gives "a", "b" and a final empty paragraph, and empty text gives a single empty
            // paragraph.
            const size_t end = text.find(u'\n', start);
            std::u16string_view line =
                text.substr(start, end == std::u16string_view::npos ? text.npos : end - start);
            if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
            buffer.AppendChild(new wxRichTextParagraph(platform::ToWx(std::u16string(line)), &buffer));
            if (end == std::u16string_view::npos) break;
            start = end + 1;
        }
    });
}

RtfDocument ControlDocument(const wxRichTextCtrl& control) {
    RtfDocument document;
    std::map<wxString, int32_t> fonts;
    std::map<std::tuple<int, int, int>, int32_t> colours;
    const wxRichTextBuffer& buffer = control.GetBuffer();
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
        // Only paragraph children are read; any other top-level object is skipped, and so are
        // non-text children inside a paragraph.
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (paragraph == nullptr) continue;
        RtfParagraph out;
        const wxRichTextAttr& paragraphAttr = paragraph->GetAttributes();
        if (paragraphAttr.HasTabs()) {
            for (int tab : paragraphAttr.GetTabs()) out.tabStops.push_back(TenthsMmToTwips(tab));
        }
        for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
            auto* text = dynamic_cast<wxRichTextPlainText*>(child->GetData());
            if (text == nullptr) continue;
            // The run's attributes are combined with its paragraph's, so a format set only on the
            // paragraph still reaches the run.
            const wxRichTextAttr a = paragraph->GetCombinedAttributes(text->GetAttributes());
            RtfCharFormat f;
            const wxString face = a.HasFontFaceName() ? a.GetFontFaceName() : wxString();
            // A face's number is the count of faces met before it, so numbers follow first use.
            // For example, faces Arial, Courier, Arial give 0, 1, 0. The first run with a face
            // decides its family, and a run without a face shares the empty-face entry.
            if (auto [it, added] = fonts.try_emplace(face, static_cast<int32_t>(fonts.size()));
                added) {
                const bool fixed = a.GetFont().IsOk() && a.GetFont().IsFixedWidth();
                document.fonts.push_back({fixed ? u"fmodern" : u"fswiss", platform::FromWx(face)});
                f.font = it->second;
            } else {
                f.font = it->second;
            }
            // A run without a size gets 24 half-points, that is 12 points.
            f.halfPoints = a.HasFontPointSize() ? a.GetFontSize() * 2 : 24;
            // A run without a valid colour leaves f.colour as RtfCharFormat sets it. Colours are
            // numbered by first use of their RGB triple, the same way fonts are.
            if (a.HasTextColour() && a.GetTextColour().IsOk()) {
                const wxColour c = a.GetTextColour();
                const auto key = std::make_tuple(int(c.Red()), int(c.Green()), int(c.Blue()));
                auto [it, added] = colours.try_emplace(key, static_cast<int32_t>(colours.size()));
                if (added) document.colours.push_back(RtfColour{c.Red(), c.Green(), c.Blue()});
                f.colour = it->second;
            }
            // Any weight from bold upward counts as bold.
            f.bold = a.HasFontWeight() && a.GetFontWeight() >= wxFONTWEIGHT_BOLD;
            f.italic = a.HasFontItalic() && a.GetFontStyle() == wxFONTSTYLE_ITALIC;
            f.underline = a.HasFontUnderlined() && a.GetFontUnderlined();
            f.strike = a.HasTextEffects() &&
                       (a.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) != 0;
            std::u16string runText = platform::FromWx(text->GetText());
            // Adjacent text objects with equal formats merge into one run, so the document can
            // hold fewer runs than the buffer has text objects.
            if (!out.runs.empty() && out.runs.back().format == f) {
                out.runs.back().text += runText;
            } else {
                out.runs.push_back(RtfRun{f, std::move(runText)});
            }
        }
        // Every paragraph is pushed, even one without text runs, so the paragraph count is kept.
        document.paragraphs.push_back(std::move(out));
    }
    return document;
}

}  // namespace kv
