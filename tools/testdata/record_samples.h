#pragma once

// What the tools' tests share: sample records of every kind with their text lines, written by
// the Python fixture module from the records' documented layouts and text forms, and a city
// file made through the text conversion.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/conversions.h"
#include "util/testdata/run_tool.h"

namespace kv::testing {

// {"cities": [{"line", "record"}...], "periods": ..., "stars": ..., "directories": ...}.
inline const nlohmann::json& RecordSamples() {
    static const nlohmann::json samples = [] {
        std::string out;
        EXPECT_EQ(RunTool({kPython, KV_SOURCE_DIR "/settings/testdata/country_tree.py", "lines"},
                          &out),
                  0);
        return nlohmann::json::parse(out);
    }();
    return samples;
}

// A sample's record bytes, from their hexadecimal form.
inline std::string SampleBytes(const nlohmann::json& sample) {
    const std::string hex = sample["record"];
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// folder/c.kvr with n cities "Ville 00", "Ville 01", ... (longitude i degrees 20 minutes east),
// converted from their lines in folder/c.txt; its bytes.
inline std::string WriteCityFile(const TempFolder& folder, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char line[120];
        std::snprintf(line, sizeof line,
                      "Ville %02d@Comt\xc3\xa9@  %dd20'00.00\" E@ 48d52'00.00\" N@1@\r\n", i, i);
        text += line;
    }
    WriteFileBytes(folder / "c.txt", text);
    EXPECT_EQ(TextToCities((folder / "c.txt").u16string().c_str(),
                           (folder / "c.kvr").u16string().c_str()),
              n);
    return ReadFileBytes(folder / "c.kvr");
}

}  // namespace kv::testing
