/*
 * Converts the reference-data record files between their binary form and UTF-8 text, sorts them,
 * and wraps each job in a menu command. Text comes in through ForEachLine, which hands the workers
 * one line at a time. Each line is parsed into a record built in zeroed storage and appended as
 * raw bytes. The whole buffer is written in one WriteFileAtomically call, only after every line
 * has been seen. The other direction loads a list of whole records, formats each into a line and
 * writes the joined text the same way. The commands first choose both files with ChooseInOutFiles,
 * then run the worker under a busy cursor and report through message boxes.
 */
#include "tools/conversions.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/file_dialogs.h"
#include "settings/star_list.h"
#include "settings/text_file_lines.h"
#include "tools/record_lines.h"
#include "tools/tools_commands.h"
#include "util/bounded_read.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Units of a line kept from its text file.
constexpr size_t kKeptLineUnits = 399;

std::string PathBytes(const char16_t* path) { return text_file::PathBytes(path); }

// Calls line(text) for each line of the UTF-8 file, its end included, until it gives false.
// False when the file cannot be read.
template <class LineFn>
bool ForEachLine(const char16_t* path, LineFn line) {
    // The whole file is read at once, up to kTextDocumentCap. A missing or unreadable file
    // therefore fails before any line is handed out, and the callback never runs.
    const std::optional<std::string> bytes = text_file::ReadAll(TextString(path), kTextDocumentCap);
    if (!bytes) return false;
    std::string_view rest(*bytes);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // Each piece keeps its '\n', so "a\r\nb" splits into "a\r\n" (3 bytes) and "b". A last
        // line without an end is still delivered.
        const size_t length = end == std::string_view::npos ? rest.size() : end + 1;
        std::u16string text = Utf8ToUtf16(rest.substr(0, length));
        // The cut counts UTF-16 units after decoding, not bytes: 200 two-byte characters are 400
        // bytes but only 200 units. A line longer than 399 units loses its end, CR LF included.
        if (text.size() > kKeptLineUnits) text.resize(kKeptLineUnits);
        rest.remove_prefix(length);
        // A false from the callback stops reading, but the result stays true. Callers that need to
        // know about a stop must track it themselves.
        if (!line(text)) break;
    }
    return true;
}

// Strips every trailing CR and LF, however many, so a box shows the line without its end. The
// argument is taken by value, so the caller's string is untouched.
std::u16string WithoutLineEnd(std::u16string text) {
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return text;
}

// The line itself is the box text, and the invalid-line string is its caption.
void ShowBadLine(const std::u16string& line) {
    ShowBox(tools::MainFrame(), WithoutLineEnd(line), kStrInvalidLine,
            platform::MessageIcon::Error);
}

// The bytes of a record as the file holds them, padding zeroed.
template <class R>
void AppendRaw(std::string& out, const R& record) {
    // Types that satisfy SelfConvertingRecord lay out their own bytes through WriteRecord into a
    // buffer of kRecordSize zeros, so any byte it does not set is written as zero. Any other type
    // is copied from memory as it stands, sizeof(R) bytes.
    if constexpr (SelfConvertingRecord<R>) {
        uint8_t raw[R::kRecordSize] = {};
        record.WriteRecord(raw);
        out.append(reinterpret_cast<const char*>(raw), sizeof raw);
    } else {
        out.append(reinterpret_cast<const char*>(&record), sizeof(R));
    }
}

// A reset record in zeroed storage, so that bytes no member sets are zeros in the file.
template <class R>
class ZeroedRecord {
  public:
    // R() runs in storage that is already all zeros, so padding and bytes no constructor touches
    // reach the file as zeros when the record is copied raw.
    ZeroedRecord() { record_ = new (storage_) R(); }
    // The object was built with placement new, so it is destroyed by hand; the storage itself
    // needs no release.
    ~ZeroedRecord() { record_->~R(); }
    // Copying is deleted because record_ points into this object's own storage; a copy would point
    // at the original's bytes.
    ZeroedRecord(const ZeroedRecord&) = delete;
    ZeroedRecord& operator=(const ZeroedRecord&) = delete;
    R* operator->() { return record_; }
    R& operator*() { return *record_; }

