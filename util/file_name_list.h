#pragma once

// FileNameList: an ordered list of texts (recent files, chosen files, folder listings),
// linked both ways for iteration and indexed by an array for access by position.

#include <cstdint>

#include "util/text_string.h"

namespace kv {

struct FileNameNode {
    FileNameNode* previous = nullptr;
    FileNameNode* next = nullptr;
    TextString text;
};

class FileNameList {
public:
    FileNameList() = default;
    ~FileNameList() { Clear(); }
    FileNameList(const FileNameList&) = delete;
    FileNameList& operator=(const FileNameList&) = delete;

    // Appends a copy; the cursor moves to the new node. Out of memory: the list is unchanged.
    void Add(const TextString& text);
    // False when i is outside 0..count-1. A cursor on the removed node moves to its next.
    bool RemoveAt(int i);
    // Removes every node and releases the index; the cursor becomes none.
    void Clear();
    // Copies the cursor's text into out and advances; false (out unchanged) past the end.
    bool GetNext(TextString& out);
    // Puts the cursor on entry 0 (none for an empty list).
    void Rewind() { cursor = count > 0 ? index[0] : nullptr; }

    int32_t GetCount() const { return count; }
    int32_t GetCapacity() const { return capacity; }
    // Entry i, for 0 <= i < count.
    const TextString& GetAt(int i) const { return index[i]->text; }
    // Replaces the text of entry i; the list is then no longer known to be sorted.
    bool SetAt(int i, const TextString& text);
    bool IsSorted() const { return sorted != 0; }
    void SetSorted(bool value) { sorted = value ? 1 : 0; }

private:
    FileNameNode* cursor = nullptr;
    int32_t count = 0;
    FileNameNode** index = nullptr;
    int32_t growthStep = 5;
    int32_t capacity = 0;
    uint8_t sorted = 0;
};

}  // namespace kv
