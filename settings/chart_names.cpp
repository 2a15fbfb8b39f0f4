/*
 * Maps body, sign, house and dash-style identifiers to fixed names and back. Names come from
 * constant tables indexed by the identifier, with a fallback text for any identifier out of range.
 * They are copied into caller buffers through CopyBounded or returned as TextString. Each parser
 * walks its table in order and returns the first entry whose units equal the whole text, or -1.
 */
#include "settings/chart_names.h"

#include "chart/chart_vocabulary.h"
#include "util/code_page.h"

namespace kv {
namespace {

// The three spellings of one body: English, French and the three-letter French form. For AS all
// three are the same.
struct BodyNames {
    const char16_t* english;
    const char16_t* french;
    const char16_t* shortFrench;
};

// By BodyId, Earth included.
constexpr BodyNames kBodies[kEarth + 1] = {
    {u"Sun", u"Soleil", u"Sol"},       {u"Moon", u"Lune", u"Lun"},
    {u"Mercury", u"Mercure", u"Mer"},  {u"Venus", u"Vénus", u"Ven"},
    {u"Mars", u"Mars", u"Mar"},        {u"Jupiter", u"Jupiter", u"Jup"},
    {u"Saturn", u"Saturne", u"Sat"},   {u"AS", u"AS", u"AS"},
    {u"MH", u"MC", u"MC"},             {u"Rahu", u"Rahu", u"Rah"},
    {u"Kethu", u"Kethu", u"Ket"},      {u"Uranus", u"Uranus", u"Ura"},
    {u"Neptune", u"Neptune", u"Nep"},  {u"Pluto", u"Pluton", u"Plu"},
    {u"Fortun", u"Fortune", u"For"},   {u"Gulika", u"Gulika", u"Gul"},
    {u"Mandi", u"Mandi", u"Man"},      {u"Arudha", u"Arudha", u"Aru"},
    {u"Earth", u"Terre", u"Ter"},
};
// Returned for any identifier below 0 or above kEarth, in all three forms.
constexpr BodyNames kUnknownBody = {u"Unknown planet", u"Planète inconnue", u"PI"};

// Keeps every lookup inside the kEarth + 1 entries of kBodies.
const BodyNames& NamesOf(int body) {
    return body >= 0 && body <= kEarth ? kBodies[body] : kUnknownBody;
}

// One accepted spelling. Several entries may share an id, as "MH" and "MC" do.
struct NameToId {
    const char16_t* name;
    int8_t id;
};

// The order of the accepted names decides nothing today (they are all distinct) but is
// kept as the documented search order.
constexpr NameToId kBodyParse[] = {
    {u"Sun", kSun}, {u"Soleil", kSun}, {u"Moon", kMoon}, {u"Lune", kMoon},
    {u"Mercury", kMercury}, {u"Mercure", kMercury}, {u"Venus", kVenus}, {u"Vénus", kVenus},
    {u"Mars", kMars}, {u"Jupiter", kJupiter}, {u"Saturn", kSaturn}, {u"Saturne", kSaturn},
    {u"AS", kAscendant}, {u"MH", kMidheaven}, {u"MC", kMidheaven}, {u"Rahu", kRahu},
    {u"Kethu", kKethu}, {u"Uranus", kUranus}, {u"Neptune", kNeptune}, {u"Pluto", kPluto},
    {u"Pluton", kPluto}, {u"Fortun", kFortune}, {u"Fortune", kFortune}, {u"Gulika", kGulika},
    {u"Mandi", kMandi}, {u"Arudha", kArudha}, {u"Earth", kEarth}, {u"Terre", kEarth},
};

constexpr const char16_t* kSigns[kSignCount] = {
    u"Aries", u"Taurus",  u"Gemini",      u"Cancer",      u"Leo",      u"Virgo",
    u"Libra", u"Scorpio", u"Sagittarius", u"Capricornus", u"Aquarius", u"Pisces",
};

// In the forward labels, index 3 is FC and 9 is MC. The backward table numbers the intermediate
// houses the other way, so there index 1 is XII and 3 is MC. Indexes 0 and 6 are AS and DS in both
// tables.
constexpr const char16_t* kHousesForward[kHouseCount] = {
    u"AS", u"II", u"III", u"FC", u"V", u"VI", u"DS", u"VIII", u"IX", u"MC", u"XI", u"XII",
};
constexpr const char16_t* kHousesBackward[kHouseCount] = {
    u"AS", u"XII", u"XI", u"MC", u"IX", u"VIII", u"DS", u"VI", u"V", u"FC", u"III", u"II",
};
constexpr const char16_t* kRoman[kHouseCount] = {
    u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX", u"X", u"XI", u"XII",
};

// Indexed by dash style 0 to 4. The parser needs the accent of "Pointillé".
constexpr const char16_t* kDashStyles[5] = {
    u"Plein", u"Tiret", u"Pointillé", u"Tiret Point", u"Tiret Point Point",
};

// TextString equality also compares code-page tags; names are matched on their units only.
bool SameUnits(const TextString& text, const char16_t* name) {
    // A null text never matches, and an empty text matches nothing because no table holds an empty
    // name.
    return !text.IsNull() && text.View() == std::u16string_view(name);
}

}  // namespace

void BodyNameEnglish(int body, char16_t* buffer) {
    CopyBounded(buffer, NamesOf(body).english, kBodyNameUnits);
}

void BodyNameFrench(int body, char16_t* buffer, int capacity, bool shortForm) {
    const BodyNames& names = NamesOf(body);
    CopyBounded(buffer, shortForm ? names.shortFrench : names.french, capacity);
}

void BodyName(int body, char16_t* buffer, int capacity, bool shortForm) {
    // Always gives the French form; the English one comes only from BodyNameEnglish.
    BodyNameFrench(body, buffer, capacity, shortForm);
}

int8_t BodyIdFromName(const TextString& name) {
    for (const NameToId& entry : kBodyParse) {
        // The three-letter forms are absent from kBodyParse, so "Sol" or "Mar" find nothing.
        if (SameUnits(name, entry.name)) return entry.id;
    }
    return kNoEntry;
}

void SignName(int sign, char16_t* buffer, int capacity) {
    CopyBounded(buffer, IsSign(sign) ? kSigns[sign] : u"Unknown sign", capacity);
}

int8_t SignIdFromName(const TextString& name) {
    for (int8_t i = 0; i < kSignCount; ++i) {
        if (SameUnits(name, kSigns[i])) return i;
    }
    return kNoEntry;
}

TextString HouseLabel(int8_t index, uint8_t direction) {
    // Checked before either table is read, so 12 or -1 give "ERROR".
    if (index < 0 || index >= kHouseCount) return TextString(u"ERROR");
    // Any direction other than 1, including 0, selects the backward labels.
    return TextString(direction == 1 ? kHousesForward[index] : kHousesBackward[index]);
}

void HouseLabelToBuffer(int8_t index, uint8_t direction, char16_t* buffer, int capacity) {
    // The label is built as a TextString first and then cut to capacity. Example: forward index 7
    // is "VIII", and a capacity of 3 leaves "VI".
    CopyBounded(buffer, HouseLabel(index, direction).GetBuffer(), capacity);
}

int8_t HouseIndexFromRoman(const TextString& text) {
    for (int8_t i = 0; i < kHouseCount; ++i) {
        if (SameUnits(text, kRoman[i])) return i;
    }
    return kNoEntry;
}

int DashStyleFromName(const TextString& name) {
    for (int i = 0; i < 5; ++i) {
        if (SameUnits(name, kDashStyles[i])) return i;
    }
    return -1;
}

TextString DashStyleName(int style) {
    // "Inconnu" is not in kDashStyles, so DashStyleFromName turns it back into -1.
    return TextString(style >= 0 && style < 5 ? kDashStyles[style] : u"Inconnu");
}

}  // namespace kv
