/*
 * Keeps each zone and its bubble pointing at each other and ensures that whichever is destroyed
 * first clears the other's pointer. Moving a zone re-points its bubble at the new address. The
 * list holds each zone behind its own allocation, so a zone keeps its address while it is in the
 * list even when the vector grows. PrepareHoverZones empties or creates a view's list before each
 * drawing, which closes every bubble that is not kept.
 */
#include "drawing/hover_zones.h"

#include <new>

namespace kv {

HoverBubble::~HoverBubble() {
    // The bubble is going first, so the zone must not later close a window that has been freed.
    if (zone_) zone_->bubble_ = nullptr;
}

HoverZone::HoverZone(HoverZone&& other) noexcept
    : text(std::move(other.text)),
      centreX(other.centreX),
      centreY(other.centreY),
      radius(other.radius),
      open(other.open),
      keep(other.keep),
      bubble_(other.bubble_) {
    other.bubble_ = nullptr;
    // The bubble now refers to this zone's address instead of the moved-from one.
    if (bubble_) bubble_->zone_ = this;
}

HoverZone& HoverZone::operator=(HoverZone&& other) noexcept {
    if (this == &other) return *this;
    // The zone's own bubble is let go first, and is closed unless it is kept, before the other
    // zone's bubble takes its place.
    ReleaseBubble();
    text = std::move(other.text);
    centreX = other.centreX;
    centreY = other.centreY;
    radius = other.radius;
    open = other.open;
    keep = other.keep;
    bubble_ = other.bubble_;
    other.bubble_ = nullptr;
    if (bubble_) bubble_->zone_ = this;
    return *this;
}

HoverZone::~HoverZone() {
    ReleaseBubble();
}

bool HoverZone::Contains(float x, float y) const {
    float dx = x - centreX, dy = y - centreY;
    return dx * dx + dy * dy < radius * radius;
}

void HoverZone::AttachBubble(HoverBubble* bubble) {
    if (bubble == bubble_) return;
    ReleaseBubble();
    if (!bubble) return;
    // A bubble linked to another zone is taken away from it without being closed.
    if (bubble->zone_) bubble->zone_->bubble_ = nullptr;
    bubble_ = bubble;
    bubble_->zone_ = this;
}

void HoverZone::ReleaseBubble() {
    HoverBubble* bubble = bubble_;
    if (!bubble) return;
    // This is cleared before calling into the bubble, so no pointer to it remains after
    // CloseAndDestroy frees it.
    bubble_ = nullptr;
    bubble->ForgetZone();
    bubble->zone_ = nullptr;
    if (!keep) bubble->CloseAndDestroy();
}

bool HoverZoneList::Append(HoverZone&& zone) {
    try {
        // Capacity grows by kGrowthStep at a time, so six appends go from 0 to 5 to 10.
        if (zones_.size() == zones_.capacity()) zones_.reserve(zones_.capacity() + kGrowthStep);
        zones_.push_back(std::make_unique<HoverZone>(std::move(zone)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool HoverZoneList::RemoveFirst() {
    if (zones_.empty()) return false;
    zones_.erase(zones_.begin());
    return true;
}

void HoverZoneList::Clear() {
    // The zones are destroyed from first to last, each releasing its bubble, before the vector is
    // emptied.
    for (std::unique_ptr<HoverZone>& zone : zones_) zone.reset();
    zones_.clear();
}

HoverZoneList* PrepareHoverZones(Shared<HoverZoneList> holder) {
    if (!holder.HasSlot()) return nullptr;
    if (holder.get()) {
        holder->Clear();
    } else {
        holder.Replace(std::make_unique<HoverZoneList>());
    }
    return holder.get();
}

}  // namespace kv
