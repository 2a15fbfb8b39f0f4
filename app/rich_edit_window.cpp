/*
 * A rich text control that shows report text, saves it and prints it; with word wrap off, it lays
 * the text out without wrapping and sizes its own scroll bars. In that mode the layout runs on a
 * page three screens wide, measured on a memory DC, and the widest line gives contentWidth_, from
 * which SetupScrollbars takes the horizontal extent. The paint and size handlers keep the layout
 * and the bars up to date. ChangerTexte loads a TextBuffer and keeps the caret's line and column,
 * and ApplyCharacterFormats styles the buffer's ranges with the three fonts from the options.
 * HandleFileMessage sends the save, save-as, modified and print messages to CmSave, CmSaveAs,
 * IsModified and PrintText; Write saves plain UTF-8 text for ".txt" paths and RTF for any other
 * path.
 */
#include "app/rich_edit_window.h"

#include <wx/dcmemory.h>
#include <wx/display.h>

#include <algorithm>

#include "app/mdi_kelvora_child.h"
#include "app/rich_text_content.h"
#include "drawing/printer.h"
#include "drawing/printouts.h"
#include "platform/dialog_port.h"
#include "platform/system_values_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "reports/text_buffer.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/options_record.h"
#include "util/atomic_file.h"
#include "util/code_page.h"

