/*
 * Computes primary directions for a chart. Each selected body is combined with each selected
 * aspect angle into aspect points, which are sorted by longitude. Each body is then directed to
 * these points twice: directly, in zodiacal order from the first point after the body, and
 * conversely, in reverse order with body and point exchanging roles. The arc comes from
 * PrimaryDirectionArc or its Campanus variant and counts as years of 365.25 days after the birth
 * UT. A direction is kept only inside the age range and when it passes the filter. The
 * HoroscopeRecord overload first reduces the chart to DirectionChartData.
 */
#include "chart/primary_directions.h"

#include <new>
#include <vector>

#include "chart/body_positions.h"
#include "chart/direction_arcs.h"
#include "chart/horoscope_record.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {

namespace {

// Ascending arc, the order that Sort gives the result list.
bool ArcLess(const PrimaryDirection& a, const PrimaryDirection& b) {
    return a.arc < b.arc;
}

// Longitude first, then aspect index for points at the same longitude.
bool PointLess(const AspectPoint& a, const AspectPoint& b) {
    return a.longitude < b.longitude || (a.longitude == b.longitude && a.aspect < b.aspect);
}

struct BodyPlace {
    double longitude;
    double latitude;
};

// The longitude is reduced to 0..2π so it can be compared with the sorted points. The latitude is
// zeroed when directions ignore it.
BodyPlace PlaceOf(const DirectionChartData& chart, uint8_t body, bool withLatitude) {
    const BodyPosition p = chart.geocentric.Get(body);
    return {Mod2Pi(p.longitude.GetRadians()), withLatitude ? p.latitude.GetRadians() : 0.0};
}

// A null array contains nothing, so a null filter rejects every direction.
template <class T, class Count>
bool Contains(const T* values, Count count, T value) {
    if (values == nullptr) return false;
    for (Count i = 0; i < count; ++i)
        if (values[i] == value) return true;
    return false;
}

// The settings shared by the two passes over the aspect points.
struct DirectionRun {
    const DirectionChartData* chart;
    // ramc is the sidereal time reduced to 0..2π and phi is the geographic latitude. key is the
    // mean Sun's right ascension speed, or 0.
    double ramc, phi, obliquity, key;
    bool campanus;
    double startAge, endAge;
    const uint8_t* filterBodies;
    int8_t filterBodyCount;
    const int32_t* filterAspects;
    int32_t filterAspectCount;

    // Campanus arcs take no key. Otherwise the key is passed on, and it is zero unless a solar key
    // was asked for and defined.
    bool Arc(double* arc, const BodyPlace& a, const AspectPoint& b) const {
        return campanus
                   ? PrimaryDirectionArcCampanus(arc, {a.longitude, a.latitude},
                                                 {b.longitude, b.latitude}, {ramc, phi, obliquity})
                   : PrimaryDirectionArc(arc, {a.longitude, a.latitude}, {b.longitude, b.latitude},
                                         {ramc, phi, obliquity}, key);
    }

    // Both ends are inclusive, and arcs are compared directly with ages.
    bool InAgeRange(double arc) const { return arc >= startAge && arc <= endAge; }

    void Add(PrimaryDirectionList& list, uint8_t significator, const AspectPoint& p, bool converse,
             double arc) const {
        PrimaryDirection d;
        d.significator = significator;
        d.promissor = p.body;
        d.aspect = p.aspect;
        d.converse = converse ? 1 : 0;
        d.arc = arc;
        // Each unit of arc is one year of 365.25 days: an arc of 0.5 gives 182.625 days after
        // birth.
        d.date = chart->birthDateUT.AddDays(arc * 365.25);
        // A direction that fails the filter is dropped here, after its arc and date were computed.
        if (PassesDirectionFilter(d, filterBodies, filterBodyCount, filterAspects,
                                  filterAspectCount))
            list.Append(d);
    }
};

}  // namespace

void PrimaryDirectionList::QuickSort(int first, int last) {
    RecordList::QuickSort(first, last, ArcLess);
}

void PrimaryDirectionList::Sort() {
    RecordList::Sort(ArcLess);
}

void AspectPointList::QuickSort(int first, int last) {
    RecordList::QuickSort(first, last, PointLess);
}

void AspectPointList::Sort() {
    RecordList::Sort(PointLess);
}

