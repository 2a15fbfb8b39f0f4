/*
 * Builds the two colour forms' lists and moves their fields into and out of the live record. Each
 * line is "<body>@<sign or house>": SplitLine cuts it at its first "@", and PairOf turns the two
 * names back into indices. Show reads the pair's stored values into text and optional colours.
 * Store merges the fields with the stored values and assigns a whole edited copy of the table back
 * to the live record. A size becomes text with two decimals going out and goes through
 * PositiveSize coming back. Every live-record method returns without change when there is no live
 * record.
 */
#include "dialogs/settings/glyph_colour_forms.h"

#include <cfloat>
#include <cmath>

#include "settings/chart_names.h"
#include "util/angle_value.h"

namespace kv::dialogs {
namespace {

constexpr int kNameCapacity = 50;  // names at most 49 units
// Every text handed to TextString or AngleValue is first cut to its first 99 units.
constexpr size_t kStaticLimit = 99;

// What an unticked halo of the direct style gets.
constexpr uint32_t kPlainHaloCentre = 0x64C0C0C0;
constexpr uint32_t kPlainHaloEdge = 0x64FFFFFF;
constexpr float kPlainHaloSize = 3.0f;

// Indexed by house from 0, so "I" is house 0 and "XII" is house 11.
const char16_t* const kRomanHouses[kHouseCount] = {u"I",   u"II",   u"III", u"IV", u"V",  u"VI",
                                                   u"VII", u"VIII", u"IX",  u"X",  u"XI", u"XII"};

// The buffer starts zeroed, so the result is the text up to the first zero the call leaves.
std::u16string FrenchBodyName(int body) {
    char16_t name[kNameCapacity] = {};
    BodyNameFrench(body, name, kNameCapacity, false);
    return name;
}

std::u16string SignText(int sign) {
    char16_t name[kNameCapacity] = {};
    SignName(sign, name, kNameCapacity);
    return name;
}

// Cuts the text to kStaticLimit units and passes a zero-terminated copy to TextString.
TextString StaticText(std::u16string_view text) {
    return TextString(std::u16string(text.substr(0, kStaticLimit)).c_str());
}

// Two decimals, as the fields show sizes: 1.0f gives "1.00" and 7.25f gives "7.25".
std::u16string SizeText(float size) {
    return std::u16string(TextString(static_cast<double>(size), 2).View());
}

// The line split at its first "@"; nothing without one.
std::optional<std::pair<std::u16string, std::u16string>> SplitLine(std::u16string_view line) {
    // Only the first "@" splits, so "a@b@c" gives "a" and "b@c".
    const size_t at = line.find(u'@');
    if (at == std::u16string_view::npos) return std::nullopt;
    return std::pair{std::u16string(line.substr(0, at)), std::u16string(line.substr(at + 1))};
}

template <typename Name>
std::vector<std::u16string> PairLines(Name second) {
    std::vector<std::u16string> lines;
    for (int body : ColouredBodies()) {
        const std::u16string name = FrenchBodyName(body);
        for (int i = 0; i < 12; ++i) lines.push_back(name + u"@" + second(i));
    }
    return lines;
}

// A halo counts as on for any nonzero stored flag.
GlyphStyleForm::StyleFields FieldsOf(const GlyphStyle& style) {
    GlyphStyleForm::StyleFields f;
    f.pen = style.penColour;
    f.brush = style.brushColour;
    f.penWidth = SizeText(style.penWidth);
    f.haloOn = style.haloOn != 0;
    f.haloCentre = style.haloCentreColour;
    f.haloEdge = style.haloEdgeColour;
    f.haloSize = SizeText(style.haloSize);
    return f;
}

// The style the fields give, from the one stored for the pair.
GlyphStyle StyleFrom(const GlyphStyleForm::StyleFields& f, GlyphStyle style) {
    // An unread colour (none) keeps the stored one, and a size PositiveSize rejects keeps the
    // stored size. The halo's colours and size are taken only when its box is ticked; otherwise
    // the stored ones stay for Store to decide.
    style.penColour = f.pen.value_or(style.penColour);
    style.brushColour = f.brush.value_or(style.brushColour);
    style.penWidth = PositiveSize(f.penWidth).value_or(style.penWidth);
    style.haloOn = f.haloOn ? 1 : 0;
    if (f.haloOn) {
        style.haloCentreColour = f.haloCentre.value_or(style.haloCentreColour);
        style.haloEdgeColour = f.haloEdge.value_or(style.haloEdgeColour);
        style.haloSize = PositiveSize(f.haloSize).value_or(style.haloSize);
    }
    return style;
}

}  // namespace

const std::array<int, 13>& ColouredBodies() {
    static constexpr std::array<int, 13> kBodies{kSun,  kMoon,  kMercury, kVenus,  kMars,
                                                 kJupiter, kSaturn, kRahu, kKethu, kUranus,
                                                 kNeptune, kPluto, kFortune};
    // A static constexpr array, so the returned reference stays valid for the whole run.
    return kBodies;
}

std::optional<float> PositiveSize(std::u16string_view text) {
    AngleValue value;
    if (!value.SetFromText(std::u16string(text.substr(0, kStaticLimit)).c_str())) return std::nullopt;
    const double v = value.GetValue();
    // Rejects values that do not parse, are not finite, are 0 or less, or exceed FLT_MAX. For
    // example, 1e39 fits a double but not a float.
    if (!std::isfinite(v) || v <= 0.0 || v > FLT_MAX) return std::nullopt;
    // The float may still round to zero: 1e-50 passes the double checks but becomes 0.0f, and the
    // next check rejects it.
    const float size = static_cast<float>(v);
    if (!(size > 0.0f)) return std::nullopt;  // below the smallest float
    return size;
}

// ---- glyph styles in signs ----

std::vector<std::u16string> GlyphStyleForm::Lines() {
    return PairLines(SignText);
}

GlyphStyleForm::Pair GlyphStyleForm::PairOf(std::u16string_view body, std::u16string_view sign) {
    // Both names go through StaticText, so only their first 99 units are looked up.
    return {BodyIdFromName(StaticText(body)), SignIdFromName(StaticText(sign))};
}

std::optional<GlyphStyleForm::Shown> GlyphStyleForm::Show(std::u16string_view line) const {
    const auto parts = SplitLine(line);
    // Both a line without "@" and a missing live record give nothing.
    if (!parts || Live() == nullptr) return std::nullopt;
    const Pair pair = PairOf(parts->first, parts->second);
    const PlanetSignStyleTable& table = Live()->glyphStyles;
    // The false flag reads the direct style and the true flag the retrograde one.
    return Shown{parts->first, parts->second, FieldsOf(table.GetStyle(pair.body, pair.sign, false)),
                 FieldsOf(table.GetStyle(pair.body, pair.sign, true))};
}

void GlyphStyleForm::Store(std::u16string_view body, std::u16string_view sign, const StyleFields& direct,
                           const StyleFields& retrograde) {
    if (Live() == nullptr) return;
    const Pair pair = PairOf(body, sign);
    // An unknown body or sign, or one outside the table, stores nothing.
    if (!IsTableBody(pair.body) || !IsSign(pair.sign)) return;
    // A copy is edited and then assigned back, so the live table changes in one step.
    PlanetSignStyleTable table = Live()->glyphStyles;
    GlyphStyle d = StyleFrom(direct, table.At(pair.body, pair.sign, false));
    // An unticked direct halo takes the plain values whatever its fields hold.
    if (!direct.haloOn) {
        d.haloCentreColour = kPlainHaloCentre;
        d.haloEdgeColour = kPlainHaloEdge;
        d.haloSize = kPlainHaloSize;
    }
    // The direct style d must be final before this step, because an unticked retrograde halo
    // copies d's halo, which may be the plain one.
    GlyphStyle r = StyleFrom(retrograde, table.At(pair.body, pair.sign, true));
    if (!retrograde.haloOn) {
        r.haloCentreColour = d.haloCentreColour;
        r.haloEdgeColour = d.haloEdgeColour;
        r.haloSize = d.haloSize;
    }
    table.At(pair.body, pair.sign, false) = d;
    table.At(pair.body, pair.sign, true) = r;
    Live()->glyphStyles.Assign(table);
}

void GlyphStyleForm::AllHalosOff() {
    if (Live() == nullptr) return;
    PlanetSignStyleTable table = Live()->glyphStyles;
    // Only the flag changes; colours and sizes stay.
    for (GlyphStyle& style : table.styles) style.haloOn = 0;
    Live()->glyphStyles.Assign(table);
}

void GlyphStyleForm::ResetDefaults() {
    if (Live() == nullptr) return;
    // The table starts as a copy of the live one, so members other than the styles array, such as
    // the body colours, are kept.
    PlanetSignStyleTable table = Live()->glyphStyles;
    PlanetSignStyleTable defaults;
    defaults.SetDefaults();
    std::copy(std::begin(defaults.styles), std::end(defaults.styles), std::begin(table.styles));
    Live()->glyphStyles.Assign(table);
}

void GlyphStyleForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    // Only the glyph style table moves between records, so a restore leaves the rest of the record
    // as it finds it.
    to.glyphStyles.Assign(from.glyphStyles);
}

