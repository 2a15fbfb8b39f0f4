/*
 * Reads JPL binary ephemerides through POSIX descriptors. Open decodes and checks the header,
 * checks the file size and loads the constants record, and changes no member until every check has
 * passed. Record reads fixed-size data records into a four-slot cache. EvaluateBlock sums one
 * quantity's Chebyshev coefficients at a day, and ComputeState subtracts two such states, deriving
 * the Earth and the Moon. Evaluation needs a successful Open, and failures leave plus infinity in
 * the outputs.
 */
#include "ephemeris/jpl/jpl_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "ephemeris/jpl/chebyshev.h"

namespace kv::jpl {

namespace {

constexpr double kUndefined = std::numeric_limits<double>::infinity();

// Twelve decimals in the "C" form whatever the process locale.
std::string Fixed12(double value) {
    char buffer[64];
    // 2451536.5 becomes "2451536.500000000000", the form the range-error texts carry.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, 12);
    return std::string(buffer, result.ptr);
}

std::string SystemError(int code) { return std::generic_category().message(code); }

struct BlockRef {
    const JplTriple* triple;
    int components;
};

// Earth and the Earth-Moon barycentre share one block, nutations have two components and TT-TDB
// one. Librations and TT-TDB read their own pointer fields. Every other value, the barycentre and
// None included, returns false.
bool FindBlock(const JplHeader& h, BodyNumber body, BlockRef& block) {
    const auto main = [&](JplBlock b, int components) {
        block = {&h.coefficientPointers[int(b)], components};
        return true;
    };
    switch (body) {
        case BodyNumber::Mercury: return main(JplBlock::Mercury, 3);
        case BodyNumber::Venus: return main(JplBlock::Venus, 3);
        case BodyNumber::Earth:
        case BodyNumber::EarthMoonBarycenter: return main(JplBlock::EarthMoonBarycenter, 3);
        case BodyNumber::Mars: return main(JplBlock::Mars, 3);
        case BodyNumber::Jupiter: return main(JplBlock::Jupiter, 3);
        case BodyNumber::Saturn: return main(JplBlock::Saturn, 3);
        case BodyNumber::Uranus: return main(JplBlock::Uranus, 3);
        case BodyNumber::Neptune: return main(JplBlock::Neptune, 3);
        case BodyNumber::Pluto: return main(JplBlock::Pluto, 3);
        case BodyNumber::Moon: return main(JplBlock::Moon, 3);
        case BodyNumber::Sun: return main(JplBlock::Sun, 3);
        case BodyNumber::Nutations: return main(JplBlock::Nutations, 2);
        case BodyNumber::Librations: block = {&h.librationPointers, 3}; return true;
        case BodyNumber::TtTdb: block = {&h.ttTdbPointers, 1}; return true;
        default: return false;
    }
}

}  // namespace

JplFile::~JplFile() { Close(); }

// The cache is emptied so a later file never serves this one's records. Header and constants are
// left as they were.
void JplFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    for (CachedRecord& slot : cache_) slot = CachedRecord{};
    nextSlot_ = 0;
}

