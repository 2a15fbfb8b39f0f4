#pragma once

// The numbers by which charts name their bodies, signs and houses. They index the chart's
// tables and are stored as bytes in the options, settings and chart files, so they never
// change. Header only and free of dependencies: the settings records indexed by body or
// sign use it too. The ephemeris modules number their bodies apart
// (ephemeris/module_common.h); the binding asks them for bodies by name.

#include <cstdint>

namespace kv {

// A body of the chart's position tables (0..17). Earth (18) has names but no entry.
enum BodyId : uint8_t {
    kSun = 0,
    kMoon = 1,
    kMercury = 2,
    kVenus = 3,
    kMars = 4,
    kJupiter = 5,
    kSaturn = 6,
    kAscendant = 7,   // the ascendant's point; its cusp is kAscendantCusp
    kMidheaven = 8,   // the midheaven's point; its cusp is kMidheavenCusp
    kRahu = 9,
    kKethu = 10,
    kUranus = 11,
    kNeptune = 12,
    kPluto = 13,
    kFortune = 14,
    kGulika = 15,
    kMandi = 16,
    kArudha = 17,
    kEarth = 18,
};

inline constexpr int kBodyTableSize = 18;  // kSun .. kArudha
inline constexpr int kPlanetCount = 7;     // the seven planets kSun .. kSaturn
// A body byte that names none.
inline constexpr uint8_t kNoBody = 255;
// The body (or cusp index) of an invalid table entry, and "no body" wherever a body is
// signed.
inline constexpr int kNoEntry = -1;

constexpr bool IsTableBody(int body) { return body >= 0 && body < kBodyTableSize; }
constexpr bool IsPlanet(int body) { return body >= 0 && body < kPlanetCount; }

enum SignId : uint8_t {
    kAries = 0,
    kTaurus = 1,
    kGemini = 2,
    kCancer = 3,
    kLeo = 4,
    kVirgo = 5,
    kLibra = 6,
    kScorpio = 7,
    kSagittarius = 8,
    kCapricorn = 9,
    kAquarius = 10,
    kPisces = 11,
};

inline constexpr int kSignCount = 12;
// A sign byte that names none.
inline constexpr uint8_t kNoSign = 255;

constexpr bool IsSign(int sign) { return sign >= 0 && sign < kSignCount; }

// Index k of a cusp table is the cusp of house k + 1. Houses themselves are numbered 1..12
// where a function says so.
enum CuspIndex : uint8_t {
    kAscendantCusp = 0,       // house I
    kLowerMidheavenCusp = 3,  // house IV, "FC"
    kDescendantCusp = 6,      // house VII
    kMidheavenCusp = 9,       // house X, "MC"
};

inline constexpr int kHouseCount = 12;
// A house byte that names none.
inline constexpr uint8_t kNoHouse = 255;

// The classical ruler of each sign, kSun .. kSaturn.
inline constexpr BodyId kSignRulers[kSignCount] = {
    kMars,  kVenus, kMercury, kMoon,    kSun,    kMercury,
    kVenus, kMars,  kJupiter, kSaturn, kSaturn, kJupiter,
};

// kNoBody for a sign outside 0..11.
constexpr uint8_t SignRuler(int sign) {
    return IsSign(sign) ? static_cast<uint8_t>(kSignRulers[sign]) : kNoBody;
}

}  // namespace kv