// ---- house halos ----

std::vector<std::u16string> HouseHaloForm::Lines() {
    return PairLines([](int house) { return std::u16string(kRomanHouses[house]); });
}

HouseHaloForm::Pair HouseHaloForm::PairOf(std::u16string_view body, std::u16string_view house) {
    // HouseIndexFromRoman maps "XII" to 11, matching kRomanHouses.
    return {BodyIdFromName(StaticText(body)), HouseIndexFromRoman(StaticText(house))};
}

HouseHalo HouseHaloForm::HaloOf(Pair pair) const {
    // A house outside 0..kHouseCount-1, or a body outside the table, gives the constructed halo.
    if (Live() == nullptr || !IsTableBody(pair.body) || pair.house < 0 || pair.house >= kHouseCount) {
        return HouseHalo{};
    }
    return Live()->houseHalos.At(pair.body, pair.house);
}

std::optional<HouseHaloForm::Shown> HouseHaloForm::Show(std::u16string_view line) const {
    const auto parts = SplitLine(line);
    if (!parts || Live() == nullptr) return std::nullopt;
    const HouseHalo halo = HaloOf(PairOf(parts->first, parts->second));
    // A halo that is off still shows its stored colours and size.
    return Shown{parts->first, parts->second,
                 HaloFields{halo.haloOn != 0, halo.centreColour, halo.edgeColour, SizeText(halo.size)}};
}

