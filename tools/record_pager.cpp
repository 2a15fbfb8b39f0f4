#include "tools/record_pager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"

namespace kv {
namespace {

template <class R>
void ResetRaw(uint8_t* record) {
    std::memset(record, 0, sizeof(R));
    R* fresh = new (record) R();
    if constexpr (requires(R & r) { r.BeforeWrite(); }) fresh->BeforeWrite();
}

}  // namespace

RecordPager::RecordPager(std::FILE* file, const RecordCodec& codec, int rowsPerPage)
    : file_(file), codec_(codec), rows_(rowsPerPage) {
    struct stat st {};
    if (file_ == nullptr || rows_ <= 0 || codec_.fieldCount <= 0 || codec_.recordSize <= 0 ||
        codec_.toText == nullptr || fstat(fileno(file_), &st) != 0) {
        bad_ = true;
        return;
    }
    count_ = static_cast<uint32_t>(st.st_size / codec_.recordSize);
    if (st.st_size % codec_.recordSize != 0) bad_ = wrongSize_ = true;
}

bool RecordPager::ReadAt(uint32_t index, uint8_t* record) {
    return Transfer(index, [&] {
        return std::fread(record, static_cast<size_t>(codec_.recordSize), 1, file_) == 1;
    });
}

bool RecordPager::WriteAt(uint32_t index, const uint8_t* record) {
    return Transfer(index, [&] {
        return std::fwrite(record, static_cast<size_t>(codec_.recordSize), 1, file_) == 1;
    });
}

void RecordPager::ResetRecord(uint8_t* record) const {
    switch (codec_.recordSize) {
        case sizeof(BirthPlace): {
            std::memset(record, 0, sizeof(BirthPlace));
            BirthPlace().WriteRecord(record);
            break;
        }
        case sizeof(DstCorrection): ResetRaw<DstCorrection>(record); break;
        case sizeof(CountryDirectoryEntry): ResetRaw<CountryDirectoryEntry>(record); break;
        case sizeof(FixedStar): ResetRaw<FixedStar>(record); break;
        default: std::memset(record, 0, static_cast<size_t>(codec_.recordSize));
    }
}

RecordPager::Page RecordPager::ReadPage() {
    Page page;
    if (bad_) return page;
    std::vector<uint8_t> record(static_cast<size_t>(codec_.recordSize));
    for (uint32_t p = first_; p < count_ && p - first_ < static_cast<uint32_t>(rows_); ++p) {
        if (!ReadAt(p, record.data())) break;
        std::vector<std::u16string>& row = page.emplace_back();
        for (int f = 0; f < codec_.fieldCount; ++f) {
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
    const int last = std::max(lastFilled, std::min(lastRowShown, rows_ - 1));
    if (last < 0) return outcome;

    const auto text = [&texts](int r, int f) -> std::u16string {
        if (r >= static_cast<int>(texts.size()) ||
            f >= static_cast<int>(texts[static_cast<size_t>(r)].size()))
            return u"";
        std::u16string t = texts[static_cast<size_t>(r)][static_cast<size_t>(f)];
        if (t.size() > kPagerFieldUnits - 1) t.resize(kPagerFieldUnits - 1);
        return t;
    };
    std::vector<uint8_t> record(static_cast<size_t>(codec_.recordSize));
    char16_t error[kPagerFieldUnits - 1];
    // Every field is checked before anything is written.
    for (int r = 0; r <= last; ++r) {
        ResetRecord(record.data());
        for (int f = 0; f < codec_.fieldCount; ++f) {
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
    for (int r = 0; r <= last; ++r) {
        const uint32_t position = first_ + static_cast<uint32_t>(r);
        if (position < count_) {
            if (!ReadAt(position, record.data())) {
                outcome.kind = SaveOutcome::kIoFailed;
                return outcome;
            }
        } else {
            ResetRecord(record.data());
        }
        for (int f = 0; f < codec_.fieldCount; ++f) {
            static_cast<void>(codec_.fromText(f, record.data(), text(r, f).c_str(), error,
                                              kPagerFieldUnits - 1));  // checked above
        }
        if (codec_.recordSize == sizeof(FixedStar)) record[offsetof(FixedStar, valid)] = 1;
        if (!WriteAt(position, record.data())) {
            outcome.kind = SaveOutcome::kIoFailed;
            return outcome;
        }
        if (position >= count_) ++count_;
    }
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) {
        bad_ = true;
        outcome.kind = SaveOutcome::kIoFailed;
    }
    return outcome;
}

std::u16string RecordPager::FirstFieldOf(uint32_t index) {
    std::vector<uint8_t> record(static_cast<size_t>(codec_.recordSize));
    if (bad_ || index >= count_ || !ReadAt(index, record.data())) return u"";
    char16_t text[kPagerFieldUnits] = {};
    codec_.toText(0, record.data(), text, kPagerFieldUnits);
    return text;
}

bool RecordPager::DeleteRecord(uint32_t index) {
    if (bad_ || index >= count_) return false;
    std::vector<uint8_t> record(static_cast<size_t>(codec_.recordSize));
    for (uint32_t k = index; k + 1 < count_; ++k) {
        if (!ReadAt(k + 1, record.data()) || !WriteAt(k, record.data())) return false;
    }
    if (std::fflush(file_) != 0 ||
        ftruncate(fileno(file_), static_cast<off_t>(count_ - 1) * codec_.recordSize) != 0 ||
        fsync(fileno(file_)) != 0) {
        bad_ = true;
        return false;
    }
    --count_;
    return true;
}

uint32_t RecordPager::PageBack() const {
    const uint32_t rows = static_cast<uint32_t>(rows_);
    return first_ < rows ? 0 : first_ - rows;
}

uint32_t RecordPager::PageForward() const {
    const uint32_t next = first_ + static_cast<uint32_t>(rows_);
    if (next < count_) return next;
    return count_ > 0 ? count_ - 1 : 0;
}

}  // namespace kv
