/*
 * Turns a logical font record into a wxFont: the face comes from a fontconfig match, the size from
 * the record's pixel height at a given resolution, and weight and styles carry straight over.
 * ToWxFont calls NearestFace, which runs MatchFace only for the first request with a given face,
 * family, weight and slant, and keeps each answer in a process-wide cache behind a mutex.
 * GenericFamily and WxFamily read the same family bits, one for fontconfig's pattern and one for
 * wx.
 */
#include "platform/wx/wx_font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/utf.h"

namespace kv::platform {
namespace {

constexpr int kNormalWeight = 400;
constexpr double kDefaultPoints = 12.0;
constexpr double kDefaultPixelsPerInch = 96.0;

// The generic family named by the record's family bits, or by a fixed pitch without them.
const char* GenericFamily(uint8_t pitchAndFamily) {
    // The family is in the high four bits. Without one of 0x10 to 0x50, a pitch field of 1 (fixed
    // pitch) still gives monospace, and anything else adds no generic name to the pattern.
    switch (pitchAndFamily & 0xF0) {
        case 0x10:
            return "serif";
        case 0x20:
            return "sans-serif";
        case 0x30:
            return "monospace";
        case 0x40:
            return "cursive";
        case 0x50:
            return "fantasy";
        default:
            return (pitchAndFamily & 0x03) == 1 ? "monospace" : nullptr;
    }
}

int WeightOf(const LogicalFont& font) {
    // Zero or a negative weight becomes 400, and anything above 1000 is capped, so fontconfig's
    // conversion always gets a value from 1 to 1000.
    return font.weight <= 0 ? kNormalWeight : std::min(font.weight, 1000);
}

std::u16string FaceOf(const LogicalFont& font) {
    size_t n = 0;
    while (n < std::size(font.faceName) && font.faceName[n] != 0) ++n;
    return std::u16string(font.faceName, n);
}

std::string MatchFace(const std::string& face, const char* generic, int weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return face;
    // The face is added before the generic family, so fontconfig prefers the named face and falls
    // back to the generic one when it is not installed; "No Such Face" with 0x12 resolves through
    // "serif".
    if (!face.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    if (generic != nullptr)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family = face;
    FcChar8* name = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
        name != nullptr) {
        family = reinterpret_cast<const char*>(name);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

wxFontFamily WxFamily(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
        case 0x10:
            return wxFONTFAMILY_ROMAN;
        case 0x20:
            return wxFONTFAMILY_SWISS;
        case 0x30:
            return wxFONTFAMILY_TELETYPE;
        case 0x40:
            return wxFONTFAMILY_SCRIPT;
        case 0x50:
            return wxFONTFAMILY_DECORATIVE;
        default:
            return (pitchAndFamily & 0x03) == 1 ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_DEFAULT;
    }
}

}  // namespace

std::string NearestFace(const LogicalFont& font) {
    // Matching reads the font configuration; each distinct request is matched once.
    using Key = std::tuple<std::string, int, int, bool>;
    static std::mutex mutex;
    static std::map<Key, std::string> cache;
    const std::string face = ToUtf8(FaceOf(font));
    const char* generic = GenericFamily(font.pitchAndFamily);
    // Bits that name no generic family do not change the pattern, so they are keyed as 0. The
    // match runs under the lock, so a concurrent caller waits rather than matching the same
    // request twice.
    Key key{face, generic == nullptr ? 0 : font.pitchAndFamily, WeightOf(font), font.italic != 0};
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, MatchFace(face, generic, WeightOf(font), font.italic != 0)).first;
    }
    return it->second;
}

wxFont ToWxFont(const LogicalFont& font, double pixelsPerInch) {
    // Height -12 at 96 gives 9 points and -25 at 150 gives 12. A positive height gives the same
    // size as its negative, and a zero, negative or non-finite resolution counts as 96.
    if (!std::isfinite(pixelsPerInch) || pixelsPerInch <= 0) pixelsPerInch = kDefaultPixelsPerInch;
    const double points = font.height == 0
                              ? kDefaultPoints
                              : std::abs(static_cast<double>(font.height)) * 72.0 / pixelsPerInch;
    wxFontInfo info(points);
    info.Family(WxFamily(font.pitchAndFamily))
        .FaceName(wxString::FromUTF8(NearestFace(font)))
        .Weight(WeightOf(font))
        .Italic(font.italic != 0)
        .Underlined(font.underline != 0)
        .Strikethrough(font.strikeOut != 0);
    return wxFont(info);
}

}  // namespace kv::platform
