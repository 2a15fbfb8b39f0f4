/*
 * Exposes C entry points that read body states from the module's open JPL file and turn them into
 * ecliptic, rectangular and equatorial positions referred to a requested equinox. Most entries
 * preset their outputs and reset the caller's error buffer through ErrorText. They then ask
 * ComputeJplStateByName for an equatorial state in the file's frame of ReferenceEpoch, and rotate
 * or precess it to jdEquinox. RAHU and KETHU never touch the file: they come from the mean lunar
 * node, with KETHU as the opposite point. The file-reading paths need State().file open, and
 * otherwise fail with a text.
 */
#include <cmath>
#include <string>

#include "ephemeris/jpl/ecliptic_of_date.h"
#include "ephemeris/jpl/strelon_exports.h"
#include "ephemeris/jpl/strelon_state.h"
#include "ephemeris/module_common.h"
#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace {

using namespace kv;
using namespace kv::strelon;
using kv::ephemeris::CopyToBuffer;
using kv::ephemeris::Widen;

// Error texts accumulate in the caller's buffer, each step appending to the last.
class ErrorText {
public:
    // Clears the caller's buffer at once, so a call that fails before appending anything leaves an
    // empty text rather than an earlier call's message.
    ErrorText(char16_t* buffer, int32_t capacity) : buffer_(buffer), capacity_(capacity) {
        CopyToBuffer(u"", buffer_, capacity_);
    }
    // Rewrites the whole accumulated text each time rather than just the new piece, so the buffer
    // mirrors everything appended so far, as far as CopyToBuffer writes it.
    void Append(std::u16string_view more) {
        text_ += more;
        CopyToBuffer(text_, buffer_, capacity_);
    }
    // Narrow texts from the file reader are widened before they are joined.
    void Append(const std::string& ascii) { Append(Widen(ascii)); }

private:
    // Caller-owned; this object neither allocates nor frees it.
    char16_t* buffer_;
    int32_t capacity_;
    // The running text lives only as long as this object, so messages never carry over from one
    // exported call to the next.
    std::u16string text_;
};

// A null name matches nothing. In the callers here, null therefore falls through every name test
// and reaches ComputeJplStateByName, which reports it as an unknown planet.
bool Is(const char16_t* name, std::u16string_view what) {
    return name != nullptr && std::u16string_view(name) == what;
}

// Building a std::u16string from a null pointer is undefined, so null becomes the empty text
// before it is joined into a message.
std::u16string NameText(const char16_t* name) { return name != nullptr ? name : u""; }

// The state of `target` from `centre` on the equator of `jdEquinox`, with the angles of
// the change already computed.
bool EquatorialOfEquinox(double jd, double jdEquinox, const char16_t* target,
                         const char16_t* centre, const double angles[3], jpl::JplState& out,
                         ErrorText& error) {
    jpl::JplState s{};
    std::string text;
    // Always in au here, so the heliocentric and geocentric results of getPlanetPosition share one
    // unit.
    if (!ComputeJplStateByName(jd, target, centre, true, s, text)) {
        error.Append(text);
        return false;
    }
    // The angles are computed once by the caller, so the rotation does not derive them again for
    // each of the two states.
    const EquatorialPrecession given{angles[0], angles[1], angles[2]};
    RectangularState rotated;
    const bool changed = changeEquatorialCoordinateReference(
        ReferenceEpoch(), jdEquinox, {s[0], s[1], s[2], s[3], s[4], s[5]}, &rotated, &given);
    // Written before the check, so on failure `out` holds whatever the rotation left.
    out = {rotated.x, rotated.y, rotated.z, rotated.vx, rotated.vy, rotated.vz};
    if (!changed) {
        error.Append(u" Error during changeEquatorialCoordinateReference function call");
        return false;
    }
    return true;
}

