#pragma once

// RecordList: an ordered list of fixed-size records, loaded from and saved to files of raw
// records laid end to end (no header). Indexes follow list order; records live in their own
// heap nodes, so a pointer from GetAt stays valid until that record is removed.
//
// A record type used with Load/Save either converts itself, with
//   static constexpr size_t kRecordSize;  void ReadRecord(const uint8_t*);
//   void WriteRecord(uint8_t*) const;
// or is trivially copyable and stored as its sizeof bytes, with two optional hooks:
//   void AfterRead()              makes a record read from a file safe to use (texts ended
//                                 inside their arrays, in-memory state reset)
//   void BeforeWrite()            zeroes what must not reach the file (padding)

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "settings/hoare_sort.h"
#include "util/text_string.h"

namespace kv {

namespace record_file {
// Size of the file in bytes; -1 when it cannot be examined or is no regular file.
int64_t FileSize(const char16_t* path);
// Reads whole records of `size` bytes, in file order, handing each to `sink`; a trailing
// partial record is never handed over. False when the file cannot be opened.
[[nodiscard]] bool ReadRecords(const char16_t* path, size_t size,
                               void (*sink)(void* context, const void* record), void* context);
// Replaces the file atomically with `bytes`. False, the old file untouched, on any failure.
// Without replace, only when no file of that name exists.
[[nodiscard]] bool WriteAtomically(const char16_t* path, const std::string& bytes,
                                   bool replace = true);
}  // namespace record_file

template <class R>
concept SelfConvertingRecord = requires(R& r, const R& c, const uint8_t* in, uint8_t* out) {
    { R::kRecordSize } -> std::convertible_to<size_t>;
    r.ReadRecord(in);
    c.WriteRecord(out);
};

template <class R>
constexpr size_t RecordSizeOf() {
    if constexpr (SelfConvertingRecord<R>) {
        return R::kRecordSize;
    } else {
        static_assert(std::is_trivially_copyable_v<R>, "raw records must be trivially copyable");
        return sizeof(R);
    }
}

template <class R>
class RecordList {
  public:
    static constexpr int32_t kGrowth = 5;

    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() = default;

    int32_t GetCount() const { return static_cast<int32_t>(nodes_.size()); }
    // Entries of the index array: grows by kGrowth when an append finds it full.
    int32_t GetCapacity() const { return capacity_; }
    bool IsSorted() const { return sorted_ != 0; }
    const TextString& GetPath() const { return path_; }

    // A copy at the end; silently not added when memory runs out.
    void Append(const R& record) {
        try {
            // The vector grows geometrically underneath; the capacity shown keeps the list's
            // own step.
            nodes_.push_back(std::make_unique<R>(record));
        } catch (const std::bad_alloc&) {
            return;
        }
        if (GetCount() > capacity_) capacity_ += kGrowth;
        sorted_ = 0;
    }

    // Indexes outside 0..count-1 (negative ones included) give false or null.
    [[nodiscard]] bool GetAt(int index, R* out) const {
        const R* r = GetAt(index);
        if (r == nullptr || out == nullptr) return false;
        if (out != r) *out = *r;
        return true;
    }
    R* GetAt(int index) {
        return InRange(index) ? nodes_[static_cast<size_t>(index)].get() : nullptr;
    }
    const R* GetAt(int index) const {
        return InRange(index) ? nodes_[static_cast<size_t>(index)].get() : nullptr;
    }
    bool SetAt(int index, const R& record) {
        R* r = GetAt(index);
        if (r == nullptr) return false;
        if (r != &record) *r = record;
        sorted_ = 0;
        return true;
    }
    bool RemoveAt(int index) {
        if (!InRange(index)) return false;
        nodes_.erase(nodes_.begin() + index);
        return true;
    }
    bool RemoveFirst() { return RemoveAt(0); }
    void RemoveAll() {
        nodes_.clear();
        nodes_.shrink_to_fit();
        capacity_ = 0;
    }

    // Empties this list, then copies every record of source, its sorted flag and its path.
    void CopyFrom(const RecordList& source) {
        if (&source == this) return;
        RemoveAll();
        for (const auto& node : source.nodes_) Append(*node);
        sorted_ = source.sorted_;
        path_ = source.path_;
    }

    // Appends the records of the file. The file must hold a positive whole number of records;
    // otherwise nothing is read. True when the list then holds at least one record.
    [[nodiscard]] bool Load(const char16_t* path) {
        constexpr size_t kSize = RecordSizeOf<R>();
        if (path == nullptr) return false;
        path_ = TextString(path);
        const int64_t size = record_file::FileSize(path);
        if (size <= 0 || size % static_cast<int64_t>(kSize) != 0) return false;
        if (!record_file::ReadRecords(path, kSize, &RecordList::AppendRaw, this)) return false;
        return GetCount() > 0;
    }

