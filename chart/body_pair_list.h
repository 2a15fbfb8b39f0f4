#pragma once

// BodyPairList: the body pairs printed in the wheel's title block (transits cancelled by
// another planet). A plain data list kept here, beside the rule that fills it, so that the
// drawing code only reads it. Each pair is 16 bits: the low byte the cancelled planet's
// BodyId, the high byte the cancelling planet's.

#include <cstdint>
#include <vector>

namespace kv {

class BodyPairList {
public:
    static constexpr int32_t kGrowth = 5;

    static uint16_t MakePair(uint8_t low, uint8_t high) {
        return static_cast<uint16_t>(low | (high << 8));
    }

    BodyPairList() = default;

    int32_t GetCount() const { return static_cast<int32_t>(pairs_.size()); }
    // Entries of the index: grows by kGrowth when an append finds it full.
    int32_t GetCapacity() const { return capacity_; }
    // Where a sequential reader stands; every append sends it back to the first pair.
    int32_t GetScanPosition() const { return scan_; }
    void SetScanPosition(int32_t position) { scan_ = position; }

    // At the end; silently not added when memory runs out.
    void Append(uint16_t pair);
    // False and unchanged when empty.
    bool RemoveFirst();
    // False for an index outside 0..count-1.
    [[nodiscard]] bool GetAt(int index, uint16_t* pair) const;

  private:
    std::vector<uint16_t> pairs_;
    int32_t capacity_ = 0;
    int32_t scan_ = 0;
};

}  // namespace kv
