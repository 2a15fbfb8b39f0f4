/*
 * Tests the hover zone list's growth and ordering, the point-in-circle test, and the lifetime
 * rules between zones and bubbles. The tests cover kept bubbles outliving their zones, unkept
 * bubbles closed exactly once, bubbles deleted first, and bubbles following a moved zone. They
 * also check that PrepareHoverZones hands back an emptied list for each new drawing.
 */
#include "drawing/hover_zones.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// Stands in for the views' bubble window: records the calls; a closed bubble frees itself.
class FakeBubble : public HoverBubble {
  public:
    explicit FakeBubble(int* closes) : closes_(closes) {}
    // The count is raised before deleting, because the count lives outside the bubble.
    void CloseAndDestroy() override {
        ++*closes_;
        delete this;
    }

  private:
    int* closes_;
};

HoverZone Zone(const char16_t* text) {
    // Every test zone has its centre at (10, 20) and a radius of 5.
    return HoverZone(TextString(text), 10.0f, 20.0f, 5.0f);
}

TEST(HoverZoneList, GrowsFiveEntriesAtATime) {
    HoverZoneList list;
    EXPECT_EQ(list.Capacity(), 0);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(list.Append(Zone(u"z")));
    EXPECT_EQ(list.Count(), 6);
    // Six appends need a second step of five, which gives a capacity of 10.
    EXPECT_EQ(list.Capacity(), 10);
}

TEST(HoverZoneList, RemoveFirstTakesZonesInOrder) {
    HoverZoneList list;
    EXPECT_FALSE(list.RemoveFirst());
    EXPECT_EQ(list.Count(), 0);
    list.Append(Zone(u"a"));
    list.Append(Zone(u"b"));
    EXPECT_TRUE(list.RemoveFirst());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).text.ToUtf8(), "b");
    // Removing a zone does not shrink the capacity.
    EXPECT_EQ(list.Capacity(), 5);
}

TEST(HoverZone, ContainsPointsNearerThanTheRadius) {
    HoverZone zone = Zone(u"z");
    EXPECT_TRUE(zone.Contains(10.0f, 20.0f));
    // dx = 3 and dy = 3.9 give 9 + 15.21 = 24.21, which is below 25.
    EXPECT_TRUE(zone.Contains(13.0f, 23.9f));
    // 5² = 25 is not below 25, so the boundary lies outside.
    EXPECT_FALSE(zone.Contains(15.0f, 20.0f));  // on the circle
}

TEST(HoverZone, KeptBubbleOutlivesItsListAndForgetsTheZone) {
    int closes = 0;
    // The bubble is owned by the test, so being kept means it outlives the list.
    auto bubble = std::make_unique<FakeBubble>(&closes);
    {
        HoverZoneList list;
        list.Append(Zone(u"kept"));
        list.At(0).AttachBubble(bubble.get());
        list.At(0).keep = 1;
        EXPECT_EQ(bubble->Zone(), &list.At(0));
    }
    EXPECT_EQ(closes, 0);
    // The zone's destructor unlinked the bubble without closing it.
    EXPECT_EQ(bubble->Zone(), nullptr);
    // The user closes it later; that unlinks nothing more.
    bubble.reset();
}

TEST(HoverZone, UnkeptBubbleIsClosedOnce) {
    int closes = 0;
    HoverZoneList list;
    list.Append(Zone(u"a"));
    list.Append(Zone(u"b"));
    list.At(0).AttachBubble(new FakeBubble(&closes));
    list.At(1).AttachBubble(new FakeBubble(&closes));
    // Only the first zone's bubble is closed, and the second stays open.
    EXPECT_TRUE(list.RemoveFirst());
    EXPECT_EQ(closes, 1);
    list.Clear();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(list.Count(), 0);
}

TEST(HoverZone, BubbleGoingFirstUnlinksItself) {
    int closes = 0;
    HoverZoneList list;
    list.Append(Zone(u"a"));
    auto* bubble = new FakeBubble(&closes);
    list.At(0).AttachBubble(bubble);
    // The bubble's destructor clears the zone's pointer.
    delete bubble;  // the user closed the window
    EXPECT_EQ(list.At(0).Bubble(), nullptr);
    list.Clear();
    // The zone has no bubble left to close.
    EXPECT_EQ(closes, 0);
}

TEST(HoverZone, MovingAZoneCarriesItsBubble) {
    int closes = 0;
    HoverZone zone = Zone(u"a");
    auto* bubble = new FakeBubble(&closes);
    zone.AttachBubble(bubble);
    HoverZoneList list;
    list.Append(std::move(zone));
    EXPECT_EQ(zone.Bubble(), nullptr);
    // The move constructor re-pointed the bubble at the zone now inside the list.
    EXPECT_EQ(bubble->Zone(), &list.At(0));
    list.Clear();
    EXPECT_EQ(closes, 1);
}

TEST(HoverZoneList, ANewDrawingStartsFromAnEmptyList) {
    // A null holder has no slot, so no list is made and no zones are recorded.
    EXPECT_EQ(PrepareHoverZones(nullptr), nullptr);
    std::unique_ptr<HoverZoneList> holder;
    HoverZoneList* list = PrepareHoverZones(&holder);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, holder.get());

    int closes = 0;
    auto kept = std::make_unique<FakeBubble>(&closes);
    list->Append(Zone(u"kept"));
    list->At(0).AttachBubble(kept.get());
    list->At(0).keep = 1;
    list->Append(Zone(u"open"));
    list->At(1).AttachBubble(new FakeBubble(&closes));
    // The same list comes back emptied: the unkept bubble is closed, and the kept one is only
    // unlinked.
    EXPECT_EQ(PrepareHoverZones(&holder), list);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(kept->Zone(), nullptr);
}

}  // namespace
}  // namespace kv
