#pragma once

// What the report tests need to read reports back with programs that are not ours: a scratch
// folder, a command runner, and the text of pandoc's JSON reading.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "util/file_test_support.h"

namespace kv::test {

// A fresh folder, removed with its contents at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kv_report_readers_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    }
    ~ScratchFolder() {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Save(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

  private:
    std::filesystem::path folder_;
};

// The text of a pandoc JSON node, in document order: its Str texts and the texts of its Code
// nodes (fixed-pitch text), with a blank for its spaces and line breaks and around every
// block. pandoc cuts a word into several Str at each escape, each in its own formatting
// nodes, so words are found in the text.
inline void Flatten(const nlohmann::json& node, std::string& text) {
    static const std::set<std::string> kInlineWrappers = {"Emph",      "Underline",   "Strong",
                                                          "Strikeout", "Superscript", "Subscript",
                                                          "SmallCaps", "Span"};
    if (node.is_array()) {
        for (const auto& item : node) Flatten(item, text);
        return;
    }
    if (!node.is_object()) return;
    const auto t = node.find("t");
    if (t == node.end()) {
        for (const auto& [key, value] : node.items()) Flatten(value, text);
    } else if (*t == "Str") {
        text += node["c"].get<std::string>();
    } else if (*t == "Code" || *t == "CodeBlock") {
        text += node["c"][1].get<std::string>();
    } else if (kInlineWrappers.contains(t->get<std::string>())) {
        Flatten(node["c"], text);
    } else {
        text += ' ';
        if (node.contains("c")) Flatten(node["c"], text);
        text += ' ';
    }
}

inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The top-level blocks of pandoc's reading: a paragraph's words, or a table's rows, each the
// words of its cells.
struct ReadBlock {
    std::vector<std::string> words;
    std::vector<std::vector<std::vector<std::string>>> rows;
    bool IsTable() const { return !rows.empty(); }
};

inline std::vector<ReadBlock> PandocBlocks(const std::string& json) {
    std::vector<ReadBlock> blocks;
    const nlohmann::json document = nlohmann::json::parse(json);
    for (const auto& b : document["blocks"]) {
        ReadBlock block;
        if (b["t"] == "Table") {
            // [attr, caption, column specs, head, bodies, foot]; a body is [attr, row-head
            // columns, head rows, rows], a row [attr, cells], a cell [.., .., .., .., blocks].
            for (const auto& body : b["c"][4]) {
                for (const auto& row : body[3]) {
                    std::vector<std::vector<std::string>> cells;
                    for (const auto& cell : row[1]) {
                        std::string text;
                        Flatten(cell[4], text);
                        cells.push_back(Words(text));
                    }
                    block.rows.push_back(cells);
                }
            }
        } else {
            std::string text;
            Flatten(b, text);
            block.words = Words(text);
        }
        blocks.push_back(block);
    }
    return blocks;
}

}  // namespace kv::test
