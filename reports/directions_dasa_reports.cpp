/*
 * Writes two reports into a TextBuffer through a ReportWriter: the primary directions of a chart
 * as DOS text and a list of dasa periods as RTF. Each entry point clears the buffer before it
 * checks its inputs, writes the title in the title style range and the rest in the body style
 * range, and returns false when any append failed. The writer keeps going after a failed append,
 * so the buffer holds whatever fit. The helpers cut the title, keep the date part of a date's text
 * and look up aspect names.
 */
#include "reports/directions_dasa_reports.h"

#include "reports/report_writer.h"
#include "reports/text_buffer.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

// A title is written up to this many units.
constexpr size_t kTitleUnits = 249;

// substr caps at the view's size, so a title of kTitleUnits units or fewer passes whole; the
// callers never pass null here.
std::u16string_view TitleText(const char16_t* title) {
    return std::u16string_view(title).substr(0, kTitleUnits);
}

// The date part of the numeric text: up to its first blank.
std::u16string DatePart(const DateTime& date) {
    const std::u16string text = TextOf(date.ToIsoText());
    // When there is no blank, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find(u' '));
}

std::u16string AspectName(const AspectList& aspects, int index) {
    AspectDef aspect;
    // An index the list lacks gives an empty name; the tests show index 7 on a two-aspect list
    // printing 20 blanks.
    return aspects.GetAt(index, &aspect) ? TextOf(aspect.GetName()) : std::u16string();
}

}  // namespace

bool CreateDirectionsReport(const char16_t* title, const AspectList* aspects,
                            const PrimaryDirectionList* directions, Shared<OptionsRecord> options,
                            TextBuffer* buffer, platform::DeviceMetrics& dc) {
    if (buffer == nullptr) return false;
    // The buffer is cleared before the inputs are checked, so a refused call still leaves it
    // empty. A null buffer returns without touching anything.
    buffer->Clear();
    if (directions == nullptr || aspects == nullptr || options.get() == nullptr) return false;
    // The closing count is the list's size, so it includes any null entries the loop skips.
    const int count = directions->GetCount();

    ReportWriter w(*options, *buffer, dc, OutputKind::DosText);
    // The title range is opened and closed even without a title, which leaves it empty.
    w.StartStyle(kTitleStyle);
    if (title != nullptr) w.Text(TitleText(title));
    w.EndStyle(kTitleStyle);

    // The body range opened here is closed by EndStyle(kBodyStyle) at the end; the tests' expected
    // text shows two line breaks from this call.
    w.OpenBody(2);
    // The starting year is 0, so a first direction dated in year 0 gets no year header.
    int year = 0;
    for (int i = 0; i < count && i < directions->GetCount(); ++i) {
        const PrimaryDirection* d = directions->GetAt(i);
        if (d == nullptr) continue;
        if (d->date.GetYear() != year) {
            year = d->date.GetYear();
            w.NewLine(2);
            w.Text(TextOf(TextString(year)) + u":");
        }
        std::u16string promissor = BodyFullName(d->promissor);
        // The mark is added before filling, so it counts within the promissor's 15-unit column, as
        // in "Lune (c)       ".
        if (d->converse != 0) promissor += LoadResString(kStrConverseMark);
        w.NewLine();
        for (const std::u16string& field : {
                 FilledText(BodyFullName(d->significator), 12),
                 FilledText(AspectName(*aspects, d->aspect), 20),
                 FilledText(promissor, 15),
                 NumberText(u"%6.2f", static_cast<float>(d->arc)),
                 u" " + DatePart(d->date),
             }) {
            w.Text(field);
            w.Text(u"\t");
        }
    }
    w.NewLine(2);
    TextString found;
    found.Format(LoadResString(kStrDirectionsFound), static_cast<long>(count));
    w.Text(found);
    w.EndStyle(kBodyStyle);
    return !w.Failed();
}

bool CreateDasaReport(const DasaPeriodList* periods, Shared<OptionsRecord> options,
                      const char16_t* title, TextBuffer* buffer, platform::DeviceMetrics& dc) {
    if (buffer == nullptr) return false;
    buffer->Clear();
    // Unlike the directions report, an empty list is refused here rather than written.
    if (periods == nullptr || periods->GetCount() == 0 || options.get() == nullptr) return false;

    ReportWriter w(*options, *buffer, dc, OutputKind::Rtf);
    // Head and Tail wrap the document; even a buffer too small for the rest begins with "{\rtf".
    w.Head();
    w.StartStyle(kTitleStyle);
    if (title != nullptr) {
        w.Text(TitleText(title));
        w.NewLine();
    }
    w.EndStyle(kTitleStyle);

    w.StartStyle(kBodyStyle);
    static constexpr StringId kLevels[] = {kStrDasa, kStrBhukti, kStrAntara};
    for (int i = 0; i < periods->GetCount(); ++i) {
        const DasaPeriod* p = periods->GetAt(i);
        if (p == nullptr) continue;
        AngleValue days;
        // A period with an invalid date gets length 0, printed as "00.00". From 2000-01-01 0h to
        // 2000-03-15 6h, the length is 74.25 days.
        days.SetUnitless(p->start.IsValid() && p->end.IsValid() ? p->end.DaysSince(p->start) : 0.0);
        w.NewLine();
        w.BoldOn();
        w.Text(kStrStartDateLabel);
        w.Text(u" ");
        w.Text(p->start.ToIsoText());
        w.Text(u" ");
        w.Text(kStrEndDateLabel);
        w.Text(u" ");
        w.Text(p->end.ToIsoText());
        w.Text(u" ");
        w.Text(kStrLengthInDaysLabel);
        w.Text(u" ");
        w.Text(days.ToText(2));
        w.BoldOff();
        w.NewLine();
        for (int level = 0; level < 3; ++level) {
            w.Text(kLevels[level]);
            w.Text(u": ");
            w.Text(BodyFullName(p->GetLord(level)));
            w.NewLine();
        }
    }
    w.EndStyle(kBodyStyle);
    w.Tail();
    return !w.Failed();
}

}  // namespace kv