namespace kv {
namespace {

constexpr int kSystemWindowColour = 5;  // COLOR_WINDOW

// The top byte (alpha) is dropped: 0xFF336699 becomes red 0x33, green 0x66, blue 0x99.
wxColour FromArgb(uint32_t argb) {
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Compares the last four characters, ignoring case for ASCII letters only: "a.txt" and "B.TXT"
// both match. A path of fewer than four characters never matches.
bool EndsWithTxt(const std::u16string& path) {
    if (path.size() < 4) return false;
    std::u16string tail = path.substr(path.size() - 4);
    for (char16_t& c : tail) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return tail == u".TXT";
}

// GTK matches patterns case-sensitively: each pattern is given in both cases too; "*.*" is
// every file.
std::u16string CaseBlindPattern(const std::u16string& pattern) {
    if (pattern == u"*.*") return std::u16string(1, u'*');
    // Appends the lower- and upper-case forms only where they differ from the pattern: "*.Rtf"
    // becomes "*.Rtf;*.rtf;*.RTF", and "*.rtf" becomes "*.rtf;*.RTF".
    std::u16string lower = pattern, upper = pattern;
    for (char16_t& c : lower) c = (c >= u'A' && c <= u'Z') ? c - u'A' + u'a' : c;
    for (char16_t& c : upper) c = (c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c;
    std::u16string patterns = pattern;
    for (const std::u16string& variant : {lower, upper}) {
        if (variant != pattern) patterns.append(1, u';').append(variant);
    }
    return patterns;
}

// Keeps each filter's description and replaces only its pattern.
std::vector<platform::FileFilter> CaseBlind(const std::vector<platform::FileFilter>& filters) {
    std::vector<platform::FileFilter> out;
    for (const platform::FileFilter& filter : filters) {
        out.push_back({filter.description, CaseBlindPattern(filter.pattern)});
    }
    return out;
}

// The first display's width, or 1280 when the reported width is not positive.
int ScreenWidth() {
    const int width = wxDisplay(0u).GetGeometry().width;
    return width > 0 ? width : 1280;
}

}  // namespace

// The horizontal scroll bar is requested only without word wrap, and only then are the paint and
// size handlers bound.
TRichEdWindow::TRichEdWindow(wxWindow* parent, uint32_t background, bool wordWrap,
                             TImprimante* printer)
    : wxRichTextCtrl(parent, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(100, 100),
                     wxRE_MULTILINE | wxVSCROLL | (wordWrap ? 0 : wxHSCROLL)),
      wordWrap_(wordWrap),
      printer_(printer) {
    SetName(wxS("TRichEdWindow"));
    ApplyBackground(background);
    if (!wordWrap_) {
        Bind(wxEVT_PAINT, &TRichEdWindow::OnPaintLayout, this);
        Bind(wxEVT_SIZE, &TRichEdWindow::OnSizeKeepLayout, this);
    }
}

// The content is prepared before the dirty check, so that the layout sees the current text.
// event.Skip() lets the control's own painting run afterwards.
void TRichEdWindow::OnPaintLayout(wxPaintEvent& event) {
    PrepareContent();
    if (!IsFrozen() && GetBuffer().IsDirty()) LayoutContent();
    event.Skip();
}

void TRichEdWindow::OnSizeKeepLayout(wxSizeEvent& event) {
    // A window wider than the three-screen page is left to wx's default handling.
    if (GetClientSize().x > 3 * ScreenWidth()) {
        event.Skip();  // wider than the page: wx lays it out at the window's width
        return;
    }
    // The bars follow the new size; content not laid out yet gets its bars with its layout.
    if (!GetBuffer().IsDirty()) SetupScrollbars();
}

// Takes the text background colour from the options when they are present; otherwise it falls back
// to the system window colour with alpha 0xFF.
uint32_t TRichEdWindow::TextBackground(Shared<OptionsRecord> options) {
    if (options.get() != nullptr) {
        return options->colours.colours[ChartColours::kTextBackground];
    }
    return SystemColourToArgb(platform::GetSystemValuesPort().SystemColour(kSystemWindowColour),
                              0xFF);
}

void TRichEdWindow::ApplyBackground(uint32_t argb) {
    // Skips the colour change and the repaint when the colour is already set to this value.
    if (backgroundSet_ && argb == background_) return;
    background_ = argb;
    backgroundSet_ = true;
    SetBackgroundColour(FromArgb(argb));
    Refresh();
}

void TRichEdWindow::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc,
                                   wxRichTextDrawingContext& context, const wxRect& rect,
                                   const wxRect& parentRect, int flags) {
    if (wordWrap_) {
        wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, rect, parentRect, flags);
        return;
    }
    // Report lines are never wrapped: the page is three screens wide.
    const int width = 3 * ScreenWidth();
    wxRect wide = rect;
    wide.width = std::max(wide.width, width);
    wxRect parentWide = parentRect;
    parentWide.width = std::max(parentWide.width, width);
    // Measured on an image rather than the window: the same text metrics without a round
    // trip to the display for each measure.
    static wxBitmap* page = new wxBitmap(1, 1);
    wxMemoryDC measure(*page);
    measure.SetFont(dc.GetFont());
    double scaleX = 1.0, scaleY = 1.0;
    // The DC's zoom is copied, so measurements on the bitmap match what is drawn on screen.
    dc.GetUserScale(&scaleX, &scaleY);
    measure.SetUserScale(scaleX, scaleY);
    wxRichTextCtrl::DoLayoutBuffer(buffer, measure, context, wide, parentWide, flags);
    int widest = 0;
    // The extent is the paragraph's x plus the line's x plus the line's width, taking the largest
    // over all lines. For example, 10 + 0 + 700 gives 710, and with 5-pixel margins on each side
    // contentWidth_ is 720.
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
        const auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (paragraph == nullptr) continue;
        for (const wxRichTextLine* line : paragraph->GetLines()) {
            widest = std::max(widest, paragraph->GetPosition().x + line->GetPosition().x +
                                          line->GetSize().x);
        }
    }
    contentWidth_ = widest + buffer.GetLeftMargin() + buffer.GetRightMargin();
}

