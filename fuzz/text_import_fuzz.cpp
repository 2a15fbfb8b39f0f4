// The text import: the input as a file of exchange lines and as a chart file of an older
// version in a folder. Every chart file the import writes must read back.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "chart/horoscope_record.h"
#include "exchange/text_import.h"
#include "fuzz/settings_support.h"
#include "util/bounded_read.h"

namespace {

namespace fs = std::filesystem;

kv::TextString PathText(const fs::path& path) {
    return kv::TextString::FromUtf8(path.string());
}

// Each chart file of the folder reads back; the folder is emptied.
void CheckWrittenCharts(const fs::path& folder) {
    auto chart = kv::HoroscopeRecord::Create();
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string bytes;
        if (kv::ReadRegularFile(entry.path().string(), kv::kChartFileCap, &bytes) !=
                kv::FileRead::Read ||
            !chart->ParseXml(kv::TextString::FromUtf8(bytes)))
            std::abort();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    static const auto options = std::make_unique<kv::OptionsRecord>();
    const fs::path root = kv::fuzz::Scratch().Path() / "import";
    const fs::path target = root / "target";
    const fs::path folder = root / "folder";
    fs::create_directories(target);
    fs::create_directories(folder);
    const std::string_view bytes = kv::fuzz::Bytes(data, size);
    // The first byte chooses the line's separator and the encoding; the rest is the text.
    const bool utf8 = size == 0 || (data[0] & 1) == 0;
    const char16_t* separator = size > 0 && (data[0] & 2) != 0 ? u"\t" : u";";
    const std::string_view text = size > 0 ? bytes.substr(1) : bytes;

    kv::ImportRequest request;
    request.targetFolder = PathText(target);
    request.separator = kv::TextString(separator);
    request.utf8 = utf8;
    request.stopOnError = false;
    request.options = options.get();
    bool cancelled = false;
    int errors = 0;
    request.source = kv::TextString::FromUtf8(kv::fuzz::Scratch().Write("import.txt", text));
    static_cast<void>(kv::ImportChartTextFile(request, &cancelled, &errors));
    CheckWrittenCharts(target);

    kv::fuzz::Scratch().Write("import/folder/chart.xml", text);
    request.source = PathText(folder);
    static_cast<void>(kv::ImportChartFolder(request, &cancelled, &errors));
    CheckWrittenCharts(target);
    return 0;
}
