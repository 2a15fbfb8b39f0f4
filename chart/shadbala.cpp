/*
 * Computes sixteen strength components for the planets Sun to Saturn, and a strength for each of
 * the twelve houses. ComputeShadbala fills a local array through FillComponents and copies it into
 * the table whether or not that succeeded; on failure it shows the message of the first component
 * that failed. ComputeWarBala totals components 0 to 11, so it runs after the ayana component, and
 * the totals are summed again at the end. Mercury's natural quality, taken once from the drishti
 * table and the paksha, sets the sign of its paksha and drik components. ComputeBhavaBala reads
 * the finished totals of the cusp signs' rulers.
 */
#include "chart/shadbala.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/qualities.h"
#include "chart/sidereal_time.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "util/guarded_math.h"

namespace kv {

namespace {

// Only Mercury to Saturn are read, as ComputeWarBala divides the gap between two totals by the
// difference of two diameters.
constexpr double kDiameters[kPlanetCount] = {-1, -1, 6.6, 16.6, 9.4, 190.4, 158};
// Copied as component 14; each value is close to a multiple of 60/7, from 7 times for the Sun down
// to once for Saturn.
constexpr double kNaturalStrengths[kPlanetCount] = {60, 51.43, 25.7, 42.85, 17.14, 34.28, 8.57};
// Julian day of 1900-01-01 12:00 (Gregorian).
constexpr double kJd1900 = 2415021.0;

// Turns an arc of 0 to 360 into a distance of 0 to 180, so 300 becomes 60; divided by 3, this
// gives the 0 to 60 virupas of most components.
double Fold(double arc) { return arc > 180 ? 360 - arc : arc; }

double Longitude(const BodyPositionTable& table, int body) {
    return table.Get(body).longitude.GetDegrees();
}

int PakshaOfTithi(int tithi) { return tithi >= 8 && tithi <= 22 ? 1 : -1; }

// A longitude inside the planet's half-open range scores 15. The Moon instead gets 45 less the
// points of its rasi relationship to Venus, so a friend (1, worth 15) leaves 30. A NaN longitude
// fails both tests and scores 0.
double Moolatrikona(int p, double lon, const CompoundRelationshipTable& relationships) {
    static constexpr double kRanges[kPlanetCount][2] = {
        {120, 140}, {34, 60}, {166, 170}, {180, 190}, {0, 18}, {240, 253}, {300, 320}};
    if (!(lon >= kRanges[p][0] && lon < kRanges[p][1])) return 0;
    if (p == kMoon) return 45 - RelationshipPoints(relationships.Get(kMoon, kVenus, 0));
    return 15;
}

double OddEven(int p, uint8_t rasi, uint8_t navamsa) {
    // The Moon and Venus gain in even-numbered signs (odd indexes), the others in odd ones.
    const int wanted = p == kMoon || p == kVenus ? 1 : 0;
    double value = 0;
    // Rasi and navamsa each add 15 and an unknown sign adds nothing, so the result is 0, 15 or 30.
    // Venus in Libra (index 6) gives 6 % 2 = 0, not the wanted 1.
    if (IsSign(rasi) && rasi % 2 == wanted) value += 15;
    if (IsSign(navamsa) && navamsa % 2 == wanted) value += 15;
    return value;
}

double Kendra(uint8_t rasi) {
    if (!IsSign(rasi)) return 0;
    // rasi % 3 gives 0 for Aries, Cancer, Libra and Capricorn (60), 1 for the sign after each (30)
    // and 2 for the rest (15). Leo (4) gives 30.
    static constexpr double kValues[3] = {60, 30, 15};
    return kValues[rasi % 3];
}

double Drekkana(int p, double lon) {
    static constexpr int kDecans[kPlanetCount] = {0, 2, 1, 2, 0, 0, 1};
    // The floor-based modulo keeps the decan in 0..2 for any longitude. For 55, the point 25 into
    // Taurus is decan 2; that matches the Moon's entry, so the Moon scores 15.
    const double decan = std::floor((lon - 30 * std::floor(lon / 30)) / 10);
    return decan == kDecans[p] ? 15 : 0;
}

// m is the folded local-time arc divided by 3 (0 to 60). The Moon, Mars and Saturn take its
// complement, and Mercury is always 60.
double DayNight(int p, double m) {
    switch (p) {
        case kMoon: case kMars: case kSaturn: return 60 - m;
        case kMercury: return 60;
        default: return m;
    }
}

double Ayana(int p, double declination) {
    // Clamping caps the result at 60, or 120 for the Sun's doubled term. A Sun declination of 30
    // becomes 24, giving 2 x 48 x 1.25 = 120; a Moon at -10 gives 34 x 1.25 = 42.5.
    const double d = std::clamp(declination, -24.0, 24.0);
    double value;
    switch (p) {
        case kSun: value = 2 * (d + 24); break;
        case kMoon: case kSaturn: value = 24 - d; break;
        case kMercury: value = std::fabs(d) + 24; break;
        default: value = d + 24; break;
    }
    return value * 1.25;
}

}  // namespace

// Any value outside -2..3, such as 99 or -3, scores 0.
double RelationshipPoints(int relationship) {
    switch (relationship) {
        case 0: return 7.5;
        case 1: return 15;
        case 2: return 22.5;
        case 3: return 30;
        case -2: return 1.875;
        case -1: return 3.75;
        default: return 0;
    }
}

// The first loop zeroes component 12 and stores the sum of components 0..11 in total, which g then
// divides; FillComponents later overwrites total with the full sum.
bool ComputeWarBala(ShadbalaEntry entries[7], const BodyPositionTable& sidereal) {
    for (int p = 0; p < kPlanetCount; ++p) {
        entries[p].components[kWarBala] = 0;
        double total = 0;
        for (int c = 0; c <= kAyanaBala; ++c) total += entries[p].components[c];
        entries[p].total = total;
    }
    for (int a = kMercury; a < kSaturn; ++a)
        for (int b = a + 1; b <= kSaturn; ++b) {
            // Mod360 lets a pair straddle 0: Mars at 359.5 and Jupiter at 0.3 give l = 0.8, with
            // Jupiter ahead. Exactly 1 degree apart still counts.
            const double l = Mod360(Longitude(sidereal, b) - Longitude(sidereal, a));
            if (!(l <= 1 || l >= 359)) continue;
            // Totals of 140 for Mars and 150 for Jupiter give g = 10 / 181.
            const double g = std::fabs((entries[b].total - entries[a].total) /
                                       (kDiameters[b] - kDiameters[a]));
            const int ahead = l <= 1 ? b : a;
            const int behind = l <= 1 ? a : b;
            const bool aheadRetro = sidereal.Get(ahead).IsRetrograde();
            const bool behindRetro = sidereal.Get(behind).IsRetrograde();
            double& aheadValue = entries[ahead].components[kWarBala];
            double& behindValue = entries[behind].components[kWarBala];
            // If the planet behind is direct, it gains g and the one ahead loses g. If both are
            // retrograde, the one ahead gains g. If only the planet behind is retrograde, both get
            // 0 when b is ahead; when a is ahead nothing is written, so each keeps 0 or an earlier
            // pair's value. A planet in two wars keeps the value from the later pair.
            if (!behindRetro) {
                behindValue = g;
                aheadValue = -g;
            } else if (aheadRetro) {
                aheadValue = g;
                behindValue = -g;
            } else if (l <= 1) {
                aheadValue = 0;
                behindValue = 0;
            }
        }
    return true;
}

bool ComputeCheshtaBala(ShadbalaEntry entries[7], const BodyPositionTable& heliocentricOfDate,
                        const BodyPositionTable& tropical, const DateTime& birthUt) {
    static constexpr double kK1[kPlanetCount] = {0, 0, 4.094, 1.602, 0.524, 0.083, 0.034};
    static const double kK2[kPlanetCount] = {1,             1,             4.094 - 0.985,
                                             1.602 - 0.985, 0.985 - 0.524, 0.985 - 0.083,
                                             0.985 - 0.034};
    const double sun = Longitude(tropical, kSun);
    // The Earth lies opposite the tropical Sun. e is Earth minus planet for Mercury and Venus, and
    // planet minus Earth for the others.
    const double earth = Mod360(sun + 180);
    for (int p = kMercury; p <= kSaturn; ++p) {
        const double h = Longitude(heliocentricOfDate, p);
        const double e = p <= kVenus ? Mod360(earth - h) : Mod360(h - earth);
        // Mercury with h = 100 and the Earth at 334 gives e = 234; -126 + 180 makes x = 54, y = 54
        // x 4.094 / 3.109 = 71.11, and the component is 23.70.
        const double x = (e > 180 ? e - 360 : e) + 180;
        const double y = Mod360(x * kK1[p] / kK2[p]);
        entries[p].components[kCheshtaBala] = Fold(y) / 3;
    }
    // Mod360 wraps the Moon's point: 90.45 years give 4014.41, which becomes 54.41.
    const double years = (birthUt.GetJd() - kJd1900) / 365.25;
    const double sunPoint = 281.217 + 0.0171 * years;
    const double moonPoint = 334 + 40.69 * years;
    entries[kSun].components[kCheshtaBala] = Fold(Mod360(sunPoint - sun)) / 3;
    entries[kMoon].components[kCheshtaBala] =
        Fold(Mod360(moonPoint - Longitude(tropical, kMoon))) / 3;
    return true;
}

namespace {

// The components of ComputeShadbala in order; false with the message id of the failure.
bool FillComponents(ShadbalaEntry entries[7], const ShadbalaInputs& in, platform::OwnerHandle owner,
                    StringId* message) {
    // Each block that fails returns at once, so later components keep the values the entries
    // started with.
    double lon[kPlanetCount];
    for (int p = 0; p < kPlanetCount; ++p) lon[p] = Longitude(in.sidereal, p);

    for (int p = 0; p < kPlanetCount; ++p) {
        ShadbalaEntry& e = entries[p];
        const AngleValue point = in.exaltations.GetPosition(p, in.referenceDate);
        // Sun at 130 from a point at 190: the arc is 300, folded to 60, giving 20.
        e.components[kExaltationBala] =
            point.IsDefined() ? Fold(Mod360(lon[p] - point.GetDegrees())) / 3 : 0;
        double points = 0;
        // Each division in which the planet has a sign adds points for the planet's rasi-layer
        // relationship to that sign's ruler. Jupiter in its own rasi (30) plus six divisions ruled
        // by an enemy (3.75 each) gives 52.5.
        for (int kind = 0; kind <= static_cast<int>(VargaKind::D30); ++kind) {
            const uint8_t sign = in.vargas.Get(kind, p);
            if (!IsSign(sign)) continue;
            points += RelationshipPoints(in.relationships.Get(p, SignRuler(sign), 0));
        }
        e.components[kSaptavargajaBala] = points;
        e.components[kMoolatrikonaBala] = Moolatrikona(p, lon[p], in.relationships);
        const uint8_t rasi = in.vargas.GetRasiSign(p);
        e.components[kOddEvenBala] = OddEven(p, rasi, in.vargas.GetNavamsaSign(p));
        e.components[kKendraBala] = Kendra(rasi);
        e.components[kDrekkanaBala] = Drekkana(p, lon[p]);
    }

    const AngleValue ascendant = in.sidereal.Get(kAscendant).longitude;
    const AngleValue midheaven = in.sidereal.Get(kMidheaven).longitude;
    if (!ascendant.IsDefined() || !midheaven.IsDefined()) {
        *message = kStrCannotComputeDigBala;
        return false;
    }
    const double asc = ascendant.GetDegrees();
    const double mc = midheaven.GetDegrees();
    // Venus at 185 with the midheaven at 10 is 175 away, giving 175/3.
    const double noStrength[kPlanetCount] = {mc + 180,  mc,        asc + 180, mc,
                                             mc + 180,  asc + 180, asc};
    for (int p = 0; p < kPlanetCount; ++p)
        entries[p].components[kDigBala] = Fold(Mod360(lon[p] - noStrength[p])) / 3;

    AngleValue equation;
    EquationOfTime(equation, in.birthUt);
    // Place longitude plus 15 per UT hour, less the equation of time: 2.35 + 120 - 0.087 = 122.26,
    // which gives m of about 40.75.
    const double k = Mod360(in.placeLongitude + 15 * in.birthUt.GetDecimalHours() -
                            equation.GetDegrees());
    for (int p = 0; p < kPlanetCount; ++p)
        entries[p].components[kDayNightBala] = DayNight(p, Fold(k) / 3);

    const int tithi = in.tithi;
    // MercuryNaturalQuality is still called with the unknown mark and shows its own box, so two
    // boxes appear.
    if (tithi < 1 || tithi > 30) {
        MercuryNaturalQuality(in.planetDrishti, kUnknownMark, owner);
        *message = kStrCannotComputePakshaBala;
        return false;
    }
    const int paksha = PakshaOfTithi(tithi);
    const uint8_t mercury = MercuryNaturalQuality(in.planetDrishti, static_cast<int8_t>(paksha), owner);
    // The Moon-Sun arc 55 - 130 wraps to 285, folds to 75, and gives 25. The Moon's value is
    // doubled.
    const double pb = Fold(Mod360(lon[kMoon] - lon[kSun])) / 3;
    for (int p = 0; p < kPlanetCount; ++p) {
        double value;
        switch (p) {
            case kMoon: value = paksha == 1 ? 2 * pb : 2 * (60 - pb); break;
            case kMercury: value = mercury == kMercuryBenefic ? pb : 60 - pb; break;
            case kVenus: case kJupiter: value = pb; break;
            default: value = 60 - pb; break;
        }
        entries[p].components[kPakshaBala] = value;
    }

    if (in.sunriseUndefined) {
        // No sunrise around the birth (polar day or night): the thirds of the day and the
        // lords of the time, both counted from the sunrise, are not known.
        for (int p = 0; p < kPlanetCount; ++p) {
            entries[p].components[kTribhagaBala] = kUndefined;
            entries[p].components[kLordsBala] = kUndefined;
        }
    } else {
        for (int p = 0; p < kPlanetCount; ++p) entries[p].components[kTribhagaBala] = 0;
        // Six blocks of four hours: hour 13 gives index 3, the Moon.
        const int hour = in.hourNumber;
        if (hour < 1 || hour > 24) {
            *message = kStrCannotComputeTribhagaBala;
            return false;
        }
        static constexpr int kHourRulers[6] = {kMercury, kSun, kSaturn, kMoon, kVenus, kMars};
        entries[kHourRulers[(hour - 1) / 4]].components[kTribhagaBala] = 60;
        entries[kJupiter].components[kTribhagaBala] = 60;

        for (int p = 0; p < kPlanetCount; ++p) entries[p].components[kLordsBala] = 0;
        const struct {
            uint8_t lord;
            double value;
        } lords[4] = {{in.yearLord, 15}, {in.monthLord, 30}, {in.dayLord, 45}, {in.hourLord, 60}};
        // Values add, so Saturn as both year and day lord gets 15 + 45 = 60. A lord of 7 or more
        // fails, and the lords already added stay.
        for (const auto& l : lords) {
            if (l.lord >= kPlanetCount) {
                *message = kStrCannotComputeLordsBala;
                return false;
            }
            entries[l.lord].components[kLordsBala] += l.value;
        }
    }

    for (int p = 0; p < kPlanetCount; ++p)
        entries[p].components[kAyanaBala] =
            Ayana(p, in.equatorial.Get(p).declination.GetDegrees());

    if (!ComputeWarBala(entries, in.sidereal)) {
        *message = kStrCannotComputeWarBala;
        return false;
    }
    if (!ComputeCheshtaBala(entries, in.heliocentricOfDate, in.tropical, in.birthUt)) {
        *message = kStrCannotComputeCheshtaBala;
        return false;
    }
    for (int p = 0; p < kPlanetCount; ++p)
        entries[p].components[kNaisargikaBala] = kNaturalStrengths[p];

    // Only a malefic Mercury flips the sign; a neutral Mercury counts as +1.
    const double m = mercury == kMercuryMalefic ? -1 : 1;
    for (int p = 0; p < kPlanetCount; ++p) {
        auto v = [&](int body) { return in.planetDrishti.Get(p, body).strength; };
        // Terms come from row p of the planet drishti table. Venus and Jupiter add and the Sun,
        // Mars and Saturn subtract; the Moon's sign follows the paksha and Mercury's follows m.
        // The sum is divided by 4. Mercury's own value takes the size of s with the sign of m.
        const double s =
            (paksha * v(kMoon) - v(kSun) + m * v(kMercury) + v(kVenus) - v(kMars) + v(kJupiter) -
             v(kSaturn)) / 4;
        entries[p].components[kDrikBala] = p == kMercury ? std::fabs(s) * m : s;
    }
    for (int p = 0; p < kPlanetCount; ++p) {
        // This sum replaces the partial total left by ComputeWarBala, and kUndefined components
        // enter it as they are.
        double total = 0;
        for (double c : entries[p].components) total += c;
        entries[p].total = total;
    }
    return true;
}

}  // namespace

bool ComputeShadbala(ShadbalaTable& table, const ShadbalaInputs& in, platform::OwnerHandle owner) {
    ShadbalaEntry entries[kPlanetCount];
    for (int p = 0; p < kPlanetCount; ++p) entries[p].planet = static_cast<uint8_t>(p);
    StringId message = kStrCannotComputeShadbala;
    const bool ok = FillComponents(entries, in, owner, &message);
    // Entries are copied even on failure, so the table shows every component computed before the
    // failure.
    for (int p = 0; p < kPlanetCount; ++p) table.Set(p, entries[p]);
    if (!ok) ShowBox(owner, message, kStrComputationError, platform::MessageIcon::Warning);
    return ok;
}

bool ComputeBhavaBala(BhavaBalaTable& table, const HouseCuspTable& siderealCusps,
                      const ShadbalaTable& shadbala, int paksha, uint8_t mercuryQuality,
                      const DrishtiTable& houseDrishti) {
    // Read as a signed byte, 255 becomes -1 (malefic), while 1 and 0 both give +1.
    const double p = paksha < 0 ? -1 : 1;
    const double m = static_cast<int8_t>(mercuryQuality) < 0 ? -1 : 1;
    for (int house = 0; house < kHouseCount; ++house) {
        const AngleValue longitude = siderealCusps.Get(house).longitude;
        BhavaBalaEntry entry;
        entry.house = static_cast<uint8_t>(house);
        const uint8_t sign = SignOfAngle(longitude);
        // If the cusp has no sign, kUndefined enters the house total as it is.
        entry.lordStrength = IsSign(sign) ? shadbala.Get(SignRuler(sign)).total : kUndefined;

        const double c = longitude.IsDefined() ? longitude.GetDegrees() : kUndefined;
        // Houses before the failing cusp stay stored; the failing house and those after it are not
        // written.
        if (!(c >= 0) || c == kUndefined) return false;
        int w;
        // w is the no-strength house chosen from the cusp longitude, and d counts the houses from
        // it, folded to 0..6. A cusp at 100 gives w = 9, so house 0 gets d = 3 and 30; house 11 at
        // 70 gives w = 6, d = 5 and 50.
        if ((c >= 60 && c < 90) || (c >= 150 && c < 210) || (c >= 240 && c < 255) ||
            (c >= 300 && c < 330))
            w = 6;
        else if ((c >= 90 && c < 120) || (c >= 285 && c < 300) || c >= 330)
            w = 9;
        else if (c >= 210 && c < 240)
            w = 0;
        else
            w = 3;
        const int d = Mod12(house - w);
        entry.digBala = 10.0 * (d < 7 ? d : 12 - d);

        auto v = [&](int body) { return houseDrishti.Get(house, body).strength; };
        // Mercury and Jupiter count in full and the others at a quarter: -40/4 - 20/4 - 10 + 8/4 -
        // 4/4 + 30 - 12/4 = 3.
        entry.drishti = p * v(kMoon) / 4 - v(kSun) / 4 + m * v(kMercury) + v(kVenus) / 4 -
                        v(kMars) / 4 + v(kJupiter) - v(kSaturn) / 4;
        entry.total = entry.lordStrength + entry.digBala + entry.drishti;
        table.Set(house, entry);
    }
    return true;
}

}  // namespace kv
