// The rebuild of a countries folder from its text files: a generated tree of 4,000 cities in
// 250 folders (named after the countries of tzdata's iso3166.tab) and 300 daylight-saving
// tables of 86 periods, about 30,000 lines. "Disk" rebuilds it in the temporary folder, each
// written file synced at the end; "Memory" in /dev/shm, where syncs cost nothing, leaving
// the parsing, sorting, checking and writing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/country_rebuild.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 250;
constexpr int kCities = 4000;
constexpr int kTables = 300;

std::vector<std::string> CountryNames() {
    std::vector<std::string> names;
    std::ifstream in("/usr/share/zoneinfo/iso3166.tab");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) names.push_back(line.substr(tab + 1));
    }
    while (names.size() < kFolders) names.push_back("Pays " + std::to_string(names.size()));
    return names;
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Periods alternating winter and summer time from 1951 to 1993, sharing their boundaries,
// written latest first so that the rebuild sorts them.
std::string TableText(int number) {
    std::vector<std::string> lines;
    std::string start = "1900-01-01 00:00:00.00 GD";
    char line[200];
    for (int year = 1951; year <= 1993; ++year) {
        for (int half = 0; half < 2; ++half) {
            char end[40];
            std::snprintf(end, sizeof end, "%04d-%s 0%d:00:00.00 GD", year,
                          half == 0 ? "03-28" : "10-24", half == 0 ? 2 : 3);
            std::snprintf(line, sizeof line, "%s@%s@-0%dh00'00\"@table %d %s\r\n", start.c_str(),
                          end, half == 0 ? 1 : 2, number, half == 0 ? "hiver" : "\u00e9t\u00e9");
            lines.push_back(line);
            start = end;
        }
    }
    std::string text;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) text += *it;
    return text;
}

void MakeTree(const fs::path& root) {
    fs::remove_all(root);
    const std::vector<std::string> names = CountryNames();
    int city = 0;
    int table = 0;
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = root / ("pays" + std::to_string(f));
        fs::create_directories(folder);
        Write(folder / "name.txt", names[static_cast<size_t>(f)] + "\r\n");
        const int tables = f < kTables - kFolders ? 2 : 1;
        for (int t = 1; t <= tables; ++t) {
            Write(folder / ("z" + std::to_string(t) + ".txt"), TableText(++table));
        }
        std::string cities;
        for (int c = 0; c < kCities / kFolders; ++c, ++city) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "Ville %05d@Comt\u00e9 %d@  %dd%02d'%02d.00\" E@ %dd%02d'00.00\" N@%d@\r\n",
                          (city * 7919) % 100000, c, city % 180, city % 60, c % 60, city % 90,
                          c % 60, 1 + c % tables);
            cities += line;
        }
        Write(folder / "lonlat.txt", cities);
    }
}

void Rebuild(benchmark::State& state, const fs::path& base) {
    const fs::path root = base / "kv_rebuild_bench";
    MakeTree(root);
    for (auto _ : state) {
        const kv::RebuildResult result = kv::RebuildCountryTree(
            kv::TextString(root.u16string().c_str()),
            kv::TextString((base / "kv_rebuild_bench.log").u16string().c_str()));
        if (!result.walkOk || result.status != kv::RebuildStatus::kDone) {
            state.SkipWithError("the rebuild failed");
            break;
        }
    }
    fs::remove_all(root);
    fs::remove(base / "kv_rebuild_bench.log");
}

void Disk(benchmark::State& state) { Rebuild(state, fs::temp_directory_path()); }
void Memory(benchmark::State& state) {
    if (!fs::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    Rebuild(state, "/dev/shm");
}

BENCHMARK(Disk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Memory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