void TRichEdWindow::SetupScrollbars(bool atTop, bool fromOnPaint) {
    // While frozen, or with word wrap on, the control's own scroll bar logic applies.
    if (wordWrap_ || IsFrozen()) {
        wxRichTextCtrl::SetupScrollbars(atTop, fromOnPaint);
        return;
    }
    constexpr int kPixelsPerUnit = 5;
    const wxSize client = GetClientSize();
    // The cached height plus the top margin, scaled and rounded to the nearest pixel.
    const int height = static_cast<int>(
        0.5 + GetScale() * (GetBuffer().GetCachedSize().y + GetBuffer().GetTopMargin()));
    const int width = static_cast<int>(0.5 + GetScale() * contentWidth_);
    // Units are rounded up: a width of 1003 pixels needs 201 units of 5 pixels.
    const int unitsX = (width + kPixelsPerUnit - 1) / kPixelsPerUnit;
    const int unitsY = (height + kPixelsPerUnit - 1) / kPixelsPerUnit;
    int startX = 0, startY = 0;
    if (!atTop) GetViewStart(&startX, &startY);
    // The last start unit that still fills the window: for 201 units and an 800-pixel client,
    // (1005 - 800 + 4) / 5 = 41.
    const int maxX = std::max(0, (unitsX * kPixelsPerUnit - client.x + kPixelsPerUnit - 1) /
                                     kPixelsPerUnit);
    const int maxY = std::max(0, (unitsY * kPixelsPerUnit - client.y + kPixelsPerUnit - 1) /
                                     kPixelsPerUnit);
    int ppuX = 0, ppuY = 0, oldUnitsX = 0, oldUnitsY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    GetVirtualSize(&oldUnitsX, &oldUnitsY);
    // Stops here when the unit size, the virtual size and the current start are all unchanged.
    if (ppuX == kPixelsPerUnit && ppuY == kPixelsPerUnit &&
        oldUnitsX == unitsX * kPixelsPerUnit && oldUnitsY == unitsY * kPixelsPerUnit &&
        startX <= maxX && startY <= maxY) {
        return;  // nothing changed: no scroll event, no repaint
    }
    // The kept start is clamped, so a shorter text does not leave the view past its end.
    SetScrollbars(kPixelsPerUnit, kPixelsPerUnit, unitsX, unitsY, std::min(startX, maxX),
                  std::min(startY, maxY), true);
}

bool TRichEdWindow::ChangerTexte(TextBuffer* buffer, bool readOnly, const char16_t* caption) {
    if (buffer == nullptr) return false;
    long column = 0, line = 0;
    // The caret's line and column are read only when there is text and the control is enabled; if
    // the conversion fails, both are reset to 0.
    if (GetLastPosition() > 0 && IsEnabled() && !PositionToXY(GetInsertionPoint(), &column, &line)) {
        column = line = 0;
    }
    // The buffer is read from its start, and its read position is then left at the end.
    buffer->SetReadPosition(0);
    LoadPlainText(*this, buffer->View());
    buffer->SetReadPosition(buffer->GetLength());
    SetEditable(!readOnly);
    if (caption != nullptr) SetChildCaption(platform::ToWx(caption));
    ScrollToLineAndColumn(line, column);
    return true;
}

void TRichEdWindow::ScrollToLineAndColumn(long line, long column) {
    // Falls back to the start of the line, then to the start of the text, when the column or the
    // line does not exist.
    long position = XYToPosition(column, line);
    if (position < 0) position = XYToPosition(0, line);
    if (position < 0) position = 0;
    SetInsertionPoint(position);
    const wxRichTextParagraph* paragraph = GetBuffer().GetParagraphAtLine(line);
    int unitX = 1, unitY = 1;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // Guards the divisions below against a scroll unit of 0.
    unitX = std::max(unitX, 1);
    unitY = std::max(unitY, 1);
    const int top = paragraph != nullptr ? paragraph->GetPosition().y : 0;
    wxRichTextAttr attr;
    int charWidth = GetCharWidth();
    // The width of "x" in the font at the caret, when that font is valid, replaces the window's
    // average character width.
    if (GetStyle(position, attr) && attr.GetFont().IsOk()) {
        const wxFont font = attr.GetFont();
        int w = 0, h = 0;
        GetTextExtent(wxS("x"), &w, &h, nullptr, nullptr, &font);
        if (w > 0) charWidth = w;
    }
    // Rounded up, so that the line's own top is at or just above the window's top.
    Scroll(static_cast<int>(column * charWidth / unitX), (top + unitY - 1) / unitY);
}

