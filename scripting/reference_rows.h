#pragma once

// Data lines of a committed reference table of the tests, split on blanks ('#' lines dropped);
// the path is relative to the source folder.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv::testing {

inline std::vector<std::vector<std::string>> ReadReferenceRows(const std::string& relativePath) {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/" + relativePath);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string f; fields >> f;) row.push_back(f);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kv::testing