    // Writes every record in list order to path (null: the list's own path), atomically.
    // An empty list leaves an empty file. With adoptPath the list then keeps the new path.
    [[nodiscard]] bool Save(const char16_t* path, bool adoptPath = false) {
        return Write(path, true, adoptPath);
    }
    // The same, refused (false, the file untouched) when the file exists and overwrite is
    // false. With keepPath a given path becomes the list's own.
    [[nodiscard]] bool Save(const char16_t* path, bool overwrite, bool keepPath) {
        return Write(path, overwrite, keepPath && path != nullptr);
    }

    // Quicksort on less (Hoare partition, not stable) unless already sorted.
    template <class Less>
    void Sort(Less less) {
        if (sorted_ == 0 && GetCount() > 1) QuickSort(0, GetCount() - 1, less);
        sorted_ = 1;
    }

    // The same on the record's own order (its operator<). Always true.
    bool SortOnce() {
        Sort(std::less<R>());
        return true;
    }
    void QuickSort(int first, int last) { QuickSort(first, last, std::less<R>()); }

    // Hoare partition around the middle record, the smaller part by recursion and the larger
    // by iteration, so the depth stays below log2 of the count whatever the order. Both scans stop at records equal to the pivot, which are exchanged, so the
    // final order of equal keys is the one these steps give. Every exchange clears the
    // sorted flag.
    template <class Less>
    void QuickSort(int first, int last, Less less) {
        if (!InRange(first) || !InRange(last)) return;
        while (first < last) {
            const R pivot = *nodes_[static_cast<size_t>((first + last) / 2)];
            int i = first;
            int j = last;
            do {
                // The bounds keep a key order that is not a strict weak order (values read
                // from a damaged file) inside the range.
                while (i < last && less(*nodes_[static_cast<size_t>(i)], pivot)) ++i;
                while (j > first && less(pivot, *nodes_[static_cast<size_t>(j)])) --j;
                if (i <= j) {
                    std::swap(nodes_[static_cast<size_t>(i)], nodes_[static_cast<size_t>(j)]);
                    sorted_ = 0;
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - first < last - i) {
                if (first < j) QuickSort(first, j, less);
                first = i;
            } else {
                if (i < last) QuickSort(i, last, less);
                last = j;
            }
        }
    }

    // The same order as QuickSort on keyOf(a) < keyOf(b), where keyOf gives each record a key
    // of a strict total order (a double that is never NaN): its worst case takes O(n log^2 n)
    // comparisons instead of O(n^2) (hoare_sort.h).
    template <class KeyOf>
    void QuickSortByKey(int first, int last, KeyOf keyOf) {
        if (!InRange(first) || !InRange(last)) return;
        using Key = std::remove_cvref_t<decltype(keyOf(std::declval<const R&>()))>;
        std::vector<Key> keys;
        keys.reserve(nodes_.size());
        for (const auto& node : nodes_) keys.push_back(keyOf(*node));
        HoareSorter sorter(keys, [this](int i, int j) {
            std::swap(nodes_[static_cast<size_t>(i)], nodes_[static_cast<size_t>(j)]);
            sorted_ = 0;
        });
        sorter.Sort(first, last);
    }

  protected:
    void SetSorted(bool sorted) { sorted_ = sorted ? 1 : 0; }

  private:
    [[nodiscard]] bool Write(const char16_t* path, bool replace, bool adoptPath) {
        constexpr size_t kSize = RecordSizeOf<R>();
        TextString target = path != nullptr ? TextString(path) : path_;
        if (target.IsNullOrEmpty()) return false;
        std::string bytes;
        try {
            bytes.reserve(nodes_.size() * kSize);
            uint8_t raw[kSize];
            for (const auto& node : nodes_) {
                if constexpr (SelfConvertingRecord<R>) {
                    node->WriteRecord(raw);
                } else {
                    R copy = *node;
                    if constexpr (requires(R & r) { r.BeforeWrite(); }) copy.BeforeWrite();
                    std::memcpy(raw, static_cast<const void*>(&copy), kSize);
                }
                bytes.append(reinterpret_cast<const char*>(raw), kSize);
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!record_file::WriteAtomically(target.GetBuffer(), bytes, replace)) return false;
        if (adoptPath) path_ = target;
        return true;
    }

    bool InRange(int index) const { return index >= 0 && index < GetCount(); }

    static void AppendRaw(void* context, const void* bytes) {
        R record;
        if constexpr (SelfConvertingRecord<R>) {
            record.ReadRecord(static_cast<const uint8_t*>(bytes));
        } else {
            std::memcpy(static_cast<void*>(&record), bytes, sizeof(R));
            if constexpr (requires(R & r) { r.AfterRead(); }) record.AfterRead();
        }
        static_cast<RecordList*>(context)->Append(record);
    }

    std::vector<std::unique_ptr<R>> nodes_;
    int32_t capacity_ = 0;
    uint8_t sorted_ = 0;
    TextString path_;
};

}  // namespace kv
