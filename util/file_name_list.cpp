/*
 * Keeps each text in a heap node linked to its neighbours, next to a realloc'd array of node
 * pointers in the same order. Add and RemoveAt update the links and the array together, so
 * index[i] is entry i and following next from index[0] visits the same order.
 */
#include "util/file_name_list.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kv {

void FileNameList::Add(const TextString& text) {
    auto* node = new (std::nothrow) FileNameNode;
    if (node == nullptr) return;
    node->text = text;
    // The array grows by growthStep slots at a time: six Adds take capacity from 0 to 5 and then
    // to 10. New slots are zeroed, so unused slots hold null.
    if (count + 1 > capacity) {
        auto* grown = static_cast<FileNameNode**>(
            std::realloc(index, sizeof(FileNameNode*) * (capacity + growthStep)));
        // A failed realloc leaves the old array valid, and the node is freed, so the list stays
        // unchanged.
        if (grown == nullptr) {
            delete node;
            return;
        }
        std::memset(grown + capacity, 0, sizeof(FileNameNode*) * growthStep);
        index = grown;
        capacity += growthStep;
    }
    if (count > 0) {
        node->previous = index[count - 1];
        index[count - 1]->next = node;
    }
    index[count++] = node;
    cursor = node;
    sorted = 0;
}

bool FileNameList::RemoveAt(int i) {
    if (i < 0 || i >= count) return false;
    FileNameNode* node = index[i];
    if (node->previous != nullptr) node->previous->next = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    if (cursor == node) cursor = node->next;
    delete node;
    // Shifts every slot after i down by one, up to capacity rather than count, then nulls the
    // freed last slot so slots past count stay null.
    std::memmove(index + i, index + i + 1, sizeof(FileNameNode*) * (capacity - i - 1));
    index[capacity - 1] = nullptr;
    --count;
    return true;
}

void FileNameList::Clear() {
    while (count > 0) RemoveAt(0);
    // Every node is freed by this point; releasing the index means the next Add grows again from
    // capacity 0.
    std::free(index);
    index = nullptr;
    capacity = 0;
    cursor = nullptr;
}

bool FileNameList::GetNext(TextString& out) {
    if (cursor == nullptr) return false;
    out = cursor->text;
    cursor = cursor->next;
    return true;
}

bool FileNameList::SetAt(int i, const TextString& text) {
    if (i < 0 || i >= count) return false;
    index[i]->text = text;
    sorted = 0;
    return true;
}

}  // namespace kv
