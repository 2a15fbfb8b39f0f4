/*
 * Exports the requested chart files as lines appended to one text file, and turns the changes
 * those lines made into text for a box. ExportChartsToTextFile finds the stop event of the worker
 * it runs on and checks its inputs. For each chart it resets one reused record, loads it, reports
 * progress before and after writing its line, and collects that line's changes tagged with the
 * chart's path. DescribeTextChanges formats the collected changes, capping how many are listed.
 */
#include "exchange/text_export.h"

#include <memory>

#include "chart/horoscope_record.h"
#include "exchange/chart_text_line.h"
#include "runtime/message_texts.h"
#include "util/disk_file.h"

namespace kv {

TextExportResult ExportChartsToTextFile(const TextExportRequest& request,
                                        std::vector<TextExportChange>* changes) {
    using platform::MessageIcon;
    const platform::OwnerHandle owner = request.owner;
    // The stop event is looked up through the calling thread's own slot, so it is only found when
    // the export runs on a worker of request.threads; otherwise stop stays null and nothing can
    // stop the run.
    std::shared_ptr<ManualResetEvent> stop;
    if (request.threads != nullptr) {
        const int slot = request.threads->FindOwnSlot();
        if (slot >= 0) stop = request.threads->StopEvent(slot);
    }
    auto report = [&request](int percent, const char16_t* item) {
        if (request.progress != nullptr) request.progress->Report(percent, item);
    };

    // The file is opened before the other checks, so an unopenable path is reported even when the
    // separator or list is empty too; kCreate with kAppend creates a missing file and keeps
    // existing lines.
    DiskFile file(request.path);
    if (!file.Open(
            open_flags::kWriteOnly | open_flags::kAppend | open_flags::kCreate | open_flags::kText,
            kPermissionReadWrite)) {
        ShowBox(owner, request.path.View(), kStrCannotOpenFile, MessageIcon::Error);
        return TextExportResult::Failed;
    }
    if (request.separator.IsNullOrEmpty()) {
        ShowBox(owner, kStrEmptySeparator, kStrError, MessageIcon::Error);
        return TextExportResult::Failed;
    }
    const size_t count = request.charts.size();
    if (count == 0) {
        ShowBox(owner, kStrNoChartsToExport, kStrChartExportError, MessageIcon::Error);
        return TextExportResult::Failed;
    }
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    // These two failures end the run without any box, unlike the checks above.
    if (chart == nullptr || request.options == nullptr) return TextExportResult::Failed;
    TextString separator(request.separator);
    // A typed backslash-t becomes a TAB here, so the lines carry the control character rather than
    // the two characters.
    separator.UnescapeControls();

    for (size_t i = 0; i < count; ++i) {
        // Polled once per chart, before loading it: a stop requested while a chart is written
        // takes effect after that chart's line.
        if (stop != nullptr && stop->IsSet()) return TextExportResult::Stopped;
        const TextString& path = request.charts[i];
        chart->Reset();
        if (!chart->LoadFromFile(path, *request.options, owner, request.threads)) {
            return TextExportResult::Failed;
        }
        // Integer percent of the charts done before this one: with 2 charts, 0 then 50; the report
        // after the line gives (i + 1) * 100 / count, 50 then 100.
        const int percent = static_cast<int>(i * 100 / count);
        report(percent, path.IsNull() ? u"" : path.GetBuffer());
        std::vector<TextLineChange> changed;
        if (!WriteChartTextLine(file, chart.get(), separator.GetBuffer(), &changed)) {
            ShowBox(owner, path.View(), kStrChartExportError, MessageIcon::Error);
            return TextExportResult::Failed;
        }
        if (changes != nullptr) {
            for (TextLineChange& c : changed) changes->push_back({path, std::move(c)});
        }
        // A null item moves the percent and keeps the status text shown.
        report(static_cast<int>((i + 1) * 100 / count), nullptr);
    }
    // A close that fails turns an otherwise complete run into a failure.
    if (file.Close() != 0) return TextExportResult::Failed;
    return TextExportResult::Exported;
}

std::u16string DescribeTextChanges(const std::vector<TextExportChange>& changes, size_t maxLines) {
    static constexpr StringId kFieldNames[] = {
        kStrLineFieldLastName,      kStrLineFieldFirstName, kStrLineFieldAka,
        kStrLineFieldSex,           kStrLineFieldLocalDate, kStrLineFieldRodden,
        kStrLineFieldCity,          kStrLineFieldCounty,    kStrLineFieldState,
        kStrLineFieldCountry,       kStrLineFieldLongitude, kStrLineFieldLatitude,
        kStrLineFieldUniversalDate,
    };
    std::u16string text;
    // Each line shows only the chart's file name after the last "/", and the field name is looked
    // up in kFieldNames by the field's enum value; with 4 changes and maxLines 1, one line is
    // written and then the more-text with 3.
    for (size_t i = 0; i < changes.size() && i < maxLines; ++i) {
        const TextExportChange& c = changes[i];
        TextString name = c.chart;
        name.KeepAfterLast(u"/");
        text += name.IsNull() ? u"" : name.View();
        text += u": ";
        text += LoadResString(kFieldNames[static_cast<size_t>(c.change.field)]);
        text += u" « " + c.change.before + u" » → « " + c.change.after + u" »\n";
    }
    if (changes.size() > maxLines) {
        TextString more;
        more.AppendLong(static_cast<long>(changes.size() - maxLines));
        text += LoadResString(kStrMoreTextChanges);
        text += more.View();
        text += u"\n";
    }
    return text;
}

}  // namespace kv
