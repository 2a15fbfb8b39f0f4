#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/astrology_settings.h"
#include "settings/birth_place.h"
#include "settings/chart_colours.h"
#include "settings/display_settings.h"
#include "settings/ephemeris_settings.h"
#include "settings/font_settings.h"
#include "settings/glyph_styles.h"
#include "settings/nakshatra_table.h"
#include "settings/options_parts.h"
#include "settings/vimshottari_settings.h"

namespace kv {

// Every user option in one flat record of 67,152 bytes, stored raw as options.kvr. A plain
// value: each chart, script context and option dialog keeps its own copy.
struct OptionsRecord {
    static constexpr size_t kFileSize = 67152;

    InterfaceSettings interface;
    AstrologySettings astrology;  // 45 bytes and 3 reserved
    PathSettings paths;
    FontSettings fonts;
    ChartColours colours;
    PlanetSignStyleTable glyphStyles;
    PlanetHouseHaloTable houseHalos;
    DisplaySettings display;
    uint8_t reserved1[4] = {};
    PlaceWithCountry homePlace;
    DatabaseSettings database;
    uint8_t reserved2[6] = {};
    ExaltationTable exaltations;
    NakshatraTable nakshatras;
    VimshottariSettings vimshottari;
    RelationshipTable relationships;
    EphemerisSettings ephemeris;
    uint8_t reserved3[2] = {};

    // Every sub-record built, then SetDefaults.
    OptionsRecord();
    OptionsRecord(const OptionsRecord& other);
    OptionsRecord& operator=(const OptionsRecord& other) { return Assign(other); }

    // Resets the sub-records in order: interface, astrology, paths (which may ask for the
    // horoscopes folder), fonts, colours, glyph styles, halos, display, home place, database,
    // exaltations, nakshatras, Vimshottari, relationships, ephemeris.
    void SetDefaults();
    // Sub-record by sub-record; reserved bytes are not copied.
    OptionsRecord& Assign(const OptionsRecord& other);
    // The first difference ends the comparison; reserved bytes and font point sizes take no part.
    bool Equals(const OptionsRecord& other) const;

    AstrologySettings* GetAstrologySettings() { return &astrology; }
    FontSettings* GetFontSettings() { return &fonts; }
    EphemerisSettings GetEphemerisSettings() const { return ephemeris; }

    // The bytes of options.kvr: reserved regions and the password array as zeros.
    void WriteRecord(uint8_t* out) const;
    // From the bytes of options.kvr; every text is forced to end inside its field.
    void ReadRecord(const uint8_t* in);
};

// The label of a point on the wheel: degrees within the sign with 2 decimals, a blank, the
// sign's name; cut to the capacity and always terminated.
void FormatLongitudeInSign(const AngleValue& longitude, char16_t* buffer, int capacity);

}  // namespace kv
