#pragma once

// The text views' content in and out of their rich-text control: a read RTF document or plain
// text replaces everything in one pass over the control's buffer, and the control's content
// comes back as a document for the RTF writer. Faces are the nearest installed ones.

#include <wx/richtext/richtextbuffer.h>

#include <string_view>

#include "reports/rtf_document.h"

class wxRichTextCtrl;

namespace kv {

struct FontSetting;

// Tab stops: the model's twips, the control's tenths of a millimetre.
int TwipsToTenthsMm(int32_t twips);
int32_t TenthsMmToTwips(int tenths);

// The character format of a report font: nearest installed face, size in points, colour,
// italic, underline and strike-out; never bold.
wxRichTextAttr CharacterFormat(const FontSetting& font);

// When the control lays the new content out: at once (and repaints), or at its next paint (a
// page not shown costs nothing; the view lays out a changed buffer before wx paints it, and
// asks for the paint itself).
enum class ContentLayout { Now, AtNextPaint };

// Replaces the control's whole content with the document: runs keep their face, size,
// colour, bold, italic, underline and strike-out; paragraphs keep their tab stops. The caret
// goes to the start; the modified flag is left to the caller.
void LoadDocument(wxRichTextCtrl& control, const RtfDocument& document,
                  ContentLayout layout = ContentLayout::Now);
// The same with plain text in the control's default style, a paragraph a line (CR LF or LF).
void LoadPlainText(wxRichTextCtrl& control, std::u16string_view text);

// The control's text and formats as a document: fonts and colours gathered in order of use.
RtfDocument ControlDocument(const wxRichTextCtrl& control);

}  // namespace kv
