/*
 * Imports charts into a target folder, either from a text file of separator-delimited lines or
 * from a folder of XML chart files, each chart saved as a new .xml file. ImportRun holds one run's
 * shared parts: the optional log, the worker's stop event, the growing status text, the count of
 * skipped lines and a pointer to the caller's error count, whose value at the start decides
 * whether the run failed. Both import functions create a run, open its log, loop until a stop, the
 * end or an error, and end with Finish, which syncs what was written, reports and closes the log.
 * ImportChartFolder reads each file through ReadChartFileFlat, which rebuilds the birth data from
 * the file's XML elements.
 */
#include "exchange/text_import.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include "chart/person.h"
#include "exchange/chart_file_name.h"
#include "exchange/chart_text_line.h"
#include "exchange/import_lines.h"
#include "settings/birth_place.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

constexpr char16_t kStartEntry[] = u"------- Start of import -------";
constexpr char16_t kEndEntry[] = u"-------   End of import -------";
constexpr char16_t kSkippingFile[] = u"--- Skipping file: ---";
constexpr char16_t kReadingFile[] = u"--- Import read file: ---";
constexpr char16_t kCannotOpenSource[] = u"Cannot open as read only file:";
constexpr char16_t kErrorBelowLine[] = u"Error importing below line";
constexpr char16_t kNoFileName[] = u"Cannot find file name for writing the horoscope";
constexpr char16_t kErrorString[] = u"Error string:";
constexpr char16_t kWriteError[] = u"Error writing in file:";
constexpr char16_t kFileImportFailed[] = u"Error during the import of the text file";
constexpr char16_t kFolderImportFailed[] = u"Error during the import of horoscopes directory";
constexpr char16_t kCannotReadSource[] = u"Cannot read file:";
constexpr char16_t kEmptyLine[] = u"Line is empty, skipping";
constexpr char16_t kCommentLine[] = u"Line starts with #, skipping it as a comment";
constexpr char16_t kNotUtf8Line[] = u"Line is not valid UTF-8, read as Windows-1252";
constexpr char16_t kByteOrderMarkRead[] = u"UTF-8 byte-order mark skipped, file read as UTF-8";

// The status text keeps at most its last 260 units, so a long run shows its newest items.
constexpr int kStatusUnits = 260;
constexpr auto kPauseBetweenFiles = std::chrono::milliseconds(50);

// The parts of one run: its log, stop event, progress and counts.
class ImportRun {
  public:
    // The error count is the caller's and may already be above zero; its value now is kept so
    // HasFailed judges only this run, including errors ReadChartFileFlat adds through the same
    // pointer.
    ImportRun(const ImportRequest& request, int* errorCount)
        : request_(request), errors_(errorCount), firstErrorCount_(*errorCount) {
        if (request.threads != nullptr) {
            const int slot = request.threads->FindOwnSlot();
            if (slot >= 0) stop_ = request.threads->StopEvent(slot);
        }
    }

    void OpenLog() {
        // Without a log path the run has no log, and Entry then writes nothing.
        if (request_.logPath.IsNullOrEmpty()) return;
        log_.SetPath(request_.logPath);
        // A log that cannot be opened leaves the run without one.
        static_cast<void>(log_.Open("a+t"));
    }
    DiskFile* Log() { return &log_; }

    // A log entry of the run itself: an empty line, then the line (never a box).
    void Entry(const char16_t* kind, const char16_t* text) {
        if (!log_.IsOpen()) return;
        std::u16string line(kind);
        if (text != nullptr) line.append(u": ").append(text);
        AppendLogEntry(log_, line);
    }
    // request_.now, when set, supplies the time, otherwise the clock does; start and end entries
    // both use it.
    TextString TimeStamp() const {
        DateTime now;
        if (request_.now)
            now = request_.now();
        else
            now.SetNow();
        return now.ToIsoText();
    }
    void Report(const char16_t* kind, const TextString& text) {
        ReportImportMessage(&log_, request_.interactive, request_.owner, kind,
                            text.IsNull() ? u"" : text.GetBuffer());
    }

    bool StopRequested() const { return stop_ != nullptr && stop_->IsSet(); }
    // A pause between two files that a stop request cuts short.
    void Pause() const {
        if (stop_ != nullptr) stop_->WaitFor(kPauseBetweenFiles);
    }

