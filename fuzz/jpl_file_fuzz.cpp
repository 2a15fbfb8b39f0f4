// JPL binary ephemeris files: the header checks, then positions at both ends of the file's
// range and inside it.
#include "ephemeris/jpl/jpl_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = kv::fuzz::Scratch().Write("ephemeris.405", kv::fuzz::Bytes(data, size));
    kv::jpl::JplFile file;
    std::string error;
    if (!file.Open(path, error)) return 0;
    const kv::jpl::JplHeader& header = file.Header();
    for (double jd : {header.startJd, header.endJd, (header.startJd + header.endJd) / 2, 2451545.0}) {
        kv::jpl::JplState state{};
        for (int body = 1; body <= 15; ++body)
            static_cast<void>(file.ComputeState(jd, kv::jpl::BodyNumber(body), kv::jpl::BodyNumber::Earth,
                                                true, state, error));
    }
    return 0;
}