void TRichEdWindow::ApplyCharacterFormats(const TextBuffer& buffer, Shared<OptionsRecord> options) {
    if (options.get() == nullptr) return;
    const FontSettings& fonts = options->fonts;
    // Style numbers 0, 1 and 2 choose these three fonts from the options.
    const std::array<wxRichTextAttr, 3> formats = {CharacterFormat(fonts.fonts[0]),
                                                   CharacterFormat(fonts.fonts[1]),
                                                   CharacterFormat(fonts.fonts[2])};
    const StyleRangeList* ranges = buffer.GetStyleRanges();
    if (ranges == nullptr) return;
    const long last = GetLastPosition();
    for (int i = 0; i < ranges->GetCount(); ++i) {
        const StyleRange* range = ranges->GetAt(i);
        // Ranges with another style number or a negative start are skipped.
        if (range->style < 0 || range->style > 2 || range->start < 0) continue;
        // A negative end means the end of the text; any end past the text is clamped to it, and an
        // empty range is skipped.
        const long end = range->end < 0 ? last : std::min<long>(range->end, last);
        if (end <= range->start) continue;
        // SetStyleEx takes the range as the text control counts it: its end excluded.
        SetStyleEx(wxRichTextRange(range->start, end), formats[range->style],
                   wxRICHTEXT_SETSTYLE_NONE);
    }
    // Styling may move the view, so the view is brought back to the caret.
    ShowPosition(GetInsertionPoint());
}

void TRichEdWindow::SetChildCaption(const wxString& caption) {
    SetLabel(caption);
    // The caption also goes to the MDI child when this control's parent is one.
    if (auto* child = dynamic_cast<TMDIKelvoraChild*>(GetParent())) child->SetCaption(caption);
}

std::u16string TRichEdWindow::TextToSave() const {
    return platform::FromWx(GetValue());
}

// Returns false for an empty path or a failed write. The file is replaced by an atomic write.
bool TRichEdWindow::Write(const std::u16string& path) {
    if (path.empty()) return false;
    std::string bytes;
    const bool text = EndsWithTxt(path);
    if (text) {
        bytes = Utf16ToUtf8(TextToSave());
    } else {
        // The writer's RTF is 7-bit: its UTF-8 is its ASCII.
        bytes = Utf16ToUtf8(WriteRtf(ControlDocument(*this)));
    }
    if (!WriteFileAtomically(Utf16ToUtf8(path), bytes)) return false;
    // After RTF the edits are always discarded; after plain text they are discarded only when
    // TextSaveClearsModified says so.
    if (!text || TextSaveClearsModified()) DiscardEdits();
    return true;
}

bool TRichEdWindow::CmSave() {
    // A text without a file name goes through Save As.
    if (fileName_.empty()) return CmSaveAs();
    if (Write(fileName_)) return true;
    ShowBox(platform::OwnerOf(this), kStrCannotCreateFile, kStrError, platform::MessageIcon::Warning);
    return false;
}

bool TRichEdWindow::CmSaveAs() {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Save;
    request.owner = platform::OwnerOf(this);
    // The filter patterns are made case-blind, so GTK's case-sensitive match still lists both
    // cases of each name.
    request.filters = CaseBlind(ParseFileFilter(TextString(LoadResString(kStrRichEditFileFilter))));
    request.initialPath = fileName_;
    request.confirmOverwrite = true;
    const platform::FileDialogResult result = platform::GetDialogPort().ShowFileDialog(request);
    // fileName_ changes only when the chosen path was written successfully.
    if (result.status == platform::DialogStatus::Ok && !result.paths.empty() &&
        Write(result.paths[0])) {
        fileName_ = result.paths[0];
        return true;
    }
    ShowBox(platform::OwnerOf(this), kStrCannotCreateFile, kStrError, platform::MessageIcon::Warning);
    return false;
}

void TRichEdWindow::PrintText() {
    // Without a printer, printing does nothing.
    if (printer_ == nullptr) return;
    // The content is prepared so the printout uses the current text.
    PrepareContent();
    TPrintoutImprimeRTF printout(*printer_, *this);
    if (!printer_->Print(this, printout, true)) {
        // Cancelled, or wx has reported the failure.
    }
}

// Returns true for the four file messages it handles. Only the modified query (1 or 0) and print
// (1) set a result.
bool TRichEdWindow::HandleFileMessage(platform::WindowMessageEvent& event) {
    switch (event.Message()) {
        case platform::WM_VIEW_SAVE:
            CmSave();
            return true;
        case platform::WM_VIEW_SAVE_AS:
            CmSaveAs();
            return true;
        case platform::WM_VIEW_IS_MODIFIED:
            event.SetResult(IsModified() ? 1 : 0);
            return true;
        case platform::WM_VIEW_PRINT:
            PrintText();
            event.SetResult(1);
            return true;
        default:
            return false;
    }
}

}  // namespace kv