// Ecliptic longitude, latitude, distance, right ascension and declination of an
// equatorial state with obliquity `eps`; false when the conversion fails.
bool EclipticAndEquatorial(const jpl::JplState& q, double eps, double* lon, double* lat,
                           double* dist, double* ra, double* dec, double* lonRate) {
    SphericalMotion m;
    // The outputs are copied before the result is tested, so a failed conversion still leaves the
    // converter's values in them.
    const bool converted = Equator2Ecliptic(eps, {q[0], q[1], q[2], q[3], q[4], q[5]}, &m);
    *lon = m.lon;
    *lat = m.lat;
    *dist = m.dist;
    *lonRate = m.lonRate;
    if (!converted) return false;
    *ra = Mod2Pi(std::atan2(q[1], q[0]));
    *dec = std::asin(q[2] / *dist);
    return true;
}

}  // namespace

extern "C" {

// Plus infinity when no file is open or the file lacks a finite DENUM.
double getRefJDET() { return ReferenceEpoch(); }

// The file state is equatorial in the frame of ReferenceEpoch. It is turned to ecliptic with the
// obliquity of that same epoch, and only then precessed along the ecliptic to jdEquinox. Only
// longitude, latitude and distance are precessed; the three rates stay referred to the epoch's
// ecliptic. On a failed conversion the rates are reset to undefined, and the positions keep their
// undefined preset.
bool ComputeEclipticPosition(double jd, double jdEquinox, const char16_t* target,
                             const char16_t* centre, bool inAU, double* lon, double* lat,
                             double* dist, double* dLon, double* dLat, double* dDist,
                             char16_t* errorBuffer, int32_t capacity) {
    *lon = *lat = *dist = *dLon = *dLat = *dDist = kUndefined;
    ErrorText error(errorBuffer, capacity);
    jpl::JplState s{};
    std::string text;
    if (!ComputeJplStateByName(jd, target, centre, inAU, s, text)) {
        error.Append(text);
        return false;
    }
    const double epoch = ReferenceEpoch();
    const double eps = MeanObliquity(epoch);
    SphericalMotion m;
    const bool converted = Equator2Ecliptic(eps, {s[0], s[1], s[2], s[3], s[4], s[5]}, &m);
    *dLon = m.lonRate;
    *dLat = m.latRate;
    *dDist = m.distRate;
    if (!converted) {
        *dLon = *dLat = *dDist = kUndefined;
        error.Append(u" Error during Equator2Ecliptic function call");
        return false;
    }
    EclipticPosition referred;
    PrecessEclipticCoordinates(epoch, jdEquinox, {m.lon, m.lat, m.dist}, &referred);
    *lon = Mod2Pi(referred.lon);
    *lat = referred.lat;
    *dist = referred.dist;
    return true;
}

bool ComputeRectangularPosition(double jd, double jdEquinox, const char16_t* target,
                                const char16_t* centre, bool inAU, double* x, double* y,
                                double* z, double* vx, double* vy, double* vz,
                                char16_t* errorBuffer, int32_t capacity) {
    *x = *y = *z = *vx = *vy = *vz = kUndefined;
    ErrorText error(errorBuffer, capacity);
    jpl::JplState s{};
    std::string text;
    if (!ComputeJplStateByName(jd, target, centre, inAU, s, text)) {
        error.Append(text);
        return false;
    }
    const double epoch = ReferenceEpoch();
    // ComputeJplStateByName has already required an open file, so an infinite epoch here means the
    // file gives no finite DENUM.
    if (!std::isfinite(epoch)) {
        error.Append(u" Error during getRefJDUT function call: Unable to get the binary file "
                     u"reference equinox");
        return false;
    }
    RectangularState rotated;
    // Rotated from the epoch's equator to that of jdEquinox without precomputed angles, unlike
    // EquatorialOfEquinox. The outputs are copied before the check.
    const bool changed = changeEquatorialCoordinateReference(
        epoch, jdEquinox, {s[0], s[1], s[2], s[3], s[4], s[5]}, &rotated);
    *x = rotated.x;
    *y = rotated.y;
    *z = rotated.z;
    *vx = rotated.vx;
    *vy = rotated.vy;
    *vz = rotated.vz;
    if (!changed) {
        error.Append(u" Error during changeEquatorialCoordinateReference function call: Unable "
                     u"to change equinox reference");
        return false;
    }
    return true;
}

// The mean node of date, at latitude 0 and unit distance, is precessed from jd to jdEquinox. The
// call always returns true, and the retro flag is 1 when MeanLunarNode reports backward motion.
bool GeoMoonNodePosition(double jd, double jdEquinox, double* lon, double* lat, uint8_t* retro) {
    bool retrograde = false;
    const double node = MeanLunarNode(jd, &retrograde);
    EclipticPosition referred;
    PrecessEclipticCoordinates(jd, jdEquinox, {node, 0.0, 1.0}, &referred);
    *lon = Mod2Pi(referred.lon);
    *lat = referred.lat;
    *retro = retrograde ? 1 : 0;
    return true;
}

bool getPlanetGeoEclipticPosition(double jd, double jdEquinox, const char16_t* name, double* lon,
                                  double* lat, double* dist, uint8_t* retro, char16_t* errorBuffer,
                                  int32_t capacity) {
    ErrorText error(errorBuffer, capacity);
    *lon = *lat = *dist = kUndefined;
    *retro = 255;
    // These names are refused before any file read; each gets the message below, with its leading
    // space.
    for (std::u16string_view meaningless :
         {u"NUTATIONS", u"TT_TDB", u"LIBRATIONS", u"EARTH_MOON_BARYCENTER", u"EARTH"}) {
        if (Is(name, meaningless)) {
            error.Append(u" Geo Ecliptic position of " + NameText(name) + u" is meaningless");
            return false;
        }
    }
    // The nodes bypass the file. KETHU is the point opposite RAHU: a node at 10° gives 190°, with
    // the latitude sign flipped. The distance is kMissing for both.
    if (Is(name, u"RAHU") || Is(name, u"KETHU")) {
        GeoMoonNodePosition(jd, jdEquinox, lon, lat, retro);
        if (Is(name, u"KETHU")) {
            *lon = Mod2Pi(*lon + kPi);
            *lat = -*lat;
        }
        *dist = kMissing;
        return true;
    }
    double dLon = 0, dLat = 0, dDist = 0;
    // Geocentric means centre EARTH, in au. The callee opens its own ErrorText on the same buffer,
    // which is still empty at this point. Retrograde means a falling longitude (dLon < 0), with
    // the rate referred to the epoch's ecliptic.
    if (!ComputeEclipticPosition(jd, jdEquinox, name, u"EARTH", true, lon, lat, dist, &dLon,
                                 &dLat, &dDist, errorBuffer, capacity))
        return false;
    *retro = dLon < 0 ? 1 : 0;
    return true;
}

bool getPlanetHelioEclipticPosition(double jd, double jdEquinox, const char16_t* name,
                                    double* lon, double* lat, double* dist, char16_t* errorBuffer,
                                    int32_t capacity) {
    ErrorText error(errorBuffer, capacity);
    *lon = *lat = *dist = kUndefined;
    // MOON is allowed here; SUN is the centre itself, and the nodes and file quantities have no
    // heliocentric position in this code.
    for (std::u16string_view meaningless :
         {u"NUTATIONS", u"LIBRATIONS", u"TT_TDB", u"SUN", u"RAHU", u"KETHU"}) {
        if (Is(name, meaningless)) {
            error.Append(u" Helio Ecliptic position of " + NameText(name) + u" is meaningless");
            return false;
        }
    }
    double dLon = 0, dLat = 0, dDist = 0;
    return ComputeEclipticPosition(jd, jdEquinox, name, u"SUN", true, lon, lat, dist, &dLon,
                                   &dLat, &dDist, errorBuffer, capacity);
}

// Fills heliocentric and geocentric ecliptic and equatorial coordinates, plus the obliquity used,
// all referred to jdEquinox. Outputs written before a failure keep their values, so a geocentric
// failure leaves the heliocentric set filled.
bool getPlanetPosition(double jd, double jdEquinox, const char16_t* name, double* helioLon,
                       double* helioLat, double* helioDist, double* helioRa, double* helioDec,
                       double* geoLon, double* geoLat, double* geoDist, double* geoRa,
                       double* geoDec, uint8_t* retro, double* obliquity, char16_t* errorBuffer,
                       int32_t capacity) {
    ErrorText error(errorBuffer, capacity);
    for (double* out : {helioLon, helioLat, helioDist, helioRa, helioDec, geoLon, geoLat, geoDist,
                        geoRa, geoDec, obliquity})
        *out = kUndefined;
    *retro = 255;
    double angles[3] = {0, 0, 0};
    const double epoch = ReferenceEpoch();
    // An infinite epoch (no file, or no DENUM) is reported under the same text as a failed angle
    // computation.
    if (!std::isfinite(epoch) ||
        !GetChangeEquatorialReferenceCoeff(epoch, jdEquinox, &angles[0], &angles[1], &angles[2])) {
        error.Append(u" Error during GetChangeEquatorialReferenceCoeff function call");
        return false;
    }
    // One obliquity serves both the heliocentric and the geocentric conversions, and it is
    // returned as `obliquity` at the end.
    const double eps = MeanObliquityBetween(jd, jdEquinox);

    // The Sun is its own heliocentre: distance 0 and angles kMissing. The Moon and the nodes get
    // no heliocentric values at all.
    if (Is(name, u"SUN")) {
        *helioLon = *helioLat = *helioRa = *helioDec = kMissing;
        *helioDist = 0.0;
    } else if (Is(name, u"MOON") || Is(name, u"RAHU") || Is(name, u"KETHU")) {
        *helioLon = *helioLat = *helioDist = *helioRa = *helioDec = kMissing;
    } else {
        jpl::JplState q{};
        if (!EquatorialOfEquinox(jd, jdEquinox, name, u"SUN", angles, q, error)) return false;
        double rate = 0;
        if (!EclipticAndEquatorial(q, eps, helioLon, helioLat, helioDist, helioRa, helioDec,
                                   &rate)) {
            error.Append(u" Error during Equator2Ecliptic function call");
            return false;
        }
    }

    // EARTH seen from EARTH is handled likewise: distance 0, angles kMissing, retro 255.
    if (Is(name, u"EARTH")) {
        *geoLon = *geoLat = *geoRa = *geoDec = kMissing;
        *geoDist = 0.0;
        *retro = 255;
    } else if (Is(name, u"RAHU") || Is(name, u"KETHU")) {
        GeoMoonNodePosition(jd, jdEquinox, geoLon, geoLat, retro);
        if (Is(name, u"KETHU")) {
            *geoLon = Mod2Pi(*geoLon + kPi);
            *geoLat = -*geoLat;
        }
        *geoDist = kMissing;
        // The node's right ascension and declination come from its ecliptic angles, with the same
        // eps as the file bodies.
        EclipticToEquatorial(*geoLon, *geoLat, eps, geoRa, geoDec);
    } else {
        jpl::JplState q{};
        // Centre EARTH. After the conversion, the retro flag is set from the longitude rate: 1 for
        // a decreasing longitude.
        if (!EquatorialOfEquinox(jd, jdEquinox, name, u"EARTH", angles, q, error)) return false;
        double rate = 0;
        if (!EclipticAndEquatorial(q, eps, geoLon, geoLat, geoDist, geoRa, geoDec, &rate)) {
            error.Append(u" Error during Equator2Ecliptic function call");
            return false;
        }
        *retro = rate < 0 ? 1 : 0;
    }
    *obliquity = eps;
    return true;
}

// TT-TDB is the file's own quantity, in seconds: evaluated with no centre.
bool getTT_TDB(double jd, double* value, char16_t* errorBuffer, int32_t capacity) {
    ErrorText error(errorBuffer, capacity);
    if (value != nullptr) *value = kUndefined;
    // ComputeJplStateByName would reject a null centre, so the file is asked directly with
    // BodyNumber::None and without au scaling.
    jpl::JplFile& file = State().file;
    if (!file.IsOpen()) {
        error.Append(u"Binary Ephemeris File not open, please init the ephemeris with the "
                     u"correct parameters");
        return false;
    }
    jpl::JplState s{};
    std::string text;
    if (!file.ComputeState(jd, jpl::BodyNumber::TtTdb, jpl::BodyNumber::None, false, s, text)) {
        error.Append(text);
        return false;
    }
    // A null `value` is allowed: the read still happens, and only its success is returned.
    if (value != nullptr) *value = s[0];
    return true;
}

// Comparing a file with a second one is not supported.
bool verifyBinaryFile() { return false; }

}  // extern "C"
