/*
 * Builds, copies, compares and serializes the whole options record, and formats a wheel longitude
 * as a label. Defaults, copies and comparisons are all handed to the sub-records in one fixed
 * order. Serialization copies the record's raw bytes, then rewrites the reserved regions and the
 * password. Reading copies raw bytes back and then bounds every text.
 */
#include "settings/options_record.h"

#include <algorithm>
#include <cstring>

#include "settings/chart_names.h"
#include "settings/record_text.h"
#include "util/code_page.h"

namespace kv {

// Every member is built first, so `SetDefaults` can reset each sub-record. Resetting the paths may
// ask the user for the horoscopes folder.
OptionsRecord::OptionsRecord() { SetDefaults(); }

// Reserved arrays keep their zero initializers, since `Assign` does not copy them.
OptionsRecord::OptionsRecord(const OptionsRecord& other) { Assign(other); }

void OptionsRecord::SetDefaults() {
    interface.SetDefaults();
    astrology.SetDefaults();
    paths.SetDefaults();
    fonts.SetDefaults();
    colours.SetDefaults();
    glyphStyles.SetDefaults();
    houseHalos.SetDefaults();
    display.SetDefaults();
    homePlace.SetDefaults();
    database.SetDefaults();
    exaltations.SetDefaults();
    nakshatras.SetDefaultNames();
    vimshottari.SetDefaults();
    relationships.SetNatural();
    ephemeris.SetDefaults();
}

OptionsRecord& OptionsRecord::Assign(const OptionsRecord& o) {
    // Self-assignment returns at once, so no sub-record copies onto itself.
    if (this == &o) return *this;
    interface = o.interface;
    astrology.Assign(o.astrology);
    paths.Assign(o.paths);
    fonts.Assign(o.fonts);
    colours.Assign(o.colours);
    glyphStyles.Assign(o.glyphStyles);
    houseHalos.Assign(o.houseHalos);
    display.Assign(o.display);
    homePlace.Assign(o.homePlace);
    database.Assign(o.database);
    exaltations.Assign(o.exaltations);
    nakshatras.Assign(o.nakshatras);
    vimshottari.Assign(o.vimshottari);
    relationships.Assign(o.relationships);
    ephemeris.Assign(o.ephemeris);
    return *this;
}

bool OptionsRecord::Equals(const OptionsRecord& o) const {
    return interface.Equals(o.interface) && astrology.Equals(o.astrology) && paths.Equals(o.paths) &&
           fonts.Equals(o.fonts) && colours.Equals(o.colours) && glyphStyles.Equals(o.glyphStyles) &&
           houseHalos.Equals(o.houseHalos) && display.Equals(o.display) && homePlace.Equals(o.homePlace) &&
           database.Equals(o.database) && exaltations.Equals(o.exaltations) && nakshatras.Equals(o.nakshatras) &&
           vimshottari.Equals(o.vimshottari) && relationships.Equals(o.relationships) &&
           ephemeris.Equals(o.ephemeris);
}

void OptionsRecord::WriteRecord(uint8_t* out) const {
    // Copying kFileSize bytes from `this` relies on the layout checks that sizeof equals
    // kFileSize. `out` must hold that many bytes.
    std::memcpy(out, static_cast<const void*>(this), kFileSize);
    auto zero = [this, out](const void* field, size_t size) {
        // A field's offset from `this` is its offset in `out` too, because `out` is a
        // byte-for-byte image of the record.
        std::memset(out + (static_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(this)), 0, size);
    };
    zero(astrology.reserved, sizeof astrology.reserved);
    zero(interface.reserved, sizeof interface.reserved);
    zero(reserved1, sizeof reserved1);
    zero(reserved2, sizeof reserved2);
    zero(reserved3, sizeof reserved3);
    zero(exaltations.reserved, sizeof exaltations.reserved);
    // The seven reserved bytes of every exaltation entry are cleared as well.
    for (const auto& e : exaltations.entries) zero(e.reserved, sizeof e.reserved);
    // The password goes to the credential store, never to the file.
    zero(database.password, sizeof database.password);
    // Sub-records with private reserved fields write their own bytes.
    homePlace.WriteRecord(out + (reinterpret_cast<const uint8_t*>(&homePlace) - reinterpret_cast<const uint8_t*>(this)));
    // These calls come after the raw copy so their own bytes overwrite the copied region.
    ephemeris.WriteRecord(out + (reinterpret_cast<const uint8_t*>(&ephemeris) - reinterpret_cast<const uint8_t*>(this)));
}

void OptionsRecord::ReadRecord(const uint8_t* in) {
    // Raw bytes replace every member, private ones included. The texts are bounded afterwards
    // because the file may hold unterminated arrays.
    std::memcpy(static_cast<void*>(this), in, kFileSize);
    paths.TerminateTexts();
    for (auto& f : fonts.fonts) f.TerminateTexts();
    colours.TerminateTexts();
    homePlace.TerminateTexts();
    database.TerminateTexts();
    nakshatras.TerminateTexts();
    ephemeris.TerminateTexts();
}

void FormatLongitudeInSign(const AngleValue& longitude, char16_t* buffer, int capacity) {
    // A null buffer or a capacity below 1 leaves the buffer untouched.
    if (!buffer || capacity < 1) return;
    buffer[0] = 0;
    AngleValue degrees = longitude;
    // Converting a copy leaves the caller's unit unchanged.
    degrees.ConvertToDegrees();
    char16_t within[100] = {};
    int sign = -1;
    degrees.ToZodiacText(within, 100, 2, &sign);
    char16_t name[50] = {};
    SignName(sign, name, 50);
    TextString text(within);
    text.Append(u" ");
    text.Append(name);
    // The joined text is cut to `capacity` units and ended inside the buffer.
    CopyBounded(buffer, text.GetBuffer(), capacity);
}

}  // namespace kv
