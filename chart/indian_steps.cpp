#include "chart/indian_steps.h"

#include "chart/ashtakavarga.h"
#include "chart/chart_computation.h"
#include "chart/drishti.h"
#include "chart/qualities.h"
#include "chart/relationships.h"
#include "chart/shadbala.h"
#include "runtime/string_ids.h"

namespace kv {

namespace {

// Mercury's natural quality from its drishti and the paksha; a paksha that is not known
// shows a box of its own.
uint8_t MercuryQuality(const IndianInputs& in, const IndianOutputs& out, int8_t paksha) {
    return MercuryNaturalQuality(out.planetDrishti, paksha, in.owner);
}

bool Shadbala(const IndianInputs& in, IndianOutputs& out) {
    // A chart without sunrise (polar day or night) has no planetary hour and no time lords.
    const bool noSunrise = !in.sunrise.GetSunrise().IsValid() && in.sunrise.GetHourNumber() == -1;
    const ShadbalaInputs shadbala{in.heliocentricOfDate,
                                  in.sidereal,
                                  in.tropical,
                                  in.equatorial,
                                  in.options.exaltations,
                                  in.zeroDate,
                                  in.vargas,
                                  out.relationships,
                                  out.planetDrishti,
                                  in.lunation.GetTithi(),
                                  in.dateUt,
                                  in.chart.GetBirthPlace().GetLongitude().GetDegrees(),
                                  in.sunrise.GetHourNumber(),
                                  in.timeLords.year,
                                  in.timeLords.month,
                                  in.timeLords.weekday,
                                  in.timeLords.hour,
                                  noSunrise};
    return ComputeShadbala(out.shadbala, shadbala, in.owner);
}

}  // namespace

int RunIndianStep(compute_step::Step step, const IndianInputs& in, IndianOutputs& out) {
    using namespace compute_step;
    switch (step) {
        case kRelationships:
            return ComputeRelationships(out.relationships, in.options.relationships, in.vargas)
                       ? 0
                       : kStrCannotComputeRelationships;
        case kPlanetDrishti:
            return ComputePlanetDrishti(out.planetDrishti, in.sidereal) ? 0 : kStrCannotComputeDrishti;
        case kHouseDrishti:
            // The cells are not tested: a cusp or body without a position leaves its cell empty.
            out.houseDrishti.Reset();
            for (int house = 0; house < kHouseCount; ++house) {
                const CuspEntry cusp = in.siderealCusps.Get(house);
                for (int body = 0; body < kBodyTableSize; ++body)
                    AddDrishti(out.houseDrishti, cusp, in.sidereal.Get(body));
            }
            return 0;
        case kQualities: {
            const int8_t paksha = in.lunation.PakshaSign();
            const uint8_t mercury = MercuryQuality(in, out, paksha);
            return ComputeQualities(out.qualities, in.vargas, in.sidereal, in.siderealCusps, paksha,
                                    static_cast<int8_t>(mercury))
                       ? 0
                       : kStrCannotComputeQualities;
        }
        case kShadbala:
            return Shadbala(in, out) ? 0 : kStrCannotComputeShadbala;
        case kBhavaBala: {
            const int8_t paksha = in.lunation.PakshaSign();
            const uint8_t mercury = MercuryQuality(in, out, paksha);
            return ComputeBhavaBala(out.bhavaBala, in.siderealCusps, out.shadbala, paksha, mercury,
                                    out.houseDrishti)
                       ? 0
                       : kStrCannotComputeBhavaBala;
        }
        case kAshtakavarga: {
            int message = kStrCannotComputeBindus;
            return ComputeAshtakavarga(out.ashtakavarga, in.vargas, &message) ? 0 : message;
        }
        default:
            return 0;
    }
}

}  // namespace kv
