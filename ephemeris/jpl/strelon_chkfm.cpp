/*
 * Exported chkfm compares the open ephemeris against a JPL test-point file and writes a report
 * with one line per input line. Each line has its blanks reduced and is split into seven fields,
 * and every field is checked and parsed. A line without errors is computed with the shared file's
 * ComputeState, its coordinate is picked, and the difference from the expected value is recorded.
 * The report is written atomically, and the counts are stored only after that write succeeds.
 */
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/jpl/strelon_state.h"
#include "ephemeris/interface.h"
#include "util/atomic_file.h"
#include "util/code_page.h"
#include "util/guarded_math.h"

namespace {

using namespace kv;
using namespace kv::strelon;

std::string Fixed(double value, int decimals) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 decimals);
    return std::string(buffer, r.ptr);
}

// Infinite values are reported as ERROR rather than printed.
std::string NumberText(double value) { return std::isinf(value) ? "ERROR" : Fixed(value, 13); }

// from_chars rejects a leading '+', so it is stripped first; the whole token must be consumed.
bool ParseInt(std::string_view token, int32_t& value) {
    if (token.empty()) return false;
    if (token.front() == '+') token.remove_prefix(1);
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    return r.ec == std::errc() && r.ptr == token.data() + token.size();
}

bool ParseDecimal(std::string_view token, double& value) {
    if (token.empty()) return false;
    if (token.front() == '+') token.remove_prefix(1);
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars accepts "inf" and "nan", which isfinite then refuses.
    return r.ec == std::errc() && r.ptr == token.data() + token.size() && std::isfinite(value);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of spaces and tabs become one space; a leading blank remains, so the first token comes out
// empty.
std::string ReduceBlanks(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (IsBlank(c)) {
            if (out.empty() || out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// There is always at least one token, and a trailing blank adds an empty final one.
std::vector<std::string_view> SplitAtBlanks(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(' ', start);
        tokens.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return tokens;
}

// Lines end at any run of CR and LF.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = text.find_first_not_of("\r\n", end);
    }
    return lines;
}

std::string BodyText(int32_t number) {
    const std::string_view name = jpl::BodyNameFromNumber(jpl::BodyNumber(number));
    return name.empty() ? std::string("NOT FOUND") : std::string(name);
}

// x, y, z and rates; nutations give their two angles and rates, TT-TDB its value and rate.
double Pick(const jpl::JplState& s, int32_t target, int32_t coordinate) {
    if (target == int32_t(jpl::BodyNumber::Nutations)) {
        static const int kIndex[4] = {0, 1, 3, 4};
        return coordinate >= 1 && coordinate <= 4 ? s[std::size_t(kIndex[coordinate - 1])] : kUndefined;
    }
    if (target == int32_t(jpl::BodyNumber::TtTdb)) {
        if (coordinate == 1) return s[0];
        return coordinate == 2 ? s[3] : kUndefined;
    }
    return coordinate >= 1 && coordinate <= 6 ? s[std::size_t(coordinate - 1)] : kUndefined;
}

bool CheckAgainstTestFile(const char16_t* testFile, const char16_t* reportFile, int32_t* errors,
                          double* maxDiff, int32_t* count) {
    jpl::JplFile& file = State().file;
    // An absent or unreadable test file leaves the text empty, and an empty report is still
    // written.
    if (!file.IsOpen() || reportFile == nullptr || *reportFile == u'\0') return false;

    std::string text;
    if (testFile != nullptr) {
        std::ifstream in(Utf16ToUtf8(testFile), std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    }
    int32_t computed = 0, failures = 0;
    double largest = 0.0;
    std::string out;
    // Entry i reports field i as missing; field 1, the date, is only checked for presence.
    static const char* const kMissingTexts[7] = {
        "ms_de error ", "ms_date error ", "ms_jed error ", "ms_t error ",
        "ms_c error ",  "ms_x error ",    "ms_coordinates error "};
    for (std::string_view raw : Lines(text)) {
        const std::string line = ReduceBlanks(raw);
        const std::vector<std::string_view> tokens = SplitAtBlanks(line);
        const auto token = [&](std::size_t i) {
            return i < tokens.size() ? tokens[i] : std::string_view();
        };
        std::string result;
        for (std::size_t i = 0; i < 7; ++i)
            if (token(i).empty()) result += kMissingTexts[i];
        bool bad = !result.empty();
        int32_t de = 0, target = 0, centre = 0, coordinate = 0;
        double jd = 0, expected = 0;
        if (!ParseInt(token(0), de)) {
            result += "ms_de getInt error ";
            bad = true;
        } else if (de != file.Header().deNumber) {
            result += "DENUM error ";
            bad = true;
        }
        if (!ParseDecimal(token(2), jd)) {
            result += "ld_jed getDecimalValue error ";
            bad = true;
        }
        if (!ParseInt(token(3), target)) {
            result += "ms_t getInt error ";
            bad = true;
        }
        if (!ParseInt(token(4), centre)) {
            result += "ms_c getInt error ";
            bad = true;
        }
        if (!ParseInt(token(5), coordinate)) {
            result += "ms_x getInt ";
            bad = true;
        }
        // An unparsable expected value skips the line even when every other field is good.
        if (!ParseDecimal(token(6), expected)) {
            result += " ld_coordinate getDecimalValue error Skipping line " + line;
        } else if (bad) {
            result += "Skipping line " + line;
        } else {
            // Counts every attempted computation, failed ones included.
            ++computed;
            jpl::JplState s{};
            std::string error;
            if (file.ComputeState(jd, jpl::BodyNumber(target), jpl::BodyNumber(centre), true, s,
                                  error)) {
                const double mine = Pick(s, target, coordinate);
                double diff = kUndefined;
                if (std::isinf(mine)) {
                    result += " my_result is MYLONGDOUBLERROR ";
                } else {
                    diff = std::fabs(expected - mine);
                    // The largest difference counts only finite results.
                    if (diff > largest) largest = diff;
                }
                result += "planet= " + std::to_string(target) + "(" + BodyText(target) + ")" +
                          " center= " + std::to_string(centre) + "(" + BodyText(centre) + ")" +
                          " my_result=" + NumberText(mine) + " jpl result=" +
                          std::string(token(6)) + " diff=" + NumberText(diff);
            } else {
                ++failures;
                result += "Computation error " + error + " ld_jed=" + Fixed(jd, 9) +
                          " t=" + std::to_string(target) + " c=" + std::to_string(centre) +
                          " x=" + std::to_string(coordinate);
            }
        }
        // Every input line gets a report line, ended by CRLF.
        out += result;
        out += "\r\n";
    }
    // A failed write leaves the output arguments untouched.
    if (!WriteFileAtomically(Utf16ToUtf8(reportFile), out)) return false;
    if (errors != nullptr) *errors = failures;
    if (maxDiff != nullptr) *maxDiff = largest;
    if (count != nullptr) *count = computed;
    return true;
}

}  // namespace

extern "C" {

// No exception leaves the module: a test file too large for memory is a failed check.
bool chkfm(const char16_t* testFile, const char16_t* reportFile, int32_t* errors, double* maxDiff,
           int32_t* count) {
    // Any exception, for example a failed allocation, becomes a false return.
    try {
        return CheckAgainstTestFile(testFile, reportFile, errors, maxDiff, count);
    } catch (...) {
        return false;
    }
}

}  // extern "C"
