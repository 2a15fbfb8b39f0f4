/*
 * Pages through a file of fixed-size records, turning each record into field texts with the
 * codec's toText and turning texts back into bytes with fromText. The constructor measures the
 * file once to set the record count. ReadPage and FirstFieldOf reopen the file and seek on every
 * call. SavePage and DeleteRecord instead read the whole file through ReadAll, edit it in memory
 * and hand the result to ReplaceAll. Any failed step sets bad_, and no code here clears it; after
 * that, reads give nothing and saves and deletes fail.
 */
#include "tools/record_pager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"
#include "util/atomic_file.h"

namespace kv {
namespace {

// Zeroes the bytes, then constructs a default R over them, so padding and anything the constructor
// leaves alone stay zero. When R has a BeforeWrite member, which the requires-expression detects
// at compile time, it is called on the fresh record.
template <class R>
void ResetRaw(uint8_t* record) {
    std::memset(record, 0, sizeof(R));
    R* fresh = new (record) R();
    if constexpr (requires(R & r) { r.BeforeWrite(); }) fresh->BeforeWrite();
}

// A stream closed at the end of its scope.
struct Stream {
    // Opens read-only in binary mode; file is null when the open fails, and each caller checks for
    // that itself or through SizeOf.
    explicit Stream(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {}
    ~Stream() {
        if (file != nullptr) std::fclose(file);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    std::FILE* file;
};

// Gives -1 for a null stream, a failed fstat, or anything that is not a regular file, so callers
// treat all three alike as unreadable.
int64_t SizeOf(std::FILE* file) {
    struct stat st {};
    if (file == nullptr || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

}  // namespace

RecordPager::RecordPager(std::string path, const RecordCodec& codec, int rowsPerPage)
    : path_(std::move(path)), codec_(codec), rows_(rowsPerPage) {
    const Stream stream(path_);
    const int64_t size = SizeOf(stream.file);
    // When the file or the codec is unusable, bad_ is set before counting, so count_ stays 0.
    if (size < 0 || rows_ <= 0 || codec_.fieldCount <= 0 || codec_.recordSize <= 0 ||
        codec_.toText == nullptr) {
        bad_ = true;
        return;
    }
    // The division truncates, so a 1081-byte file of 1080-byte records counts 1 record and the
    // leftover byte marks it wrong-sized.
    count_ = static_cast<uint32_t>(size / codec_.recordSize);
    if (size % codec_.recordSize != 0) bad_ = wrongSize_ = true;
}

bool RecordPager::ReadAll(std::string* bytes) {
    const Stream stream(path_);
    const size_t size = static_cast<size_t>(count_) * static_cast<size_t>(codec_.recordSize);
    // Comparing the current size with count_ records catches any growth or shrinking since the
    // pager last measured or wrote the file, so such a file is not overwritten.
    if (SizeOf(stream.file) != static_cast<int64_t>(size)) {
        bad_ = true;
        return false;
    }
    bytes->resize(size);
    // An empty file skips fread, because a zero-byte read returns 0 and would look like a failure.
    if (size > 0 && std::fread(bytes->data(), size, 1, stream.file) != 1) {
        bad_ = true;
        return false;
    }
    return true;
}

bool RecordPager::ReplaceAll(const std::string& bytes) {
    if (WriteFileAtomically(path_, bytes)) return true;
    bad_ = true;
    return false;
}

void ResetRecordBytes(const RecordCodec& codec, uint8_t* record) {
    // Chooses the record kind by its size alone, so the record types must all differ in size;
    // duplicate case labels would not compile. Unknown sizes get all-zero bytes.
    switch (codec.recordSize) {
        case sizeof(BirthPlace): {
            std::memset(record, 0, sizeof(BirthPlace));
            // BirthPlace is built as an object and serialised through WriteRecord instead of being
            // constructed over the bytes.
            BirthPlace().WriteRecord(record);
            break;
        }
        case sizeof(DstCorrection): ResetRaw<DstCorrection>(record); break;
        case sizeof(CountryDirectoryEntry): ResetRaw<CountryDirectoryEntry>(record); break;
        case sizeof(FixedStar): ResetRaw<FixedStar>(record); break;
        default:
            std::memset(record, 0, static_cast<size_t>(codec.recordSize));
    }
}

RecordPager::Page RecordPager::ReadPage() {
    Page page;
    if (bad_ || first_ >= count_) return page;
    const Stream stream(path_);
    const size_t size = static_cast<size_t>(codec_.recordSize);
    if (stream.file == nullptr ||
        std::fseek(stream.file, static_cast<long>(first_ * size), SEEK_SET) != 0) {
        bad_ = true;
        return page;
    }
    std::vector<uint8_t> record(size);
    // Stops at the end of the file or after rows_ rows. With count 30, first 24 and 12 rows, this
    // reads 6 rows.
    for (uint32_t p = first_; p < count_ && p - first_ < static_cast<uint32_t>(rows_); ++p) {
        if (std::fread(record.data(), size, 1, stream.file) != 1) {
            bad_ = true;
            break;
        }
        std::vector<std::u16string>& row = page.emplace_back();
        for (int f = 0; f < codec_.fieldCount; ++f) {
            // The buffer is zeroed on each pass so the text stays terminated whatever the codec
            // writes, and the row takes the units up to the first zero.
            char16_t text[kPagerFieldUnits] = {};
            codec_.toText(f, record.data(), text, kPagerFieldUnits);
            row.emplace_back(text);
        }
    }
    return page;
}

RecordPager::SaveOutcome RecordPager::SavePage(const Page& texts, int lastRowShown) {
    SaveOutcome outcome;
    if (bad_ || codec_.fromText == nullptr) {
        outcome.kind = SaveOutcome::kIoFailed;
        return outcome;
    }
    int lastFilled = -1;
    for (int r = 0; r < static_cast<int>(texts.size()) && r < rows_; ++r) {
        for (const std::u16string& t : texts[static_cast<size_t>(r)])
            if (!t.empty()) lastFilled = r;
    }
    // Shown rows are saved even when blank. With rows 0 to 2 filled and lastRowShown 11 on a
    // 12-row page, rows 0 to 11 go through the codec, rows 3 to 11 with empty texts.
    const int last = std::max(lastFilled, std::min(lastRowShown, rows_ - 1));
    // Nothing filled and no row shown: the outcome is kSaved and nothing is read or written.
    if (last < 0) return outcome;

    // Missing rows and fields count as empty text, and longer texts are cut to 299 units.
    const auto text = [&texts](int r, int f) -> std::u16string {
        if (r >= static_cast<int>(texts.size()) ||
            f >= static_cast<int>(texts[static_cast<size_t>(r)].size()))
            return u"";
        std::u16string t = texts[static_cast<size_t>(r)][static_cast<size_t>(f)];
        if (t.size() > kPagerFieldUnits - 1) t.resize(kPagerFieldUnits - 1);
        return t;
    };
    const size_t size = static_cast<size_t>(codec_.recordSize);
    std::vector<uint8_t> record(size);
    char16_t error[kPagerFieldUnits - 1];
    // Every field is checked before anything is written.
    for (int r = 0; r <= last; ++r) {
        // The check pass works on scratch bytes; the file has not been read yet, so a refusal
        // costs no I/O.
        ResetRecordBytes(codec_, record.data());
        for (int f = 0; f < codec_.fieldCount; ++f) {
            // Cleared before each call, so a codec that refuses without writing a message gives an
            // empty error.
            error[0] = 0;
            if (!codec_.fromText(f, record.data(), text(r, f).c_str(), error,
                                 kPagerFieldUnits - 1)) {
                outcome.kind = SaveOutcome::kFieldRefused;
                outcome.row = r;
                outcome.field = f;
                outcome.error = error;
                return outcome;
            }
        }
    }
    std::string file;
    if (!ReadAll(&file)) {
        outcome.kind = SaveOutcome::kIoFailed;
        return outcome;
    }
    // count_ is updated only after ReplaceAll succeeds, so a failed write leaves the count
    // matching the file on disk.
    uint32_t count = count_;
    for (int r = 0; r <= last; ++r) {
        const uint32_t position = first_ + static_cast<uint32_t>(r);
        if (position < count) {
            // Starting from the stored record keeps the bytes that no field shows, such as a
            // star's cache.
            std::memcpy(record.data(), file.data() + position * size, size);
        } else {
            ResetRecordBytes(codec_, record.data());
        }
        for (int f = 0; f < codec_.fieldCount; ++f) {
            static_cast<void>(codec_.fromText(f, record.data(), text(r, f).c_str(), error,
                                              kPagerFieldUnits - 1));  // checked above
        }
        // Each saved star is marked valid, including an existing star whose flag was clear.
        if (codec_.recordSize == sizeof(FixedStar)) record[offsetof(FixedStar, valid)] = 1;
        const char* bytes = reinterpret_cast<const char*>(record.data());
        if (position < count) {
            file.replace(position * size, size, bytes, size);
        } else {  // rows past the end follow one another: position == count
            file.append(bytes, size);
            ++count;
        }
    }
    if (!ReplaceAll(file)) {
        outcome.kind = SaveOutcome::kIoFailed;
        return outcome;
    }
    count_ = count;
    return outcome;
}

// Reads only the one record and decodes field 0.
std::u16string RecordPager::FirstFieldOf(uint32_t index) {
    if (bad_ || index >= count_) return u"";
    const Stream stream(path_);
    const size_t size = static_cast<size_t>(codec_.recordSize);
    std::vector<uint8_t> record(size);
    if (stream.file == nullptr ||
        std::fseek(stream.file, static_cast<long>(index * size), SEEK_SET) != 0 ||
        std::fread(record.data(), size, 1, stream.file) != 1) {
        bad_ = true;
        return u"";
    }
    char16_t text[kPagerFieldUnits] = {};
    codec_.toText(0, record.data(), text, kPagerFieldUnits);
    return text;
}

bool RecordPager::DeleteRecord(uint32_t index) {
    if (bad_ || index >= count_) return false;
    std::string file;
    if (!ReadAll(&file)) return false;
    const size_t size = static_cast<size_t>(codec_.recordSize);
    // Later records shift down one slot. Deleting index 5 of 1080-byte records removes bytes 5400
    // to 6479; first_ is left unchanged.
    file.erase(index * size, size);
    if (!ReplaceAll(file)) return false;
    // The count drops only after the new file is in place.
    --count_;
    return true;
}

uint32_t RecordPager::PageBack() const {
    const uint32_t rows = static_cast<uint32_t>(rows_);
    // The result is clamped at 0. With 12 rows, first 5 gives 0 and first 20 gives 8.
    return first_ < rows ? 0 : first_ - rows;
}

uint32_t RecordPager::PageForward() const {
    // With 12 rows and count 30, first 12 gives 24, and first 24 gives 36, which falls back to the
    // last record, 29. An empty file gives 0.
    const uint32_t next = first_ + static_cast<uint32_t>(rows_);
    if (next < count_) return next;
    return count_ > 0 ? count_ - 1 : 0;
}

}  // namespace kv
