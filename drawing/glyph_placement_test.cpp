/*
 * Table-driven checks of glyph placement. Place clears a table, fills it, optionally edits it,
 * copies it and spreads the copy. It keeps the table before and after, the settled flag and the
 * visit count, so each case can compare what moved. The cases cover masks and slots, an untouched
 * pair, a conjunction, clamping, the visit budget and longitudes kept in degrees.
 */
#include "drawing/glyph_placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/chart_vocabulary.h"

namespace kv {
namespace {

constexpr double kInner = 200.0;  // x
constexpr double kWide = 100.0;   // b: glyphs of radius 25 at radius 250

// Latitude 0 and a distance of 1 keep the position usable. The unit is degrees unless Radians is
// passed, which lets a case mix the two.
BodyPosition At(int body, double longitude, AngleUnit unit = AngleUnit::Degrees) {
    return BodyPosition(body, AngleValue(longitude, unit), AngleValue(0.0, AngleUnit::Radians),
                        AngleValue(1.0, AngleUnit::None), 0);
}

// Each entry is stored at its own body number. A repeated body overwrites the earlier entry.
BodyPositionTable Table(const std::vector<BodyPosition>& entries) {
    BodyPositionTable table;
    for (const BodyPosition& e : entries) table.Set(e.body, e);
    return table;
}

struct Placed {
    GlyphSlotTable before, after;
    bool settled = false;
    int visits = 0;
};

// A mask of −1 passes every bit. adjust runs before the copy, so its edits show in both before and
// after.
Placed Place(const BodyPositionTable& bodies, double width, int32_t mask = -1,
             const std::function<void(GlyphSlotTable&)>& adjust = {}) {
    Placed p;
    ClearGlyphSlots(p.before);
    FillGlyphSlots(p.before, bodies, mask, width, kInner);
    if (adjust) adjust(p.before);
    p.after = p.before;
    p.settled = SpreadGlyphSlots(p.after, width, kInner, &p.visits);
    return p;
}

// Strict on both sides; Clamp's 2-unit margin is what lets a clamped glyph pass.
bool InsideBand(const GlyphSlot& s, double width) {
    return s.radius + s.size < kInner + width && s.radius - s.size > kInner;
}

TEST(GlyphPlacement, Cases) {
    const struct {
        std::string name;
        std::function<void()> check;
    } cases[] = {
        {"a mask without the Moon leaves its slot empty; AS and MH bits change nothing",
         [] {
             BodyPositionTable bodies;
             for (int b = 0; b < kBodyTableSize; ++b) bodies.Set(b, At(b, 20.0 * b));
             // Clears only the Moon's bit, so the Moon's slot stays empty.
             const int32_t noMoon = ~(1 << kMoon);
             GlyphSlotTable with, without;
             ClearGlyphSlots(with);
             ClearGlyphSlots(without);
             FillGlyphSlots(with, bodies, noMoon, kWide, kInner);
             FillGlyphSlots(without, bodies, noMoon & ~(1 << kAscendant) & ~(1 << kMidheaven),
                            kWide, kInner);
             EXPECT_EQ(with[3], GlyphSlot());
             EXPECT_EQ(GetGlyphSlot(with, 3).position.body, kNoEntry);
             // The two fills differ only in the AS and MH bits.
             EXPECT_EQ(with, without);
             // Slots 13 and 14 (AS, MH) and 15 to 17 never receive a body.
             for (int slot : {13, 14, 15, 16, 17}) EXPECT_EQ(with[slot], GlyphSlot()) << slot;
             EXPECT_EQ(with[SlotOfBody(kFortune)].position.body, kFortune);
             EXPECT_EQ(with[1].size, kWide / 4.0);
             EXPECT_EQ(with[1].radius, kInner + kWide / 2.0);
         }},
        {"two bodies 10 degrees apart on a ring wide enough stay; one sweep",
         [] {
             // Glyphs of radius 15 at radius 230: 40.1 apart.
             const Placed q = Place(Table({At(kSun, 40.0), At(kMars, 50.0)}), 60.0);
             EXPECT_TRUE(q.settled);
             // 324 is one full sweep of 18·18 pairs with no change. Empty slots and i == j are
             // counted too.
             EXPECT_EQ(q.visits, 324);
             EXPECT_EQ(q.after, q.before);
         }},
        {"Sun and Moon conjunct: the Sun goes inwards, both at least b/7",
         [] {
             // Both glyphs are at 100°, so the angle difference is 0. The slot visited first as a
             // moves inwards, and the test expects that to be the Sun.
             const Placed p = Place(Table({At(kSun, 100.0), At(kMoon, 100.0)}), kWide);
             EXPECT_TRUE(p.settled);
             const GlyphSlot sun = p.after[SlotOfBody(kSun)], moon = p.after[SlotOfBody(kMoon)];
             EXPECT_LT(sun.radius, moon.radius);
             // SpreadGlyphSlots passes width/7 as the floor, about 14.29 here.
             EXPECT_GE(sun.size, kWide / 7.0);
             EXPECT_GE(moon.size, kWide / 7.0);
             // Conjunct glyphs are exactly as far apart as their radii differ, so settling means
             // this gap covers both sizes.
             EXPECT_GE(moon.radius - sun.radius, sun.size + moon.size);
         }},
        {"a glyph past the rim comes back to x + b - size - 2",
         [] {
             const Placed p = Place(Table({At(kVenus, 10.0)}), kWide, -1, [](GlyphSlotTable& t) {
                 // Venus is alone, so no pair changes its size of 25. Clamp brings radius 305 back
                 // to 300 − 25 − 2 = 273.
                 t[SlotOfBody(kVenus)].radius = kInner + kWide + 5.0;
             });
             const GlyphSlot venus = p.after[SlotOfBody(kVenus)];
             EXPECT_DOUBLE_EQ(venus.radius, kInner + kWide - venus.size - 2.0);
         }},
        {"a crowd at one longitude uses up the visits and still ends inside the band",
         [] {
             std::vector<BodyPosition> crowd;
             // Thirteen glyphs of size 10 at radius 220 in a 40-wide band, all at 5°, keep
             // disturbing one another.
             for (int b : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) crowd.push_back(At(b, 5.0));
             const Placed p = Place(Table(crowd), 40.0);
             EXPECT_FALSE(p.settled);
             // The budget is checked before each count, so a count that runs out ends at exactly
             // 10000.
             EXPECT_EQ(p.visits, 10000);
             for (const GlyphSlot& s : p.after) {
                 if (!s.IsUsable()) continue;
                 // Clamp runs even when the visits ran out.
                 EXPECT_TRUE(InsideBand(s, 40.0))
                     << s.position.body << ": " << s.radius << " +- " << s.size;
             }
         }},
        {"Fortune, kept in degrees, conjunct the Sun keeps its longitude",
         [] {
             // Sun stored in radians and Fortune in degrees, both at 100°.
             const Placed p = Place(Table({At(kSun, DegreesToRadians(100.0), AngleUnit::Radians),
                                           At(kFortune, 100.0)}),
                                    kWide);
             const GlyphSlot fortune = p.after[SlotOfBody(kFortune)];
             const GlyphSlot sun = p.after[SlotOfBody(kSun)];
             // ASSERT stops here if Fortune was not moved, since the angle checks below would then
             // prove nothing.
             ASSERT_NE(fortune.radius, p.before[SlotOfBody(kFortune)].radius);  // it was moved
             EXPECT_NEAR(fortune.displayAngle.GetDegrees(), 100.0, 0.01);
             EXPECT_NEAR(sun.displayAngle.GetDegrees(), 100.0, 0.01);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels every failure with the case's name.
        c.check();
    }
}

}  // namespace
}  // namespace kv