  private:
    alignas(R) unsigned char storage_[sizeof(R)] = {};
    R* record_;
};

// True for an empty line and for a line made only of spaces, tabs, CR and LF. The erase works on
// the copy taken by value.
bool BlankLine(std::u16string line) {
    std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t'; });
    return line.find_first_not_of(u' ') == std::u16string::npos;
}

// Cities and periods: every line must read, and one at least, else nothing is written.
template <class R, bool (*Parse)(R*, const char16_t*)>
int TextToRecords(const char16_t* input, const char16_t* output, Durability durability) {
    // Null or empty paths fail before the input is opened, and nothing is written.
    if (input == nullptr || input[0] == 0 || output == nullptr || output[0] == 0) return 0;
    std::string bytes;
    int count = 0;
    // This flag is needed because ForEachLine still returns true when the callback stopped it.
    // Only the flag tells a refused line apart from the end of the file.
    bool bad = false;
    if (!ForEachLine(input, [&](const std::u16string& line) {
            if (BlankLine(line)) return true;
            // A fresh zeroed record for each line, so nothing from the previous line carries over.
            ZeroedRecord<R> record;
            if (!Parse(&*record, line.c_str())) {
                ShowBadLine(line);
                bad = true;
                // The first bad line is shown and ends reading; the records already parsed are
                // dropped by the check below.
                return false;
            }
            AppendRaw(bytes, *record);
            ++count;
            return true;
        }))
        return 0;
    // Nothing is written on a bad line or when every line was blank. For " \t\r\n\r\n" both lines
    // are skipped, count stays 0, and the previous output keeps its bytes.
    if (bad || count == 0 || !WriteFileAtomically(PathBytes(output), bytes, durability)) return 0;
    return count;
}

bool CommentLine(const std::u16string& line) {
    // Leading tabs and spaces are passed over before looking for '#'. An empty line, or one made
    // only of those characters, is not a comment.
    const size_t first = line.find_first_not_of(u"\t ");
    return first != std::u16string::npos && line[first] == u'#';
}

// The lines of every record of the list (the writers end them with CR LF), in UTF-8.
template <class List, class R>
std::string ListLines(const List& list, bool (*format)(const R*, char16_t*, int), bool beep,
                      int* lines) {
    std::string text;
    // Each record is formatted into this fixed buffer of kRecordLineUnits units. The writer is
    // given that size and reports a refusal by returning false.
    char16_t line[kRecordLineUnits];
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!format(list.GetAt(i), line, kRecordLineUnits)) {
            if (beep) tools::Beep();
            // A refused record is skipped and not counted, so the line count can be less than the
            // record count.
            continue;
        }
        text += Utf16ToUtf8(line);
        // Adds to *lines instead of setting it, so the caller must start it at zero and pass a
        // valid pointer.
        ++*lines;
    }
    return text;
}

// Loads a binary file of the list's records; nullopt when its size is no whole number of
// records (0 is one) or it cannot be read.
template <class List>
bool LoadWhole(List& list, const TextString& path, size_t recordSize) {
    const int64_t size = record_file::FileSize(path.GetBuffer());
    // A negative size means the file could not be measured. With 1080-byte records, a 1081-byte
    // file leaves 1 byte over and is refused, while 0 bytes passes as a file of no record.
    if (size < 0 || size % static_cast<int64_t>(recordSize) != 0) return false;
    // An empty file is accepted without calling Load, leaving the list empty so the output holds
    // nothing.
    return size == 0 || list.Load(path.GetBuffer());
}

template <class List>
FileJobStatus SortList(const TextString& input, const TextString& output) {
    List list;
    using R = std::remove_cvref_t<decltype(*list.GetAt(0))>;
    if (!LoadWhole(list, input, RecordSizeOf<R>())) return FileJobStatus::kWrongSize;
    list.SortOnce();
    return list.Save(output.GetBuffer(), true, false) ? FileJobStatus::kDone
                                                      : FileJobStatus::kWriteFailed;
}

