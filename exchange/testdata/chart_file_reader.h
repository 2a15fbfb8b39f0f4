#pragma once

// A chart file as the chart reader sees it, for tests that check what an import or an
// export wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "chart/horoscope_record.h"
#include "util/disk_file.h"
#include "util/text_string.h"

namespace kv::testing {

inline std::unique_ptr<HoroscopeRecord> LoadChartFile(const std::filesystem::path& path) {
    auto chart = HoroscopeRecord::Create();
    TextString text;
    DiskFile file(TextString::FromUtf8(path.string()));
    EXPECT_TRUE(file.ReadAllText(text, true)) << path;
    EXPECT_TRUE(chart->ParseXml(text)) << path;
    return chart;
}

}  // namespace kv::testing
