/*
 * RunIndianStep runs one Indian step by its id and turns a failing compute call into the
 * string-table id of its text. Later steps read the tables earlier ones left in `out`: qualities
 * and shadbala read planet drishti, shadbala reads relationships, and bhava bala reads shadbala
 * and house drishti. IndianStepsMemo pairs each kept field with its live source through EachInput
 * and EachOutput, so that Recall (compare inputs, then copy outputs back) and Keep (copy both,
 * then set kept_) walk the same fields in the same order.
 */
#include "chart/indian_steps.h"

#include <cstring>
#include <type_traits>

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
    // Reads the planet drishti already in `out`, so kPlanetDrishti must have run before any caller
    // of this.
    return MercuryNaturalQuality(out.planetDrishti, paksha, in.owner);
}

// Reads out.relationships and out.planetDrishti, so both of those steps must run before kShadbala.
bool Shadbala(const IndianInputs& in, IndianOutputs& out) {
    // A chart without sunrise (polar day or night) has no planetary hour and no time lords.
    const bool noSunrise = !in.sunrise.GetSunrise().IsValid() && in.sunrise.GetHourNumber() == -1;
    // Brace initialization is positional, so reordering these values would hand them to other
    // members without a compile error when the types agree.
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
                                  in.placeLongitude.GetDegrees(),
                                  in.sunrise.GetHourNumber(),
                                  in.timeLords.year,
                                  in.timeLords.month,
                                  in.timeLords.weekday,
                                  in.timeLords.hour,
                                  noSunrise};
    return ComputeShadbala(out.shadbala, shadbala, in.owner);
}

}  // namespace

// Any step outside the Indian set falls to the default case and returns 0.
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
            // One paksha sign feeds both Mercury's quality and the table, so the two cannot
            // disagree.
            const int8_t paksha = in.lunation.PakshaSign();
            const uint8_t mercury = MercuryQuality(in, out, paksha);
            return ComputeQualities(out.qualities, in.vargas, in.sidereal, in.siderealCusps, paksha,
                                    static_cast<int8_t>(mercury))
                       ? 0
                       : kStrCannotComputeQualities;
        }
        case kShadbala:
            return Shadbala(in, out) ? 0 : kStrCannotComputeShadbala;
        // Reads out.shadbala and out.houseDrishti, so it must run after kShadbala and
        // kHouseDrishti.
        case kBhavaBala: {
            const int8_t paksha = in.lunation.PakshaSign();
            const uint8_t mercury = MercuryQuality(in, out, paksha);
            return ComputeBhavaBala(out.bhavaBala, in.siderealCusps, out.shadbala, paksha, mercury,
                                    out.houseDrishti)
                       ? 0
                       : kStrCannotComputeBhavaBala;
        }
        case kAshtakavarga: {
            // The compute call may replace this default id with its own; on success the id is not
            // used.
            int message = kStrCannotComputeBindus;
            return ComputeAshtakavarga(out.ashtakavarga, in.vargas, &message) ? 0 : message;
        }
        default:
            return 0;
    }
}

// Compared and copied as bytes: every table is a plain value.
template <typename Memo, typename Visit>
void IndianStepsMemo::EachInput(Memo& inputs, const IndianInputs& in, Visit visit) {
    // A field left out here is neither compared by Recall nor stored by Keep, so a change in it
    // would not stop a stale recall.
    visit(inputs.exaltations, in.options.exaltations);
    visit(inputs.naturalRelationships, in.options.relationships);
    visit(inputs.vargas, in.vargas);
    visit(inputs.sidereal, in.sidereal);
    visit(inputs.tropical, in.tropical);
    visit(inputs.heliocentricOfDate, in.heliocentricOfDate);
    visit(inputs.equatorial, in.equatorial);
    visit(inputs.siderealCusps, in.siderealCusps);
    visit(inputs.tithi, in.lunation.GetTithi());
    visit(inputs.hourNumber, in.sunrise.GetHourNumber());
    visit(inputs.timeLords, in.timeLords);
    visit(inputs.dateUt, in.dateUt);
    visit(inputs.zeroDate, in.zeroDate);
    visit(inputs.placeLongitude, in.placeLongitude);
}

// Each table listed here is restored by Recall; one left out keeps whatever the live run last
// wrote.
template <typename Memo, typename Visit>
void IndianStepsMemo::EachOutput(Memo& outputs, const IndianOutputs& out, Visit visit) {
    visit(outputs.relationships, out.relationships);
    visit(outputs.planetDrishti, out.planetDrishti);
    visit(outputs.houseDrishti, out.houseDrishti);
    visit(outputs.qualities, out.qualities);
    visit(outputs.shadbala, out.shadbala);
    visit(outputs.bhavaBala, out.bhavaBala);
    visit(outputs.ashtakavarga, out.ashtakavarga);
}

bool IndianStepsMemo::Recall(const IndianInputs& in, IndianOutputs& out) const {
    // Before the first Keep, inputs_ holds nothing taken from a run, so it must not be compared.
    if (!kept_) return false;
    bool same = true;
    EachInput(inputs_, in, [&same](const auto& kept, const auto& live) {
        static_assert(std::is_trivially_copyable_v<std::decay_t<decltype(live)>>);
        // Kept and live values must share one type, so sizeof kept covers exactly the live
        // object's bytes.
        static_assert(std::is_same_v<std::decay_t<decltype(kept)>, std::decay_t<decltype(live)>>);
        // Byte equality is stricter than value equality (0.0 and -0.0 differ), so such a miss only
        // makes the steps run again.
        same = same && std::memcmp(&kept, &live, sizeof kept) == 0;
    });
    // On a mismatch `out` is left untouched and the caller runs the steps.
    if (!same) return false;
    EachOutput(outputs_, out, [](const auto& kept, auto& live) {
        static_assert(std::is_trivially_copyable_v<std::decay_t<decltype(live)>>);
        std::memcpy(&live, &kept, sizeof kept);
    });
    return true;
}

void IndianStepsMemo::Keep(const IndianInputs& in, const IndianOutputs& out) {
    // Overwrites the whole earlier memo, so the memo only ever holds the latest kept run.
    EachInput(inputs_, in,
              [](auto& kept, const auto& live) { std::memcpy(&kept, &live, sizeof kept); });
    EachOutput(outputs_, out,
               [](auto& kept, const auto& live) { std::memcpy(&kept, &live, sizeof kept); });
    // Set last, after both copies are complete.
    kept_ = true;
}

}  // namespace kv
