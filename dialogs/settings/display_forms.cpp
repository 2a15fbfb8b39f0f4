/*
 * Converts between the live options record and the texts and flags shown by the display dialogs.
 * Nakshatras works one entry at a time: ListLine encodes an entry as a line joined by "@", Show
 * turns a line's leading number back into an entry, and StoreSelected writes a single entry into
 * the live table. Couleurs and Dessin fill a Fields from the live record, then store by editing a
 * copy that starts from the live values and is assigned back whole, so a refused colour store
 * changes nothing. Each form's CopyEditedFields copies only the part that form edits.
 */
#include "dialogs/settings/display_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dialogs/settings/control_numbers.h"
#include "util/angle_value.h"
#include "util/disk_file.h"
#include "util/text_string.h"

namespace kv::dialogs {
namespace {

std::u16string Ascii(const char* text) {
    // Each byte becomes one UTF-16 unit. The callers pass only decimal digits, signs and
    // hexadecimal letters.
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The leading decimal integer (blanks and a sign before it); 0 when there is none.
long LeadingInteger(std::u16string_view text) {
    // Example: "  -12ab" skips two blanks, reads the sign, then 1 and 2, giving -12. "abc" gives
    // 0.
    size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string_view::npos) return 0;
    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') negative = text[i++] == u'-';
    long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Digits stop counting once the value reaches 100000, so a long run cannot overflow.
        // "12345678" gives 123456.
        if (value < 100000) value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

// The text with every "@" removed and blanks trimmed, cut to `limit` units.
std::u16string Cleaned(std::u16string_view text, size_t limit) {
    std::u16string without;
    for (char16_t c : text) {
        // "@" is the separator of the list lines, so it is kept out of stored names and
        // descriptions.
        if (c != u'@') without += c;
    }
    return std::u16string(TrimmedBlanks(without).substr(0, limit));
}

template <size_t N>
void CopyInto(char16_t (&field)[N], const std::u16string& text) {
    // At most N - 1 units are copied and the rest is zeroed, so the field always ends in a
    // terminator. A 150-unit text in a 100-unit field keeps 99 units.
    const size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + N, u'\0');
}

}  // namespace

// ---- Nakshatras ----

std::u16string NakshatraForm::ListLine(const NakshatraEntry& entry) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", entry.colour);
    // The index byte is read as signed, so 255 shows as 0 and a byte above 127 as a negative
    // number. Index 2 gives "3".
    return Ascii(std::to_string(static_cast<int8_t>(entry.index) + 1).c_str()) + u"@" + entry.name + u"@" +
           entry.description + u"@" + Ascii(hex);
}

std::vector<std::u16string> NakshatraForm::Lines() const {
    std::vector<std::u16string> lines;
    // The table is copied once, so all 27 lines come from one snapshot.
    const NakshatraTable table = Live()->nakshatras;
    for (int i = 0; i < NakshatraTable::kCount; ++i) lines.push_back(ListLine(table.Get(i)));
    return lines;
}

std::optional<NakshatraForm::Shown> NakshatraForm::Show(std::u16string_view line) const {
    const std::u16string first(line.substr(0, line.find(u'@')));
    int n = 0;
    if (!TextString(first.c_str()).ToInt(&n) || n < 1) return std::nullopt;
    const NakshatraEntry entry = Live()->nakshatras.Get(n - 1);
    return Shown{Ascii(std::to_string(static_cast<int8_t>(entry.index) + 1).c_str()), entry.name,
                 entry.description, entry.colour};
}

bool NakshatraForm::StoreSelected(std::u16string_view number, std::u16string_view name,
                                  std::u16string_view description, uint32_t colour) {
    const long n = LeadingInteger(FieldText(number, 48));
    if (n <= 0) return false;
    NakshatraTable table = Live()->nakshatras;
    NakshatraEntry entry = table.Get(static_cast<int>(std::min(n - 1, 1000L)));
    if (n - 1 != 255) entry.index = static_cast<uint8_t>(n - 1);
    // Names are cut to 98 units and descriptions to 298 before cleaning, so removing "@" and
    // blanks only shortens them further.
    CopyInto(entry.name, Cleaned(FieldText(name, 98), 99));
    CopyInto(entry.description, Cleaned(FieldText(description, 298), 299));
    entry.colour = colour;
    if (n - 1 <= 26) table.At(static_cast<int>(n - 1)) = entry;
    // The live table is replaced whole by the edited copy.
    Live()->nakshatras.Assign(table);
    return true;
}

void NakshatraForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.nakshatras.Assign(from.nakshatras);
}

// ---- Couleurs ----

const std::array<ColoursForm::Square, 28>& ColoursForm::Squares() {
    // Stars O, B, A, F, G, K, M, R, N, S; internal and external houses; drawing background,
    // pen, tooltip background, text background; the signs from Aries to Pisces.
    static constexpr std::array<Square, 28> kSquares = {{
        {1703, 0},  {1704, 1},  {1705, 2},  {1706, 3},  {1707, 4},  {1708, 5},  {1709, 6},
        {1710, 7},  {1711, 8},  {1712, 9},  {1780, ChartColours::kInternalHouses},
        {1781, ChartColours::kExternalHouses}, {1740, ChartColours::kDrawingBackground},
        {1741, ChartColours::kPen}, {1742, ChartColours::kTooltipBackground},
        {1782, ChartColours::kTextBackground}, {2010, 16}, {2011, 17}, {2012, 18}, {2013, 19},
        {2014, 20}, {2015, 21}, {2016, 22}, {2017, 23}, {2018, 24}, {2019, 25}, {2009, 26},
        {2007, 27},
    }};
    return kSquares;
}

ColoursForm::Fields ColoursForm::Fill() const {
    const ChartColours& colours = Live()->colours;
    Fields fields;
    // Every slot is filled, so the dialog starts with a colour in each square.
    for (int i = 0; i < 28; ++i) fields.colours[i] = colours.colours[i];
    fields.image = colours.backgroundImage;
    return fields;
}

StoreResult ColoursForm::Store(const Fields& fields) {
    ChartColours colours;
    // Defaults go first and the live colours over them. Slots the form leaves empty keep the live
    // value.
    colours.SetDefaults();
    colours.Assign(Live()->colours);
    for (int i = 0; i < 28; ++i) {
        if (fields.colours[i]) colours.colours[i] = *fields.colours[i];
    }
    // Blanks are trimmed after the cut to 258 units, so an all-blank path counts as none.
    const std::u16string image(TrimmedBlanks(FieldText(fields.image, 258)));
    if (!image.empty() && !IsRegularFilePath(image.c_str())) {
        return StoreResult::Refused(kStrInvalidFieldValue, control::kBackgroundImage);
    }
    CopyInto(colours.backgroundImage, image);
    Live()->colours.Assign(colours);
    return StoreResult::Stored();
}

void ColoursForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.colours.Assign(from.colours);
}

// ---- Dessin ----

namespace {

// The switches, each with its byte and whether the box shows the byte inverted ("Cacher").
struct Switch {
    int control;
    uint8_t DisplaySettings::*byte;
    bool hides;
};
// This order is the order of Fields::switches and, through SwitchControls, of the dialog's check
// boxes.
constexpr std::array<Switch, DrawingForm::kSwitchCount> kSwitches = {{
    {2105, &DisplaySettings::signGlyphFont, false},
    {2111, &DisplaySettings::horizonHorizontal, false},
    {2106, &DisplaySettings::counterClockwise, false},
    {2128, &DisplaySettings::decoratedGlyphs, false},
    {2129, &DisplaySettings::tooltips, false},
    {2131, &DisplaySettings::showStars, true},
    {2132, &DisplaySettings::showNakshatras, true},
    {2135, &DisplaySettings::colourNakshatras, false},
    {2133, &DisplaySettings::colourSigns, false},
    {2134, &DisplaySettings::showInformation, false},
    {2136, &DisplaySettings::showSigns, true},
    {2138, &DisplaySettings::showExaltations, true},
    {2137, &DisplaySettings::showGraduations, true},
    {1000, &DisplaySettings::useGradients, false},
}};

}  // namespace

