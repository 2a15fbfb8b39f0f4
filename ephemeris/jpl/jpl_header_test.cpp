/*
 * Tests header decoding, constant lookup and validation, as well as body-name lookup and Chebyshev
 * evaluation. PlausibleHeader builds a header that passes the plausibility test, with blocks
 * ending at double 370. Bytes lays it out as a record-0 byte buffer of a chosen size. Decoding is
 * run in both byte orders, and validation is checked for record size, block errors and tail
 * clearing.
 */
#include "ephemeris/jpl/jpl_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ephemeris/jpl/chebyshev.h"
#include "ephemeris/jpl/jpl_bodies.h"

namespace kv::jpl {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Pads the field with blanks like the file does; the name must be at most six characters.
void SetName(char (&field)[kNameLength], const char* name) {
    std::memset(field, ' ', kNameLength);
    std::memcpy(field, name, std::strlen(name));
}

JplHeader PlausibleHeader(int32_t de, int32_t count) {
    JplHeader h{};
    // Blanks fill the titles and the first 400 names, everything before startJd.
    std::memset(&h, ' ', offsetof(JplHeader, startJd));
    h.startJd = 2451536.5;
    // Ten records of 32 days each, so the range divides exactly.
    h.endJd = 2451536.5 + 32.0 * 10;
    h.recordSpan = 32.0;
    h.constantCount = count;
    h.au = 149597870.691;
    h.emrat = 81.30056;
    h.deNumber = de;
    // Mercury ends at 170, nutations at 250 and librations at 370, leaving the other blocks
    // absent.
    h.coefficientPointers[0] = {3, 14, 4};
    h.coefficientPointers[int(JplBlock::Nutations)] = {171, 10, 4};
    h.librationPointers = {251, 10, 4};  // ends at 370
    return h;
}

std::vector<unsigned char> Bytes(const JplHeader& h, std::size_t size = sizeof(JplHeader)) {
    // The buffer is at least the struct's size so that the memcpy fits, and it is then cut or
    // zero-extended to size.
    std::vector<unsigned char> bytes(std::max(size, sizeof(JplHeader)), 0);
    std::memcpy(bytes.data(), &h, sizeof h);
    bytes.resize(size);
    return bytes;
}

TEST(JplConstants, NamesAreComparedWhole) {
    JplHeader h{};
    SetName(h.constantNames[0], "GM1");
    SetName(h.constantNames[1], "AU");
    SetName(h.constantNames[2], "EMRAT");
    SetName(h.constantNames[3], "X");
    // With a count of 3, "X" in slot 3 lies past the count and must not be found.
    h.constantCount = 3;
    const std::vector<double> values{1.0, 2.0, 3.0, 4.0};
    EXPECT_EQ(FindJplConstant("AU", h, values), 2.0);
    EXPECT_EQ(FindJplConstant("EMRAT", h, values), 3.0);
    EXPECT_EQ(FindJplConstant("GM1", h, values), 1.0);
    for (const char* absent : {"GM", "A", "AUX", "EMRA", "", "X"})
        EXPECT_EQ(FindJplConstant(absent, h, values), kInf) << absent;
}

TEST(JplConstants, NamesBeyondFourHundredAreSearched) {
    JplHeader h{};
    std::memset(h.constantNames, ' ', sizeof h.constantNames);
    // Slot 1 of moreConstantNames is constant index 401.
    SetName(h.moreConstantNames[1], "TTL");
    h.constantCount = 402;
    std::vector<double> values(402, 0.0);
    values[401] = 7.5;
    EXPECT_EQ(FindJplConstant("TTL", h, values), 7.5);
    // Fewer values than the count also bound the search.
    EXPECT_EQ(FindJplConstant("TTL", h, std::span<const double>(values).first(401)), kInf);
}

TEST(JplHeaderDecode, ByteOrderFollowsThePlausibleHeader) {
    // DE102 and DE440 were misread by a test on the DE number alone.
    for (int32_t de : {102, 200, 405, 406, 431, 440, 441}) {
        const JplHeader native = PlausibleHeader(de, 156);
        JplHeader reversed = native;
        SwapJplHeader(reversed);
        for (bool swap : {false, true}) {
            JplHeader decoded{};
            // It starts opposite to the expected value, to show that the decoder writes it.
            bool swapped = !swap;
            std::string error;
            ASSERT_TRUE(DecodeJplHeader(Bytes(swap ? reversed : native), decoded, swapped, error))
                << de << " " << error;
            EXPECT_EQ(swapped, swap) << de;
            EXPECT_EQ(decoded.deNumber, de);
            EXPECT_EQ(double{decoded.startJd}, double{native.startJd});  // packed: by value
            EXPECT_EQ(decoded.coefficientPointers[0].coefficients, 14);
        }
    }
}

TEST(JplHeaderDecode, TailPointersFollowTheConstantCount) {
    for (int32_t count : {450, 572, 700}) {
        JplHeader h = PlausibleHeader(440, count);
        const std::size_t size = JplHeaderBytes(count);
        std::vector<unsigned char> bytes(size + 16, 0);
        std::memcpy(bytes.data(), &h, kHeaderFixedBytes);
        // Fills the name area with 'N' up to the last 24 bytes, where the two tail triples go.
        std::memset(bytes.data() + kHeaderFixedBytes, 'N', size - 24 - kHeaderFixedBytes);
        const JplTriple tail[2] = {{371, 10, 4}, {491, 12, 8}};
        std::memcpy(bytes.data() + size - 24, tail, sizeof tail);
        JplHeader decoded{};
        bool swapped = true;
        std::string error;
        ASSERT_TRUE(DecodeJplHeader(bytes, decoded, swapped, error)) << error;
        EXPECT_EQ(decoded.mantlePointers.first, 371) << count;
        EXPECT_EQ(decoded.ttTdbPointers.first, 491) << count;
        EXPECT_EQ(decoded.ttTdbPointers.subIntervals, 8) << count;
        // One byte short of the full header fails once the count is over 400.
        bytes.resize(size - 1);
        EXPECT_FALSE(DecodeJplHeader(bytes, decoded, swapped, error)) << count;
    }
}

TEST(JplHeaderValidate, RecordSizeComesFromTheTableOrThePointers) {
    JplHeader h = PlausibleHeader(405, 156);
    int doubles = 0;
    std::string error;
    ASSERT_TRUE(ValidateJplHeader(h, doubles, error)) << error;
    EXPECT_EQ(doubles, 1018);
    h = PlausibleHeader(440, 156);
    ASSERT_TRUE(ValidateJplHeader(h, doubles, error)) << error;
    EXPECT_EQ(doubles, 370);
    // Older writers leave junk where newer ones put the TT-TDB pointers.
    h.ttTdbPointers = {-5, 77, 0};
    ASSERT_TRUE(ValidateJplHeader(h, doubles, error)) << error;
    EXPECT_EQ(h.ttTdbPointers.first, 0);
    // With 572 constants, the tail counts as written, so the same junk is refused and the error
    // names the block.
    h = PlausibleHeader(440, 572);
    h.ttTdbPointers = {-5, 77, 0};
    EXPECT_FALSE(ValidateJplHeader(h, doubles, error));
    EXPECT_NE(error.find("TT-TDB"), std::string::npos) << error;
    h = PlausibleHeader(200, 156);
    h.librationPointers = {800, 10, 4};
    EXPECT_FALSE(ValidateJplHeader(h, doubles, error));
    EXPECT_NE(error.find("beyond the record of 826 doubles"), std::string::npos) << error;
}

TEST(JplBodies, NamesAndNumbers) {
    EXPECT_EQ(BodyNumberFromName("TT_TDB"), BodyNumber::TtTdb);
    EXPECT_EQ(BodyNumberFromName("EARTH_MOON_BARYCENTER"), BodyNumber::EarthMoonBarycenter);
    EXPECT_EQ(BodyNumberFromName("sun"), BodyNumber::Unknown);
    // Trailing blanks are not stripped by the lookup, which yields this special value.
    EXPECT_EQ(int32_t(BodyNumberFromName("EARTH ")), int32_t(0x80000001));
    EXPECT_EQ(BodyNameFromNumber(BodyNumber::TtTdb), "TT_TDB");
    EXPECT_EQ(BodyNameFromNumber(BodyNumber(16)), "");
    EXPECT_EQ(BodyNameFromNumber(BodyNumber::None), "");
}

// Checks EvaluateChebyshev against cos(i·θ) with t = cos θ. The derivative is i·sin(iθ)/sin θ, or
// its limit at t = ±1: i² at 1, and ±i² at -1 with the sign (-1)^(i+1).
TEST(Chebyshev, MatchesTheTrigonometricForm) {
    const std::vector<double> a{0.7, -1.3, 0.25, 2.0, -0.6, 0.125, 0.05, -0.01, 0.3, 1e-3};
    for (double t : {-1.0, -0.999, -0.5, 0.0, 0.31, 0.9, 1.0}) {
        const double theta = std::acos(t);
        double value = 0, derivative = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            value += a[i] * std::cos(double(i) * theta);
            const double ii = double(i);
            if (std::fabs(t) == 1.0)
                derivative += a[i] * (t > 0 ? ii * ii : ((i % 2) ? 1.0 : -1.0) * ii * ii);
            else
                derivative += a[i] * ii * std::sin(ii * theta) / std::sin(theta);
        }
        const ChebyshevResult r = EvaluateChebyshev(a, t);
        EXPECT_NEAR(r.value, value, 1e-13) << t;
        EXPECT_NEAR(r.derivative, derivative, 1e-11) << t;
    }
}

}  // namespace
}  // namespace kv::jpl
