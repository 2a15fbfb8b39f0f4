/*
 * Implements printf-style formatting for TextString, with a UTF-16 format and UTF-16 or UTF-8
 * string arguments. FormatV converts the format to UTF-8 and walks it, copying literal text. For
 * each '%' it calls ParseSpec to fill a Spec, then FormatOne to read the matching va_arg and
 * append the result. Numbers are rendered by snprintf through Spec::Printf and AppendPrintf inside
 * a CLocaleScope, so the decimal point does not depend on the thread's locale. Strings and
 * characters are padded here so that widths count UTF-16 units. The output is built aside and
 * stored only when every conversion succeeds.
 */
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>

#include "util/text_string.h"

namespace kv {
namespace {

// Switches the calling thread to the "C" locale for the lifetime of the guard; the process
// locale and other threads are untouched.
class CLocaleScope {
public:
    CLocaleScope() {
        // The C locale object is created once per process, on first use, and kept from then on. If
        // creation fails, no switch happens and previous stays null, so the destructor does
        // nothing.
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (cLocale != static_cast<locale_t>(0)) previous = uselocale(cLocale);
    }
    ~CLocaleScope() {
        if (previous != static_cast<locale_t>(0)) uselocale(previous);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous = static_cast<locale_t>(0);
};

template <class T>
bool AppendPrintf(std::string& out, const std::string& spec, T value) {
    // The first call only measures the output. The buffer then gets room for snprintf's
    // terminating zero, which the last resize removes again.
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n < 0) return false;
    size_t at = out.size();
    out.resize(at + n + 1);
    std::snprintf(out.data() + at, n + 1, spec.c_str(), value);
    out.resize(at + n);
    return true;
}

// Pads (or not) a converted argument to the width, counted in UTF-16 units.
void AppendPadded(std::string& out, std::u16string_view text, int width, bool left) {
    // A width of -1, meaning none was given, produces no padding.
    std::string pad(width > static_cast<int>(text.size()) ? width - text.size() : 0, ' ');
    if (!left) out += pad;
    out += Utf16ToUtf8(text);
    if (left) out += pad;
}

struct Spec {
    std::string flags;
    // -1 in width or precision means the format gave none.
    int width = -1;
    int precision = -1;
    std::string length;  // normalised: "", "hh", "h", "l", "ll", "j", "z", "t"
    char conversion = 0;
    bool leftAlign() const { return flags.find('-') != std::string::npos; }
    // The conversion for snprintf, with the width and precision already resolved.
    std::string Printf(const char* lengthOverride = nullptr) const {
        std::string s = "%" + flags;
        if (width >= 0) s += std::to_string(width);
        if (precision >= 0) s += "." + std::to_string(precision);
        s += lengthOverride != nullptr ? lengthOverride : length.c_str();
        s += conversion;
        return s;
    }
};

// Parses the conversion after '%' at f; returns the position after it, or npos when invalid.
size_t ParseSpec(const std::string& f, size_t i, Spec& spec, va_list& args) {
    while (i < f.size() && std::strchr("-+ #0'", f[i]) != nullptr) spec.flags += f[i++];
    if (i < f.size() && f[i] == '*') {
        spec.width = va_arg(args, int);
        if (spec.width < 0) {
            // A negative '*' width means left alignment, as in printf: -4 becomes the flag "-"
            // with width 4.
            spec.flags += '-';
            spec.width = -spec.width;
        }
        ++i;
    } else {
        for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
            spec.width = (spec.width < 0 ? 0 : spec.width * 10) + (f[i] - '0');
            // A width or precision above 100000 makes the whole format invalid.
            if (spec.width > 100000) return std::string::npos;
        }
    }
    if (i < f.size() && f[i] == '.') {
        ++i;
        spec.precision = 0;
        if (i < f.size() && f[i] == '*') {
            // A negative '*' precision stays negative, and Printf and the %s truncation then treat
            // it as absent.
            spec.precision = va_arg(args, int);
            ++i;
        } else {
            for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
                spec.precision = spec.precision * 10 + (f[i] - '0');
                if (spec.precision > 100000) return std::string::npos;
            }
        }
    }
    // Length modifiers; "L" (long double) and "w" carry no meaning here, "I64" is "ll".
    while (i < f.size()) {
        char c = f[i];
        if (c == 'h' || c == 'l') {
            spec.length += c;
            ++i;
        } else if (c == 'j' || c == 'z' || c == 't') {
            spec.length = c;
            ++i;
        } else if (c == 'L' || c == 'w') {
            // 'L' adds nothing, so %Lf reads a double. 'w' becomes "l", so %ws reads UTF-16 text
            // just as %s does.
            spec.length += c == 'w' ? "l" : "";
            ++i;
        } else if (f.compare(i, 3, "I64") == 0) {
            spec.length = "ll";
            i += 3;
        } else {
            break;
        }
    }
    // A format that ends inside a conversion, such as "trailing %", is invalid.
    if (i >= f.size()) return std::string::npos;
    spec.conversion = f[i];
    return i + 1;
}