template <class List, class R>
FileJobStatus ListToText(const TextString& input, const TextString& output,
                         bool (*format)(const R*, char16_t*, int), bool beep, int* lines) {
    List list;
    if (!LoadWhole(list, input, RecordSizeOf<R>())) return FileJobStatus::kWrongSize;
    const std::string text = ListLines(list, format, beep, lines);
    return WriteFileAtomically(output.ToUtf8(), text) ? FileJobStatus::kDone
                                                      : FileJobStatus::kWriteFailed;
}

}  // namespace

// A value outside the four kinds matches no case and gives 0.
size_t RecordSizeOfKind(RecordKind kind) {
    switch (kind) {
        case RecordKind::kCities: return sizeof(BirthPlace);
        case RecordKind::kDstCorrections: return sizeof(DstCorrection);
        case RecordKind::kCountryDirectory: return sizeof(CountryDirectoryEntry);
        case RecordKind::kStars: return sizeof(FixedStar);
    }
    return 0;
}

int TextToCities(const char16_t* input, const char16_t* output, Durability durability) {
    return TextToRecords<BirthPlace, ParseCityLine>(input, output, durability);
}

int TextToDstCorrections(const char16_t* input, const char16_t* output, Durability durability) {
    return TextToRecords<DstCorrection, ParseDstCorrectionLine>(input, output, durability);
}

int TextToStars(const char16_t* input, const char16_t* output, Durability durability) {
    // The same path checks as TextToRecords: null or empty paths give 0 before anything is opened.
    if (input == nullptr || input[0] == 0 || output == nullptr || output[0] == 0) return 0;
    std::string bytes;
    int count = 0;
    if (!ForEachLine(input, [&](const std::u16string& line) {
            // Only comment lines are skipped here. A blank line goes to the parser and, when it is
            // refused, ends the conversion like any bad line.
            if (CommentLine(line)) return true;
            ZeroedRecord<FixedStar> star;
            if (!ParseStarLine(&*star, line.c_str())) {
                ShowBadLine(line);
                // No flag is kept here, so the stars parsed before this line are still written
                // below: two good lines followed by a bad one give 2.
                return false;
            }
            // BeforeWrite runs on each star before its bytes are taken.
            star->BeforeWrite();
            AppendRaw(bytes, *star);
            ++count;
            return true;
        }))
        return 0;
    // No star read (an empty text, or a bad first line): the catalogue stays as it was.
    if (count == 0) return 0;
    // Unlike cities and periods, a failed write is shown with the output path before 0 is
    // returned.
    if (!WriteFileAtomically(PathBytes(output), bytes, durability)) {
        ShowBox(tools::MainFrame(), std::u16string_view(output), kStrCannotOpenForWritingAbort,
                platform::MessageIcon::Error);
        return 0;
    }
    return count;
}

FileJobStatus BinaryToText(RecordKind kind, const TextString& input, const TextString& output,
                           int* lines) {
    // count stays local, so *lines is set once at the end, even when the job failed.
    int count = 0;
    // A kind outside the enum matches no case and keeps kWrongSize.
    FileJobStatus status = FileJobStatus::kWrongSize;
    switch (kind) {
        case RecordKind::kCities:
            // The bool chooses the beep: cities and periods beep for a refused record, while
            // countries and stars skip it silently.
            status = ListToText<CityFile>(input, output, FormatCityLine, true, &count);
            break;
        case RecordKind::kDstCorrections:
            status = ListToText<DstCorrectionList>(input, output, FormatDstCorrectionLine, true,
                                                   &count);
            break;
        case RecordKind::kCountryDirectory:
            status = ListToText<CountryDirectory>(input, output, FormatCountryDirectoryLine,
                                                  false, &count);
            break;
        case RecordKind::kStars:
            status = ListToText<StarList>(input, output, FormatStarLine, false, &count);
            break;
    }
    if (lines != nullptr) *lines = count;
    return status;
}

