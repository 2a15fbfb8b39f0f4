#pragma once

// Questions the wheel, the scripts and the report ask of the whole-sign aspects: does a body
// aspect another body or a house, with which pen, and with which quality.

#include <cstdint>

#include "chart/body_tables.h"
#include "chart/hindu_aspects.h"
#include "chart/indian_tables.h"
#include "util/text_string.h"

namespace kv {

class HoroscopeRecord;

// Which of an entry's four pens draws an aspect: with an outer-chart byte the pen is 1
// (outer) or 0 (inner), 3 or 2 between charts; without one, pen 0.
struct HinduAspectPenChoice {
    bool betweenCharts = false;
    const uint8_t* outerChart = nullptr;
};

// The pen of the entry found, and its hover text: k + 1, k the signs counted from the
// aspecting body's.
struct HinduAspectPen {
    uint32_t colour = 0;
    float width = 0.0f;
    int32_t dash = 0;
    TextString hover;
};

// The first entry of the aspecting body that aspects the sign of the aspected body (navamsa
// signs with the flag, rasi signs otherwise). *pen (may be null) is written when one is found.
bool HinduAspectOnBody(int aspected, int aspecting, const BodyPositionTable* aspectedTable,
                       const BodyPositionTable* aspectingTable, bool navamsa,
                       const HinduAspectList* list, HinduAspectPenChoice choice,
                       HinduAspectPen* pen);

// The same onto the sign of cusp `house` (0..11) of the sidereal cusps, in the rasi.
bool HinduAspectOnHouse(int house, int aspecting, const HouseCuspTable* cusps,
                        const BodyPositionTable* bodies, const HinduAspectList* list,
                        HinduAspectPenChoice choice, HinduAspectPen* pen);

// The aspecting body's mark (column 7) with the aspected body's rasi relationship towards
// it, mapped to -2..2; 99 when either is unknown.
int8_t AspectQualityFromTables(int aspected, int aspecting, const QualityTable& qualities,
                               const CompoundRelationshipTable& relationships);

// The same for quality column 0..18 of a chart, when the aspecting body aspects the other in
// the chart's sidereal positions (in the navamsa for column 18). *out is 99 unless known.
bool HinduAspectQuality(int aspected, int aspecting, int column, const HoroscopeRecord* chart,
                        const HinduAspectList* list, int8_t* out);

}  // namespace kv
