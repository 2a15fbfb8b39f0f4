#pragma once

// AspectDef: one user-defined aspect of aspects.kvr (136 bytes, little-endian, no identifier):
// its name, angle and orb, and how the wheel draws its line.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/angle_value.h"
#include "util/text_string.h"

namespace kv {

struct BodyPosition;
struct CuspEntry;

struct AspectDef {
    static constexpr int kNameUnits = 30;

    // Pen dash styles, by the numbers stored in the file.
    static constexpr int32_t kSolid = 0;
    static constexpr int32_t kDash = 1;
    static constexpr int32_t kDot = 2;
    static constexpr int32_t kDashDot = 3;
    static constexpr int32_t kDashDotDot = 4;

    uint8_t draw = 0;  // non-zero: the aspect's lines are drawn on the wheel
    uint8_t reserved1 = 0;
    char16_t name[kNameUnits] = {};
    uint8_t reserved2[2] = {};
    AngleValue angle;        // read in degrees; the aspect dialog accepts at most 180
    AngleValue orb;          // read in degrees
    uint32_t penColour = 0;  // ARGB; its alpha is the aspect's base intensity
    float penWidth = 0.0f;
    int32_t dashStyle = kSolid;
    uint8_t moreOpaqueWhenClose = 0;
    uint8_t showInformation = 0;  // the aspect's text in the wheel's tooltips
    uint8_t reserved3[2] = {};
    float haloSize = 0.0f;
    uint8_t reserved4[4] = {};

    TextString GetName() const { return TextString(name); }
    // Bounded to the field (29 units and the terminator), the rest zero-filled.
    void SetName(const char16_t* text);

    // Whether two bodies form this aspect, measured on the sphere (latitudes count). The
    // separation receives the bodies' angular distance in radians whether or not the aspect
    // holds; the intensity, the alpha of the line to draw, is 0 when it does not. A body whose
    // longitude or latitude is not a defined angle forms no aspect. Defined in kvchart.
    bool TestBodies(const BodyPosition& a, const BodyPosition& b, AngleValue& separation,
                    uint8_t& intensity) const;
    // The same against a house cusp, taken on the ecliptic. A cusp whose longitude is not a
    // defined angle gives false and leaves both outputs as they were.
    bool TestBodyCusp(const BodyPosition& a, const CuspEntry& cusp, AngleValue& separation,
                      uint8_t& intensity) const;

    // Record-file hooks: a name read from a file ends inside its array; reserved bytes are
    // written as zeros.
    void AfterRead();
    void BeforeWrite();
};

static_assert(sizeof(AspectDef) == 136);
static_assert(offsetof(AspectDef, draw) == 0);
static_assert(offsetof(AspectDef, reserved1) == 1);
static_assert(offsetof(AspectDef, name) == 2);
static_assert(offsetof(AspectDef, reserved2) == 62);
static_assert(offsetof(AspectDef, angle) == 64);
static_assert(offsetof(AspectDef, orb) == 88);
static_assert(offsetof(AspectDef, penColour) == 112);
static_assert(offsetof(AspectDef, penWidth) == 116);
static_assert(offsetof(AspectDef, dashStyle) == 120);
static_assert(offsetof(AspectDef, moreOpaqueWhenClose) == 124);
static_assert(offsetof(AspectDef, showInformation) == 125);
static_assert(offsetof(AspectDef, reserved3) == 126);
static_assert(offsetof(AspectDef, haloSize) == 128);
static_assert(offsetof(AspectDef, reserved4) == 132);
static_assert(std::is_trivially_copyable_v<AspectDef>);

}  // namespace kv