bool PassesDirectionFilter(const PrimaryDirection& direction, const uint8_t* filterBodies,
                           int8_t filterBodyCount, const int32_t* filterAspects,
                           int32_t filterAspectCount) {
    // A zero arc is never kept, even when the bodies and the aspect match.
    if (direction.arc == 0.0) return false;
    // A direction passes when either of its two bodies is listed and its aspect index is listed
    // too.
    const bool body = Contains(filterBodies, filterBodyCount, direction.significator) ||
                      Contains(filterBodies, filterBodyCount, direction.promissor);
    return body && Contains(filterAspects, filterAspectCount, direction.aspect);
}

std::unique_ptr<AspectPointList> BuildAspectPoints(const DirectionChartData* chart,
                                                   const AspectList* aspectList,
                                                   const uint8_t* bodies, int8_t bodyCount,
                                                   const int32_t* aspects, int32_t aspectCount,
                                                   uint8_t withLatitude) {
    // Null inputs or an empty selection give no list at all rather than an empty one.
    if (chart == nullptr || aspectList == nullptr || aspects == nullptr || bodies == nullptr ||
        bodyCount <= 0 || aspectCount <= 0)
        return nullptr;
    auto points = std::unique_ptr<AspectPointList>(new (std::nothrow) AspectPointList);
    if (!points) return nullptr;
    for (int8_t k = 0; k < bodyCount; ++k) {
        const BodyPlace place = PlaceOf(*chart, bodies[k], withLatitude != 0);
        for (int32_t j = 0; j < aspectCount; ++j) {
            AspectDef def;
            // An aspect index the list does not hold aborts the whole build and discards the
            // points already added.
            if (!aspectList->GetAt(aspects[j], &def)) return nullptr;
            const double a = def.angle.GetRadians();
            // A conjunction (0) or opposition (180 degrees) gives one point, since +a and −a
            // coincide. Any other angle gives two: a 90-degree aspect yields one point for +90 and
            // one for −90.
            const bool single = a == 0.0 || def.angle.GetDegrees() == 180.0;
            for (const double angle : {a, -a}) {
                AspectPoint p;
                p.aspect = aspects[j];
                p.body = bodies[k];
                if (!ComputeAspectPoint(withLatitude != 0, &p.longitude, place.longitude,
                                        place.latitude, angle, &p.latitude))
                    return nullptr;
                points->Append(p);
                if (single) break;
            }
        }
    }
    return points;
}

