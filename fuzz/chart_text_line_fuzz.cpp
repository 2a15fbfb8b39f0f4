// Lines of the chart text import (the separator ";"), read into a chart.
#include "chart/horoscope_record.h"
#include "exchange/chart_text_line.h"
#include "fuzz/settings_support.h"
#include "settings/options_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    static const kv::OptionsRecord options;
    const kv::TextString line = kv::TextString::FromUtf8(std::string(kv::fuzz::Bytes(data, size)));
    auto chart = kv::HoroscopeRecord::Create();
    static_cast<void>(kv::ReadChartTextLine(line.GetBuffer(), u";", chart.get(), nullptr, nullptr,
                                            &options, false));
    return 0;
}
