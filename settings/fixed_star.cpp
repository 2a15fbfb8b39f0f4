#include "settings/fixed_star.h"

#include <cstring>

#include "util/code_page.h"

namespace kv {

void FixedStar::Assign(const FixedStar& other) {
    if (&other == this) return;
    *this = other;
    CopyBounded(name, other.name, kNameUnits);
    CopyBounded(spectrum, other.spectrum, kSpectrumUnits);
    CopyBounded(comment, other.comment, kCommentUnits);
}

void FixedStar::AfterRead() {
    name[kNameUnits - 1] = 0;
    spectrum[kSpectrumUnits - 1] = 0;
    comment[kCommentUnits - 1] = 0;
    BeforeWrite();
}

void FixedStar::BeforeWrite() {
    std::memset(padding1, 0, sizeof padding1);
    std::memset(padding2, 0, sizeof padding2);
    std::memset(localStamp, 0, sizeof localStamp);
    std::memset(eclipticStamp, 0, sizeof eclipticStamp);
}

uint64_t FixedStar::CatalogueFingerprint() const {
    // FNV-1a over the bytes of every value a position depends on; never 0, which marks a
    // cache of unknown origin.
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&rightAscension, sizeof rightAscension);
    mix(&declination, sizeof declination);
    mix(&properMotionRa, sizeof properMotionRa);
    mix(&properMotionDec, sizeof properMotionDec);
    mix(&epoch, sizeof epoch);
    h &= 0x0000FFFFFFFFFFFFull;  // fits the smaller of the two stamps
    return h == 0 ? 1 : h;
}

}  // namespace kv
