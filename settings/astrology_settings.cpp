/*
 * Names house systems and copies, compares and captions the astrology block field by field; the
 * reserved bytes are neither copied nor compared.
 */
#include "settings/astrology_settings.h"

namespace kv {

TextString HouseSystemName(uint8_t system) {
    static constexpr const char16_t* kNames[7] = {
        u"CAMPANUS", u"ALCABITUS", u"ABENRAGEL",     u"REGIOMONTANUS",
        u"PLACIDUS", u"HINDOUE",   u"MODUSAEQUALIS",
    };
    // Bytes 0 to 6 index the table in HouseSystem order, so 5 gives "HINDOUE"; 7 and above give
    // "ERROR".
    return TextString(system < 7 ? kNames[system] : u"ERROR");
}

void AstrologySettings::SetDefaults() {
    // A fixed text that always parses.
    static_cast<void>(zeroDate.SetFromText(TextString(u"-134-02-03 12:00:00.00 JD")));
    // Hindu houses, byte 5, the same value the header's initialiser gives houseSystem.
    houseSystem = static_cast<uint8_t>(HouseSystem::Hindu);
    SetZodiac(Zodiac::kSidereal);
    signsAndHousesSameDirection = 0;
    housesCentredOnCusp = 0;
    fortuneDayAndNight = 0;
}

void AstrologySettings::Assign(const AstrologySettings& other) {
    if (this == &other) return;
    zeroDate = other.zeroDate;
    houseSystem = other.houseSystem;
    zodiac = other.zodiac;
    signsAndHousesSameDirection = other.signsAndHousesSameDirection;
    housesCentredOnCusp = other.housesCentredOnCusp;
    fortuneDayAndNight = other.fortuneDayAndNight;
}

bool AstrologySettings::Equals(const AstrologySettings& other) const {
    return zeroDate == other.zeroDate && houseSystem == other.houseSystem &&
           zodiac == other.zodiac &&
           signsAndHousesSameDirection == other.signsAndHousesSameDirection &&
           housesCentredOnCusp == other.housesCentredOnCusp &&
           fortuneDayAndNight == other.fortuneDayAndNight;
}

TextString AstrologySettings::HouseSystemCaption() const {
    // For houseSystem 4 the caption is "  PLACIDUS".
    TextString caption(u"  ");
    caption += HouseSystemName(houseSystem);
    return caption;
}

}  // namespace kv
