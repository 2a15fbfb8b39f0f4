/*
 * Serves paragraphs of an interpretation text file using the binary index stored beside it.
 * OpenInterpretation looks the file up by id in the shared list and refuses it if any state flag
 * is set. It then opens the text as a bounded regular file and loads the index whole into a vector
 * of entries. Extract then cuts one numbered paragraph out of the text, and FindInterpretationById
 * compares each entry's name with an anchor. RemoveComments strips nested markup comments from a
 * result unless the caller asks to keep them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "settings/interpretation_files.h"
#include "settings/text_file_lines.h"
#include "util/bounded_read.h"
#include "util/shared.h"

namespace kv {
namespace {

// Owns a read-only descriptor and closes it once. It is not copyable, so OpenedInterpretation
// holds it in an optional and builds it in place.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const TextString& path) {
        if (path.IsNullOrEmpty()) return;
        // Non-blocking open: a FIFO must not wait for a writer; only regular files are kept.
        fd_ = open(text_file::PathBytes(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        // A descriptor is kept only for a regular file no larger than kTextDocumentCap. Any other
        // file is closed here, so IsOpen is false.
        if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
                         static_cast<unsigned long long>(st.st_size) > kTextDocumentCap)) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0) close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Queried again on each call rather than cached, so Extract sees the current length of the
    // file; -1 when fstat fails.
    int64_t Size() const {
        struct stat st {};
        return fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
    }
    // Up to n bytes from offset; a short read at the end of the file is no error.
    bool ReadAt(int64_t offset, size_t n, std::string* out) const {
        out->resize(n);
        size_t got = 0;
        // A read interrupted by a signal is retried. A zero return ends the loop at end of file,
        // and out is shrunk to the bytes actually read.
        while (got < n) {
            const ssize_t r = pread(fd_, out->data() + got, n - got,
                                    static_cast<off_t>(offset) + static_cast<off_t>(got));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return false;
            if (r == 0) break;
            got += static_cast<size_t>(r);
        }
        out->resize(got);
        return true;
    }

  private:
    int fd_ = -1;
};

// The text file of an interpretation file, open, with the entries of its index.
struct OpenedInterpretation {
    std::optional<ReadOnlyFile> text;
    TextString indexPath;
    std::vector<InterpretationIndexEntry> entries;
    // True only when the index size is a whole multiple of the entry size; Extract refuses every
    // number otherwise.
    bool indexWhole = false;
};

// False, with error set, when the file or its index cannot be used; false without a message
// when no file has the id.
bool OpenInterpretation(int id, Shared<const InterpretationFileList> holder,
                        OpenedInterpretation* opened, TextString* error) {
    const InterpretationFileList& list = *holder;
    int position = -1;
    if (!list.FindById(id, &position)) return false;
    const InterpretationFile& file = *list.GetAt(position);
    const TextString textPath(file.path);
    // Any state bit, for example text missing or index needed, refuses the file, because its index
    // may be missing or stale.
    if (file.state != 0) {
        if (error) error->Format(u" Error opening file: %s", file.path);
        return false;
    }
    opened->text.emplace(textPath);
    if (!opened->text->IsOpen()) {
        if (error) error->Format(u"Cannot open file: %s", file.path);
        return false;
    }
    char16_t indexBuffer[kMaxPathUnits];
    if (!InterpretationIndexPath(id, indexBuffer, kMaxPathUnits)) {
        if (error) error->Format(u"Cannot find file name from id %d", id);
        return false;
    }
    opened->indexPath = TextString(indexBuffer);
    const std::optional<std::string> index = text_file::ReadAll(opened->indexPath, kTextDocumentCap);
    if (!index) {
        if (error) error->Format(u"Cannot open file: %s", indexBuffer);
        return false;
    }
    // The entry count comes from the index's own size; a partial entry means a damaged index.
    opened->indexWhole = index->size() % sizeof(InterpretationIndexEntry) == 0;
    const size_t count = index->size() / sizeof(InterpretationIndexEntry);
    opened->entries.resize(count);
    if (count > 0)
        std::memcpy(static_cast<void*>(opened->entries.data()), index->data(),
                    count * sizeof(InterpretationIndexEntry));
    // The last byte of each name and title is forced to zero, so the appends in Extract and the
    // comparisons in FindInterpretationById stop inside the field.
    for (InterpretationIndexEntry& entry : opened->entries) {
        entry.name[InterpretationIndexEntry::kTextBytes - 1] = 0;
        entry.title[InterpretationIndexEntry::kTextBytes - 1] = 0;
    }
    return true;
}

// Numbers count from 1. A paragraph runs from its entry's end offset to the next entry's start, or
// to the file size for the last entry. For example, end 120 and next start 400 read 280 bytes.
bool Extract(const OpenedInterpretation& opened, int number, InterpretationParts parts,
             std::string* out) {
    const int64_t size = opened.text->Size();
    const auto& entries = opened.entries;
    const int64_t count = static_cast<int64_t>(entries.size());
    if (size <= 0 || !opened.indexWhole || number < 1 || number > count) return false;
    const InterpretationIndexEntry& entry = entries[static_cast<size_t>(number - 1)];
    const int64_t stop = number < count ? entries[static_cast<size_t>(number)].start : size;
    const int64_t length = stop - entry.end;
    // An index that no longer fits the text (offsets outside it) is refused like an empty
    // paragraph.
    if (length <= 0 || entry.end < 0 || stop > size) return false;
    std::string result;
    // Name and title come from the index, not the text, and go before the paragraph bytes in that
    // order.
    if (parts.name) result += entry.name;
    if (parts.title) result += entry.title;
    if (parts.text) {
        std::string bytes;
        if (!opened.text->ReadAt(entry.end, static_cast<size_t>(length), &bytes)) return false;
        result += bytes;
    }
    *out = std::move(result);
    return true;
}

// Drops spaces, upper-cases ASCII letters and strips trailing dots, so "ch 1." becomes "CH1".
std::string NormalisedAnchor(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    while (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

// Strips leading and trailing double quotes: "\"A\"" gives "A", and a string made only of quotes
// gives an empty view.
std::string_view TrimQuotes(std::string_view text) {
    const size_t first = text.find_first_not_of('"');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

}  // namespace

// Comments nest by depth. For "a<!--b<!--c-->d-->e" only the outermost span is cut, giving "ae". A
// "-->" outside a comment stays as text, and an unclosed comment is kept with everything after it.
void RemoveComments(std::string& text) {
    static constexpr std::string_view kOpen = "<!--";
    static constexpr std::string_view kClose = "-->";
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;  // text before this offset is in out (or cut)
    size_t commentStart = 0;
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            if (depth == 0) commentStart = i;
            ++depth;
            i += kOpen.size();
        } else if (depth > 0 && text.compare(i, kClose.size(), kClose) == 0) {
            i += kClose.size();
            if (--depth == 0) {
                out.append(text, copied, commentStart - copied);
                copied = i;
            }
        } else {
            ++i;
        }
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

bool GetInterpretationByNumber(int id, int number, Shared<const InterpretationFileList> holder,
                               InterpretationParts parts, std::string* text, TextString* error) {
    if (error) error->Assign(u"");
    if (text == nullptr || holder.get() == nullptr || holder->GetCount() == 0)
        return false;
    OpenedInterpretation opened;
    if (!OpenInterpretation(id, holder, &opened, error)) return false;
    if (!Extract(opened, number, parts, text)) {
        if (error)
            error->Format(u"Cannot find interpretation for file: %s", opened.indexPath.GetBuffer());
        return false;
    }
    // This runs on the whole result, so a comment in a name or title is removed too.
    if (!parts.keepComments) RemoveComments(*text);
    return true;
}

bool FindInterpretationById(int id, const char* anchor, Shared<const InterpretationFileList> holder,
                            int* index, bool* found, TextString* error) {
    if (error) error->Assign(u"");
    if (anchor == nullptr || index == nullptr || holder.get() == nullptr || anchor[0] == 0)
        return false;
    *index = -1;
    if (found) *found = false;
    if (holder->GetCount() == 0) return false;
    OpenedInterpretation opened;
    if (!OpenInterpretation(id, holder, &opened, error)) return false;
    const std::string wanted = NormalisedAnchor(anchor);
    // Returns the zero-based position of the first matching entry. A miss returns false with index
    // at -1 and no error text.
    for (size_t i = 0; i < opened.entries.size(); ++i) {
        if (NormalisedAnchor(TrimQuotes(opened.entries[i].name)) == wanted) {
            *index = static_cast<int>(i);
            if (found) *found = true;
            return true;
        }
    }
    return false;
}

}  // namespace kv