// pread leaves the descriptor offset alone. Interrupted calls are retried and short reads
// continued. End of file returns true with got short, so callers must compare got. An error
// returns false with errno set.
bool JplFile::ReadAt(uint64_t offset, void* buffer, std::size_t bytes, std::size_t& got) const {
    got = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (got < bytes) {
        const ssize_t n = ::pread(fd_, out + got, bytes - got, off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        got += std::size_t(n);
    }
    return true;
}

bool JplFile::Open(const std::string& path, std::string& error) {
    // A file open before is closed here, but header_ and the other members are replaced only at
    // the end.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + SystemError(errno);
        return false;
    }
    fd_ = fd;
    // Any failure after the open closes the new descriptor, so the object ends closed.
    const auto fail = [&](std::string text) {
        error = std::move(text);
        ::close(fd_);
        fd_ = -1;
        return false;
    };
    struct stat info{};
    if (::fstat(fd_, &info) != 0) return fail("cannot query " + path + ": " + SystemError(errno));
    if (!S_ISREG(info.st_mode)) return fail(path + " is not a regular file");
    const uint64_t fileSize = uint64_t(info.st_size);

    // A file shorter than the largest header yields fewer bytes. head is cut to what was read, so
    // the decoder sees the true length.
    std::vector<unsigned char> head(JplHeaderBytes(kMaxConstants));
    std::size_t got = 0;
    if (!ReadAt(0, head.data(), head.size(), got))
        return fail("cannot read " + path + ": " + SystemError(errno));
    head.resize(got);

    JplHeader header{};
    bool swapped = false;
    int recordDoubles = 0;
    std::string why;
    if (!DecodeJplHeader(head, header, swapped, why) ||
        !ValidateJplHeader(header, recordDoubles, why))
        return fail(path + ": " + why);

    // Two records precede the data. For the DE405 test file, 1018 doubles make 8144-byte records,
    // 14624 days over a 32-day span give 457 records, and 459 × 8144 = 3738096 bytes are needed.
    const uint64_t recordBytes = uint64_t(recordDoubles) * sizeof(double);
    const int64_t records =
        std::llround((header.endJd - header.startJd) / header.recordSpan);
    const uint64_t needed = (uint64_t(records) + 2) * recordBytes;
    if (fileSize < needed)
        return fail(path + ": the file is truncated: " + std::to_string(fileSize) +
                    " bytes where its header announces " + std::to_string(records) +
                    " records of " + std::to_string(recordBytes) + " bytes after the header (" +
                    std::to_string(needed) + " bytes)");

    std::vector<double> constants(std::size_t(header.constantCount));
    if (!ReadAt(recordBytes, constants.data(), constants.size() * sizeof(double), got) ||
        got != constants.size() * sizeof(double))
        return fail(path + ": cannot read the constants record");
    // The constants are the second record; they are swapped whenever the header decoded as
    // swapped.
    if (swapped) SwapJplConstants(constants);

    header_ = header;
    constants_ = std::move(constants);
    swapped_ = swapped;
    recordDoubles_ = recordDoubles;
    recordCount_ = records;
    // Constant reads header_ and constants_, so AU and EMRAT are looked up only after both are
    // set.
    au_ = Constant("AU");
    emrat_ = Constant("EMRAT");
    recordReads_ = 0;
    return true;
}

// A hit is found by scanning the four slots; a miss overwrites slots in turn. The returned pointer
// stays valid until the next misses come round to that slot.
const double* JplFile::Record(int64_t index, std::string& error) {
    for (const CachedRecord& slot : cache_)
        if (slot.index == index) return slot.values.data();
    CachedRecord& slot = cache_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % kCachedRecords;
    // Marked empty before reading, so a failed read leaves no old index over half-written values.
    slot.index = -1;
    slot.values.resize(std::size_t(recordDoubles_));
    const std::size_t bytes = slot.values.size() * sizeof(double);
    std::size_t got = 0;
    // Data record i starts at byte (i + 2) × record size.
    if (!ReadAt(uint64_t(index + 2) * bytes, slot.values.data(), bytes, got) || got != bytes) {
        error = "cannot read record";
        return nullptr;
    }
    ++recordReads_;
    if (swapped_) SwapJplConstants(slot.values);
    slot.index = index;
    return slot.values.data();
}

