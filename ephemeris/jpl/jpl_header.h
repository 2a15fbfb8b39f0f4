#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Layout of the header record of a JPL binary ephemeris (DE series), as written by JPL's
// asc2eph, and the helpers that decode and check it.
namespace kv::jpl {

inline constexpr int kTitleLength = 84;
inline constexpr int kNameLength = 6;
inline constexpr int kFirstNames = 400;
inline constexpr int kMoreNames = 172;
inline constexpr int kMaxNamedConstants = kFirstNames + kMoreNames;  // 572
inline constexpr int kMaxConstants = 1000;  // asc2eph's own limit
// Bytes of record 0 up to and including the libration pointers; what follows depends on
// the constant count (names 401.. then the mantle and TT-TDB pointers).
inline constexpr std::size_t kHeaderFixedBytes = 2856;

struct JplTriple {
    int32_t first;         // 1-based index in doubles within a data record
    int32_t coefficients;  // per component
    int32_t subIntervals;  // per record
};
static_assert(sizeof(JplTriple) == 12);

// Blocks of coefficientPointers, in file order.
enum class JplBlock : int {
    Mercury, Venus, EarthMoonBarycenter, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto,
    Moon, Sun, Nutations
};

#pragma pack(push, 4)
struct JplHeader {
    char titles[3][kTitleLength];
    char constantNames[kFirstNames][kNameLength];
    double startJd;     // TDB
    double endJd;       // TDB
    double recordSpan;  // days per data record
    int32_t constantCount;
    double au;     // km
    double emrat;  // Earth/Moon mass ratio
    JplTriple coefficientPointers[12];
    int32_t deNumber;
    JplTriple librationPointers;
    char moreConstantNames[kMoreNames][kNameLength];
    JplTriple mantlePointers;
    JplTriple ttTdbPointers;
};
#pragma pack(pop)

static_assert(sizeof(JplHeader) == 3912);
static_assert(offsetof(JplHeader, titles) == 0);
static_assert(offsetof(JplHeader, constantNames) == 252);
static_assert(offsetof(JplHeader, startJd) == 2652);
static_assert(offsetof(JplHeader, endJd) == 2660);
static_assert(offsetof(JplHeader, recordSpan) == 2668);
static_assert(offsetof(JplHeader, constantCount) == 2676);
static_assert(offsetof(JplHeader, au) == 2680);
static_assert(offsetof(JplHeader, emrat) == 2688);
static_assert(offsetof(JplHeader, coefficientPointers) == 2696);
static_assert(offsetof(JplHeader, deNumber) == 2840);
static_assert(offsetof(JplHeader, librationPointers) == 2844);
static_assert(offsetof(JplHeader, moreConstantNames) == kHeaderFixedBytes);
static_assert(offsetof(JplHeader, mantlePointers) == 3888);
static_assert(offsetof(JplHeader, ttTdbPointers) == 3900);

// Doubles per record for the DE numbers whose size is fixed by JPL; -1 for any other.
int JplRecordSize(int32_t deNumber);

// The value of the constant whose blank-stripped name equals `name` exactly; plus
// infinity when the name is empty or absent. Only the first `constantCount` names are
// searched (at most 572), so blank padding past the count never matches.
double FindJplConstant(std::string_view name, const JplHeader& header,
                       std::span<const double> constants);

// Reverse the byte order of every number of the header (the texts are left alone).
void SwapJplHeader(JplHeader& header);
void SwapJplConstants(std::span<double> constants);

double SwapBytes64(double value);
int32_t SwapBytes32(int32_t value);

// Decodes record 0 from its first bytes (at least kHeaderFixedBytes; more when the file
// has over 400 constants). The byte order is the one in which the DE number, the dates
// and the record span are plausible together; the result is in the machine's order.
// On failure `error` says why and `header` is unspecified.
bool DecodeJplHeader(std::span<const unsigned char> bytes, JplHeader& header, bool& swapped,
                     std::string& error);

// Checks a decoded header and gives the record size in doubles: the DE number's own size
// when known, else the end of the furthest coefficient block. Refuses counts, spans and
// pointers that would make the reader divide by zero or read outside a record. Tail
// pointers that an older writer did not fill (400 constants or fewer) and that are not
// usable are cleared.
bool ValidateJplHeader(JplHeader& header, int& recordDoubles, std::string& error);

// Bytes of record 0 needed to hold the header of a file with `constantCount` constants.
std::size_t JplHeaderBytes(int32_t constantCount);

}  // namespace kv::jpl