std::unique_ptr<PrimaryDirectionList> ComputePrimaryDirections(const DirectionChartData* chart,
                                                               const AspectList* aspectList,
                                                               const DirectionSelection& selection,
                                                               const DirectionSelection& filter,
                                                               const DirectionOptions& options) {
    const auto [bodies, bodyCount, aspects, aspectCount] = selection;
    const auto [startAge, endAge, withLatitude, sort, solarKey, campanus] = options;
    // The negated comparison also rejects NaN ages, and equal ages give nothing.
    if (chart == nullptr || aspectList == nullptr || bodies == nullptr || aspects == nullptr ||
        bodyCount <= 0 || aspectCount <= 0 || !(startAge < endAge))
        return nullptr;

    const double obliquity = MeanObliquity(chart->birthDateUT.GetJdTT());
    double key = 0.0;
    // meanRaSunSpeed may be null, and an undefined speed also leaves the key at 0.
    if (solarKey && chart->meanRaSunSpeed != nullptr) {
        const AngleValue speed = chart->meanRaSunSpeed(chart->birthDateUT);
        if (speed.IsDefined()) key = speed.GetRadians();
    }

    // Converse directions by conjunction or opposition repeat direct ones; they are left out.
    int32_t conjunction = -1, opposition = -1;
    // The search stops once both indices are set. If the list has no such angle, -1 remains and no
    // converse direction is skipped for it.
    for (int i = 0; i < aspectList->GetCount() && (conjunction < 0 || opposition < 0); ++i) {
        AspectDef def;
        if (!aspectList->GetAt(i, &def)) continue;
        if (def.angle.GetRadians() == 0.0) conjunction = i;
        if (def.angle.GetDegrees() == 180.0) opposition = i;
    }

    auto list = std::unique_ptr<PrimaryDirectionList>(new (std::nothrow) PrimaryDirectionList);
    if (!list) return nullptr;
    std::unique_ptr<AspectPointList> points =
        BuildAspectPoints(chart, aspectList, bodies, bodyCount, aspects, aspectCount, withLatitude);
    if (!points) return nullptr;
    // The sorted order is needed for the start search and the circular walks below. No points at
    // all gives null.
    points->Sort();
    const int n = points->GetCount();
    if (n == 0) return nullptr;

    // start[k] is the index of the first point whose longitude is strictly greater than body k's.
    // It stays 0 when there is none, which makes the walk begin at the smallest longitude.
    std::vector<int> start;
    try {
        start.assign(static_cast<size_t>(bodyCount), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int8_t k = 0; k < bodyCount; ++k) {
        // Only the longitude is used to place the start, whatever withLatitude says.
        const double lon = PlaceOf(*chart, bodies[k], false).longitude;
        for (int i = 0; i < n; ++i) {
            if (points->GetAt(i)->longitude > lon) {
                start[static_cast<size_t>(k)] = i;
                break;
            }
        }
    }

    const DirectionRun run{chart,
                           Mod2Pi(chart->siderealTime.GetRadians()),
                           chart->geographicLatitude.GetRadians(),
                           obliquity,
                           key,
                           campanus,
                           startAge,
                           endAge,
                           filter.bodies,
                           filter.bodyCount,
                           filter.aspects,
                           filter.aspectCount};

    // Direct: each body's aspect points in zodiacal order from the first one after the body.
    for (int8_t k = 0; k < bodyCount; ++k) {
        const BodyPlace s = PlaceOf(*chart, bodies[k], withLatitude);
        const AspectPoint& first = *points->GetAt(start[static_cast<size_t>(k)]);
        for (int step = 0; step < n; ++step) {
            // Walks n steps around the circle: with n = 5 and a start of 3 the indices are 3, 4,
            // 0, 1, 2.
            const AspectPoint& p = *points->GetAt((start[static_cast<size_t>(k)] + step) % n);
            // The walk stops early if a point equal to the starting one comes round again.
            if (step > 0 && p == first) break;
            double arc;
            // A point whose arc cannot be computed or falls outside the ages is skipped, which
            // does not end the search.
            if (!run.Arc(&arc, s, p) || !run.InAgeRange(arc)) continue;
            run.Add(*list, bodies[k], p, false, arc);
        }
    }

    // Converse: the same points backwards from the last one not after the body, with the
    // roles of the two places exchanged.
    for (int8_t k = 0; k < bodyCount; ++k) {
        const BodyPlace s = PlaceOf(*chart, bodies[k], withLatitude);
        // The body itself, as a point with aspect −1, is the target of each converse arc.
        const AspectPoint body{s.longitude, s.latitude, -1, bodies[k]};
        // from is the point just before start[k] around the circle: with a start of 0 it is n − 1,
        // the largest longitude.
        const int from = (start[static_cast<size_t>(k)] + n - 1) % n;
        const AspectPoint& first = *points->GetAt(from);
        for (int step = 0; step < n; ++step) {
            // The indices run backwards: with n = 5 and from = 2 they are 2, 1, 0, 4, 3.
            const AspectPoint& p = *points->GetAt((from - step + n) % n);
            if (step > 0 && p == first) break;
            double arc;
            const BodyPlace pointPlace{p.longitude, p.latitude};
            if (!run.Arc(&arc, pointPlace, body) || !run.InAgeRange(arc)) continue;
            // This test comes after the arc, so conjunction and opposition points are dropped even
            // when they are in range.
            if (p.aspect == conjunction || p.aspect == opposition) continue;
            run.Add(*list, bodies[k], p, true, arc);
        }
    }

    // Without sorting, the list holds all direct directions body by body, then all converse ones.
    if (sort) list->Sort();
    return list;
}

DirectionChartData DirectionChartDataOf(const HoroscopeRecord& chart) {
    DirectionChartData data;
    data.birthDateUT = chart.GetDateUt();
    data.geographicLatitude = chart.GetBirthPlace().GetLatitude();
    data.siderealTime = chart.GetSiderealTime();
    data.geocentric = chart.GetTropicalPositions();
    // A function pointer, so the speed is computed only when a solar key is asked for.
    data.meanRaSunSpeed = &ComputeMeanRaSunSpeed;
    return data;
}

std::unique_ptr<PrimaryDirectionList> ComputePrimaryDirections(const HoroscopeRecord* chart,
                                                               const AspectList* aspectList,
                                                               const DirectionSelection& selection,
                                                               const DirectionSelection& filter,
                                                               const DirectionOptions& options) {
    if (chart == nullptr) return nullptr;
    // The chart is reduced to its birth date, latitude, sidereal time and tropical positions
    // before the shared computation.
    const DirectionChartData data = DirectionChartDataOf(*chart);
    return ComputePrimaryDirections(&data, aspectList, selection, filter, options);
}

}  // namespace kv
