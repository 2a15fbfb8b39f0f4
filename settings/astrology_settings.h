#pragma once

// The astrology block of the options: the ayanamsa zero date and the house, zodiac and
// direction switches. 45 bytes of data at offset 24 of the options file; the in-memory
// struct pads to 48, and those 3 bytes are the options file's reserved gap behind it.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

enum class HouseSystem : uint8_t {
    Campanus = 0,
    Alcabitius = 1,
    Abenragel = 2,
    Regiomontanus = 3,
    Placidus = 4,
    Hindu = 5,
    ModusAequalis = 6,
};

// The zodiac of the positions and cusps a chart is read and drawn in. Stored as the byte
// `AstrologySettings::zodiac`; a byte of any other value keeps it (neither zodiac is chosen).
enum class Zodiac : uint8_t {
    kSidereal = 0,
    kTropical = 1,
};

// "CAMPANUS", "ALCABITUS", .. "MODUSAEQUALIS"; "ERROR" for any other byte.
TextString HouseSystemName(uint8_t system);

struct AstrologySettings {
    static constexpr size_t kStoredSize = 45;

    DateTime zeroDate;            // sidereal and tropical zodiacs coincide here
    uint8_t houseSystem = 5;      // HouseSystem
    uint8_t zodiac = 0;           // Zodiac
    uint8_t signsAndHousesSameDirection = 0;
    uint8_t housesCentredOnCusp = 0;
    uint8_t fortuneDayAndNight = 0;
    uint8_t reserved[3] = {};

    AstrologySettings() { SetDefaults(); }
    // Zero date "-134-02-03 12:00:00.00 JD", Hindu houses, sidereal zodiac, switches off.
    void SetDefaults();
    void Assign(const AstrologySettings& other);
    // The zero date by its Julian days, then the five bytes.
    bool Equals(const AstrologySettings& other) const;

    DateTime GetZeroDate() const { return zeroDate; }
    Zodiac GetZodiac() const { return static_cast<Zodiac>(zodiac); }
    void SetZodiac(Zodiac value) { zodiac = static_cast<uint8_t>(value); }
    // Two blanks and the house system's name, appended to report and wheel headings.
    TextString HouseSystemCaption() const;
};
static_assert(sizeof(AstrologySettings) == 48);
static_assert(offsetof(AstrologySettings, zeroDate) == 0);
static_assert(offsetof(AstrologySettings, houseSystem) == 40);
static_assert(offsetof(AstrologySettings, zodiac) == 41);
static_assert(offsetof(AstrologySettings, signsAndHousesSameDirection) == 42);
static_assert(offsetof(AstrologySettings, housesCentredOnCusp) == 43);
static_assert(offsetof(AstrologySettings, fortuneDayAndNight) == 44);
static_assert(offsetof(AstrologySettings, reserved) == AstrologySettings::kStoredSize);

}  // namespace kv
