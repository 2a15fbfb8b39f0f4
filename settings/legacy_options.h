#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/options_record.h"
#include "util/text_string.h"

namespace kv {

// The path block of the older options layout (3600 bytes): the six paths, then shorter
// default country and state.
struct LegacyPathSettings {
    char16_t paths[6][260] = {};
    char16_t defaultCountry[120] = {};
    char16_t defaultState[120] = {};
};
static_assert(sizeof(LegacyPathSettings) == 3600);
static_assert(offsetof(LegacyPathSettings, defaultCountry) == 3120);
static_assert(offsetof(LegacyPathSettings, defaultState) == 3360);

// The home place of the older layout (792 bytes).
struct LegacyHomePlace {
    char16_t city[60] = {};
    char16_t county[60] = {};
    AngleValue longitude;
    AngleValue latitude;
    int16_t tableNumber = -1;
    uint8_t reserved1[6] = {};
    char16_t country[120] = {};
    char16_t state[120] = {};
    double offset = 0.0;
    int32_t timeZoneState = -1;
    uint8_t reserved2[4] = {};
};
static_assert(sizeof(LegacyHomePlace) == 792);
static_assert(offsetof(LegacyHomePlace, longitude) == 240);
static_assert(offsetof(LegacyHomePlace, latitude) == 264);
static_assert(offsetof(LegacyHomePlace, tableNumber) == 288);
static_assert(offsetof(LegacyHomePlace, country) == 296);
static_assert(offsetof(LegacyHomePlace, state) == 536);
static_assert(offsetof(LegacyHomePlace, offset) == 776);
static_assert(offsetof(LegacyHomePlace, timeZoneState) == 784);

// The options of versions 247 and 248: 65,280 bytes, stored raw like the current record.
struct LegacyOptionsRecord {
    static constexpr size_t kFileSize = 65280;

    InterfaceSettings interface;
    AstrologySettings astrology;
    LegacyPathSettings paths;
    FontSetting fonts[5];
    ChartColours colours;
    PlanetSignStyleTable glyphStyles;
    PlanetHouseHaloTable houseHalos;
    DisplaySettings display;
    uint8_t reserved1[4] = {};
    LegacyHomePlace homePlace;
    DatabaseSettings database;
    uint8_t reserved2[6] = {};
    ExaltationTable exaltations;
    NakshatraTable nakshatras;
    VimshottariSettings vimshottari;
    RelationshipTable relationships;
    EphemerisSettings ephemeris;
    uint8_t reserved3[2] = {};

    LegacyOptionsRecord();
    void SetDefaults();
    // Fills the current record from this one; the target's paths and time-zone state stay.
    bool ConvertTo(OptionsRecord& target) const;

    // From the bytes of an older options.kvr; every text is forced to end inside its field.
    void ReadRecord(const uint8_t* in);
    void WriteRecord(uint8_t* out) const;
};

inline constexpr char16_t kLegacyOptionsTitle[] = u"Kelvora 247 or 248 options file";
inline constexpr char16_t kLegacyOptionsFilter[] = u"Kelvora 247/248 options file (options.kvr)|options.kvr";

// Reads the first record of an older options file; false when the file cannot be read or its
// size is not a positive whole multiple of 65,280 bytes.
[[nodiscard]] bool ReadLegacyOptionsFile(const TextString& path, LegacyOptionsRecord& record);

}  // namespace kv
