// The build's maker of the binary default data, from the text forms beside it; not installed.
//   kv_make_data countries ROOT LOG   rebuilds ROOT's dircountries.kvr, lonlat.kvr and z<n>.kvr
//   kv_make_data stars TEXT OUTPUT     converts the star lines to stars.skvr
// A failure prints its cause and gives exit code 1.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/conversions.h"
#include "tools/country_rebuild.h"
#include "util/text_string.h"

namespace {

int Countries(const std::string& root, const std::string& log) {
    const kv::RebuildResult result =
        kv::RebuildCountryTree(kv::TextString::FromUtf8(root), kv::TextString::FromUtf8(log));
    std::error_code ignored;  // the walk's list of entries is of no use once sorted
    std::filesystem::remove(std::filesystem::path(root) / "dircountries.tmp", ignored);
    if (result.status != kv::RebuildStatus::kDone || !result.walkOk) {
        std::fprintf(stderr, "kv_make_data: the rebuild of %s failed (status %d), see %s\n",
                     root.c_str(), static_cast<int>(result.status), log.c_str());
        return 1;
    }
    return 0;
}

int Stars(const std::string& text, const std::string& output) {
    const kv::TextString in = kv::TextString::FromUtf8(text);
    const kv::TextString out = kv::TextString::FromUtf8(output);
    if (kv::TextToStars(in.GetBuffer(), out.GetBuffer()) <= 0) {
        std::fprintf(stderr, "kv_make_data: no star converted from %s\n", text.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 4 && command == "countries") return Countries(argv[2], argv[3]);
    if (argc == 4 && command == "stars") return Stars(argv[2], argv[3]);
    std::fprintf(stderr, "usage: kv_make_data countries ROOT LOG | stars TEXT OUTPUT\n");
    return 2;
}