void HouseHaloForm::Store(std::u16string_view body, std::u16string_view house, const HaloFields& fields) {
    const Pair pair = PairOf(body, house);
    if (Live() == nullptr || !IsTableBody(pair.body) || pair.house < 0 || pair.house >= kHouseCount) return;
    PlanetHouseHaloTable table = Live()->houseHalos;
    HouseHalo& halo = table.At(pair.body, pair.house);
    // Unlike a glyph style, an unticked house halo keeps its colours and size, so ticking it again
    // brings them back.
    halo.haloOn = fields.on ? 1 : 0;
    halo.centreColour = fields.centre.value_or(halo.centreColour);
    halo.edgeColour = fields.edge.value_or(halo.edgeColour);
    halo.size = PositiveSize(fields.size).value_or(halo.size);
    Live()->houseHalos.Assign(table);
}

void HouseHaloForm::AllHalosOff() {
    if (Live() == nullptr) return;
    PlanetHouseHaloTable table = Live()->houseHalos;
    for (HouseHalo& halo : table.halos) halo.haloOn = 0;
    Live()->houseHalos.Assign(table);
}

void HouseHaloForm::ResetDefaults() {
    if (Live() == nullptr) return;
    // The table is built fresh rather than copied from the live one, and every body up to
    // kBodyTableSize is reset, not only the listed ones.
    PlanetHouseHaloTable table;
    for (int body = 0; body < kBodyTableSize; ++body) {
        for (int house = 0; house < kHouseCount; ++house) {
            // From the constructed halo (HouseHalo::SetDefault keeps pairs without a mark).
            table.At(body, house) = HouseHalo{};
            table.At(body, house).SetDefault(body, house);
        }
    }
    Live()->houseHalos.Assign(table);
}

void HouseHaloForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.houseHalos.Assign(from.houseHalos);
}

}  // namespace kv::dialogs
