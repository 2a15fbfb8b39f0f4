/*
 * Decodes and checks the header record of a JPL binary ephemeris and looks up its named constants.
 * DecodeJplHeader copies the fixed part of record 0 and picks the byte order in which the DE
 * number, dates and record span are plausible together. It then copies the extra names and the
 * mantle and TT-TDB pointers, whose position depends on the constant count. ValidateJplHeader then
 * checks the numbers and every coefficient block, and settles the record size in doubles from the
 * JplRecordSize table or from the furthest block end. It also clears tail pointers that an older
 * writer left unfilled and that are unusable.
 */
#include "ephemeris/jpl/jpl_header.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv::jpl {

namespace {

// Julian days of the widest DE files (DE441 spans about -13200 to +17191).
constexpr double kEarliestJd = -1.0e7;
constexpr double kLatestJd = 1.0e8;
// Caps both coefficients and subIntervals so that the int64 product in BlockEnd stays far below
// overflow.
constexpr int32_t kMaxCoefficients = 100000;

// Requires a DE number in 1..9999, finite dates inside the bounds above with start before end, and
// a span of at least 1e-3 days that is no longer than the range. The range must also be a whole
// number of spans: 320 days / 32 gives exactly 10 records.
bool PlausibleDatesAndNumber(const JplHeader& h) {
    if (h.deNumber < 1 || h.deNumber > 9999) return false;
    if (!std::isfinite(h.startJd) || !std::isfinite(h.endJd) || !std::isfinite(h.recordSpan))
        return false;
    if (h.startJd < kEarliestJd || h.endJd > kLatestJd || !(h.startJd < h.endJd)) return false;
    const double length = h.endJd - h.startJd;
    if (h.recordSpan < 1.0e-3 || h.recordSpan > length) return false;
    const double records = length / h.recordSpan;
    // The tolerance grows with the record count, so long files with rounding in their dates still
    // pass.
    return std::fabs(records - std::round(records)) <= 1.0e-6 * records;
}

void SwapTriple(JplTriple& t) {
    t.first = SwapBytes32(t.first);
    t.coefficients = SwapBytes32(t.coefficients);
    t.subIntervals = SwapBytes32(t.subIntervals);
}

struct BlockCheck {
    const char* name;
    JplTriple* triple;
    int components;
    bool tail;  // mantle and TT-TDB: absent from older writers' headers
};

// Zero coefficients and sub-intervals with a non-negative first index mean "no block", so {0,0,0}
// is absent. A negative first index is not absent, and BlockEnd rejects it.
bool IsAbsent(const JplTriple& t) {
    return t.coefficients == 0 && t.subIntervals == 0 && t.first >= 0;
}

// End of the block in doubles (1-based last index), or -1 when the triple is unusable.
int64_t BlockEnd(const JplTriple& t, int components) {
    // Any triple with a first index below 3 or a non-positive count is unusable.
    if (t.first < 3 || t.coefficients < 1 || t.subIntervals < 1) return -1;
    if (t.coefficients > kMaxCoefficients || t.subIntervals > kMaxCoefficients) return -1;
    // Example: {3,14,4} with 3 components ends at 3-1+14*3*4 = 170; nutations {171,10,4} with 2
    // components end at 250; librations {251,10,4} end at 370.
    const int64_t end = int64_t{t.first} - 1 +
                        int64_t{t.coefficients} * components * int64_t{t.subIntervals};
    // Ends beyond int32 are refused because the record size is later narrowed to int.
    return end > std::numeric_limits<int32_t>::max() ? -1 : end;
}

std::string DeText(int32_t de) { return "DE" + std::to_string(de); }

}  // namespace

// bit_cast reinterprets the bits without conversion, and the builtin reverses the eight bytes.
double SwapBytes64(double value) {
    return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(value)));
}

int32_t SwapBytes32(int32_t value) {
    return std::bit_cast<int32_t>(__builtin_bswap32(std::bit_cast<uint32_t>(value)));
}

// Any other DE number returns -1, and ValidateJplHeader then takes the size from the pointers.
int JplRecordSize(int32_t deNumber) {
    switch (deNumber) {
        case 200: return 826;
        case 405: return 1018;
        case 431: return 1018;
        case 406: return 728;
        default: return -1;
    }
}

// Names past the first 400 take 6 bytes each, and two triples (24 bytes) follow them. Examples:
// count 450 gives 2856+300+24 = 3180, count 572 gives 3912 (sizeof JplHeader), and any count up to
// 400 gives 2880.
std::size_t JplHeaderBytes(int32_t constantCount) {
    const std::size_t extra =
        constantCount > kFirstNames ? std::size_t(constantCount - kFirstNames) * kNameLength : 0;
    return kHeaderFixedBytes + extra + 2 * sizeof(JplTriple);
}