bool FormatInteger(std::string& out, const Spec& spec, va_list& args) {
    bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    const std::string& l = spec.length;
    // j is read as long long, and z and t as long. h and hh read an int, the promoted variadic
    // type, and keep their modifier so that snprintf narrows the value.
    if (l == "ll" || l == "j") {
        return isSigned ? AppendPrintf(out, spec.Printf("ll"), va_arg(args, long long))
                        : AppendPrintf(out, spec.Printf("ll"), va_arg(args, unsigned long long));
    }
    if (l == "l" || l == "z" || l == "t") {
        return isSigned ? AppendPrintf(out, spec.Printf("l"), va_arg(args, long))
                        : AppendPrintf(out, spec.Printf("l"), va_arg(args, unsigned long));
    }
    if (l == "" || l == "h" || l == "hh") {
        return isSigned ? AppendPrintf(out, spec.Printf(), va_arg(args, int))
                        : AppendPrintf(out, spec.Printf(), va_arg(args, unsigned int));
    }
    // Any other modifier combination, such as "lll" or "hl", fails the format.
    return false;
}

bool FormatOne(std::string& out, const Spec& spec, va_list& args) {
    switch (spec.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return FormatInteger(out, spec, args);
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // The length modifier is dropped, so every floating conversion reads a double.
            return AppendPrintf(out, spec.Printf(""), va_arg(args, double));
        case 'p':
            return AppendPrintf(out, spec.Printf(""), va_arg(args, void*));
        case 'c': {
            int value = va_arg(args, int);
            // With h, the low byte is taken as an unsigned char. Otherwise the int is taken as a
            // single UTF-16 unit.
            char16_t unit = spec.length == "h" ? static_cast<unsigned char>(value)
                                               : static_cast<char16_t>(value);
            AppendPadded(out, std::u16string_view(&unit, 1), spec.width, spec.leftAlign());
            return true;
        }
        case 's': {
            std::u16string text;
            // Only h reads a narrow UTF-8 string. No modifier and l both read UTF-16 strings.
            if (spec.length == "h") {
                const char* s = va_arg(args, const char*);
                text = s == nullptr ? u"(null)" : Utf8ToUtf16(s);
            } else {
                const char16_t* s = va_arg(args, const char16_t*);
                text = s == nullptr ? u"(null)" : s;
            }
            // Precision truncates in UTF-16 units: "%.2s" of "Venus" gives "Ve".
            if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size()) {
                text.resize(spec.precision);
            }
            AppendPadded(out, text, spec.width, spec.leftAlign());
            return true;
        }
        case '%':
            // Flags and width on "%%" are ignored.
            out += '%';
            return true;
        default:  // %n and anything unknown
            return false;
    }
}

}  // namespace

bool TextString::Format(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = FormatV(format, args);
    va_end(args);
    return ok;
}

bool TextString::FormatV(const char16_t* format, va_list args) {
    if (format == nullptr || format[0] == 0) return false;
    std::string f = Utf16ToUtf8(format);
    std::string out;
    va_list ap;
    // Works on a copy so the caller's va_list is not advanced, and ends that copy before
    // returning.
    va_copy(ap, args);
    bool ok = true;
    {
        // The C locale applies only to this loop. The conversion back to UTF-16 runs after the
        // previous locale is restored.
        CLocaleScope cLocale;
        for (size_t i = 0; ok && i < f.size();) {
            size_t pct = f.find('%', i);
            // Copies literal text up to the next '%', or the rest of the format when none is left.
            out.append(f, i, pct == std::string::npos ? std::string::npos : pct - i);
            if (pct == std::string::npos) break;
            Spec spec;
            i = ParseSpec(f, pct + 1, spec, ap);
            ok = i != std::string::npos && FormatOne(out, spec, ap);
        }
    }
    va_end(ap);
    // On failure the text keeps its old contents, because SetUnits runs only after every
    // conversion succeeded.
    if (!ok) return false;
    std::u16string wide = Utf8ToUtf16(out);
    return SetUnits(wide.data(), static_cast<int>(wide.size()));
}

}  // namespace kv
