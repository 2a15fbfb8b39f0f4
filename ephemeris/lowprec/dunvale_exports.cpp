/*
 * Implements the common module exports for the low-precision series. No file is read, so loading
 * only sizes the position list, and the file queries answer with empty or fixed values. Positions
 * come from dunvale::HelioPositionOf and from the vfp series for the Earth, the Moon and the mean
 * node. They are made geocentric where asked and precessed from the equinox of date to jdEquinox.
 * The full and filtered lists live in dunvale::State(): getPosition reads the full one and
 * getPositionFilter the filtered one, which LoadEphemeris empties.
 */
#include "ephemeris/lowprec/dunvale_exports.h"

#include <string>

#include "ephemeris/interface.h"
#include "ephemeris/lowprec/lowprec_state.h"
#include "ephemeris/module_common.h"
#include "util/coordinates.h"
#include "util/precession.h"

namespace {

using namespace kv;
using namespace kv::ephemeris;
using kv::dunvale::State;

void SetError(std::u16string_view text, char16_t* error, int32_t capacity) {
    CopyToBuffer(text, error, capacity);
}

// A linear search of the filtered list by exact name; a null name or an absent list gives null.
const PlanetPosition* FindFiltered(const char16_t* name) {
    const auto& list = State().filtered;
    if (!list || name == nullptr) return nullptr;
    for (const PlanetPosition& record : *list)
        if (std::u16string_view(record.NameData()) == name) return &record;
    return nullptr;
}

// Precesses in place from jd to jdEquinox whatever the two dates are; each caller decides whether
// to call it.
void PrecessIfNeeded(double jd, double jdEquinox, double* lon, double* lat, double* dist) {
    EclipticPosition out;
    PrecessEclipticCoordinates(jd, jdEquinox, {*lon, *lat, *dist}, &out);
    *lon = out.lon;
    *lat = out.lat;
    *dist = out.dist;
}

}  // namespace