double FindJplConstant(std::string_view name, const JplHeader& header,
                       std::span<const double> constants) {
    constexpr double kAbsent = std::numeric_limits<double>::infinity();
    // Without this check, an all-blank name slot would strip to empty and match.
    if (name.empty()) return kAbsent;
    // The search stops at the smallest of the clamped constant count, the 572 stored names and the
    // values supplied, so it never indexes past any of them.
    const std::size_t count = std::min<std::size_t>(
        {std::size_t(std::max(header.constantCount, 0)), std::size_t(kMaxNamedConstants),
         constants.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // Slots 0..399 are in constantNames and later slots are in moreConstantNames.
        const char* raw = i < kFirstNames ? header.constantNames[i]
                                          : header.moreConstantNames[i - kFirstNames];
        char stripped[kNameLength];
        std::size_t length = 0;
        // Every blank and NUL is dropped, inner ones too, so the padded name "AU    " compares as
        // "AU". The first exact match wins.
        for (int k = 0; k < kNameLength; ++k)
            if (raw[k] != ' ' && raw[k] != '\0') stripped[length++] = raw[k];
        if (std::string_view(stripped, length) == name) return constants[i];
    }
    return kAbsent;
}

void SwapJplHeader(JplHeader& h) {
    h.startJd = SwapBytes64(h.startJd);
    h.endJd = SwapBytes64(h.endJd);
    h.recordSpan = SwapBytes64(h.recordSpan);
    h.constantCount = SwapBytes32(h.constantCount);
    h.au = SwapBytes64(h.au);
    h.emrat = SwapBytes64(h.emrat);
    // Titles and names are text and stay as they are; only numeric fields are swapped.
    for (JplTriple& t : h.coefficientPointers) SwapTriple(t);
    h.deNumber = SwapBytes32(h.deNumber);
    SwapTriple(h.librationPointers);
    SwapTriple(h.mantlePointers);
    SwapTriple(h.ttTdbPointers);
}

void SwapJplConstants(std::span<double> constants) {
    for (double& c : constants) c = SwapBytes64(c);
}

bool DecodeJplHeader(std::span<const unsigned char> bytes, JplHeader& header, bool& swapped,
                     std::string& error) {
    if (bytes.size() < kHeaderFixedBytes) {
        error = "not a JPL ephemeris file: the header record is too short";
        return false;
    }
    // Zero-initialised, so the extra names and tail pointers stay zero unless the bytes below
    // supply them.
    JplHeader native{};
    // Only the fixed part is read before the byte order is known, because the count that sizes the
    // rest is itself byte-ordered.
    std::memcpy(&native, bytes.data(), kHeaderFixedBytes);
    JplHeader reversed = native;
    SwapJplHeader(reversed);
    // A DE number, two dates and a span that all make sense in one order virtually never
    // do in the other; the DE number alone cannot tell (DE102, DE440...).
    const bool nativeOk = PlausibleDatesAndNumber(native);
    const bool reversedOk = PlausibleDatesAndNumber(reversed);
    if (!nativeOk && !reversedOk) {
        error = "not a JPL ephemeris file or damaged header: no byte order gives a plausible "
                "DE number, start and end dates and record span";
        return false;
    }
    // When both orders are plausible, the native one is kept.
    swapped = !nativeOk;
    header = swapped ? reversed : native;

    const int32_t count = header.constantCount;
    if (count < 1 || count > kMaxConstants) {
        error = "damaged JPL header: constant count " + std::to_string(count) +
                " is outside 1.." + std::to_string(kMaxConstants);
        return false;
    }
    const std::size_t needed = JplHeaderBytes(count);
    // Files with 400 constants or fewer need no bytes past the fixed part; their tail is read
    // below only when it is present.
    if (count > kFirstNames && bytes.size() < needed) {
        error = "damaged JPL header: the header record is too short for " +
                std::to_string(count) + " constants";
        return false;
    }
    // Names past 572 have no slot and are not copied; count 700 copies 172 names.
    const std::size_t moreNames = std::size_t(std::min(count, kMaxNamedConstants) - kFirstNames);
    if (count > kFirstNames)
        std::memcpy(header.moreConstantNames, bytes.data() + kHeaderFixedBytes,
                    moreNames * kNameLength);
    // The tail triples sit right after the last name, at needed-24: offset 2856 for up to 400
    // constants, 3888 for 572.
    if (bytes.size() >= needed) {
        const unsigned char* tail = bytes.data() + needed - 2 * sizeof(JplTriple);
        std::memcpy(&header.mantlePointers, tail, sizeof(JplTriple));
        std::memcpy(&header.ttTdbPointers, tail + sizeof(JplTriple), sizeof(JplTriple));
        // The tail was not part of the swapped copy, so it is swapped here on its own.
        if (swapped) {
            SwapTriple(header.mantlePointers);
            SwapTriple(header.ttTdbPointers);
        }
    }
    return true;
}

bool ValidateJplHeader(JplHeader& h, int& recordDoubles, std::string& error) {
    // Checked again because the header need not come from DecodeJplHeader. The negated comparisons
    // below also reject NaN.
    if (h.constantCount < 1 || h.constantCount > kMaxConstants) {
        error = "damaged JPL header: constant count " + std::to_string(h.constantCount) +
                " is outside 1.." + std::to_string(kMaxConstants);
        return false;
    }
    if (!(std::isfinite(h.recordSpan) && h.recordSpan > 0.0) ||
        !(std::isfinite(h.startJd) && std::isfinite(h.endJd) && h.startJd < h.endJd)) {
        error = "damaged JPL header: bad start date, end date or record span";
        return false;
    }
    if (!(std::isfinite(h.au) && h.au > 0.0) || !(std::isfinite(h.emrat) && h.emrat > 0.0)) {
        error = "damaged JPL header: AU or EMRAT is not a positive number";
        return false;
    }

    static const char* const kMainNames[12] = {
        "Mercury", "Venus", "Earth-Moon barycentre", "Mars", "Jupiter", "Saturn",
        "Uranus", "Neptune", "Pluto", "Moon", "Sun", "nutations"};
    BlockCheck blocks[15];
    for (int i = 0; i < 12; ++i)
        blocks[i] = {kMainNames[i], &h.coefficientPointers[i], i == 11 ? 2 : 3, false};
    blocks[12] = {"librations", &h.librationPointers, 3, false};
    blocks[13] = {"lunar mantle", &h.mantlePointers, 3, true};
    blocks[14] = {"TT-TDB", &h.ttTdbPointers, 1, true};

    // Older writers leave the tail pointers out when there are 400 constants or fewer:
    // whatever lies there is only trusted when it fits the record of the other blocks.
    const bool tailWritten = h.constantCount > kFirstNames;
    int64_t furthest = 0;
    for (const BlockCheck& b : blocks) {
        // In the first pass, tail pointers that an older writer left unfilled are not checked.
        if (b.tail && !tailWritten) continue;
        if (IsAbsent(*b.triple)) continue;
        const int64_t end = BlockEnd(*b.triple, b.components);
        if (end < 0) {
            error = std::string("damaged JPL header: the coefficient pointers of the ") + b.name +
                    " block are absurd";
            return false;
        }
        furthest = std::max(furthest, end);
    }
    const int known = JplRecordSize(h.deNumber);
    // An unknown DE number with every block absent leaves nothing to size the record from.
    if (known < 0 && furthest == 0) {
        error = "unknown JPL ephemeris " + DeText(h.deNumber) +
                ": no coefficient pointers give its record size";
        return false;
    }
    // The table wins over the pointers: DE405 gives 1018, while DE440 with blocks ending at 370
    // gives 370.
    const int64_t size = known > 0 ? known : furthest;
    // Example: DE200 librations {800,10,4} end at 919, past the table's 826, and are refused.
    if (furthest > size) {
        error = "damaged JPL header: coefficient pointers reach beyond the record of " +
                std::to_string(size) + " doubles of " + DeText(h.deNumber);
        return false;
    }
    // For unfilled tails, the second pass clears junk such as {-5,77,0} to {0,0,0} instead of
    // failing. It keeps only triples that fit the record.
    for (const BlockCheck& b : blocks) {
        if (!b.tail || tailWritten) continue;
        const int64_t end = BlockEnd(*b.triple, b.components);
        if (IsAbsent(*b.triple) || end < 0 || end > size) *b.triple = JplTriple{0, 0, 0};
    }
    // The record must hold both the header bytes and one double per constant: 370 doubles are 2960
    // bytes, which is at least the 2880 needed for 156 constants.
    if (std::size_t(size) * sizeof(double) < JplHeaderBytes(h.constantCount) ||
        size < h.constantCount) {
        error = "damaged JPL header: a record of " + std::to_string(size) +
                " doubles cannot hold the header and " + std::to_string(h.constantCount) +
                " constants";
        return false;
    }
    recordDoubles = int(size);
    return true;
}

}  // namespace kv::jpl
