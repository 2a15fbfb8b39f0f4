// Dates and angles as users and files write them: each text that reads is written again and
// must read back (an angle in its own unit, and in degrees and hours when it has one).
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace {

void RequireReadable(const kv::TextString& written) {
    kv::AngleValue again;
    if (!again.SetFromText(written)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kv::TextString text = kv::TextString::FromUtf8(std::string(kv::fuzz::Bytes(data, size)));
    kv::DateTime date;
    if (date.SetFromText(text)) {
        kv::DateTime again;
        if (!again.SetFromText(date.ToIsoText())) std::abort();
    }
    kv::AngleValue angle;
    if (angle.SetFromText(text)) {
        RequireReadable(angle.ToText(2));
        if (angle.GetUnit() != kv::AngleUnit::None) {
            RequireReadable(angle.ToDegreesText(2));
            RequireReadable(angle.ToHoursText(2));
        }
    }
    return 0;
}