    // Items accumulate as "a ... b ... " and only the tail is kept; the percent is always 0, the
    // status text carrying the progress.
    void Progress(const TextString& item) {
        status_ += item;
        status_.Append(u" ... ");
        status_.KeepLast(kStatusUnits);
        if (request_.progress != nullptr) request_.progress->Report(0, status_.GetBuffer());
    }

    // Each failure counts, and a run whose count grew has failed.
    void Failed() { ++*errors_; }
    // Any error added through the shared count makes the run fail, not only those counted by
    // Failed.
    bool HasFailed() const { return *errors_ > firstErrorCount_; }

    // A line passed over without an error (blank, comment): reported and counted.
    void Skipped(const char16_t* why) {
        ++skipped_;
        Report(kImportWarningKind, TextString(why));
    }
    long SkippedCount() const { return skipped_; }

    // Saves the chart as a new file folder/name.xml (or name(n).xml), never replacing one.
    // The name is made a single safe file name first (SafeChartFileBase), so that no text of
    // the source leads out of the target folder or into a folder below it, and no chart is
    // refused for its name.
    bool SaveChart(const HoroscopeRecord& chart, const TextString& name,
                   const TextString& errorText) {
        // SaveToUniquePath writes the path it used into this buffer, which the write-failure
        // report shows.
        char16_t path[kMaxPathUnits] = {};
        const std::u16string base =
            SafeChartFileBase(name.IsNull() ? u"" : name.View(), request_.targetFolder, u"xml");
        // An empty base is treated like a name with no free file: nothing is written and the
        // name-error reports follow.
        const UniqueSave saved =
            !base.empty() ? SaveToUniquePath(request_.targetFolder.GetBuffer(), base.c_str(),
                                             u"xml", u".", chart.ToXml().ToUtf8(),
                                             Durability::Deferred, path, kMaxPathUnits)
                          : UniqueSave::NoFreeName;
        if (saved == UniqueSave::Saved) {
            // Tells Finish that the target folder must be synced.
            written_ = true;
            return true;
        }
        Failed();
        if (saved == UniqueSave::WriteFailed) {
            Report(kWriteError, TextString(path));
        } else {
            Report(kNoFileName, TextString(u""));
            Report(kErrorString, errorText);
        }
        return false;
    }

    // Syncs what the run wrote, reports the failure (when any) and closes the log with its
    // end entry. The run's result.
    bool Finish(const char16_t* failureText) {
        // The sync failure is counted before ok is computed, so it alone makes the run fail.
        if (written_ && !SyncFileSystem(request_.targetFolder.ToUtf8())) {
            Failed();
            Report(kWriteError, request_.targetFolder);
        }
        if (skipped_ > 0) {
            TextString text;
            text.AppendLong(skipped_);
            // 1 gives "1 line skipped", 3 gives "3 lines skipped"; skipped lines never make the
            // run fail.
            text.Append(skipped_ == 1 ? u" line skipped" : u" lines skipped");
            Report(kImportInformationKind, text);
        }
        const bool ok = !HasFailed();
        if (!ok) Report(kImportErrorKind, TextString(failureText));
        // The end entry is written for a failed run too, before the log closes, so each run's log
        // block ends with it.
        Entry(kEndEntry, TimeStamp().GetBuffer());
        log_.Close();
        return ok;
    }

  private:
    const ImportRequest& request_;
    int* errors_;
    const int firstErrorCount_;
    std::shared_ptr<ManualResetEvent> stop_;
    DiskFile log_;
    TextString status_{u""};
    bool written_ = false;
    long skipped_ = 0;
};

// "Last_First" without blanks and separators; "noname" when both names are empty.
TextString ChartFileName(const HoroscopeRecord& chart, const TextString& separator) {
    // Last name "Le Gall" and first name "Anne" give "LeGall_Anne"; the separator is removed as
    // well, and two empty names leave "_", which becomes "noname".
    const Person person = chart.GetPerson();
    TextString name = person.GetLastName();
    name.Append(u"_");
    name += person.GetFirstName();
    name.RemoveAll(u" ");
    name.RemoveAll(separator);
    if (name == TextString(u"_")) name = TextString(u"noname");
    return name;
}

// A name whose first ".xml", in any case, ends it: "a.XML" is one, "d.xml.xml" is not.
bool IsChartFileName(const TextString& name) {
    TextString upper = name;
    upper.ToUpper();
    // Only the first ".XML" counts: in "d.xml.xml" it is at 1 in 9 units, not at 9 - 4 = 5, so the
    // name is refused; in "a.XML" it is at 1 = 5 - 4.
    const int at = upper.IndexOf(u".XML");
    return at >= 0 && at == upper.GetLength() - 4;
}

