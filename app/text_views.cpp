/*
 * Builds three report views in rich-text controls. The results view writes its chart's RTF into
 * text_ on a rebuild and loads it into the control only at the next paint, through PrepareContent.
 * A style refresh rewrites the colour table in that buffer and reloads it at once, keeping the
 * scroll place and the caret. The directions view writes its plain-text report once, at
 * construction, and RefreshReport shows that buffer again. The script view loads the prepared
 * output once and stays editable.
 */
#include "app/text_views.h"

#include <array>

#include "app/application_objects.h"
#include "app/rich_text_content.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "reports/chart_report.h"
#include "reports/directions_dasa_reports.h"
#include "reports/output_layer.h"
#include "reports/rtf_document.h"
#include "reports/script_result.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "store/chart_store.h"

namespace kv {
namespace {

// Both helpers return null when the request has no application; HasOptions guards every later read
// of the options.
Shared<OptionsRecord> OptionsOf(const ChildViewRequest& request) {
    return request.app != nullptr ? request.app->OptionsHolder() : nullptr;
}

TImprimante* PrinterOf(const ChildViewRequest& request) {
    return request.app != nullptr ? request.app->Printer() : nullptr;
}

bool HasOptions(Shared<OptionsRecord> options) {
    return static_cast<bool>(options);
}

}  // namespace

// ---- Results ----

TWAstroTexte::TWAstroTexte(wxWindow* parent, const ChildViewRequest& request)
    : TRichEdWindow(parent, TextBackground(OptionsOf(request)), false, PrinterOf(request)),
      app_(request.app),
      options_(OptionsOf(request)),
      chart_(request.internal) {
    // A full rebuild runs at construction, so a missing chart shows its error box as the window
    // opens, before any paint.
    Bind(platform::EVT_WINDOW_MESSAGE, &TWAstroTexte::OnWindowMessage, this);
    MiseAjourTexteFenetre(platform::kRefreshResultsText, platform::kRefreshRebuild);
}

void TWAstroTexte::OnWindowMessage(platform::WindowMessageEvent& event) {
    switch (event.Message()) {
        case platform::WM_VIEW_REFRESH:
            MiseAjourTexteFenetre(event.WParam(), event.LParam());
            break;
        case platform::WM_CHART_SAVED:
            if (const ChartStore* store = GetApplicationChartStore()) {
                SetChildCaption(
                    platform::ToWx(std::u16string(store->ChartWindowTitle(chart_, -1).View())));
            }
            break;
        case platform::WM_VIEW_PRINT:
            PrintText();
            // A result of 1 tells the sender that the print was handled here.
            event.SetResult(1);
            break;
        default:
            // Skipping lets handlers further along process the messages this view does not take.
            event.Skip();
    }
}

void TWAstroTexte::PrepareUpdate() {
    if (const ChartStore* store = GetApplicationChartStore()) {
        SetChildCaption(platform::ToWx(std::u16string(store->ChartWindowTitle(chart_, -1).View())));
    }
    // The background is applied again on each update because the options' colours may have changed
    // since the last one.
    ApplyBackground(TextBackground(options_));
    if (HasOptions(options_)) {
        const FontSettings& fonts = options_->fonts;
        // The colours of the first three report fonts replace the RTF colour table of text_ in
        // place; text_ is not regenerated.
        const std::array<ColourRef, kReportFontCount> colours = {
            fonts.fonts[0].colour, fonts.fonts[1].colour, fonts.fonts[2].colour};
        if (!ReplaceRtfColourTable(colours, &text_)) {
            // No report yet, or none that is RTF: the rebuild writes the colours.
        }
    }
}

bool TWAstroTexte::ShowBuffer(ContentLayout layout) {
    RtfDocument document;
    // When text_ does not parse as RTF, the control is left as it was.
    if (!ReadRtf(text_.View(), document)) return false;
    LoadDocument(*this, document, layout);
    return true;
}

void TWAstroTexte::PrepareContent() {
    // The flag is cleared first, so a later paint does not load the same report again.
    if (!contentPending_) return;
    contentPending_ = false;
    const bool editable = IsEditable();
    // The control's editable state is saved and restored around the load. DiscardEdits keeps the
    // load from counting as a user modification.
    SetEditable(true);
    if (!ShowBuffer(ContentLayout::AtNextPaint)) {
        // The report was read when it was written; the buffer has not changed since.
    }
    DiscardEdits();
    SetEditable(editable);
}

void TWAstroTexte::MiseAjourTexteFenetre(uintptr_t targets, intptr_t what) {
    // For example, a refresh aimed only at the drawings (no results bit) returns here and leaves
    // the text unchanged.
    if ((targets & platform::kRefreshResultsText) == 0) return;
    if ((what & platform::kRefreshRebuild) != 0) {
        PrepareUpdate();
        SetEditable(true);
        ChartStore* store = GetApplicationChartStore();
        // The chart is null when there is no store, no list or no valid entry at chart_, as for
        // chart 42 of an empty store; the report then fails and the box is shown.
        HoroscopeRecord* chart = store != nullptr && store->HasList() && store->IsValidIndex(chart_)
                                     ? &store->GetEntry(chart_)->Chart()
                                     : nullptr;
        const Shared<HinduAspectList> hinduAspects =
            app_ != nullptr ? app_->HinduAspectsHolder() : nullptr;
        const Shared<StarList> stars = app_ != nullptr ? app_->StarsHolder() : nullptr;
        const bool tables = HasOptions(options_) && options_->fonts.useRtfTables != 0;
        bool shown = false;
        {
            wxBusyCursor busy;
            RtfDocument readable;
            // shown is true only if the report was written and its RTF reads back; the parsed
            // document itself is discarded.
            shown = CreeTxtCarteduCiel(chart, options_, hinduAspects, stars, &text_,
                                       platform::GetSystemValuesPort(),
                                       tables ? OutputKind::RtfTab : OutputKind::Rtf) &&
                    ReadRtf(text_.View(), readable);
        }
        // The control shows the new report from its next paint on.
        LoadPlainText(*this, u"");
        // The control is empty now, and PrepareContent loads text_ at the next paint.
        contentPending_ = shown;
        if (!shown) {
            ShowBox(platform::OwnerOf(this), kStrCannotCreateResultsFile, kStrError,
                    platform::MessageIcon::Warning);
            // Clearing on failure leaves nothing for a later paint or style refresh to show.
            if (!text_.Clear()) {
                // A buffer without a block is empty already.
            }
        }
        DiscardEdits();
        SetEditable(false);
        Refresh();
    }
    // Both bits may be set. After a rebuild contentPending_ is true, so this pass only recolours
    // the new buffer and returns.
    if ((what & platform::kRefreshStyles) != 0) {
        PrepareUpdate();
        // A report not shown yet takes the new colours from its buffer when it is.
        if (contentPending_) return;
        SetEditable(true);
        const wxPoint viewStart = GetViewStart();
        // The caret is clamped to the new last position because the reloaded text may be shorter:
        // a caret at 500 in 400 characters goes to 400.
        const long caret = GetInsertionPoint();
        // Laid out at once: the reader's place is restored on the new layout.
        if (!ShowBuffer(ContentLayout::Now)) LoadPlainText(*this, u"");
        SetInsertionPoint(std::min(caret, GetLastPosition()));
        Scroll(viewStart);
        DiscardEdits();
        SetEditable(false);
    }
}

// ---- Primary directions ----

TWDirectionsTexte::TWDirectionsTexte(wxWindow* parent, const ChildViewRequest& request)
    : TRichEdWindow(parent, TextBackground(OptionsOf(request)), false, PrinterOf(request)),
      options_(OptionsOf(request)),
      title_(request.text) {
    if (request.app != nullptr && request.app->AspectsHolder().get() != nullptr) {
        aspects_.CopyFrom(*request.app->AspectsHolder().get());
    }
    if (request.directions != nullptr) directions_.CopyFrom(*request.directions);
    // The report is written only here. RefreshReport shows text_ again in the current fonts but
    // never regenerates it.
    if (!CreateDirectionsReport(title_.c_str(), &aspects_, &directions_, options_, &text_,
                                platform::GetSystemValuesPort())) {
        // No options, or memory ran out: the window shows what was written.
    }
    Bind(platform::EVT_WINDOW_MESSAGE, &TWDirectionsTexte::OnWindowMessage, this);
    RefreshReport();
}

std::u16string TWDirectionsTexte::TextToSave() const {
    return std::u16string(text_.View());
}

void TWDirectionsTexte::RefreshReport() {
    // The report is plain text: there is no colour or font table to replace.
    ApplyBackground(TextBackground(options_));
    SetChildCaption(platform::ToWx(title_));
    ChangerTexte(&text_, true, nullptr);
    DiscardEdits();
    SetEditable(false);
    // The formats go on after the load because they are applied to the text now in the control.
    // The title takes font 1 and the body font 0.
    ApplyCharacterFormats(text_, options_);
    // An unsaved directions window counts as modified.
    MarkDirty();
}

void TWDirectionsTexte::OnWindowMessage(platform::WindowMessageEvent& event) {
    if (event.Message() == platform::WM_VIEW_REFRESH) {
        RefreshReport();
    } else if (!HandleFileMessage(event)) {
        event.Skip();
    }
}

// ---- Script result ----

TWInterpretationTexte::TWInterpretationTexte(wxWindow* parent, const ChildViewRequest& request)
    : TRichEdWindow(parent, TextBackground(OptionsOf(request)), true, PrinterOf(request)),
      rawOutput_(request.text) {
    TextBuffer output;
    // Append returns true on failure, so PrepareResultText runs only after the whole output was
    // appended.
    if (output.Append(rawOutput_) || !PrepareResultText(&output)) {
        // Memory ran out: the text is shown as far as it went, in the control's font.
    }
    ChangerTexte(&output, false, nullptr);
    ApplyCharacterFormats(output, OptionsOf(request));
    // DiscardEdits makes the script view open unmodified.
    DiscardEdits();
    Bind(platform::EVT_WINDOW_MESSAGE, &TWInterpretationTexte::OnWindowMessage, this);
}

void TWInterpretationTexte::OnWindowMessage(platform::WindowMessageEvent& event) {
    // Any message that HandleFileMessage does not take is skipped on to other handlers.
    if (!HandleFileMessage(event)) event.Skip();
}

}  // namespace kv
