#pragma once

#include <cstdint>

namespace kv {

// Every array of the series tables holds its count of entries rounded up to a multiple of this
// (the widest vector, eight doubles), the rest zero terms, so that kernels need no tail loop.
inline constexpr int kSeriesPad = 8;

// The argument of a periodic term is a combination of integer multiples of the mean arguments;
// its cosine and sine are products of those of each multiple, by angle addition in the order of
// the factors. The products are built as a tree of nodes, so that combinations that begin alike
// share them: a leaf node is one multiple (or the empty combination, multiple 0: cos 1, sin 0),
// any other node is its parent node times one more multiple. Cosines and sines are held in
// pairs, and positions are given as pair offsets (twice the position: the offset of the cosine
// in doubles): factor[i], that of a multiple in the per-instant table of the cosine and sine of
// each multiple (a negative multiple holds minus the sine); parent[i], that of a node of an
// earlier run; a term names its node the same way. Runs are computed in order; padding nodes
// repeat multiple 0 of node 0.
struct SeriesNodeRun {
    int start;
    int count;  // a multiple of kSeriesPad
    bool leaf;
};

struct SeriesNodes {
    const std::uint16_t* parent;
    const std::uint16_t* factor;
    const SeriesNodeRun* runs;
    int runCount;
    int count;  // nodes of all runs
};

}  // namespace kv
