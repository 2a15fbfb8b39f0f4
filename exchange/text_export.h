#pragma once

// The text export: chart files, each read and computed, appended as exchange lines to a text
// file, on the export job's worker. The job's inputs are a snapshot taken when it started,
// so what the user changes in the dialog meanwhile never reaches a running export.

#include <string>
#include <vector>

#include "exchange/chart_text_line.h"
#include "platform/owner_handle.h"
#include "platform/progress_sink.h"
#include "runtime/thread_table.h"
#include "settings/options_record.h"
#include "util/text_string.h"

namespace kv {

struct TextExportRequest {
    // The text file the lines are appended to; created when missing, never truncated.
    TextString path;
    // The separator as typed: backslash sequences ("\t") stand for control characters.
    TextString separator;
    // The chart files, in the order of the list.
    std::vector<TextString> charts;
    // Owner of the boxes (the job's dialog).
    platform::OwnerHandle owner;
    // The options the charts are computed with (the job's copy); required.
    const OptionsRecord* options = nullptr;
    // The table of the worker: its slot's stop event is polled before each chart.
    ThreadTable* threads = nullptr;
    // Before each chart its percent so far and its path; after it the new percent, the
    // status text kept. May be null.
    platform::ProgressSink* progress = nullptr;
};

// A text of a chart that its line could not carry as it stood (FormatChartTextLine).
struct TextExportChange {
    TextString chart;  // the chart file's path
    TextLineChange change;
};

enum class TextExportResult { Exported, Stopped, Failed };

// Checks the inputs in this order, each failure shown in an error box owned by
// request.owner: the file opens for appending (the path, "Impossible d'ouvrir le
// fichier:"), the separator is not empty, the list is not empty. Then every chart is read,
// computed (a chart that cannot be read shows its own box) and its line appended; a chart
// whose line cannot be written shows its path captioned "Erreur durant l'export de la carte
// du ciel:". A failure or a stop ends the run; the lines written before stay. The texts
// the lines had to change are added to *changes (when given), so that the caller reports
// them. The concluding box (success, failure, stop) is the caller's.
[[nodiscard]] TextExportResult ExportChartsToTextFile(
    const TextExportRequest& request, std::vector<TextExportChange>* changes = nullptr);

// The changes as the lines of a box, at most maxLines of them and then one line with the
// count of the others: "<chart file name>: <field> « before » → « after »".
std::u16string DescribeTextChanges(const std::vector<TextExportChange>& changes, size_t maxLines);

}  // namespace kv
