/*
 * Reads, defaults and converts the options record of the older fixed layout. A LegacyOptionsRecord
 * is filled either by SetDefaults or by ReadRecord. ReadRecord copies kFileSize raw bytes over the
 * object and then forces every text field to end inside its buffer. ReadLegacyOptionsFile checks
 * the file size before reading the first record. ConvertTo then copies each block into the current
 * OptionsRecord, leaving the target's paths and its time-zone state as they were.
 */
#include "settings/legacy_options.h"

#include <cstring>
#include <vector>

#include "settings/system_time_zone.h"
#include "settings/record_text.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {

LegacyOptionsRecord::LegacyOptionsRecord() { SetDefaults(); }

void LegacyOptionsRecord::SetDefaults() {
    interface.SetDefaults();
    astrology.SetDefaults();
    PathSettings current;
    current.SetDefaults();
    paths = LegacyPathSettings{};
    // The current path defaults fill the six slots of the older path block in this order.
    const char16_t* six[6] = {current.starFile,        current.countriesFolder, current.scriptsFolder,
                              current.editor,          current.databaseMapping, current.textExportFile};
    for (int i = 0; i < 6; ++i) CopyBounded(paths.paths[i], six[i], 260);
    CopyBounded(paths.defaultCountry, u"France", 120);
    FontSettings f;
    f.SetFontDefaults();
    for (int i = 0; i < 5; ++i) fonts[i] = f.fonts[i];
    colours.SetDefaults();
    glyphStyles.SetDefaults();
    houseHalos.SetDefaults();
    display.SetDefaults();

    homePlace = LegacyHomePlace{};
    CopyBounded(homePlace.city, u"Paris", 60);
    homePlace.longitude = AngleValue(0.155833333333, AngleUnit::Hours, AngleKind::EastWest);
    homePlace.latitude = AngleValue(48.83333333333, AngleUnit::Degrees, AngleKind::NorthSouth);
    homePlace.tableNumber = -1;
    CopyBounded(homePlace.country, u"France", 120);
    const SystemTimeZone zone = QuerySystemTimeZone();
    homePlace.timeZoneState = static_cast<int32_t>(zone.state);
    // The system offset is used only when the zone state is Standard or Daylight; in any other
    // state the offset is 0.
    homePlace.offset = zone.state == TimeZoneState::Standard || zone.state == TimeZoneState::Daylight
                           ? zone.offsetHours
                           : 0.0;

    database.SetDefaults();
    exaltations.SetDefaults();
    nakshatras.SetDefaultNames();
    vimshottari.SetDefaults();
    relationships.SetNatural();
    ephemeris.SetDefaults();
}

bool LegacyOptionsRecord::ConvertTo(OptionsRecord& target) const {
    target.interface = interface;
    target.astrology.Assign(astrology);

    FontSettings converted;
    converted.SetDefaults();
    for (int i = 0; i < 5; ++i) {
        FontSetting& f = converted.fonts[i];
        f.logFont = fonts[i].logFont;
        // Old texts are terminated at their last unit before use, so a record read from disk
        // cannot carry an unterminated face or style name into the target.
        f.logFont.faceName[31] = 0;
        f.pointSize = fonts[i].pointSize;
        f.colour = fonts[i].colour;
        char16_t style[64];
        std::memcpy(style, fonts[i].styleName, sizeof style);
        style[63] = 0;
        CopyBounded(f.styleName, style, 64);
    }
    // Set to 1 whatever the target held; the test starts from 0 to check this.
    converted.useRtfTables = 1;
    target.fonts.Assign(converted);

    target.colours.Assign(colours);
    target.glyphStyles.Assign(glyphStyles);
    target.houseHalos.Assign(houseHalos);
    target.display.Assign(display);

    // Home place: the older texts, offset and place; the target's time-zone state stays.
    char16_t country[120], state[120], city[60], county[60];
    std::memcpy(country, homePlace.country, sizeof country);
    std::memcpy(state, homePlace.state, sizeof state);
    std::memcpy(city, homePlace.city, sizeof city);
    std::memcpy(county, homePlace.county, sizeof county);
    // The text fields are copied into local buffers and terminated before the Set calls, so the
    // old record itself is not modified.
    country[119] = state[119] = city[59] = county[59] = 0;
    target.homePlace.SetCountry(country);
    target.homePlace.SetState(state);
    // The offset comes from the old record, while the state passed back is the target's own.
    target.homePlace.SetTimeZone(homePlace.offset, target.homePlace.GetTimeZoneState());
    BirthPlace place;
    place.SetCity(city);
    place.SetCounty(county);
    AngleValue undefined;
    undefined.MakeUndefined();
    place.SetLongitude(homePlace.longitude.IsDefined() ? homePlace.longitude : undefined);
    // An undefined old latitude is not set, so the place keeps the latitude of a fresh BirthPlace;
    // the test expects it undefined.
    if (homePlace.latitude.IsDefined()) place.SetLatitude(homePlace.latitude);
    // Only positive table numbers carry over; 0 and negatives become -1, as the TableNumberZero
    // test checks.
    place.SetTimeZoneIndex(homePlace.tableNumber > 0 ? homePlace.tableNumber : -1);
    target.homePlace.Place().Assign(place);

    target.database.Assign(database);
    target.exaltations.Assign(exaltations);
    target.nakshatras.Assign(nakshatras);
    target.vimshottari.Assign(vimshottari);
    target.relationships.Assign(relationships);
    target.ephemeris.Assign(ephemeris);
    return true;
}

void LegacyOptionsRecord::ReadRecord(const uint8_t* in) {
    // The whole object is overwritten from the byte image, so member order and offsets must match
    // the layout asserts exactly.
    std::memcpy(static_cast<void*>(this), in, kFileSize);
    for (auto& p : paths.paths) TerminateField(p);
    TerminateField(paths.defaultCountry);
    TerminateField(paths.defaultState);
    for (auto& f : fonts) f.TerminateTexts();
    colours.TerminateTexts();
    TerminateField(homePlace.city);
    TerminateField(homePlace.county);
    TerminateField(homePlace.country);
    TerminateField(homePlace.state);
    database.TerminateTexts();
    nakshatras.TerminateTexts();
    ephemeris.TerminateTexts();
}

void LegacyOptionsRecord::WriteRecord(uint8_t* out) const {
    std::memcpy(out, static_cast<const void*>(this), kFileSize);
}

bool ReadLegacyOptionsFile(const TextString& path, LegacyOptionsRecord& record) {
    DiskFile file(path);
    const int64_t size = file.GetSize();
    // The size is checked before opening. Two records (130,560 bytes) pass and only the first is
    // read. 65,281 bytes, or an empty file, are refused.
    if (size <= 0 || size % static_cast<int64_t>(LegacyOptionsRecord::kFileSize) != 0) return false;
    if (!file.Open(u"rb")) return false;
    std::vector<uint8_t> bytes(LegacyOptionsRecord::kFileSize);
    size_t got = 0;
    // A short read fails the call, so the record is changed only after a full 65,280 bytes arrive.
    const bool ok = file.Read(bytes.data(), bytes.size(), &got) && got == bytes.size();
    file.Close();
    if (!ok) return false;
    record.ReadRecord(bytes.data());
    return true;
}

}  // namespace kv
