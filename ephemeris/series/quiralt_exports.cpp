/*
 * Exposes the series engine through C functions that the main program looks up by name. All state
 * is the one SeriesEngine held by Engine(): LoadEphemeris replaces it, FreeEphemeris drops it, and
 * the other exports report no bodies or fail while it is absent. A computation marks the wanted
 * bodies from an optional name filter and fills the engine's per-body records. getPosition and the
 * single-body exports then read those records by index, so a load must come before a computation,
 * and a computation before the reads. The file-checking and time-scale exports return fixed
 * answers.
 */
#include "ephemeris/series/quiralt_exports.h"

#include <memory>
#include <string>

#include "ephemeris/module_common.h"
#include "ephemeris/series/series_engine.h"
#include "util/text_string.h"

namespace {

using namespace kv;
using namespace kv::ephemeris;

// The loaded state; null before LoadEphemeris and after FreeEphemeris.
std::unique_ptr<SeriesEngine>& Engine() {
    // A function-local static, so it is created on first use and shared by every export.
    static std::unique_ptr<SeriesEngine> engine;
    return engine;
}

// Returns false when nothing is loaded. A null filter wants every body; otherwise a body is wanted
// when the filter contains its common name.
bool Compute(double jd, double jdEquinox, const BodyFilter* filter) {
    SeriesEngine* engine = Engine().get();
    if (engine == nullptr) return false;
    bool wanted[SeriesEngine::kBodyCount];
    for (int32_t i = 0; i < SeriesEngine::kBodyCount; ++i)
        wanted[i] = filter == nullptr || filter->Contains(CommonBodyName(i));
    return engine->Compute(wanted, jd, jdEquinox);
}

// The single-body exports: a filtered computation of the body, then its record.
const PlanetPosition* ComputeOne(double jd, double jdEquinox, const char16_t* name,
                                 char16_t* error, int32_t capacity) {
    // A null name is shown as an empty name in the error texts.
    const std::u16string shownName = name != nullptr ? name : u"";
    const BodyFilter filter(name);
    // A computation failure is reported before the name lookup, so when the engine is not loaded
    // the error names computePositions.
    if (!Compute(jd, jdEquinox, &filter)) {
        CopyToBuffer(u"Error computePositions for planet " + shownName, error, capacity);
        return nullptr;
    }
    // The lookup comes after the computation, so an unknown name such as "PLUTON" reaches this
    // branch with the getPosition error.
    const int32_t index = CommonBodyIndex(name);
    if (index == kBodyNotFound) {
        CopyToBuffer(u"Error getPosition for planet " + shownName, error, capacity);
        return nullptr;
    }
    return &Engine()->Record(index);
}

// Copies whichever record the engine holds for the name, even one the last computation skipped.
// Returns false when nothing is loaded, the name is unknown or out is null.
bool CopyRecord(const char16_t* name, PlanetPosition* out) {
    const int32_t index = CommonBodyIndex(name);
    if (!Engine() || index == kBodyNotFound || out == nullptr) return false;
    *out = Engine()->Record(index);
    return true;
}

}  // namespace

