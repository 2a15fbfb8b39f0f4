// Dates and angles as users and files write them: each text that reads is written again and
// must read back.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "util/angle_value.h"
#include "util/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kv::TextString text = kv::TextString::FromUtf8(std::string(kv::fuzz::Bytes(data, size)));
    kv::DateTime date;
    if (date.SetFromText(text)) {
        kv::DateTime again;
        if (!again.SetFromText(date.ToIsoText())) std::abort();
    }
    kv::AngleValue angle;
    if (angle.SetFromText(text)) {
        static_cast<void>(angle.ToText(2));
        static_cast<void>(angle.ToDegreesText(2));
        static_cast<void>(angle.ToHoursText(2));
    }
    return 0;
}