// The element's text, its references decoded; null when missing or blank.
TextString ElementText(const TextString& file, const char16_t* tag) {
    TextString text;
    file.GetXmlElement(text, tag, 0, false);
    // A blank element counts as missing, so the caller uses its replacement or fails.
    if (text.IsNullOrBlank()) return TextString();
    text.DecodeXmlEntities();
    return text;
}

// A name of the person: blanks trimmed, every ";" removed; empty when blank.
TextString PersonName(TextString text) {
    // Null and blank both give an empty, non-null text.
    if (text.IsNull()) return TextString(u"");
    text.Trim(u" ");
    text.RemoveAll(u";");
    if (text.IsNullOrBlank()) return TextString(u"");
    return text;
}

}  // namespace

bool ImportChartTextFile(const ImportRequest& request, bool* cancelled, int* errorCount,
                         long* skippedLines) {
    // Null out-parameters are pointed at locals so the body can write through them
    // unconditionally; *skippedLines is zeroed first so an early return leaves 0.
    bool cancelledFlag = false;
    int errorFlag = 0;
    if (cancelled == nullptr) cancelled = &cancelledFlag;
    if (errorCount == nullptr) errorCount = &errorFlag;
    if (skippedLines != nullptr) *skippedLines = 0;
    *cancelled = false;
    // These checks come before the run exists: a failure here opens no log, writes no entry and
    // only raises the count.
    if (request.source.IsNullOrEmpty() || request.targetFolder.IsNullOrEmpty() ||
        request.separator.IsNullOrEmpty() || request.options == nullptr ||
        !FileExists(request.targetFolder)) {
        ++*errorCount;
        return false;
    }
    ImportRun run(request, errorCount);
    run.OpenLog();
    ImportLineReader source(request.utf8);
    // An unopenable source still ends through Finish, so an open log gets the failure and an end
    // entry, though no start entry.
    if (!source.Open(request.source)) {
        run.Failed();
        run.Report(kCannotOpenSource, request.source);
        return run.Finish(kFileImportFailed);
    }
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    if (chart == nullptr) {
        run.Failed();
        return run.Finish(kFileImportFailed);
    }
    run.Entry(kStartEntry, run.TimeStamp().GetBuffer());

    long lineNumber = 0;
    TextString lineEntry(u"");
    ImportLine read;
    // One line per pass; the stop is checked before each read, so it ends the run between lines
    // and sets *cancelled without counting an error.
    for (;;) {
        if (run.StopRequested()) {
            *cancelled = true;
            break;
        }
        if (!source.Next(&read)) {
            // Next returning false means either the end of the source or a read error; only the
            // latter counts.
            if (source.ReadFailed()) {
                run.Failed();
                run.Report(kCannotReadSource, request.source);
            }
            break;
        }
        ++lineNumber;
        // lineEntry heads this line's log entry and is also the error text shown when its chart
        // cannot be saved.
        lineEntry = TextString(u"Importing line ");
        lineEntry.AppendLong(lineNumber);
        run.Entry(lineEntry.GetBuffer(), nullptr);
        // The mark is reported only when the caller did not ask for UTF-8, and only once, with the
        // first line.
        if (lineNumber == 1 && source.SkippedByteOrderMark() && !request.utf8) {
            run.Report(kImportInformationKind, TextString(kByteOrderMarkRead));
        }
        // A line that is too long is not read at all; it counts as an error and the loop goes on
        // unless stopOnError.
        if (read.tooLong) {
            TextString text(u"Line of ");
            text.AppendLong(static_cast<long>(read.bytes));
            text.Append(u" bytes is longer than any chart line (at most ");
            text.AppendLong(static_cast<long>(kMaxImportLineBytes));
            text.Append(u"), not read");
            run.Failed();
            run.Report(kImportErrorKind, text);
            if (request.stopOnError) break;
            continue;
        }
        if (read.windows1252) run.Report(kImportWarningKind, TextString(kNotUtf8Line));

        TextString line;
        line.Assign(std::u16string_view(read.text));
        // Blanks are trimmed first, so a line of blanks is skipped as empty and "  #..." as a
        // comment; both count as skipped, not as errors.
        line.Trim(u" ");
        if (line.IsNullOrBlank()) {
            run.Skipped(kEmptyLine);
            continue;
        }
        if (line.StartsWith(TextString(u"#"))) {
            run.Skipped(kCommentLine);
            continue;
        }

        // The same record is reused for each line; ReadChartTextLine fills it and gets the run's
        // log for its own messages.
        if (!ReadChartTextLine(line.GetBuffer(), request.separator.GetBuffer(), chart.get(),
                               run.Log(), request.owner, request.options, request.interactive)) {
            run.Failed();
            run.Report(kErrorBelowLine, line);
            if (request.stopOnError) break;
            continue;
        }
        const Person person = chart->GetPerson();
        TextString item = person.GetLastName();
        item.Append(u" ");
        item += person.GetFirstName();
        run.Progress(item);
        // A save failure ends the loop only with stopOnError; otherwise it is counted and the next
        // line is read.
        if (!run.SaveChart(*chart, ChartFileName(*chart, request.separator), lineEntry) &&
            request.stopOnError)
            break;
    }
    source.Close();
    // Set before Finish, which does not change the skipped count.
    if (skippedLines != nullptr) *skippedLines = run.SkippedCount();
    return run.Finish(kFileImportFailed);
}

