#!/usr/bin/python3
"""The reference-data sort, transcribed step by step, for tests of the order of equal keys.

The records are sorted in place by a Hoare partition around the middle record (scratch
copies as the pivot), scanning up from the left and down from the right, both scans strict,
records equal to the pivot exchanged; the right part by recursion, the left part by
iteration. Keys are compared as sequences of UTF-16 code units (unsigned), a proper prefix
first: no case folding, no locale.

    record_sort.py KEY [KEY ...]

prints, one a line, the input positions (from 0) of the records in their sorted order.
"""
import sys


def units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def quick_sort(records, lo, hi, less):
    count = len(records)

    def read(k):
        return records[k] if 0 <= k < count else None

    while True:
        pivot = read((lo + hi) // 2)  # positions are never negative here
        j, i = lo, hi
        while True:
            scratch = read(j)
            while scratch is not None and less(scratch, pivot):
                j += 1
                scratch = read(j)
            scratch = read(i)
            while scratch is not None and less(pivot, scratch):
                i -= 1
                scratch = read(i)
            if j > i:
                break
            a, b = read(j), read(i)
            if 0 <= j < count:
                records[j] = b
            if 0 <= i < count:
                records[i] = a
            j += 1
            i -= 1
            if j > i:
                break
        if j < hi:
            quick_sort(records, j, hi, less)
        if lo < i:
            hi = i
            continue
        return


def sorted_positions(keys):
    records = [(units(k), n) for n, k in enumerate(keys)]
    if len(records) > 1:
        quick_sort(records, 0, len(records) - 1, lambda a, b: a[0] < b[0])
    return [n for _, n in records]


def main(argv):
    for n in sorted_positions(argv):
        print(n)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