FileJobStatus SortRecordFile(RecordKind kind, const TextString& input, const TextString& output) {
    switch (kind) {
        case RecordKind::kCities: return SortList<CityFile>(input, output);
        case RecordKind::kDstCorrections: return SortList<DstCorrectionList>(input, output);
        case RecordKind::kCountryDirectory: return SortList<CountryDirectory>(input, output);
        case RecordKind::kStars: return SortList<StarList>(input, output);
    }
    // Reached only by a value outside the four kinds.
    return FileJobStatus::kWrongSize;
}

bool SameFile(const TextString& a, const TextString& b) {
    // Identical text needs no file-system lookup. It also catches two equal spellings of a path
    // whose file does not exist yet.
    if (a.View() == b.View()) return true;
    std::error_code error;  // a path that does not exist names no file yet
    // The error_code overload does not throw, and any reported error makes the result false.
    return std::filesystem::equivalent(std::filesystem::path(a.ToUtf8()),
                                       std::filesystem::path(b.ToUtf8()), error) &&
           !error;
}

namespace tools {
namespace {

constexpr char16_t kAnyFileFilter[] = u"(*.*)|*.*|";

// The dialog titles and default input names of one kind's three commands.
struct KindCommands {
    const char16_t* sortTitle;
    const char16_t* sortInput;
    const char16_t* toTextTitle;
    const char16_t* toTextInput;
    const char16_t* fromTextTitle;  // null: no text-to-binary command
    const char16_t* fromTextInput;
};

// The tables are static, so the returned reference stays valid. Time zones have no text-to-binary
// title here, and countries have neither that title nor an input name. Any other value falls back
// to the cities table.
const KindCommands& CommandsOf(RecordKind kind) {
    static const KindCommands kCities{u"City file sort", u"lonlat.kvr", u"City to txt",
                                      u"lonlat.kvr", u"Txt to Cities", u"lonlat.txt"};
    static const KindCommands kZones{u"Time zone file sort", u"z1.kvr", u"Time zone to txt",
                                     u"z1.kvr", nullptr, u"z1.txt"};
    static const KindCommands kCountries{u"Countries directory file sort", u"dircountries.kvr",
                                         u"Countries directory to txt", u"directories.kvr",
                                         nullptr, nullptr};
    static const KindCommands kStars{u"Stars file sort", u"stars.skvr", u"Stars to txt",
                                     u"stars.skvr", u"Txt to stars", u"stars.txt"};
    switch (kind) {
        case RecordKind::kCities: return kCities;
        case RecordKind::kDstCorrections: return kZones;
        case RecordKind::kCountryDirectory: return kCountries;
        case RecordKind::kStars: return kStars;
    }
    return kCities;
}

void ShowWrongFileType(platform::OwnerHandle frame) {
    ShowBox(frame, kStrWrongFileType, kStrWrongFileTypeCaption, platform::MessageIcon::None);
}

void ShowCannotWrite(platform::OwnerHandle frame, const TextString& path) {
    ShowBox(frame, path.View(), kStrCannotOpenFileForWriting, platform::MessageIcon::Error);
}

void ShowLineCount(platform::OwnerHandle frame, int count) {
    TextString text;
    text.Format(LoadResString(kStrOutputLineCount), count);
    ShowBox(frame, text.View(), kStrTransferCaption, platform::MessageIcon::None);
}

}  // namespace

bool ChooseInOutFiles(platform::OwnerHandle owner, std::u16string_view title,
                      const char16_t* defaultInput, TextString& input, TextString& output) {
    // Both results are cleared first, so after any false return the caller holds empty paths.
    input = TextString(u"");
    output = TextString(u"");
    const TextString filter(kAnyFileFilter);
    bool error = false;
    TextString in(defaultInput);
    // The input must exist; a cancel returns false.
    if (!OpenFileDialog(owner, TextString((u"IN: " + std::u16string(title)).c_str()), filter,
                        FileDialogFlags::kFileMustExist | FileDialogFlags::kPathMustExist |
                            FileDialogFlags::kHideReadOnly,
                        TextString(u""), in, &error))
        return false;
    TextString folder(in);
    TextString proposed(u"");
    // When the chosen path holds a '/', the proposed name is what follows the last one, and the
    // dialog opens in the part before it. Otherwise the whole path is proposed, with no folder.
    if (folder.CutAtLast(u"/")) {
        proposed = TextString(in.GetBuffer() + folder.GetLength() + 1);
    } else {
        proposed = in;
        folder = TextString(u"");
    }
    // Every ".txt" is replaced, so "lonlat.txt" becomes "lonlat.kvr" and "a.txt.txt" becomes
    // "a.kvr.kvr". A ".kvr" input's name is proposed unchanged.
    proposed.ReplaceAll(u".txt", u".kvr");
    int filterIndex = 0;
    if (!SaveFileDialog(owner,
                        {.title = TextString((u"OUT: " + std::u16string(title)).c_str()),
                         .filter = filter,
                         .flags = FileDialogFlags::kOverwritePrompt |
                                  FileDialogFlags::kPathMustExist | FileDialogFlags::kHideReadOnly,
                         .initialFolder = folder,
                         .addXml = false},
                        proposed, &error, &filterIndex))
        return false;
    // Writing onto the input would lose it: refused, however the output names it.
    if (SameFile(in, proposed)) return false;
    input = in;
    output = proposed;
    return true;
}

void CmSort(platform::OwnerHandle frame, RecordKind kind) {
    const KindCommands& c = CommandsOf(kind);
    TextString input, output;
    if (!ChooseInOutFiles(frame, c.sortTitle, c.sortInput, input, output)) return;
    FileJobStatus status;
    {
        // The block ends the busy cursor before any box is shown.
        BusyCursor busy;
        status = SortRecordFile(kind, input, output);
    }
    // kDone shows nothing.
    if (status == FileJobStatus::kWrongSize) ShowWrongFileType(frame);
    if (status == FileJobStatus::kWriteFailed) ShowCannotWrite(frame, output);
}

void CmBinaryToText(platform::OwnerHandle frame, RecordKind kind) {
    const KindCommands& c = CommandsOf(kind);
    TextString input, output;
    if (!ChooseInOutFiles(frame, c.toTextTitle, c.toTextInput, input, output)) return;
    int lines = 0;
    FileJobStatus status;
    {
        BusyCursor busy;
        status = BinaryToText(kind, input, output, &lines);
    }
    // A failed job shows its box and no line count. A success shows the number of lines written,
    // which is 0 for an empty input file.
    if (status == FileJobStatus::kWrongSize) return ShowWrongFileType(frame);
    if (status == FileJobStatus::kWriteFailed) return ShowCannotWrite(frame, output);
    ShowLineCount(frame, lines);
}

void CmTextToBinary(platform::OwnerHandle frame, RecordKind kind) {
    const KindCommands& c = CommandsOf(kind);
    // Time zones take their title from the string table instead of KindCommands. The country
    // directory has no title, so its command returns at the null check.
    const char16_t* title =
        kind == RecordKind::kDstCorrections ? LoadResString(kStrTextToTimeZonesTitle) : c.fromTextTitle;
    if (title == nullptr) return;
    const std::u16string titleCopy(title);
    TextString input, output;
    if (!ChooseInOutFiles(frame, titleCopy, c.fromTextInput, input, output)) return;
    int count = 0;
    {
        BusyCursor busy;
        switch (kind) {
            case RecordKind::kCities:
                count = TextToCities(input.GetBuffer(), output.GetBuffer());
                break;
            case RecordKind::kDstCorrections:
                count = TextToDstCorrections(input.GetBuffer(), output.GetBuffer());
                break;
            case RecordKind::kStars: count = TextToStars(input.GetBuffer(), output.GetBuffer()); break;
            case RecordKind::kCountryDirectory: break;
        }
    }
    // The count is shown whatever happened, so a failed conversion reports 0 lines. A stars write
    // failure shows its own box before this one.
    ShowLineCount(frame, count);
}

}  // namespace tools
}  // namespace kv