bool ImportChartFolder(const ImportRequest& request, bool* cancelled, int* errorCount) {
    bool cancelledFlag = false;
    int errorFlag = 0;
    if (cancelled == nullptr) cancelled = &cancelledFlag;
    if (errorCount == nullptr) errorCount = &errorFlag;
    *cancelled = false;
    // The run and its log are made before the checks, so an invalid request leaves a log block
    // with the failure and an end entry but no start entry.
    ImportRun run(request, errorCount);
    run.OpenLog();
    // A folder that cannot be listed would otherwise import nothing and succeed.
    if (request.source.IsNullOrEmpty() || request.targetFolder.IsNullOrEmpty() ||
        request.options == nullptr || !IsDirectoryPath(request.source)) {
        run.Failed();
        return run.Finish(kFolderImportFailed);
    }
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    if (chart == nullptr) {
        run.Failed();
        return run.Finish(kFolderImportFailed);
    }
    // The start stamp is kept as the error text of any chart that cannot be saved, since a file
    // has no line number.
    const TextString startStamp = run.TimeStamp();
    run.Entry(kStartEntry, startStamp.GetBuffer());

    DirectoryListing listing(request.source.GetBuffer());
    listing.ReadFiles();
    TextString name;
    while (listing.NextFile(name)) {
        if (run.StopRequested()) {
            *cancelled = true;
            break;
        }
        // The pause comes before every file, skipped ones included; a stop set meanwhile ends the
        // wait and the next pass sees it.
        run.Pause();
        // A file that is not a chart is reported but counted neither as an error nor as skipped.
        if (!IsChartFileName(name)) {
            run.Report(kSkippingFile, name);
            continue;
        }
        run.Report(kReadingFile, name);
        TextString item = name;
        item.Append(u" ");
        run.Progress(item);
        // ReadChartFileFlat raises the shared count itself, so there is no Failed here; the run
        // still sees the failure through HasFailed.
        if (!ReadChartFileFlat(request, name, run.Log(), chart.get(), errorCount)) {
            if (request.stopOnError) break;
            continue;
        }
        TextString target = name;
        // Either of the two spellings of the extension is taken off to get the base of the saved
        // name.
        target.TrimEnd(u".xml");
        target.TrimEnd(u".XML");
        if (!run.SaveChart(*chart, target, startStamp) && request.stopOnError) break;
    }
    return run.Finish(kFolderImportFailed);
}