bool JplFile::EvaluateBlock(double jd, BodyNumber body, JplState& out, std::string& error) {
    // Filled first so that any failure below leaves plus infinity.
    out.fill(kUndefined);
    if (!IsOpen()) {
        error = "binary file not open";
        return false;
    }
    const JplHeader& h = header_;
    // Written as a negation, so NaN also fails.
    if (!(jd >= h.startJd && jd <= h.endJd)) {
        error = "jjte out of range jj_ephem_min==" + Fixed12(h.startJd) +
                "  jj_ephem_max==" + Fixed12(h.endJd);
        return false;
    }
    // The end day belongs to the last record.
    const int64_t index = std::min<int64_t>(
        int64_t(std::floor((jd - h.startJd) / h.recordSpan)), recordCount_ - 1);
    // For DE405, jd 2451545.0 lies 8.5 days in and falls in record 0. The end day, 14624 days in,
    // would be 457 and is capped to 456.
    const double* record = Record(index, error);
    if (!record) return false;
    const double r0 = record[0];
    const double r1 = record[1];
    // Only the last record accepts jd equal to its end day, matching the cap on index.
    const bool last = index == recordCount_ - 1;
    // A damaged record's start day far before jd would overflow the sub-interval number.
    if (!(jd >= r0 && (jd < r1 || (last && jd == r1)) && jd - r0 <= h.recordSpan)) {
        error = "jjte out of range jj0=" + Fixed12(r0) + " jj=" + Fixed12(jd) +
                " jj1=" + Fixed12(r1) + " jj_ephem_min==" + Fixed12(h.startJd) +
                "  jj_ephem_max==" + Fixed12(h.endJd);
        return false;
    }
    BlockRef block{};
    if (!FindBlock(h, body, block)) {
        error = "error id planet " + std::to_string(int32_t(body));
        return false;
    }
    const JplTriple& t = *block.triple;
    // first is one-based and must point past the record's two dates.
    if (t.coefficients < 1 || t.subIntervals < 1 || t.first < 3) {
        error = "error reading x coeff";
        return false;
    }
    // With a 32-day span and 4 sub-intervals, length is 8. jd = r0 + 10 gives k = 1 and normalised
    // = 2 × 2 / 8 - 1 = -0.5.
    const double length = h.recordSpan / t.subIntervals;
    const int64_t k = std::clamp<int64_t>(int64_t(std::floor((jd - r0) / length)), 0,
                                          t.subIntervals - 1);
    double normalised = 2.0 * (jd - (double(k) * length + r0)) / length - 1.0;
    // Only rounding-size overshoot passes; it is then clamped so the series sees [-1, 1].
    if (normalised < -1.0 - 1e-9 || normalised > 1.0 + 1e-9) {
        error = "Normalized time error";
        return false;
    }
    normalised = std::clamp(normalised, -1.0, 1.0);
    // Components a block lacks stay 0, as with nutations or TT-TDB.
    out.fill(0.0);
    static const char* const kAxisErrors[3] = {"error reading x coeff", "error reading y coeff",
                                               "error reading z coeff"};
    for (int c = 0; c < block.components; ++c) {
        // Coefficients are grouped by sub-interval, then by component, each run holding
        // t.coefficients doubles.
        const int64_t begin = int64_t(t.first) - 1 + (k * block.components + c) * t.coefficients;
        if (begin < 2 || begin + t.coefficients > recordDoubles_) {
            out.fill(kUndefined);
            error = kAxisErrors[c];
            return false;
        }
        const ChebyshevResult r = EvaluateChebyshev(
            std::span<const double>(record + begin, std::size_t(t.coefficients)), normalised);
        out[c] = r.value;
        // The derivative in normalised time times dt/djd = 2 / length gives a rate per day; a
        // length of 8 scales it by 0.25.
        out[c + 3] = r.derivative * 2.0 / length;
    }
    return true;
}

bool JplFile::ComputeState(double jd, BodyNumber target, BodyNumber centre, bool inAU,
                           JplState& out, std::string& error) {
    out.fill(kUndefined);
    // A never-opened object has both values at 0 and stops here.
    if (!(std::isfinite(au_) && au_ > 0.0)) {
        error = "Cannot find AU";
        return false;
    }
    if (!(std::isfinite(emrat_) && emrat_ > 0.0)) {
        error = "Cannot find EMRAT";
        return false;
    }
    // Equal bodies give zeros without reading any record.
    if (target == centre) {
        out.fill(0.0);
        return true;
    }
    const auto stateOf = [&](BodyNumber body, JplState& s) {
        // The barycentre and None are the origin of the stored states.
        if (body == BodyNumber::SolarSystemBarycenter || body == BodyNumber::None) {
            s.fill(0.0);
            return true;
        }
        if (body != BodyNumber::Earth && body != BodyNumber::Moon)
            return EvaluateBlock(jd, body, s, error);
        // Earth = barycentre - geocentric Moon / (1 + EMRAT), i.e. divided by 82.30056 for EMRAT
        // 81.30056. The Moon adds its geocentric state back. Both blocks lie in one record, so the
        // second read hits the cache.
        JplState barycentre{}, moon{};
        if (!EvaluateBlock(jd, BodyNumber::EarthMoonBarycenter, barycentre, error) ||
            !EvaluateBlock(jd, BodyNumber::Moon, moon, error))
            return false;
        for (int i = 0; i < 6; ++i) {
            const double earth = barycentre[i] - moon[i] / (1.0 + emrat_);
            s[i] = body == BodyNumber::Earth ? earth : earth + moon[i];
        }
        return true;
    };
    JplState targetState{}, centreState{};
    // None may be a centre but not a target.
    if (target == BodyNumber::None) {
        error = "error id planet 0";
        return false;
    }
    if (!stateOf(target, targetState) || !stateOf(centre, centreState)) {
        out.fill(kUndefined);
        return false;
    }
    // Nutations, librations and TT-TDB are angles or seconds and keep their units.
    const bool scale = inAU && target != BodyNumber::Nutations &&
                       target != BodyNumber::Librations && target != BodyNumber::TtTdb;
    for (int i = 0; i < 6; ++i) {
        out[i] = targetState[i] - centreState[i];
        if (scale) out[i] /= au_;
    }
    return true;
}

}  // namespace kv::jpl
