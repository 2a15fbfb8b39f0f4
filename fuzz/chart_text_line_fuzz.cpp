// Text files of the chart import (the separator ";"): split into lines and decoded as the
// import reads them (byte-order mark, Windows-1252 lines, the length bound), each line read
// into a chart.
#include <sys/mman.h>
#include <unistd.h>

#include "chart/horoscope_record.h"
#include "exchange/chart_text_line.h"
#include "exchange/import_lines.h"
#include "fuzz/settings_support.h"
#include "settings/options_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    static const kv::OptionsRecord options;
    const int fd = memfd_create("lines", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    lseek(fd, 0, SEEK_SET);
    kv::ImportLineReader reader(size % 2 == 0);
    reader.Attach(fd);
    auto chart = kv::HoroscopeRecord::Create();
    kv::ImportLine line;
    while (reader.Next(&line)) {
        if (line.tooLong) continue;
        static_cast<void>(kv::ReadChartTextLine(line.text.c_str(), u";", chart.get(), nullptr,
                                                nullptr, &options, false));
    }
    reader.Close();
    close(fd);
    return 0;
}