extern "C" {

// Both paths are ignored. The list gets kCommonBodyCount default records, so getPosition can index
// it before any computation, and any earlier filtered result is dropped.
bool LoadEphemeris(const char16_t*, const char16_t*) {
    auto& state = State();
    state.full.emplace();
    for (int32_t i = 0; i < kCommonBodyCount; ++i) state.full->emplace_back();
    state.filtered.reset();
    return true;
}

void FreeEphemeris() {
    State().full.reset();
    State().filtered.reset();
}

bool getInfos(char16_t* info1, int32_t capacity1, char16_t* info2, int32_t capacity2,
              char16_t* info3, int32_t capacity3) {
    CopyToBuffer(u"", info1, capacity1);
    CopyToBuffer(u"", info2, capacity2);
    CopyToBuffer(u"", info3, capacity3);
    return true;
}

int32_t getPlanetCount() { return kCommonBodyCount; }

int32_t getPlanetId(const char16_t* name) { return CommonBodyIndex(name); }

bool getPlanetName(int32_t index, char16_t* buffer, int32_t capacity) {
    const char16_t* name = CommonBodyName(index);
    // An unknown index still writes "NOT FOUND" into the buffer but returns false.
    CopyToBuffer(name != nullptr ? name : u"NOT FOUND", buffer, capacity);
    return name != nullptr;
}

bool computePositions(double jd, double jdEquinox) {
    return dunvale::ComputeAll(jd, jdEquinox);
}

bool computePositionsFilter(double jd, double jdEquinox, const char16_t* filter) {
    return dunvale::ComputeFiltered(jd, jdEquinox, filter);
}

bool getPosition(const char16_t* name, PlanetPosition* out) {
    const auto& list = State().full;
    const int32_t index = CommonBodyIndex(name);
    // A missing name gives a negative index, which is refused here. The list is absent before
    // LoadEphemeris and after FreeEphemeris. On failure `out` is left untouched, unlike in
    // getPositionFilter.
    if (!list || out == nullptr || index < 0 || index >= static_cast<int32_t>(list->size()))
        return false;
    *out = (*list)[index];
    return true;
}

bool getPositionFilter(const char16_t* name, PlanetPosition* out) {
    if (out == nullptr) return false;
    // Reset whole, so that an absent body reads undefined everywhere.
    *out = PlanetPosition();
    const PlanetPosition* record = FindFiltered(name);
    if (record == nullptr) return false;
    *out = *record;
    return true;
}

bool getPlanetHelioEclipticPosition(double jd, double jdEquinox, const char16_t* name,
                                    double* lon, double* lat, double* dist, char16_t* error,
                                    int32_t capacity) {
    *lon = *lat = *dist = kUndefined;
    SetError(u"", error, capacity);
    // The range is checked before the name, so an out-of-range date reports the range even for an
    // unknown name.
    if (!vfp::InGlobalRange(jd)) {
        SetError(u"Error julian day out of range", error, capacity);
        return false;
    }
    const int32_t body = CommonBodyIndex(name);
    if (body == kBodyNotFound) {
        SetError(u"Unknown planet", error, capacity);
        return false;
    }
    // The Sun, the Moon and the nodes have no heliocentric series here.
    if (body == kSun || body == kMoon || body == kRahu || body == kKethu) {
        SetError(u"Helio ecliptic longitude of " + std::u16string(name) + u" is meaningless",
                 error, capacity);
        return false;
    }
    vfp::HelioPosition helio;
    if (!dunvale::HelioPositionOf(body, jd, &helio)) {
        SetError(u"Helio ecliptic longitude Error for " + std::u16string(name), error, capacity);
        return false;
    }
    *lon = helio.lon;
    *lat = helio.lat;
    *dist = helio.r;
    // Precessed only when the equinox differs from the date, since the series already gives values
    // of date.
    if (jd != jdEquinox) PrecessIfNeeded(jd, jdEquinox, lon, lat, dist);
    return true;
}

bool getPlanetGeoEclipticPosition(double jd, double jdEquinox, const char16_t* name,
                                  double* lon, double* lat, double* dist, uint8_t* retro,
                                  char16_t* error, int32_t capacity) {
    SetError(u"", error, capacity);
    *lon = *lat = *dist = kUndefined;
    *retro = 255;
    if (!vfp::InGlobalRange(jd)) {
        SetError(u"Error julian day out of range", error, capacity);
        return false;
    }
    const int32_t body = CommonBodyIndex(name);
    auto& arguments = State().arguments;
    // The Sun is the Earth's heliocentric position reversed: Earth at 100° puts the Sun at 280°,
    // with the latitude negated and the distance unchanged.
    if (body == kSun) {
        const vfp::HelioPosition earth = vfp::VfpEarth(arguments, jd);
        *lon = Mod2Pi(earth.lon + kPi);
        *lat = -earth.lat;
        *dist = earth.r;
        *retro = 0;
    } else if (body == kMoon) {
        const vfp::GeoPosition moon = vfp::VfpMoon(arguments, jd);
        *lon = moon.lon;
        *lat = moon.lat;
        *dist = moon.r;
        *retro = 0;
    } else if (body == kRahu || body == kKethu) {
        bool retrograde = false;
        // Both nodes lie on the ecliptic at unit distance; KETHU takes the opposite longitude.
        const double node = vfp::MeanLunarNode(jd, &retrograde);
        *lon = body == kKethu ? Mod2Pi(node + kPi) : node;
        *lat = 0.0;
        *dist = 1.0;
        *retro = retrograde ? 1 : 0;
    } else if (body == kEarth) {
        SetError(u"Geo ecliptic longitude of EARTH meaningless", error, capacity);
        return false;
    } else {
        // An unknown name also reaches this branch. If HelioPositionOf refuses it, false is
        // returned with the error text left empty.
        vfp::HelioPosition h;
        if (!dunvale::HelioPositionOf(body, jd, &h)) return false;
        const vfp::HelioPosition e = vfp::VfpEarth(arguments, jd);
        // Retrograde motion is judged from both heliocentric states and their rates, before the
        // conversion.
        const bool retrograde = IsRetrogradeMotion({h.lon, h.dLon, h.lat, h.dLat, h.r, h.dR},
                                                   {e.lon, e.dLon, e.lat, e.dLat, e.r, e.dR});
        EclipticPosition geo;
        const bool converted =
            HeliocentricToGeocentric({h.lon, h.lat, h.r}, {e.lon, e.lat, e.r}, &geo);
        *lon = geo.lon;
        *lat = geo.lat;
        *dist = geo.dist;
        if (!converted) {
            SetError(u"Error helio2planeto", error, capacity);
            return false;
        }
        *retro = retrograde ? 1 : 0;
    }
    // Always precessed here, even when jdEquinox equals jd.
    PrecessIfNeeded(jd, jdEquinox, lon, lat, dist);
    return true;
}

bool verifyBinaryFile() { return true; }

// Comparing files does nothing here: each non-null count is zeroed and the call succeeds.
bool chkfm(const char16_t*, const char16_t*, int32_t* errors, double* maxDiff, int32_t* count) {
    if (errors != nullptr) *errors = 0;
    if (maxDiff != nullptr) *maxDiff = 0.0;
    if (count != nullptr) *count = 0;
    return true;
}

bool LHelioPositionPlanet(int32_t body, double jd, double* lon, double* lat, double* dist,
                          double* lonRate, double* latRate, double* distRate) {
    *lon = *lat = *dist = *lonRate = *latRate = *distRate = kUndefined;
    vfp::HelioPosition helio;
    if (!dunvale::HelioPositionOf(body, jd, &helio)) return false;
    *lon = helio.lon;
    *lat = helio.lat;
    *dist = helio.r;
    *lonRate = helio.dLon;
    *latRate = helio.dLat;
    *distRate = helio.dR;
    return true;
}

// A null pointer counts as out of range.
bool jj_ok_global(const double* jd) { return jd != nullptr && vfp::InGlobalRange(*jd); }

bool jj_ok_pluto(const double* jd) { return jd != nullptr && vfp::InPlutoRange(*jd); }

bool getPlanetPosition() { return false; }

}  // extern "C"
