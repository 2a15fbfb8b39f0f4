// The options file (one 67,152-byte record; shorter inputs are padded with zeros), with the
// values a chart takes from it straight away: the ayanamsa zero date and the home place.
#include <cstring>
#include <vector>

#include "chart/sidereal_time.h"
#include "fuzz/settings_support.h"
#include "settings/options_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::PrepareSettings();
    std::vector<uint8_t> bytes(kv::OptionsRecord::kFileSize, 0);
    if (size > 0) std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    kv::OptionsRecord record;
    record.ReadRecord(bytes.data());
    static_cast<void>(record.Equals(record));
    std::vector<uint8_t> written(kv::OptionsRecord::kFileSize);
    record.WriteRecord(written.data());
    const kv::DateTime& zero = record.astrology.zeroDate;
    static_cast<void>(zero.ToIsoText());
    kv::AngleValue ayanamsa;
    static_cast<void>(kv::AyanamsaBetween(kv::DateTime(2000, 1, 1, 12, 0, 0), zero, ayanamsa));
    kv::DateTime copy;
    static_cast<void>(copy.SetFromJdTT(zero.GetJdTT()));
    static_cast<void>(record.homePlace.GetPlace().GetLongitude().ToHoursText(2));
    return 0;
}
