// The replies of the geocoding and time-zone web service: any body, parsed as the place
// searches parse it.
#include "exchange/web_service.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kv::WebResponse response{std::string(kv::fuzz::Bytes(data, size))};
    kv::AngleValue longitude, latitude;
    static_cast<void>(kv::ParseGeocodeLocation(response, &longitude, &latitude));
    kv::TextString city, county, state, country;
    static_cast<void>(kv::ParseGeocodeAddress(response, &city, &county, &state, &country));
    kv::TimeZoneReply reply;
    kv::TextString status;
    bool errorFlag = false;
    const kv::DateTime local(2000, 7, 14, 12, 0, 0.0);
    static_cast<void>(kv::ParseTimeZone(response, local, reply, status, errorFlag));
    return 0;
}
