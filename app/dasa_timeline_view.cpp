/*
 * Shows the dasa periods of one stored chart as a timeline, drawn once into a cached buffer and
 * blitted on each paint. The constructor reads the birth date, builds a ChartDasa from the Moon's
 * tropical position and the Vimshottari options, and lists the first periods from the birth. Next,
 * Previous, GotoYear and SetZoom each move start_ or zoom_, call RebuildPeriods, then UpdateTitle.
 * UpdateTitle drops the buffer so the next OnPaint redraws from periods_. Frame commands reach the
 * view as window messages that OnWindowMessage routes to these steps.
 */
#include "app/dasa_timeline_view.h"

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/textdlg.h>

#include "app/application_objects.h"
#include "app/child_views.h"
#include "app/command_ids.h"
#include "chart/chart_vocabulary.h"
#include "drawing/dasa_timeline.h"
#include "drawing/printer.h"
#include "drawing/printouts.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/options_record.h"
#include "store/chart_store.h"

namespace kv {
namespace {

constexpr int kYearInputUnits = 499;
constexpr char16_t kHelpBook[] = u"Kelvhlp_fr.chm>default_dlg";
constexpr char16_t kHelpTopic[] = u"html/dialogs/adessinashtaka.htm";

// Loads a resource string and converts it for wx; only the go-to-year dialog's label and title use
// it.
wxString Text(StringId id) {
    return platform::ToWx(std::u16string(LoadResString(id)));
}

// The dates a year may be read for.
const DateTime& LatestDate() {
    // Built once, on the first call, from its text; GotoYear compares against this value and the
    // one below.
    static const DateTime date(u"5000-01-01 GD");
    return date;
}
const DateTime& EarliestDate() {
    static const DateTime date(u"-5000-01-01 JD");
    return date;
}

}  // namespace

// Without a store, or with a chart index the store does not hold, birth_ keeps its default,
// BuildDasa leaves dasa_ null, and RebuildPeriods fails, so only the background and buttons show.
TWDessinAshtaka::TWDessinAshtaka(wxWindow* parent, ApplicationObjects& app, int32_t chart)
    : DrawingView(parent, app.OptionsHolder(), wxBORDER_NONE | wxTAB_TRAVERSAL),
      app_(app),
      chart_(chart),
      zoom_(kDasaYearZoom) {
    if (const ChartStore* store = GetApplicationChartStore()) {
        if (const ChartStoreEntry* entry = store->GetEntry(chart_)) {
            birth_ = entry->Chart().GetDateUt();
        }
    }
    start_ = birth_;
    // These positions hold only until the first buffered paint, when PlaceButtons sets each
    // button's real rectangle.
    next_ = new wxButton(this, wxID_ANY, wxS("-&>"), wxPoint(10, 10), wxSize(50, 30), 0,
                         wxDefaultValidator, wxS("ID_2803"));
    previous_ = new wxButton(this, wxID_ANY, wxS("&<-"), wxPoint(50, 10), wxSize(50, 30), 0,
                             wxDefaultValidator, wxS("ID_2804"));
    // Tab goes from the earlier period to the later one, as they stand.
    previous_->MoveBeforeInTabOrder(next_);
    next_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Next(); });
    previous_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Previous(); });
    // F1 is mapped to the help command id, so the menu binding below catches the key as well as
    // any menu entry with that id.
    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, command::WxIdOf(command::kHelpContents));
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowHelp(); },
         command::WxIdOf(command::kHelpContents));

    Bind(wxEVT_PAINT, &TWDessinAshtaka::OnPaint, this);
    Bind(wxEVT_SIZE, &TWDessinAshtaka::OnSize, this);
    Bind(wxEVT_MOTION, &TWDessinAshtaka::OnMotion, this);
    // The frame sends its zoom, go-to-year, save, print and refresh commands to the view as these
    // messages.
    Bind(platform::EVT_WINDOW_MESSAGE, &TWDessinAshtaka::OnWindowMessage, this);
    BuildDasa();
    if (!RebuildPeriods()) {
        // Without periods the view shows its background and the buttons.
    }
}

TWDessinAshtaka::~TWDessinAshtaka() {
    periods_.reset();
    zones_.reset();
    DiscardBuffer();
    dasa_.reset();
}

void TWDessinAshtaka::BuildDasa() {
    // Reset first, so that a missing store, entry or options leaves no ChartDasa from an earlier
    // chart.
    dasa_.reset();
    const ChartStore* store = GetApplicationChartStore();
    const ChartStoreEntry* entry = store != nullptr ? store->GetEntry(chart_) : nullptr;
    const OptionsRecord* options = Options();
    if (entry == nullptr || options == nullptr) return;
    const HoroscopeRecord& chart = entry->Chart();
    // Read again because WM_VIEW_REFRESH with a rebuild calls this after the chart or options may
    // have changed.
    birth_ = chart.GetDateUt();
    dasa_ = std::make_unique<ChartDasa>(chart.GetTropicalPositions().Get(kMoon), birth_,
                                        options->vimshottari);
}

