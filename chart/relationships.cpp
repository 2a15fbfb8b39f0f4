/*
 * Builds the compound relationship table from the natural table plus a temporary term from the
 * rasi and navamsa signs, and turns its bytes into one-letter labels. ComputeRelationships must
 * fill the table before RelationshipLetter reads it.
 */
#include "chart/relationships.h"

#include "util/guarded_math.h"

namespace kv {

namespace {

// +1 for signs 2, 3, 4, 10, 11 and 12 counted from b, -1 otherwise; 0 (no term) when
// either sign is unknown, which would otherwise wrap into a real sign.
int TemporaryTerm(uint8_t signA, uint8_t signB) {
    if (!IsSign(signA) || !IsSign(signB)) return 0;
    // Sun in Aries (0) against Mars in Gemini (2) gives Mod12(-2) = 10, so +1. Two bodies in the
    // same sign give 0, so -1.
    switch (Mod12(int(signA) - int(signB))) {
        case 1: case 2: case 3: case 9: case 10: case 11:
            return 1;
        default:
            return -1;
    }
}

}  // namespace

const char16_t* RelationshipLetter(const CompoundRelationshipTable& table, int a, int b,
                                   int which) {
    const int8_t value = table.Get(a, b, which);
    // Unknown is tested first because 99 would otherwise fall into the ">= 3" case and read as
    // "M".
    if (value == kUnknownRelation) return u"-";
    if (value >= 3) return u"M";
    if (value == 2) return u"A";
    if (value == 1) return u"a";
    if (value == 0) return u"N";
    if (value == -1) return u"e";
    return u"E";
}

bool ComputeRelationships(CompoundRelationshipTable& table, const RelationshipTable& natural,
                          const VargaTable& vargas) {
    // Both layers start from the natural value. Unknown natural values are not copied, so those
    // cells keep whatever the table already held.
    for (int a = 0; a < kBodyTableSize; ++a)
        for (int b = 0; b < kBodyTableSize; ++b) {
            const int8_t value = natural.At(a, b);
            if (value == kUnknownRelation) continue;
            table.Set(a, b, 0, value);
            table.Set(a, b, 1, value);
        }
    for (int a = 0; a < kBodyTableSize; ++a)
        for (int b = 0; b < kBodyTableSize; ++b) {
            // The diagonal keeps its natural value with no temporary term.
            if (a == b) continue;
            const int terms[2] = {
                TemporaryTerm(vargas.GetRasiSign(a), vargas.GetRasiSign(b)),
                TemporaryTerm(vargas.GetNavamsaSign(a), vargas.GetNavamsaSign(b))};
            for (int which = 0; which < 2; ++which) {
                const int8_t value = table.Get(a, b, which);
                // Unknown cells are skipped so that 99 never shifts to 98 or 100 and still reads
                // as "-".
                if (value == kUnknownRelation) continue;
                table.Set(a, b, which, static_cast<int8_t>(value + terms[which]));
            }
        }
    return true;
}

}  // namespace kv