extern "C" {

// Both paths are ignored. Each call replaces any earlier engine, dropping the results of previous
// computations.
bool LoadEphemeris(const char16_t*, const char16_t*) {
    Engine() = std::make_unique<SeriesEngine>();
    return true;
}

void FreeEphemeris() { Engine().reset(); }

// Empties all three buffers and always succeeds.
bool getInfos(char16_t* info1, int32_t capacity1, char16_t* info2, int32_t capacity2,
              char16_t* info3, int32_t capacity3) {
    CopyToBuffer(u"", info1, capacity1);
    CopyToBuffer(u"", info2, capacity2);
    CopyToBuffer(u"", info3, capacity3);
    return true;
}

// 0 until LoadEphemeris, then the engine's fixed body count.
int32_t getPlanetCount() { return Engine() ? SeriesEngine::kBodyCount : 0; }

int32_t getPlanetId(const char16_t* name) {
    return Engine() ? CommonBodyIndex(name) : kBodyNotFound;
}

// Not loaded gives "NO PLANET AVAILABLE". An index with no common name, such as -1 or the body
// count, gives "NOT FOUND" and false.
bool getPlanetName(int32_t index, char16_t* buffer, int32_t capacity) {
    if (!Engine()) {
        CopyToBuffer(u"NO PLANET AVAILABLE", buffer, capacity);
        return false;
    }
    const char16_t* name = CommonBodyName(index);
    CopyToBuffer(name != nullptr ? name : u"NOT FOUND", buffer, capacity);
    return name != nullptr;
}

bool NeededOrWanted(const char16_t* needle, const char16_t* haystack) {
    // Null, empty or blank texts never match.
    if (TextString(needle).IsNullOrBlank() || TextString(haystack).IsNullOrBlank()) return false;
    const std::u16string_view name(needle);
    std::u16string_view rest(haystack);
    // Compares each ';'-separated segment as a whole name. For "MOON" in "SUN;MOON;", the segment
    // "SUN" fails, "MOON" matches, and a trailing ';' would only add an empty segment.
    while (true) {
        const size_t end = rest.find(u';');
        if (rest.substr(0, end) == name) return true;
        if (end == std::u16string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

bool computePositions(double jd, double jdEquinox) { return Compute(jd, jdEquinox, nullptr); }

// This checks the engine before the filter is built; Compute checks it again.
bool computePositionsFilter(double jd, double jdEquinox, const char16_t* filter) {
    if (!Engine()) return false;
    const BodyFilter bodies(filter);
    return Compute(jd, jdEquinox, &bodies);
}

bool getPosition(const char16_t* name, PlanetPosition* out) { return CopyRecord(name, out); }

// The same operation as getPosition: filtered and full computations share the one list.
bool getPositionFilter(const char16_t* name, PlanetPosition* out) { return CopyRecord(name, out); }

// Runs a computation filtered to the one body, then reads its record. Null output pointers are
// skipped.
bool getPlanetHelioEclipticPosition(double jd, double jdEquinox, const char16_t* name,
                                    double* lon, double* lat, double* dist, char16_t* error,
                                    int32_t capacity) {
    const PlanetPosition* record = ComputeOne(jd, jdEquinox, name, error, capacity);
    if (record == nullptr) return false;
    // Exact equality picks the values of date; any other equinox, such as JD 2451545 against JD
    // 2460000.5, picks the referred values.
    const bool ofDate = jd == jdEquinox;
    if (lon != nullptr) *lon = record->GetHelioLongitude(ofDate).GetRadians();
    if (lat != nullptr) *lat = record->GetHelioLatitude(ofDate).GetRadians();
    if (dist != nullptr) *dist = record->GetHelioDistance().GetValue();
    return true;
}

bool getPlanetGeoEclipticPosition(double jd, double jdEquinox, const char16_t* name, double* lon,
                                  double* lat, double* dist, uint8_t* retro, char16_t* error,
                                  int32_t capacity) {
    const PlanetPosition* record = ComputeOne(jd, jdEquinox, name, error, capacity);
    if (record == nullptr) return false;
    const bool ofDate = jd == jdEquinox;
    if (lon != nullptr) *lon = record->GetGeoLongitude(ofDate).GetRadians();
    if (lat != nullptr) *lat = record->GetGeoLatitude(ofDate).GetRadians();
    if (dist != nullptr) *dist = record->GetGeoDistance().GetValue();
    if (retro != nullptr) *retro = record->IsRetrograde() ? 1 : 0;
    return true;
}

// Succeeds with nothing to verify.
bool verifyBinaryFile() { return true; }

// Reports zero errors, zero difference and zero count whatever paths are given.
bool chkfm(const char16_t*, const char16_t*, int32_t* errors, double* maxDiff, int32_t* count) {
    if (errors != nullptr) *errors = 0;
    if (maxDiff != nullptr) *maxDiff = 0.0;
    if (count != nullptr) *count = 0;
    return true;
}

// The value is left unchanged.
bool getTT_TDB(double, double*, char16_t* error, int32_t capacity) {
    CopyToBuffer(u"TT-TDB  not supported for quiralt", error, capacity);
    return false;
}

}  // extern "C"
