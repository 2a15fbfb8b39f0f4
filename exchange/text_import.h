#pragma once

// The text import: the exchange lines of a text file, or the chart files of a folder, become
// new chart files in a target folder, with a log of the run. Charts are not computed. Each
// entry runs on the import job's worker: it reports every chart to the job's progress sink
// and stops between two charts once the stop event of the worker's thread-table slot is set.
//
// Every chart file a run writes gets a new name, so a run saves without syncing each file
// and syncs the target folder's file system once at its end.

#include <functional>

#include "chart/horoscope_record.h"
#include "platform/owner_handle.h"
#include "platform/progress_sink.h"
#include "runtime/thread_table.h"
#include "settings/options_record.h"
#include "util/date_time.h"
#include "util/disk_file.h"
#include "util/text_string.h"

namespace kv {

// What one run needs. The texts are the job's own copies, taken when it started.
struct ImportRequest {
    // The text file of exchange lines (file import) or the folder of chart files.
    TextString source;
    // False: the source is read in Windows-1252 (files of earlier versions).
    bool utf8 = true;
    // Existing folder that receives the new chart files.
    TextString targetFolder;
    // The run is appended to this file; empty: no log.
    TextString logPath;
    // File import: the separator of the exchange lines, already unescaped ("\t" a TAB).
    TextString separator;
    // Problems as message boxes owned by `owner` instead of log entries.
    bool interactive = false;
    // End the run at the first chart that cannot be imported.
    bool stopOnError = true;
    platform::OwnerHandle owner;
    // The options the charts take (the job's copy); required.
    const OptionsRecord* options = nullptr;
    // The table of the worker running the import: its slot's stop event is polled between
    // charts. Null, or a thread without a slot: the run cannot be stopped.
    ThreadTable* threads = nullptr;
    // Receives the running status text (percent 0) as each chart is handled; may be null.
    platform::ProgressSink* progress = nullptr;
    // The clock of the log's time stamps; empty: the computer's local time.
    std::function<DateTime()> now;
};

// The exchange lines of request.source, one chart file per line, named after the person
// ("Last_First.xml", blanks and the separator removed, "noname" without names, "(n)" before
// ".xml" when the name is taken; characters a file name cannot hold become "_" and a name
// too long for the file system is cut, see SafeChartFileBase). A UTF-8 byte-order mark is
// skipped; in a UTF-8 file a line that is not UTF-8 is read as Windows-1252 and reported; a
// line longer than kMaxImportLineBytes is reported and counts as an error, unread. Blank
// lines and lines starting with "#" are reported and skipped; *skippedLines, when given,
// receives their count. True when no line failed. *errorCount grows by one for each line that
// could not be imported (one when the run could not start); *cancelled says whether the stop
// event ended the run.
[[nodiscard]] bool ImportChartTextFile(const ImportRequest& request, bool* cancelled,
                                       int* errorCount, long* skippedLines = nullptr);

// Every regular file of the folder request.source whose name ends in ".xml" (any case, and
// only once) is read element by element (ReadChartFileFlat), so that chart files of earlier
// versions are taken over, and saved as a chart file of the same name in the target folder.
// True when the run had no error; *errorCount grows by one for each file that could not be
// read or written.
[[nodiscard]] bool ImportChartFolder(const ImportRequest& request, bool* cancelled,
                                     int* errorCount);

// Reads request.source/fileName (in request.utf8's encoding) into the chart's inputs by looking
// up the text of the first element of each tag, wherever it stands, with its entity
// references decoded. Missing optional elements are reported (to log, or as boxes when
// request.interactive) and replaced; a missing or unreadable date or position fails. True
// when the chart took the inputs (request.options'); each failure adds one to *errorCount.
[[nodiscard]] bool ReadChartFileFlat(const ImportRequest& request, const TextString& fileName,
                                     DiskFile* log, HoroscopeRecord* chart, int* errorCount);

}  // namespace kv
