#pragma once

// The base of the text views: a rich-text control that knows its background colour, whether
// it wraps its lines (the report views do not: they are laid out at three times the screen
// width and scroll sideways), replaces its whole text from a TextBuffer without losing the
// reader's place, applies the report fonts to a buffer's style ranges, saves its content as
// RTF or text and prints it.

#include <wx/richtext/richtextctrl.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/wx/wx_window_message_port.h"
#include "util/shared.h"

namespace kv {

class TextBuffer;
class TImprimante;
struct OptionsRecord;

// The control's number; wx refuses ids from 0x8000 up, so it is no wx id.
inline constexpr int kRichEditControlNumber = 32848;

class TRichEdWindow : public wxRichTextCtrl {
  public:
    // background: ARGB.
    TRichEdWindow(wxWindow* parent, uint32_t background, bool wordWrap, TImprimante* printer);

    bool WordWrap() const { return wordWrap_; }
    // Sets the background when it differs from the one last applied.
    void ApplyBackground(uint32_t argb);
    // The options' text background (colour 14), or the system window colour without options.
    static uint32_t TextBackground(Shared<OptionsRecord> options);

    // Replaces the whole text with the buffer's plain text. The caret keeps its line and
    // column; that line becomes the first visible one, scrolled right by the column. The
    // control becomes read-only or editable as asked; a caption, when given, becomes the MDI
    // child's. False for a null buffer.
    bool ChangerTexte(TextBuffer* buffer, bool readOnly, const char16_t* caption);
    // Makes line `line` the first visible one, scrolled right by `column` characters.
    void ScrollToLineAndColumn(long line, long column);

    // The fonts 0-2 of the options applied to the buffer's style ranges of those styles (an
    // open range reaches the end of the text).
    void ApplyCharacterFormats(const TextBuffer& buffer, Shared<OptionsRecord> options);

    // Save: the current file name, or Save As without one. Save As: the save dialog with the
    // rich-edit filter, then Write. A failure or a cancelled dialog shows "Impossible de créer
    // le fichier!". True when written.
    bool CmSave();
    bool CmSaveAs();
    // A name ending in ".TXT" (any case) gets TextToSave() in UTF-8, any other the control's
    // content as RTF; atomically. On success the modified flag is cleared, unless a text save
    // leaves the flag to the view.
    [[nodiscard]] bool Write(const std::u16string& path);
    const std::u16string& FileName() const { return fileName_; }

    // Prints the control's text through the application's printer with the print dialog.
    void PrintText();
    // Puts content a view keeps for its first paint into the control now.
    void EnsureContent() { PrepareContent(); }

    // The caption of the MDI child holding the view.
    void SetChildCaption(const wxString& caption);

  protected:
    // A view may keep its content out of the control until it is first painted; this puts
    // it in (called before each paint and before printing).
    virtual void PrepareContent() {}
    virtual std::u16string TextToSave() const;
    virtual bool TextSaveClearsModified() const { return true; }
    // Answers WM_VIEW_SAVE, WM_VIEW_SAVE_AS, WM_VIEW_IS_MODIFIED and WM_VIEW_PRINT; false for
    // other messages.
    bool HandleFileMessage(platform::WindowMessageEvent& event);

    void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                        const wxRect& rect, const wxRect& parentRect, int flags) override;
    // The control scrolls only up and down; a view that does not wrap scrolls sideways too,
    // over its widest line.
    void SetupScrollbars(bool atTop = false, bool fromOnPaint = false) override;

  private:
    // A view that does not wrap lays out a changed buffer itself before wx paints it: wx's
    // paint would lay it out at the window's width.
    void OnPaintLayout(wxPaintEvent& event);
    // Its page is three screens wide whatever the window's width: a new size lays nothing out
    // again (wx would, at once for the part shown and then whole when idle).
    void OnSizeKeepLayout(wxSizeEvent& event);

    bool wordWrap_;
    int contentWidth_ = 0;  // the widest line of the last layout, margins included
    uint32_t background_ = 0;
    bool backgroundSet_ = false;
    TImprimante* printer_;
    std::u16string fileName_;
};

}  // namespace kv
