#pragma once

// The options block that names the ephemeris module (2082 bytes, stored raw in the options
// file, little-endian): the module kind, the JPL file given to the JPL module and the three
// lines that describe that file in the chart report.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/text_string.h"

namespace kv {

enum class EphemerisModuleKind : int16_t {
    LowPrecision = 0,  // libdunvale.so
    Series = 1,        // libquiralt.so
    JplFiles = 2,      // libstrelon.so
};

class EphemerisSettings {
public:
    static constexpr int kTextUnits = 260;
    static constexpr size_t kRecordSize = 2082;

    // Low precision, texts empty.
    EphemerisSettings() = default;
    EphemerisSettings(const EphemerisSettings& other) { Assign(other); }
    EphemerisSettings& operator=(const EphemerisSettings& other) {
        Assign(other);
        return *this;
    }

    void SetDefaults();
    // The kind and the four texts, each bounded to its field.
    void Assign(const EphemerisSettings& other);
    bool Equals(const EphemerisSettings& other) const;

    // Any 16-bit value may come from a file; only the EphemerisModuleKind values name a module.
    int16_t GetModuleKind() const { return moduleKind_; }
    void SetModuleKind(int16_t kind) { moduleKind_ = kind; }
    void SetModuleKind(EphemerisModuleKind kind) { moduleKind_ = static_cast<int16_t>(kind); }
    TextString GetJplFile() const;
    void SetJplFile(const char16_t* path);
    TextString GetInfo1() const;
    TextString GetInfo2() const;
    TextString GetInfo3() const;
    void SetInfos(const char16_t* info1, const char16_t* info2, const char16_t* info3);
    // "Low precision (Dunvale.dll)" and the like, for the chart report.
    TextString ModuleCaption() const;

    void WriteRecord(uint8_t* out) const;
    // Forces each text to end inside its field.
    void ReadRecord(const uint8_t* in);
    void TerminateTexts();

private:
    friend struct EphemerisSettingsLayout;

    int16_t moduleKind_ = 0;
    char16_t jplFile_[kTextUnits] = {};
    char16_t info1_[kTextUnits] = {};
    char16_t info2_[kTextUnits] = {};
    char16_t info3_[kTextUnits] = {};
};

struct EphemerisSettingsLayout {
    static_assert(sizeof(EphemerisSettings) == EphemerisSettings::kRecordSize);
    static_assert(offsetof(EphemerisSettings, moduleKind_) == 0);
    static_assert(offsetof(EphemerisSettings, jplFile_) == 2);
    static_assert(offsetof(EphemerisSettings, info1_) == 522);
    static_assert(offsetof(EphemerisSettings, info2_) == 1042);
    static_assert(offsetof(EphemerisSettings, info3_) == 1562);
    static_assert(std::is_standard_layout_v<EphemerisSettings>);
};

}  // namespace kv
