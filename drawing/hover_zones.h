#pragma once

// Hover zones: the circles of a drawing that carry information, each with the text of its
// bubble. A drawing fills a HoverZoneList; the view that shows the drawing opens a bubble
// when the pointer comes into a zone.

#include <cstdint>
#include <memory>
#include <vector>

#include "util/shared.h"
#include "util/text_string.h"

namespace kv {

class HoverZone;

// The window that shows a zone's text, implemented by the views. A zone and its bubble point
// at each other; whichever goes first unlinks both.
class HoverBubble {
  public:
    virtual ~HoverBubble();
    // The zone that owns the bubble; none once the zone has gone.
    HoverZone* Zone() const { return zone_; }
    // Closes the window; it frees itself (wx Destroy). Called once, by the owning zone, after
    // the zone has let go of it.
    virtual void CloseAndDestroy() = 0;

  protected:
    // The zone lets go of the bubble: from now on the bubble refers to no zone.
    virtual void ForgetZone() { zone_ = nullptr; }

  private:
    friend class HoverZone;
    HoverZone* zone_ = nullptr;
};

class HoverZone {
  public:
    HoverZone() = default;
    HoverZone(TextString text, float centreX, float centreY, float radius)
        : text(std::move(text)), centreX(centreX), centreY(centreY), radius(radius) {}
    // A zone moves into a list and never copies: it owns its bubble.
    HoverZone(HoverZone&& other) noexcept;
    HoverZone& operator=(HoverZone&& other) noexcept;
    HoverZone(const HoverZone&) = delete;
    HoverZone& operator=(const HoverZone&) = delete;
    // Unlinks the bubble and, unless it is kept, closes it.
    ~HoverZone();

    // Inside when nearer the centre than the radius (page coordinates).
    bool Contains(float x, float y) const;

    HoverBubble* Bubble() const { return bubble_; }
    // The zone takes the bubble; a bubble it held before is released as on destruction.
    void AttachBubble(HoverBubble* bubble);
    // Lets the bubble go, closing it unless it is kept.
    void ReleaseBubble();

    TextString text;  // lines separated by "\n" or "\r\n"
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
    uint8_t open = 0;  // a bubble shows the zone
    uint8_t keep = 0;  // the bubble stays when the pointer leaves; the bubble sets it

  private:
    friend class HoverBubble;
    HoverBubble* bubble_ = nullptr;
};

// The zones of the last drawing, in drawing order. Their addresses stay put while they are in
// the list, since bubbles refer to them.
class HoverZoneList {
  public:
    static constexpr int kGrowthStep = 5;

    HoverZoneList() = default;
    HoverZoneList(const HoverZoneList&) = delete;
    HoverZoneList& operator=(const HoverZoneList&) = delete;
    ~HoverZoneList() { Clear(); }

    // Takes the zone at the end; false, the zone left with the caller, when the list cannot grow.
    bool Append(HoverZone&& zone);
    // Destroys the first zone; false when the list is empty.
    bool RemoveFirst();
    // Removes every zone, first to last.
    void Clear();

    int Count() const { return static_cast<int>(zones_.size()); }
    // Entries the list holds room for: it grows kGrowthStep at a time.
    int Capacity() const { return static_cast<int>(zones_.capacity()); }
    HoverZone& At(int index) { return *zones_[static_cast<size_t>(index)]; }
    const HoverZone& At(int index) const { return *zones_[static_cast<size_t>(index)]; }

  private:
    std::vector<std::unique_ptr<HoverZone>> zones_;
};

// Readies a view's list for a new drawing: a missing list is created, an existing one
// emptied (which closes the bubbles that are not kept). No holder: no zones are recorded.
HoverZoneList* PrepareHoverZones(Shared<HoverZoneList> holder);

}  // namespace kv
