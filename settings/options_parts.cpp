/*
 * Provides defaults, copying, equality and text termination for the options sub-records, along
 * with exaltation positions and planetary relationships. Path defaults are built under the default
 * data base folder, except the text export file, which goes under the horoscopes folder.
 * ExaltationTable holds one point per body, indexed by body id. A point is returned as stored when
 * longitudes are absolute; otherwise it is precessed from a reference date to the requested date.
 * RelationshipTable fills a square grid of signed cells from a nine-body natural table.
 */
#include "settings/options_parts.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/system_values_port.h"
#include "settings/folder_settings.h"
#include "settings/record_text.h"
#include "util/code_page.h"
#include "util/precession.h"

namespace kv {
namespace {

// folder + "/" + part + "/" + part..., cut to 259 units.
template <size_t N>
void DefaultPath(char16_t (&dst)[N], const TextString& folder, std::initializer_list<const char16_t*> parts) {
    // A null folder starts from an empty text.
    TextString path(folder.IsNull() ? u"" : folder.GetBuffer());
    for (const char16_t* part : parts) path.AppendWithSeparator(part, u"/");
    // Cutting to 259 units leaves room for the terminator in the 260-unit fields.
    path.Truncate(259, nullptr);
    CopyBounded(dst, path.GetBuffer(), static_cast<int>(N));
}

}  // namespace

void InterfaceSettings::SetDefaults() {
    *this = InterfaceSettings{};
    const auto area = platform::GetSystemValuesPort().WorkArea();
    windowRect[0] = area.left;
    windowRect[1] = area.top;
    windowRect[2] = area.right;
    windowRect[3] = area.bottom;
}

// Reserved bytes are not compared, so a change there leaves settings equal.
bool InterfaceSettings::Equals(const InterfaceSettings& o) const {
    return showToolbar == o.showToolbar && toolbarHorizontal == o.toolbarHorizontal &&
           toolbarLeft == o.toolbarLeft && toolbarTop == o.toolbarTop && showStatusBar == o.showStatusBar &&
           statusBarTop == o.statusBarTop && std::equal(std::begin(windowRect), std::end(windowRect), o.windowRect);
}

void PathSettings::SetDefaults() {
    *this = PathSettings{};
    const TextString base = DefaultDataBaseFolder();
    DefaultPath(starFile, base, {u"stars", u"stars.skvr"});
    DefaultPath(countriesFolder, base, {u"countries"});
    DefaultPath(scriptsFolder, base, {u"tcltkscript"});
    DefaultPath(databaseMapping, base, {u"db", u"sqlite", u"kelvoradb.ini"});
    // Only the text export file is based on the horoscopes folder; the others come from the data
    // base folder.
    DefaultPath(textExportFile, GetHoroscopesFolder(nullptr), {u"save.txt"});
    CopyBounded(defaultCountry, u"France", 255);
}

void PathSettings::Assign(const PathSettings& o) {
    if (this == &o) return;
    CopyField(starFile, o.starFile);
    CopyField(countriesFolder, o.countriesFolder);
    CopyField(scriptsFolder, o.scriptsFolder);
    // The editor and default state get no default in SetDefaults and keep what PathSettings{}
    // gives them.
    CopyField(editor, o.editor);
    CopyField(databaseMapping, o.databaseMapping);
    CopyField(textExportFile, o.textExportFile);
    CopyField(defaultCountry, o.defaultCountry);
    CopyField(defaultState, o.defaultState);
}

bool PathSettings::Equals(const PathSettings& o) const {
    return SameFieldText(starFile, o.starFile) && SameFieldText(countriesFolder, o.countriesFolder) &&
           SameFieldText(scriptsFolder, o.scriptsFolder) && SameFieldText(editor, o.editor) &&
           SameFieldText(databaseMapping, o.databaseMapping) && SameFieldText(textExportFile, o.textExportFile) &&
           SameFieldText(defaultCountry, o.defaultCountry) && SameFieldText(defaultState, o.defaultState);
}

void PathSettings::TerminateTexts() {
    // The six path fields are terminated within 260 units; country and state use their own field
    // sizes.
    for (char16_t* field : {starFile, countriesFolder, scriptsFolder, editor, databaseMapping, textExportFile}) {
        TerminateField(field, 260);
    }
    TerminateField(defaultCountry);
    TerminateField(defaultState);
}

void DatabaseSettings::TerminateTexts() {
    TerminateField(dataSource);
    TerminateField(login);
    TerminateField(password);
}

void DatabaseSettings::Assign(const DatabaseSettings& o) {
    if (this == &o) return;
    CopyField(dataSource, o.dataSource);
    CopyField(login, o.login);
    CopyField(password, o.password);
    // The password is copied along with everything else, so an assigned copy holds it too.
    saveNewCharts = o.saveNewCharts;
    hostInChartId = o.hostInChartId;
}

bool DatabaseSettings::Equals(const DatabaseSettings& o) const {
    return SameFieldText(dataSource, o.dataSource) && SameFieldText(login, o.login) &&
           SameFieldText(password, o.password) && saveNewCharts == o.saveNewCharts &&
           hostInChartId == o.hostInChartId;
}

ExaltationTable::ExaltationTable() {
    for (auto& e : entries) {
        e = ExaltationEntry{};
        // Every point starts undefined. Bodies missing from SetDefaults' list keep an undefined
        // point, and GetPosition returns it as is when longitudes are absolute.
        e.point.MakeUndefined();
    }
    referenceDate.SetUndefined();
    SetDefaults();
}

void ExaltationTable::SetDefaults() {
    struct Default {
        int body;
        double point;
        uint32_t debilitation, exaltation;
    };
    static constexpr Default kDefaults[] = {
        {kSun, 199, 0x96FFFFA8, 0x96FFFF00}, {kMoon, 213, 0x96D6D6D6, 0x96FFFFFF},
        {kMercury, 345, 0x96C8C8C8, 0x96808080}, {kVenus, 177, 0x96CAFFCA, 0x9600FF00},
        {kMars, 118, 0x96FF9F9F, 0x96FF0000}, {kJupiter, 285, 0x96A6A6FF, 0x960000FF},
        {kSaturn, 21, 0x96FFA042, 0x96804000}, {kRahu, 225, 0x96FF9FCF, 0x96FF0080},
        {kKethu, 45, 0x96FF3EFF, 0x96800080}, {kUranus, 69, 0x96808040, 0x96008000},
        {kNeptune, 318, 0x9600FFFF, 0x960080C0}, {kPluto, 288, 0x96FF6464, 0x96C20000},
    };
    // With absoluteLongitudes set to 1, GetPosition returns the stored point without precession.
    absoluteLongitudes = 1;
    referenceDate = DateTime();
    // A fixed text that always parses.
    static_cast<void>(referenceDate.SetFromText(TextString(u"222-03-13 15:19:32.89 JD")));
    for (const auto& d : kDefaults) {
        // Entries are indexed by body id, so the order of kDefaults does not matter.
        auto& e = entries[d.body];
        e.body = static_cast<uint8_t>(d.body);
        e.point = AngleValue(d.point, AngleUnit::Degrees, AngleKind::Plain);
        e.debilitationColour = d.debilitation;
        e.exaltationColour = d.exaltation;
    }
}

bool ExaltationTable::Equals(const ExaltationTable& o) const {
    if (absoluteLongitudes != o.absoluteLongitudes || !(referenceDate == o.referenceDate)) return false;
    // All kBodyTableSize slots are compared, including bodies that have no default.
    for (int i = 0; i < kBodyTableSize; ++i) {
        const auto& a = entries[i];
        const auto& b = o.entries[i];
        if (a.body != b.body || !(a.point == b.point) || a.debilitationColour != b.debilitationColour ||
            a.exaltationColour != b.exaltationColour) {
            return false;
        }
    }
    return true;
}

AngleValue ExaltationTable::GetPosition(int body, const DateTime& date) const {
    AngleValue undefined;
    undefined.MakeUndefined();
    // A body outside the table gets an undefined angle rather than an out-of-range read.
    if (!IsTableBody(body)) return undefined;
    const AngleValue& point = entries[body].point;
    if (absoluteLongitudes == 1) return point;
    double lon = 0;
    // Precession needs both dates valid and a defined point in radians; anything else gives the
    // undefined angle.
    if (!referenceDate.IsValid() || !date.IsValid() || !point.GetRadiansTo(&lon) || !point.IsDefined()) {
        return undefined;
    }
    EclipticPosition out;
    // The point is moved from the reference epoch to the date with latitude 0 and distance 1, and
    // only the new longitude is kept.
    PrecessEclipticCoordinates(referenceDate.GetJdTT(), date.GetJdTT(), {lon, 0.0, 1.0}, &out);
    return AngleValue(out.lon, AngleUnit::Radians, AngleKind::Plain);
}

void RelationshipTable::SetNatural() {
    // Pairs not covered by the natural table keep 99, and every body's diagonal is 3, including
    // bodies outside the nine.
    std::fill(std::begin(cells), std::end(cells), int8_t{99});
    for (int i = 0; i < kBodyTableSize; ++i) cells[kBodyTableSize * i + i] = 3;
    // Rows and columns in this order.
    static constexpr int kBodies[9] = {kSun,  kMoon,   kMercury, kVenus, kMars,
                                       kJupiter, kSaturn, kRahu,    kKethu};
    static constexpr int8_t kNatural[9][9] = {
        {3, 1, 0, -1, 1, 1, -1, -1, -1},  {1, 3, 1, 0, 0, 0, 0, -1, -1},   {1, -1, 3, 1, 0, 0, 0, 0, 0},
        {-1, -1, 1, 3, 0, 0, 1, 1, 1},    {1, 1, -1, 0, 3, 1, 0, -1, 1},   {1, 1, -1, -1, 1, 3, 0, 1, 0},
        {-1, -1, 1, 1, -1, 0, 3, 1, -1},  {-1, -1, 1, 1, -1, 0, 1, 3, -1}, {1, 1, 0, -1, 1, 0, -1, -1, 3},
    };
    // kNatural[r][c] lands at row kBodies[r], column kBodies[c]. For example, kNatural[0][3] = -1
    // is written in the Sun's row, Venus's column.
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            cells[kBodyTableSize * kBodies[r] + kBodies[c]] = kNatural[r][c];
    }
}

bool RelationshipTable::Equals(const RelationshipTable& o) const {
    // The comparison covers every cell, including the 99 placeholders.
    return std::memcmp(cells, o.cells, sizeof cells) == 0;
}

}  // namespace kv
