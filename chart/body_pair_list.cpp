/*
 * Keeps the pairs in a vector and tracks capacity separately. Append raises that capacity five
 * entries at a time and rewinds the scan position, while RemoveFirst and GetAt leave the scan
 * position untouched.
 */
#include "chart/body_pair_list.h"

#include <cstddef>
#include <new>

namespace kv {

void BodyPairList::Append(uint16_t pair) {
    try {
        if (GetCount() >= capacity_) {
            pairs_.reserve(static_cast<std::size_t>(capacity_ + kGrowth));
            capacity_ += kGrowth;
        }
        pairs_.push_back(pair);
    } catch (const std::bad_alloc&) {
        return;
    }
    // A failed allocation returns before this line, so the old scan position survives it.
    scan_ = 0;
}

bool BodyPairList::RemoveFirst() {
    if (pairs_.empty()) return false;
    pairs_.erase(pairs_.begin());
    return true;
}

bool BodyPairList::GetAt(int index, uint16_t* pair) const {
    if (index < 0 || index >= GetCount() || pair == nullptr) return false;
    *pair = pairs_[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace kv