bool TWDessinAshtaka::RebuildPeriods() {
    if (!dasa_) return false;
    // The span is the settings' year length in days times the zoom; for example a year length of
    // 365.25 and a zoom of 100 put end 36525 days after start_.
    const DateTime end = start_.AddDays(dasa_->GetSettings().yearLength * zoom_);
    if (!dasa_->ListPeriods(&periods_, start_, end) || !periods_ || periods_->GetCount() < 1) {
        return false;
    }
    // start_ snaps back to the first listed period's start, so a date inside a period, such as a
    // GotoYear date or a start one day past a boundary, becomes that period's start.
    start_ = periods_->GetAt(0)->start;
    return true;
}

void TWDessinAshtaka::UpdateTitle() {
    // Builds the caption from the title text, then the chart person's last and first names, then
    // the Vimshottari base date and year length in parentheses. Discarding the buffer is what
    // makes every navigation step redraw. Refresh(false) skips erasing, and Update paints at once.
    std::u16string title = LoadResString(kStrLunarPeriodsTitle);
    if (const ChartStore* store = GetApplicationChartStore()) {
        if (const ChartStoreEntry* entry = store->GetEntry(chart_)) {
            const Person person = entry->Chart().GetPerson();
            title += u" ";
            title += person.GetLastName().View();
            title += u" ";
            title += person.GetFirstName().View();
        }
    }
    if (const OptionsRecord* options = Options()) {
        title += u"(";
        title += options->vimshottari.baseDate.ToIsoText().View();
        title += u", ";
        title += TextString(options->vimshottari.yearLength, 2).View();
        title += u")";
    }
    SetViewTitle(platform::ToWx(title));
    DiscardBuffer();
    Refresh(false);
    Update();
}

void TWDessinAshtaka::PlaceButtons(const wxSize& client) {
    const OptionsRecord* options = Options();
    // Splits the client height into thirds, with the timeline in the top two. For an 800 by 600
    // client, third is 200, height is 50 and width is 100, so y = 400 + pen + 75. Previous then
    // sits at x 100 and next at 800 - 200 = 600.
    const int third = client.y / 3;
    const int height = third / 4;
    const int width = client.x / 8;
    // Twice the configured pen width keeps the buttons clear of the timeline's lower edge; it is 0
    // without options.
    const int pen = options != nullptr ? static_cast<int>(2 * options->colours.penWidth) : 0;
    const int y = 2 * third + pen + (third - height) / 2;
    previous_->SetSize(width, y, width, height);
    next_->SetSize(client.x - 2 * width, y, width, height);
}

void TWDessinAshtaka::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    // A zero-sized client returns before any buffer is made, so the first real size builds it.
    if (client.x <= 0 || client.y <= 0) return;
    // The timeline is drawn only when UpdateTitle or DiscardBuffer has dropped the buffer; other
    // paints just copy the bitmap. When periods_ is null, the buffer holds only the background.
    if (!buffer_) {
        SetCursor(wxCursor(wxCURSOR_WAIT));
        const bool made = MakeBuffer(client.x, client.y, [&](Canvas& canvas) {
            if (periods_) {
                DrawDasaTimeline(canvas, wxRect(0, 0, client.x, 2 * (client.y / 3)),
                                 periods_.get(), &birth_, dasa_.get(), options_, ZoneHolder(),
                                 zoom_);
            }
        });
        PlaceButtons(client);
        SetCursor(wxNullCursor);
        // A failed MakeBuffer leaves no bitmap to copy, so this paint draws nothing.
        if (!made) return;
    }
    dc.DrawBitmap(*buffer_, 0, 0, false);
    PostRedrawChildren();
}

void TWDessinAshtaka::OnSize(wxSizeEvent& event) {
    // Skip lets the base class see the size too; UpdateTitle then drops the buffer so the next
    // paint redraws at the new size.
    event.Skip();
    UpdateTitle();
}

void TWDessinAshtaka::OnMotion(wxMouseEvent& event) {
    event.Skip();
    TrackHover(event.GetPosition());
}

// At year zoom, the next start is the day after the first listed period's end. At a higher zoom,
// PeriodBounds at level 0 widens that to the enclosing maha dasa, so century steps cover one whole
// maha dasa each. The added day lands inside the following period, and RebuildPeriods snaps start_
// back to its start.
void TWDessinAshtaka::Next() {
    if (!periods_ || periods_->GetCount() < 1 || !dasa_) return;
    const DasaPeriod& first = *periods_->GetAt(0);
    DateTime start = first.start, end = first.end;
    if (zoom_ > kDasaYearZoom) dasa_->PeriodBounds(first, 0, &start, &end);
    if (!start.IsValid() || !end.IsValid()) return;
    start_ = end.AddDays(1.0);
    if (!RebuildPeriods()) {
        // Past the listed cycles: the view keeps its periods.
    }
    UpdateTitle();
}

