/*
 * Holds the options block that names the ephemeris module and moves it to and from its raw
 * 2082-byte record. Assign and the setters copy each text with CopyBounded at 260 units. The
 * getters and Equals read the texts within that same bound. ReadRecord forces a terminator into
 * each field after its raw copy.
 */
#include "settings/ephemeris_settings.h"

#include <cstring>

#include "settings/record_text.h"
#include "util/code_page.h"

namespace kv {

void EphemerisSettings::SetDefaults() {
    // Returns to the constructor's state: kind 0, low precision, and all four texts zeroed.
    moduleKind_ = 0;
    std::memset(jplFile_, 0, sizeof jplFile_);
    std::memset(info1_, 0, sizeof info1_);
    std::memset(info2_, 0, sizeof info2_);
    std::memset(info3_, 0, sizeof info3_);
}

void EphemerisSettings::Assign(const EphemerisSettings& other) {
    // Self-assignment returns at once, so no array is copied onto itself.
    if (this == &other) return;
    moduleKind_ = other.moduleKind_;
    CopyBounded(jplFile_, other.jplFile_, kTextUnits);
    CopyBounded(info1_, other.info1_, kTextUnits);
    CopyBounded(info2_, other.info2_, kTextUnits);
    CopyBounded(info3_, other.info3_, kTextUnits);
}

bool EphemerisSettings::Equals(const EphemerisSettings& other) const {
    return moduleKind_ == other.moduleKind_ &&
           SameFieldText(jplFile_, other.jplFile_, kTextUnits) &&
           SameFieldText(info1_, other.info1_, kTextUnits) &&
           SameFieldText(info2_, other.info2_, kTextUnits) &&
           SameFieldText(info3_, other.info3_, kTextUnits);
}

TextString EphemerisSettings::GetJplFile() const { return FieldText(jplFile_, kTextUnits); }
TextString EphemerisSettings::GetInfo1() const { return FieldText(info1_, kTextUnits); }
TextString EphemerisSettings::GetInfo2() const { return FieldText(info2_, kTextUnits); }
TextString EphemerisSettings::GetInfo3() const { return FieldText(info3_, kTextUnits); }

void EphemerisSettings::SetJplFile(const char16_t* path) {
    CopyBounded(jplFile_, path, kTextUnits);
}

void EphemerisSettings::SetInfos(const char16_t* info1, const char16_t* info2,
                                 const char16_t* info3) {
    CopyBounded(info1_, info1, kTextUnits);
    CopyBounded(info2_, info2, kTextUnits);
    CopyBounded(info3_, info3, kTextUnits);
}

TextString EphemerisSettings::ModuleCaption() const {
    // Any kind outside the three enum values, such as an arbitrary 16-bit value read from a file,
    // gets the default caption.
    switch (static_cast<EphemerisModuleKind>(moduleKind_)) {
        case EphemerisModuleKind::LowPrecision: return TextString(u"Low precision (Dunvale.dll)");
        case EphemerisModuleKind::Series: return TextString(u"Bdl precision (quiralt.dll)");
        case EphemerisModuleKind::JplFiles: return TextString(u"JPL precision (strelon.dll)");
        default: return TextString(u"Unknown ephemiris type");
    }
}

void EphemerisSettings::WriteRecord(uint8_t* out) const {
    // Writes a fresh copy, whose texts start zeroed and are filled through Assign, rather than the
    // object's own bytes. out must hold kRecordSize bytes.
    EphemerisSettings copy;
    copy.Assign(*this);
    std::memcpy(out, &copy, kRecordSize);
}

void EphemerisSettings::ReadRecord(const uint8_t* in) {
    // in must hold kRecordSize bytes. The raw bytes may lack terminators, so TerminateTexts runs
    // straight after.
    std::memcpy(static_cast<void*>(this), in, kRecordSize);
    TerminateTexts();
}

void EphemerisSettings::TerminateTexts() {
    TerminateField(jplFile_, kTextUnits);
    TerminateField(info1_, kTextUnits);
    TerminateField(info2_, kTextUnits);
    TerminateField(info3_, kTextUnits);
}

}  // namespace kv