bool ReadChartFileFlat(const ImportRequest& request, const TextString& fileName, DiskFile* log,
                       HoroscopeRecord* chart, int* errorCount) {
    const OptionsRecord* options = request.options;
    int errorFlag = 0;
    if (errorCount == nullptr) errorCount = &errorFlag;
    auto report = [&](const char16_t* kind, const char16_t* text) {
        ReportImportMessage(log, request.interactive, request.owner, kind, text);
    };
    auto fail = [&](const char16_t* kind, const char16_t* text) {
        report(kind, text);
        ++*errorCount;
        return false;
    };
    TextString path = request.source;
    // request.source is the folder here; the file name is joined to it with "/".
    path.AppendWithSeparator(fileName, TextString(u"/"));
    if (chart == nullptr || options == nullptr) return fail(u"Cannot open file:", path.GetBuffer());
    TextString file;
    DiskFile disk(path);
    if (!disk.ReadAllText(file, request.utf8)) return fail(u"Cannot open file:", path.GetBuffer());

    constexpr char16_t kWarning[] = u"Read file warning";
    constexpr char16_t kInformation[] = u"Read file information";
    constexpr char16_t kError[] = u"Read file Error";
    // A missing or blank element: reported, then its replacement, or the end of the reading.
    struct Element {
        const char16_t* tag;
        const char16_t* kind;
        const char16_t* missing;
        const char16_t* replacement;  // null: required
    };
    auto read = [&](const Element& element, TextString* out) {
        *out = ElementText(file, element.tag);
        if (!out->IsNull()) return true;
        if (element.replacement == nullptr) return fail(element.kind, element.missing);
        report(element.kind, element.missing);
        *out = TextString(element.replacement);
        return true;
    };
    TextString lastName, firstName, aka, sex, ut, local, rodden, county, city, longitude, latitude,
        zone, state, country;
    // The reads run in this order and stop at the first missing required element (UT date, local
    // date, longitude, latitude); the elements after it are not reported.
    if (!read({u"<lastname>", kWarning, u"<lastname> not found", u"-"}, &lastName) ||
        !read({u"<firstname>", kWarning, u"<firstname> not found", u""}, &firstName) ||
        !read({u"<aka>", kInformation, u"<aka> not found", u""}, &aka) ||
        !read({u"<sex>", kWarning, u"<sex> not found", u"0"}, &sex) ||
        !read({u"<birthdatehourut>", kError, u"<birthdatehourut> not found", nullptr}, &ut) ||
        !read({u"<birthdatehourlocale>", kError, u"<birthdatehourlocale> not found", nullptr},
              &local) ||
        !read({u"<rodden>", kWarning, u"<rodden> not found", u"U"}, &rodden) ||
        !read({u"<county>", kInformation, u"<county> not found", u""}, &county) ||
        !read({u"<city>", kError, u"<city> not found", u""}, &city) ||
        !read({u"<longitude>", kError, u"<longitude> not found", nullptr}, &longitude) ||
        !read({u"<latitude>", kError, u"<latitude> not found", nullptr}, &latitude) ||
        !read({u"<timezone>", kInformation, u"<timezone> not found", u"-1"}, &zone) ||
        !read({u"<state>", kInformation, u"<state> not found", u""}, &state) ||
        !read({u"<country>", kError, u"<country> not found", u""}, &country))
        return false;

    Person person;
    person.SetLastName(PersonName(lastName).GetBuffer());
    person.SetFirstName(PersonName(firstName).GetBuffer());
    person.SetAka(PersonName(aka).GetBuffer());
    int sexValue = 0;
    // Any text that is not a whole number from 0 to 2 gives kNeutral: "5" and "x" alike.
    person.SetSex(sex.ToInt(&sexValue) && sexValue >= 0 && sexValue <= 2
                      ? static_cast<uint8_t>(sexValue)
                      : Person::kNeutral);

    DateTime dateUt, dateLocal;
    if (!dateUt.SetFromText(ut)) return fail(kError, u"Invalid date ut");
    if (!dateLocal.SetFromText(local)) return fail(kError, u"Invalid local date");
    RoddenRating rating;
    rating.Parse(rodden);

    AngleValue longitudeValue, latitudeValue;
    if (!longitudeValue.SetFromText(longitude)) return fail(kError, u"Invalid longitude");
    if (!latitudeValue.SetFromText(latitude)) return fail(kError, u"Invalid latitude");
    BirthPlace place;
    place.SetLongitude(longitudeValue);
    place.SetLatitude(latitudeValue);
    // A city or county of kTextUnits units or more is left out rather than cut.
    if (city.GetLength() < BirthPlace::kTextUnits) place.SetCity(city.GetBuffer());
    if (county.GetLength() < BirthPlace::kTextUnits) place.SetCounty(county.GetBuffer());
    int zoneIndex = -1;
    // Only 1 through INT16_MAX are kept; "0", the default "-1" and larger numbers all give -1.
    place.SetTimeZoneIndex(zone.ToInt(&zoneIndex) && zoneIndex > 0 && zoneIndex <= INT16_MAX
                               ? static_cast<int16_t>(zoneIndex)
                               : int16_t{-1});

    // A refused birth data counts an error with no report of its own here.
    if (!chart->SetBirthData({person, place, state, country, dateUt, dateLocal, rating},
                             InitialDates::kReplace, *options)) {
        ++*errorCount;
        return false;
    }
    return true;
}

}  // namespace kv
