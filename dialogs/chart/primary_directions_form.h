#pragma once

// The logic of "Directions primaires" without widgets: the default ticks of the body lists,
// the checks of OK in the dialog's order, the computation on a chart of the store and the
// title of the directions window.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/primary_directions.h"
#include "runtime/string_ids.h"

namespace kv::dialogs {

// Bodies 0 .. 17 are listed; Rahu, Ketu, Fortune, Gulika, Mandi and Arudha start unticked.
inline constexpr int kDirectionBodyCount = 18;
bool DirectionBodyTickedAtStart(int body);

// What the dialog's controls hold when OK is pressed. The lists hold one entry per item;
// an aspect list is empty when there are no aspect definitions.
struct DirectionsFields {
    std::u16string startAge;
    std::u16string endAge;
    bool campanus = false;
    bool withLatitude = true;
    bool sortByAge = true;
    bool sunCorrection = false;
    std::vector<bool> bodies;
    std::vector<bool> aspects;
    std::vector<bool> filterBodies;
    std::vector<bool> filterAspects;
};

// The validated request: the selections are the indexes of the ticked items.
struct DirectionsRequest {
    float startAge = 0.0F;
    float endAge = 0.0F;
    bool campanus = false;
    bool withLatitude = true;
    bool sortByAge = true;
    bool sunCorrection = false;
    std::vector<uint8_t> bodies;
    std::vector<int32_t> aspects;
    std::vector<uint8_t> filterBodies;
    std::vector<int32_t> filterAspects;
};

// A refused check: its box's text and caption, and the control to focus (0: the focus stays).
struct DirectionsError {
    StringId text;
    StringId caption;
    int control = 0;
};

// The checks of OK: the ages (a whole number text each, read as in the "C" locale, the end
// above the start), then a ticked item in each of the four lists.
std::optional<DirectionsError> ValidateDirections(const DirectionsFields& fields,
                                                  DirectionsRequest* request);

// The directions of the store's chart; null when the chart is gone or the computation refuses.
std::unique_ptr<PrimaryDirectionList> ComputeDirections(int chart, const AspectList* aspects,
                                                        const DirectionsRequest& request);

// "Direction primaires pour <last> <first> de <start> à  <end> avec latitude (Placidus)",
// the ages truncated to whole numbers.
std::u16string DirectionsTitle(const std::u16string& lastName, const std::u16string& firstName,
                               const DirectionsRequest& request);

}  // namespace kv::dialogs
