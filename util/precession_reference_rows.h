#pragma once

// Test support: the rows of testdata/precession_reference.txt (made with ERFA by
// make_precession_reference.py).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/guarded_math.h"

namespace kv::testing {

// The lines whose first word is `kind`, as numbers.
inline std::vector<std::vector<double>> PrecessionReference(const std::string& kind) {
    std::ifstream in(KV_TESTDATA_DIR "/precession_reference.txt");
    EXPECT_TRUE(in.good());
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != kind) continue;
        std::vector<double> row;
        for (double v; words >> v;) row.push_back(v);
        rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << kind;
    return rows;
}

inline double AngleDiff(double a, double b) { return std::remainder(a - b, kTwoPi); }

}  // namespace kv::testing