void TWDessinAshtaka::Previous() {
    if (!periods_ || periods_->GetCount() < 1 || !dasa_) return;
    DateTime start;
    // Level 0 is used above year zoom and level 2 otherwise; the century test shows level 0 steps
    // back one maha dasa. As in Next, the extra day falls inside that period and RebuildPeriods
    // snaps to its start.
    dasa_->PeriodStart(zoom_ > kDasaYearZoom ? 0 : 2, *periods_->GetAt(0), &start);
    if (!start.IsValid()) return;
    start_ = start.AddDays(1.0);
    if (!RebuildPeriods()) {
        // Before the listed cycles: the view keeps its periods.
    }
    UpdateTitle();
}

bool TWDessinAshtaka::GotoYear(const wxString& year) {
    DateTime date;
    // A year text such as "1990" becomes "1990-06-06". Text that does not parse, an invalid date,
    // or a date outside the two limits shows the warning box and leaves start_ untouched.
    const std::u16string text = platform::FromWx(year) + u"-06-06";
    if (!date.SetFromText(TextString(text.c_str())) || !date.IsValid() ||
        date > LatestDate() || date < EarliestDate()) {
        ShowBox(platform::OwnerOf(this), kStrInvalidYear, kStrWarning,
                platform::MessageIcon::Warning);
        return false;
    }
    start_ = date;
    if (!RebuildPeriods()) {
        // No period holds the date: the view keeps the ones it had.
    }
    UpdateTitle();
    return true;
}

void TWDessinAshtaka::AskYear() {
    wxTextEntryDialog dialog(this, Text(kStrYearLabel), Text(kStrGotoYearTitle), wxString());
    dialog.SetMaxLength(kYearInputUnits);
    if (dialog.ShowModal() != wxID_OK) return;
    // GotoYear has already shown the warning for a refused year, so its result is not needed here.
    static_cast<void>(GotoYear(dialog.GetValue()));  // a refused year has shown its box
}

void TWDessinAshtaka::SetZoom(double zoom) {
    // The new span is listed from the current start_, which stays put apart from the usual snap to
    // a period start.
    zoom_ = zoom;
    if (!RebuildPeriods()) {
        // The periods of the other span cannot be listed: the view keeps its periods.
    }
    UpdateTitle();
}

void TWDessinAshtaka::Print() {
    // Prints the periods, birth, ChartDasa and zoom as they stand; nothing happens when the
    // application has no printer.
    TImprimante* printer = app_.Printer();
    if (printer == nullptr) return;
    TPrintoutImprimeAstakavarga printout(periods_.get(), birth_, dasa_.get(), zoom_, options_);
    if (!printer->Print(this, printout, true)) {
        // Cancelled, or wx has reported the failure.
    }
}

void TWDessinAshtaka::ShowHelp() {
    // CallHtmlHelp returns 0 on failure, and the last system error is then shown against the main
    // help file.
    if (CallHtmlHelp(platform::OwnerOf(this), kHelpBook, help_commands::kDisplayTopic,
                     reinterpret_cast<uintptr_t>(kHelpTopic)) == 0) {
        ShowLastError(kMainHelpFile);
    }
}

void TWDessinAshtaka::OnWindowMessage(platform::WindowMessageEvent& event) {
    using namespace platform;
    switch (event.Message()) {
        case WM_VIEW_REFRESH:
            // Only the rebuild variant builds the ChartDasa again, for example after the
            // Vimshottari options change; start_ is kept and relisted. Every refresh retitles,
            // which drops the buffer.
            if (event.LParam() == kRefreshRebuild) {
                BuildDasa();
                if (!RebuildPeriods()) {
                    // The rebuilt cycle lists nothing from the start: the view keeps its periods.
                }
            }
            UpdateTitle();
            return;
        case WM_DASA_ZOOM_YEAR: SetZoom(kDasaYearZoom); return;
        case WM_DASA_ZOOM_CENTURY: SetZoom(kDasaCenturyZoom); return;
        case WM_DASA_GOTO_YEAR: AskYear(); return;
        case WM_VIEW_SAVE_IMAGE: {
            // The saved image is named from this prefix and the chart person's last name.
            std::u16string name = u"Asthakavargas ";
            if (const ChartStore* store = GetApplicationChartStore()) {
                if (const ChartStoreEntry* entry = store->GetEntry(chart_)) {
                    name += entry->Chart().GetPerson().GetLastName().View();
                }
            }
            SaveBufferAsImage({.name = TextString(name.c_str())});
            return;
        }
        case WM_VIEW_PRINT: Print(); return;
        default:
            // Messages this view does not handle go to the shared DrawingView handler; when it
            // declines them too, they continue to other handlers.
            if (!HandleSharedMessage(event)) event.Skip();
    }
}

wxWindow* MakeDasaTimelineView(wxWindow* parent, const ChildViewRequest& request) {
    if (request.app == nullptr) return nullptr;
    // request.internal is taken as the chart's index in the store.
    return new TWDessinAshtaka(parent, *request.app, request.internal);
}

}  // namespace kv
