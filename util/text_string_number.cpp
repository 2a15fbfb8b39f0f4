/*
 * Converts between numbers and TextString contents. Writers render integers with std::to_chars and
 * doubles in fixed notation with a set number of decimals. They map +infinity, -infinity and NaN
 * to the texts "ERROR", "NA" and "nan", and the Append forms go through AppendAscii. Readers first
 * check the character form, then convert the ASCII digits with std::from_chars, which ignores the
 * locale. A failed double read reports +infinity, and ToInt reports kNotAnInt.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "util/text_string.h"

namespace kv {
namespace {

constexpr double kPlusInfinity = std::numeric_limits<double>::infinity();
constexpr int32_t kNotAnInt = static_cast<int32_t>(0x80000002u);

template <class T>
std::string IntegerText(T value) {
    // 32 bytes hold any 64-bit integer together with its sign.
    char digits[32];
    auto r = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, r.ptr);
}

// ASCII of a number text; an empty result for anything else (such as "ERROR" with
// accents, which cannot occur) keeps the parsers strict.
std::string AsciiOf(std::u16string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t u : text) {
        // A non-ASCII unit gives an empty result, which the callers then fail to convert.
        if (u >= 0x80) return std::string();
        ascii += static_cast<char>(u);
    }
    return ascii;
}

// Character rules of a decimal text: sign only first, at most one point, digits, not
// beginning or ending with a point.
bool HasDecimalForm(std::u16string_view t) {
    if (t.empty() || t.front() == u'.' || t.back() == u'.') return false;
    bool point = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char16_t u = t[i];
        if ((u == u'+' || u == u'-') && i == 0) continue;
        if (u == u'.' && !point) {
            point = true;
            continue;
        }
        if (!TextString::IsDigitChar(u)) return false;
    }
    return true;
}

}  // namespace

bool TextString::AppendAscii(std::string_view ascii) {
    // Each byte is widened to one unit, which is exact only for ASCII, such as the digits the
    // callers pass.
    std::u16string wide(ascii.begin(), ascii.end());
    return InsertUnits(buffer == nullptr ? 0 : length, wide.data(), static_cast<int>(wide.size()));
}

TextString& TextString::SetInt(int value) {
    std::string text = IntegerText(value);
    std::u16string wide(text.begin(), text.end());
    SetUnits(wide.data(), static_cast<int>(wide.size()));
    return *this;
}

TextString& TextString::SetLong(long value) {
    std::string text = IntegerText(value);
    std::u16string wide(text.begin(), text.end());
    SetUnits(wide.data(), static_cast<int>(wide.size()));
    return *this;
}

TextString& TextString::AppendInt(int value) {
    AppendAscii(IntegerText(value));
    return *this;
}

TextString& TextString::AppendLong(long value) {
    AppendAscii(IntegerText(value));
    return *this;
}

TextString& TextString::AppendUnsigned(unsigned int value) {
    AppendAscii(IntegerText(value));
    return *this;
}

TextString& TextString::AppendUInt64(uint64_t value) {
    AppendAscii(IntegerText(value));
    return *this;
}

namespace {

std::string DoubleText(double value, int decimals) {
    if (value == kPlusInfinity) return "ERROR";
    if (value == -kPlusInfinity) return "NA";
    if (std::isnan(value)) return "nan";
    if (decimals < 0) decimals = 0;
    char text[400];  // 309 integer digits of DBL_MAX, sign, point and the decimals
    // Decimals are kept within 0..60, so a sign, 309 integer digits, the point and the decimals
    // always fit in the 400 bytes.
    if (decimals > 60) decimals = 60;
    auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string_view result(text, r.ptr - text);
    // Only the exact text "-0" is rewritten. -0.4 with 0 decimals gives "0", while -0.001 with 2
    // decimals stays "-0.00".
    return std::string(result == "-0" ? "0" : result);
}

}  // namespace

TextString& TextString::SetDouble(double value, int decimals) {
    std::string text = DoubleText(value, decimals);
    std::u16string wide(text.begin(), text.end());
    SetUnits(wide.data(), static_cast<int>(wide.size()));
    return *this;
}

// Assign and the Append forms use the stored precision, which SetPrecision keeps within 0..9.
TextString& TextString::AssignDouble(double value) { return SetDouble(value, precision); }

TextString& TextString::AppendFloat(float value) { return AppendDouble(value); }

TextString& TextString::AppendDouble(double value) {
    AppendAscii(DoubleText(value, precision));
    return *this;
}

TextString& TextString::AppendLongDouble(long double value) {
    return AppendDouble(static_cast<double>(value));
}

// An out-of-range value becomes 9 instead of the nearest bound, so 12 and -1 both give 9.
void TextString::SetPrecision(int n) { precision = (n >= 0 && n <= 9) ? n : 9; }

bool TextString::IsNumberText() const { return buffer != nullptr && HasDecimalForm(View()); }

bool TextString::ToDouble(double* out) const {
    double value = kPlusInfinity;
    bool ok = false;
    if (*this == TextString(u"NA")) {
        // "NA" yields -infinity but leaves ok false, so it still counts as a failed read.
        value = -kPlusInfinity;
    } else if (IsNumberText()) {
        std::string ascii = AsciiOf(View());
        bool negative = ascii[0] == '-';
        // The sign is stripped because from_chars does not accept a leading '+'. It is applied
        // again afterwards, so "-0" gives -0.0.
        size_t start = (ascii[0] == '-' || ascii[0] == '+') ? 1 : 0;
        double magnitude = 0;
        const char* end = ascii.data() + ascii.size();
        auto r = std::from_chars(ascii.data() + start, end, magnitude, std::chars_format::fixed);
        // start < size rejects a lone sign, and r.ptr == end rejects anything from_chars did not
        // consume.
        if (start < ascii.size() && r.ec == std::errc() && r.ptr == end) {
            value = negative ? -magnitude : magnitude;
            ok = true;
        }
    }
    if (out != nullptr) *out = value;
    return ok;
}

double TextString::ToDouble() const {
    double value;
    // Any failure, including "NA", gives +infinity here.
    return ToDouble(&value) ? value : kPlusInfinity;
}

bool TextString::IsInteger() const {
    if (IsNullOrEmpty()) return false;
    for (int i = 0; i < length; ++i) {
        char16_t u = buffer[i];
        // A sign is allowed only at index 0, so a lone "+" or "-" counts as an integer.
        if (IsDigitChar(u) || (i == 0 && (u == u'+' || u == u'-'))) continue;
        return false;
    }
    return true;
}

bool TextString::IsZero() const {
    // Strips spaces, runs of leading '+' and then '-', spaces again, and zeros at both ends;
    // nothing may remain. "0.0" keeps its point and fails, while "-" becomes empty and counts as
    // zero.
    if (IsNullOrBlank()) return false;
    TextString copy(*this);
    copy.Trim(u" ");
    if (copy.IndexOfChar(u'+') >= 0) copy.TrimStart(u"+");
    if (copy.IndexOfChar(u'-') >= 0) copy.TrimStart(u"-");
    copy.Trim(u" ");
    copy.Trim(u"0");
    return copy.IsEmpty();
}

bool TextString::ParseInteger(double* out) const {
    if (out != nullptr) *out = kPlusInfinity;
    if (IsNullOrBlank()) return false;
    if (IsZero()) {
        if (out != nullptr) *out = 0;
        return true;
    }
    // The one test that decides the sign; the magnitude is converted without any sign, so
    // that "+-5" cannot come out positive.
    bool negative = IndexOfChar(u'-') >= 0;
    TextString copy(*this);
    copy.Trim(u" ");
    // Example: " - 12 " trims to "- 12", loses the '-' and then the space, leaving "12". "+-5"
    // loses its '+' here and its '-' in the one-unit strip below.
    copy.TrimStart(u"-");
    copy.TrimStart(u"+");
    copy.Trim(u" ");
    if (copy.IsNullOrEmpty()) return false;
    std::u16string_view digits = copy.View();
    if (digits[0] == u'+' || digits[0] == u'-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (char16_t u : digits) {
        if (!IsDigitChar(u)) return false;
    }
    std::string ascii = AsciiOf(digits);
    double magnitude = 0;
    auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), magnitude,
                             std::chars_format::fixed);
    // A zero magnitude is rejected because zero texts already returned through IsZero. Magnitudes
    // that from_chars cannot represent fail too.
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || magnitude == 0 ||
        std::isinf(magnitude)) {
        return false;
    }
    if (out != nullptr) *out = negative ? -magnitude : magnitude;
    return true;
}

bool TextString::ToInt(int* out) const {
    double value;
    // Both bounds are exclusive, so "2147483647" and "-2147483648" fail even though they fit an
    // int.
    bool ok = ParseInteger(&value) && value > -2147483648.0 && value < 2147483647.0;
    if (out != nullptr) *out = ok ? static_cast<int>(value) : kNotAnInt;
    return ok;
}

}  // namespace kv
