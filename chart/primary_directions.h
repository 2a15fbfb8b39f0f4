#pragma once

// Primary directions of a computed chart: for chosen bodies (significators) and aspects, the
// arcs that carry each aspect point (promissor) to the body's place by the daily rotation, or
// the body to the point (converse), within a range of ages.

#include <cstdint>
#include <memory>

#include "chart/body_tables.h"
#include "settings/aspect_list.h"
#include "settings/record_list.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

class HoroscopeRecord;

struct PrimaryDirection {
    // BodyId: the place reached (direct) or the point carried (converse)
    uint8_t significator = kNoBody;
    uint8_t promissor = kNoBody;  // BodyId owning the aspect point
    int32_t aspect = -1;      // index in the application's AspectList
    uint8_t converse = 0;
    double arc = -1.0;  // years of life
    DateTime date;      // birth date UT plus arc x 365.25 days
};

class PrimaryDirectionList : public RecordList<PrimaryDirection> {
  public:
    void Clear() { RemoveAll(); }
    // On the arc; equal arcs keep no defined order.
    void QuickSort(int first, int last);
    void Sort();
};

// A candidate promissor: a point of the ecliptic at an aspect's angle from a body.
struct AspectPoint {
    double longitude = 0.0;  // radians, [0, 2 pi)
    double latitude = 0.0;   // radians
    int32_t aspect = -1;
    uint8_t body = kNoBody;

    bool operator==(const AspectPoint& other) const = default;
};

class AspectPointList : public RecordList<AspectPoint> {
  public:
    // On the longitude, then the aspect index.
    void QuickSort(int first, int last);
    void Sort();
};

// What the directions read of a computed chart.
struct DirectionChartData {
    DateTime birthDateUT;
    AngleValue geographicLatitude;  // of the birth place, north positive
    AngleValue siderealTime;        // local, the right ascension of the midheaven
    BodyPositionTable geocentric;   // table C: geocentric, ecliptic and equinox of date
    // The Sun's daily motion in right ascension at a date, radians (undefined when it cannot
    // be computed). Needed only for the solar key; calls into the bound ephemeris module.
    AngleValue (*meanRaSunSpeed)(const DateTime& date) = nullptr;
};

// What the directions read of a computed chart: its birth date UT, its birth place's latitude,
// its local sidereal time and its table C; the solar key comes from the bound ephemeris module
// (ComputeMeanRaSunSpeed), which then holds the Sun's positions of the day after the birth.
DirectionChartData DirectionChartDataOf(const HoroscopeRecord& chart);

// Bodies (BodyId) and aspects (indexes in the AspectList), arrays with their counts.
struct DirectionSelection {
    const uint8_t* bodies = nullptr;
    int8_t bodyCount = 0;
    const int32_t* aspects = nullptr;
    int32_t aspectCount = 0;
};

// The range of ages kept, and how arcs are computed and listed: withLatitude uses the
// bodies' ecliptic latitudes; sort orders the result by arc; solarKey converts Placidus arcs
// by the Sun's motion in right ascension (never Campanus arcs); campanus chooses the
// Campanus method over the Placidus one.
struct DirectionOptions {
    float startAge = 0.0f;
    float endAge = 0.0f;
    bool withLatitude = false;
    bool sort = false;
    bool solarKey = false;
    bool campanus = false;
};

// A new list owned by the caller, or null for bad arguments (missing chart, aspect list,
// bodies or aspects; a count of 0 or less; a start age not below the end age) or when no
// aspect point can be built. The directions are those of the selection's bodies and aspects
// that pass the filter; the filter's arrays may be null: a null array passes nothing.
std::unique_ptr<PrimaryDirectionList> ComputePrimaryDirections(const DirectionChartData* chart,
                                                               const AspectList* aspectList,
                                                               const DirectionSelection& selection,
                                                               const DirectionSelection& filter,
                                                               const DirectionOptions& options);
// The same on a computed chart (null gives null).
std::unique_ptr<PrimaryDirectionList> ComputePrimaryDirections(const HoroscopeRecord* chart,
                                                               const AspectList* aspectList,
                                                               const DirectionSelection& selection,
                                                               const DirectionSelection& filter,
                                                               const DirectionOptions& options);

// Every body's points for every aspect, bodies outer, aspects inner: one point for an aspect
// of 0 or 180 degrees, else two (at +A and -A). Null for missing or empty arguments, an
// aspect index the list does not hold, or a latitude outside (-90, 90) degrees.
std::unique_ptr<AspectPointList> BuildAspectPoints(const DirectionChartData* chart,
                                                   const AspectList* aspectList,
                                                   const uint8_t* bodies, int8_t bodyCount,
                                                   const int32_t* aspects, int32_t aspectCount,
                                                   uint8_t withLatitude);

// A direction is kept when its arc is not 0, one of its two bodies is among the filter bodies
// and its aspect among the filter aspects. A null array counts as empty.
bool PassesDirectionFilter(const PrimaryDirection& direction, const uint8_t* filterBodies,
                           int8_t filterBodyCount, const int32_t* filterAspects,
                           int32_t filterAspectCount);

}  // namespace kv