const std::array<int, DrawingForm::kSwitchCount>& DrawingForm::SwitchControls() {
    // Built once on first call from kSwitches, so the control list stays in step with the byte
    // list.
    static const std::array<int, kSwitchCount> kControls = [] {
        std::array<int, kSwitchCount> controls{};
        for (int i = 0; i < kSwitchCount; ++i) controls[i] = kSwitches[i].control;
        return controls;
    }();
    return kControls;
}

const std::array<std::u16string, 5>& DrawingForm::SmoothingModes() {
    static const std::array<std::u16string, 5> kModes = {u"SmoothingModeDefault", u"SmoothingModeHighSpeed",
                                                         u"SmoothingModeHighQuality", u"SmoothingModeNone",
                                                         u"SmoothingModeAntiAlias"};
    return kModes;
}

DrawingForm::Fields DrawingForm::Fill() const {
    const DisplaySettings& display = Live()->display;
    Fields fields;
    // The one entry is type 0; another stored type shows no selection.
    fields.drawingType = display.drawingType == DisplaySettings::kWheelDrawing ? 0 : -1;
    for (int i = 0; i < kSwitchCount; ++i) {
        const bool set = display.*kSwitches[i].byte != 0;
        // Example: showStars at 1 with hides set gives an unchecked "Cacher" box, and 0 gives a
        // checked one.
        fields.switches[i] = kSwitches[i].hides ? !set : set;
    }
    fields.origin = display.zodiacOrigin.ToDegreesText(2).View();
    // Stored values outside 1 to 4 show as entry 0, the same as a stored 0.
    fields.smoothing = display.smoothingMode >= 1 && display.smoothingMode <= 4 ? display.smoothingMode : 0;
    TextString ratio;
    ratio.SetDouble(display.aspectRatio, 4);
    fields.aspectRatio = ratio.View();
    return fields;
}

StoreResult DrawingForm::Store(const Fields& fields) {
    DisplaySettings display;
    display.SetDefaults();
    display.Assign(Live()->display);
    // -1 keeps the stored drawing type.
    if (fields.drawingType >= 0) display.drawingType = fields.drawingType;
    // A missing smoothing selection (-1) stores 0 rather than keeping the old mode.
    display.smoothingMode = fields.smoothing >= 0 && fields.smoothing <= 4 ? fields.smoothing : 0;
    for (int i = 0; i < kSwitchCount; ++i) {
        // Example: a checked box with hides set stores 0, and an unchecked one stores 1.
        display.*kSwitches[i].byte = fields.switches[i] != kSwitches[i].hides ? 1 : 0;
    }

    // A bare number is degrees: the field takes digits only.
    AngleValue origin;
    const std::u16string originText = FieldText(fields.origin, 98);
    if (origin.SetFromText(originText.c_str())) {
        // Example: "45" parses with no unit and becomes 45 degrees. "360" fails the range check
        // below, and the old origin stays.
        if (origin.GetUnit() == AngleUnit::None) origin.SetDegrees(origin.GetValue());
        double degrees = 0.0;
        if (origin.GetDegreesTo(&degrees) && degrees >= 0.0 && degrees < 360.0) display.zodiacOrigin = origin;
    }

    double ratio = 0.0;
    const std::u16string ratioText(TrimmedBlanks(FieldText(fields.aspectRatio, 99)));
    if (TextString(ratioText.c_str()).ToDouble(&ratio) && std::isfinite(ratio) && ratio > 0.0 &&
        ratio <= 3.4e38) {
        display.aspectRatio = static_cast<float>(ratio);
    }
    Live()->display.Assign(display);
    return StoreResult::Stored();
}

void DrawingForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    // Not the aspect-filter masks, which the filter dialogs edit.
    const DisplaySettings& f = from.display;
    DisplaySettings& t = to.display;
    t.drawingType = f.drawingType;
    // Each switch byte is copied through the same member pointers that Fill and Store use.
    for (const Switch& s : kSwitches) t.*s.byte = f.*s.byte;
    t.zodiacOrigin = f.zodiacOrigin;
    t.smoothingMode = f.smoothingMode;
    t.aspectRatio = f.aspectRatio;
}

}  // namespace kv::dialogs
