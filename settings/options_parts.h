#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/chart_vocabulary.h"
#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

// The smaller sub-records of the options record, each with its defaults, copy and equality.
// Their byte layouts are part of options.kvr.

// Toolbar, status bar and main window placement (24 bytes).
struct InterfaceSettings {
    uint8_t showToolbar = 1;
    uint8_t toolbarHorizontal = 1;
    uint8_t toolbarLeft = 0;
    uint8_t toolbarTop = 1;
    uint8_t showStatusBar = 1;
    uint8_t statusBarTop = 0;
    uint8_t reserved[2] = {};
    int32_t windowRect[4] = {};  // left, top, right, bottom

    // The window rectangle defaults to the screen's work area.
    void SetDefaults();
    bool Equals(const InterfaceSettings& other) const;
};
static_assert(sizeof(InterfaceSettings) == 24);
static_assert(offsetof(InterfaceSettings, windowRect) == 8);

// Data files and folders (4140 bytes).
struct PathSettings {
    char16_t starFile[260] = {};
    char16_t countriesFolder[260] = {};
    char16_t scriptsFolder[260] = {};
    char16_t editor[260] = {};          // empty: script results are shown in a window
    char16_t databaseMapping[260] = {};
    char16_t textExportFile[260] = {};
    char16_t defaultCountry[255] = {};
    char16_t defaultState[255] = {};

    // Builds the default paths from the base folder and the horoscopes folder (which may ask
    // the user for it).
    void SetDefaults();
    void Assign(const PathSettings& other);
    bool Equals(const PathSettings& other) const;
    TextString GetCountriesFolder() const { return TextString(countriesFolder); }
    TextString GetScriptsFolder() const { return TextString(scriptsFolder); }
    // Forces the texts read from a file to end inside their fields.
    void TerminateTexts();
};
static_assert(sizeof(PathSettings) == 4140);
static_assert(offsetof(PathSettings, countriesFolder) == 520);
static_assert(offsetof(PathSettings, textExportFile) == 2600);
static_assert(offsetof(PathSettings, defaultCountry) == 3120);
static_assert(offsetof(PathSettings, defaultState) == 3630);

// The database export (602 bytes). The password stays in memory; the options file holds
// zeros in its place and the per-user credential store keeps it.
struct DatabaseSettings {
    char16_t dataSource[100] = {};
    char16_t login[100] = {};
    char16_t password[100] = {};
    uint8_t saveNewCharts = 0;
    uint8_t hostInChartId = 0;

    void SetDefaults() { *this = DatabaseSettings{}; }
    void Assign(const DatabaseSettings& other);
    bool Equals(const DatabaseSettings& other) const;
    void TerminateTexts();
};
static_assert(sizeof(DatabaseSettings) == 602);
static_assert(offsetof(DatabaseSettings, password) == 400);
static_assert(offsetof(DatabaseSettings, saveNewCharts) == 600);

// Debilitation points of the bodies; the exaltation point is opposite (768 bytes).
struct ExaltationEntry {
    uint8_t body = kNoBody;  // BodyId; kNoBody for an empty entry
    uint8_t reserved[7] = {};
    AngleValue point;    // the debilitation point
    uint32_t debilitationColour = 0;  // ARGB
    uint32_t exaltationColour = 0;    // ARGB
};
static_assert(sizeof(ExaltationEntry) == 40);
static_assert(offsetof(ExaltationEntry, point) == 8);
static_assert(offsetof(ExaltationEntry, debilitationColour) == 32);

struct ExaltationTable {
    ExaltationEntry entries[kBodyTableSize];
    uint8_t absoluteLongitudes = 1;  // 0: sidereal points of the reference date, precessed to the date of use
    uint8_t reserved[7] = {};
    DateTime referenceDate;

    ExaltationTable();
    // Touches only the flag, the date and the twelve bodies that have points.
    void SetDefaults();
    void Assign(const ExaltationTable& other) { *this = other; }
    bool Equals(const ExaltationTable& other) const;
    // The debilitation point of a body at a date; undefined when it cannot be had.
    AngleValue GetPosition(int body, const DateTime& date) const;
};
static_assert(sizeof(ExaltationTable) == 768);
static_assert(offsetof(ExaltationTable, absoluteLongitudes) == 720);
static_assert(offsetof(ExaltationTable, referenceDate) == 728);

// Natural relationships between the bodies (324 bytes): row r, column c, both BodyIds;
// 1 friend, 0 neutral, -1 enemy, 3 itself, 99 undefined.
struct RelationshipTable {
    int8_t cells[kBodyTableSize * kBodyTableSize];

    RelationshipTable() { SetNatural(); }
    void SetNatural();
    int8_t At(int row, int column) const { return cells[kBodyTableSize * row + column]; }
    void Assign(const RelationshipTable& other) { *this = other; }
    bool Equals(const RelationshipTable& other) const;
};
static_assert(sizeof(RelationshipTable) == 324);

}  // namespace kv
