// The chart file reader, with the repair of raw markup in old files. A file that reads is
// written again and must read back.
#include <cstdlib>

#include "chart/chart_file.h"
#include "chart/horoscope_record.h"
#include "fuzz/settings_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    const std::string_view bytes = kv::fuzz::Bytes(data, size);
    static_cast<void>(kv::EscapeRawTextElements(bytes));
    auto chart = kv::HoroscopeRecord::Create();
    if (!chart->ParseXml(kv::TextString::FromUtf8(std::string(bytes)))) return 0;
    std::string written;
    if (!chart->WriteXml(&written)) return 0;  // a value the writer refuses
    auto again = kv::HoroscopeRecord::Create();
    if (!again->ParseXml(kv::TextString::FromUtf8(written))) std::abort();
    return 0;
}
