#pragma once

// The record lists' quicksort on an array of keys: Hoare partition around the middle key,
// both scans strict, keys equal to the pivot exchanged, the smaller part by recursion and the
// larger by iteration. Each exchange of two keys is also made by the caller's swap, so the
// records end in the order of RecordList::QuickSort, equal keys included.
//
// A range that the steps keep splitting unevenly (beyond twice log2 of its size in depth)
// is finished by the same steps, whose scans then jump over runs of keys through a tree of
// the keys' minima and maxima: a partition costs O(log n) an exchange instead of O(n), and
// the worst order sorts in O(n log^2 n) comparisons instead of O(n^2).
//
// Key: any type whose operator< is a strict total order (for doubles: no NaN).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace kv {

template <class Key, class Swap>
class HoareSorter {
  public:
    HoareSorter(std::vector<Key>& keys, Swap swap) : keys_(keys), swap_(std::move(swap)) {}

    // Sorts keys[first..last]; a range outside the array is left alone. depthLimit: the
    // depth from which the scans jump (negative: twice log2 of the range's size, and more).
    void Sort(int first, int last, int depthLimit = -1) {
        if (first < 0 || last >= static_cast<int>(keys_.size()) || first >= last) return;
        const unsigned size = static_cast<unsigned>(last - first + 1);
        depthLimit_ = depthLimit >= 0 ? depthLimit : 2 * static_cast<int>(std::bit_width(size)) + 4;
        SortSteps(first, last, 0);
    }

  private:
    // The steps with scans one key at a time, down to the depth limit.
    void SortSteps(int first, int last, int depth) {
        while (first < last) {
            if (depth >= depthLimit_) return JumpingSort(first, last);
            ++depth;
            const Key pivot = keys_[static_cast<size_t>((first + last) / 2)];
            int i = first;
            int j = last;
            do {
                while (i < last && keys_[static_cast<size_t>(i)] < pivot) ++i;
                while (j > first && pivot < keys_[static_cast<size_t>(j)]) --j;
                if (i <= j) Exchange(i++, j--);
            } while (i <= j);
            if (j - first < last - i) {
                if (first < j) SortSteps(first, j, depth);
                first = i;
            } else {
                if (i < last) SortSteps(i, last, depth);
                last = j;
            }
        }
    }

    // The same steps over a range, the scans jumping through the tree of its keys.
    void JumpingSort(int first, int last) {
        base_ = first;
        size_ = last - first + 1;
        leaves_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(size_)));
        low_.assign(static_cast<size_t>(2 * leaves_), Key{});
        high_.assign(static_cast<size_t>(2 * leaves_), Key{});
        for (int k = 0; k < size_; ++k) {
            low_[static_cast<size_t>(leaves_ + k)] = keys_[static_cast<size_t>(base_ + k)];
            high_[static_cast<size_t>(leaves_ + k)] = keys_[static_cast<size_t>(base_ + k)];
        }
        for (int node = leaves_ - 1; node >= 1; --node) Refresh(node);
        jumping_ = true;
        JumpingSteps(first, last);
        jumping_ = false;
    }

    void JumpingSteps(int first, int last) {
        while (first < last) {
            const Key pivot = keys_[static_cast<size_t>((first + last) / 2)];
            int i = first;
            int j = last;
            do {
                // while (i < last && key[i] < pivot) ++i, and its mirror for j.
                const int stopUp = FirstNotBelow(i, last - 1, pivot);
                i = stopUp < 0 ? std::max(i, last) : stopUp;
                const int stopDown = LastNotAbove(first + 1, j, pivot);
                j = stopDown < 0 ? std::min(j, first) : stopDown;
                if (i <= j) Exchange(i++, j--);
            } while (i <= j);
            if (j - first < last - i) {
                if (first < j) JumpingSteps(first, j);
                first = i;
            } else {
                if (i < last) JumpingSteps(i, last);
                last = j;
            }
        }
    }

    void Exchange(int i, int j) {
        if (i != j) {
            std::swap(keys_[static_cast<size_t>(i)], keys_[static_cast<size_t>(j)]);
            if (jumping_) {
                Update(i);
                Update(j);
            }
        }
        swap_(i, j);
    }

    // Leaves past the range hold any key: a query never reaches them, and their bounds only
    // make a search look closer.
    void Refresh(int node) {
        const size_t n = static_cast<size_t>(node);
        low_[n] = std::min(low_[2 * n], low_[2 * n + 1]);
        high_[n] = std::max(high_[2 * n], high_[2 * n + 1]);
    }

    void Update(int position) {
        int node = leaves_ + position - base_;
        low_[static_cast<size_t>(node)] = keys_[static_cast<size_t>(position)];
        high_[static_cast<size_t>(node)] = keys_[static_cast<size_t>(position)];
        for (node /= 2; node >= 1; node /= 2) Refresh(node);
    }

    // The first position of from..to whose key is not below the pivot; -1 when none.
    int FirstNotBelow(int from, int to, const Key& pivot) const {
        if (from > to) return -1;
        return FindFirst(1, 0, leaves_ - 1, from - base_, to - base_, pivot);
    }
    int FindFirst(int node, int left, int right, int from, int to, const Key& pivot) const {
        if (right < from || left > to || high_[static_cast<size_t>(node)] < pivot) return -1;
        if (left == right) return left + base_;
        const int middle = (left + right) / 2;
        const int found = FindFirst(2 * node, left, middle, from, to, pivot);
        return found >= 0 ? found : FindFirst(2 * node + 1, middle + 1, right, from, to, pivot);
    }

    // The last position of from..to whose key is not above the pivot; -1 when none.
    int LastNotAbove(int from, int to, const Key& pivot) const {
        if (from > to) return -1;
        return FindLast(1, 0, leaves_ - 1, from - base_, to - base_, pivot);
    }
    int FindLast(int node, int left, int right, int from, int to, const Key& pivot) const {
        if (right < from || left > to || pivot < low_[static_cast<size_t>(node)]) return -1;
        if (left == right) return left + base_;
        const int middle = (left + right) / 2;
        const int found = FindLast(2 * node + 1, middle + 1, right, from, to, pivot);
        return found >= 0 ? found : FindLast(2 * node, left, middle, from, to, pivot);
    }

    std::vector<Key>& keys_;
    Swap swap_;
    int depthLimit_ = 0;
    bool jumping_ = false;
    // The tree of the jumping range: node 1 the whole, node n's children 2n and 2n + 1,
    // leaf k of position base_ + k.
    int base_ = 0;
    int size_ = 0;
    int leaves_ = 0;
    std::vector<Key> low_;
    std::vector<Key> high_;
};

}  // namespace kv
