/*
 * Counts the ashtakavarga bindus of the seven planets from the rasi signs of the eight reference
 * points and then reduces them. All the work happens in one AshtakavargaTable, which keeps a raw
 * and a reduced byte for each sign and slot. ComputeAshtakavarga runs the steps in a fixed order:
 * clear the raw slots, refuse any reference without a sign, add one bindu per benefic offset, sum
 * the raw bytes into slot 7, copy the raw slots to the reduced byte and check the count. It then
 * calls TrikonaReduction and EkadhipatyaReduction; the second works on what the first left and
 * ends by writing the reduced sums.
 */
#include "chart/ashtakavarga.h"

#include <algorithm>

#include "runtime/string_ids.h"
#include "util/guarded_math.h"

namespace kv {

namespace {

// Flags passed to the table's Get and Set to choose the raw or the reduced byte.
constexpr bool kRaw = true;
constexpr bool kReduced = false;

}  // namespace

// Ends each row of fewer than nine offsets. A row with nine entries has no terminator, and the
// reading loop then stops at the end of the array.
#define E -1
// Rows: the planet's ashtakavarga; columns: from Sun, Moon, Mercury, Venus, Mars, Jupiter,
// Saturn, ascendant.
const int8_t kAshtakavargaPlaces[kPlanetCount][kAshtakavargaReferences][9] = {
    {{0, 1, 3, 6, 7, 8, 9, 10, E}, {2, 5, 9, 10, E}, {2, 4, 5, 8, 9, 10, 11, E}, {5, 6, 11, E},
     {0, 1, 3, 6, 7, 8, 9, 10, E}, {4, 5, 8, 10, E}, {0, 1, 3, 6, 7, 8, 9, 10, E},
     {2, 3, 5, 9, 10, 11, E}},
    {{2, 5, 6, 7, 9, 10, E}, {0, 2, 5, 6, 9, 10, E}, {0, 2, 3, 4, 6, 7, 9, 10, E},
     {2, 3, 4, 6, 8, 9, 10, E}, {1, 2, 4, 5, 8, 9, 10, E}, {0, 3, 6, 7, 9, 10, 11, E},
     {2, 4, 5, 10, E}, {2, 5, 9, 10, E}},
    {{4, 5, 8, 10, 11, E}, {1, 3, 5, 7, 9, 10, E}, {0, 2, 4, 5, 8, 9, 10, 11, E},
     {0, 1, 2, 3, 4, 7, 8, 10, E}, {0, 1, 3, 6, 7, 8, 9, 10, E}, {5, 7, 10, 11, E},
     {0, 1, 3, 6, 7, 8, 9, 10, E}, {0, 1, 3, 5, 7, 9, 10, E}},
    {{7, 10, 11, E}, {0, 1, 2, 3, 4, 7, 8, 10, 11}, {2, 4, 5, 8, 10, E},
     {0, 1, 2, 3, 4, 7, 8, 9, 10}, {2, 4, 5, 8, 10, 11, E}, {4, 7, 8, 9, 10, E},
     {2, 3, 4, 7, 8, 9, 10, E}, {0, 1, 2, 3, 4, 7, 8, 10, E}},
    {{2, 4, 5, 9, 10, E}, {2, 5, 10, E}, {2, 4, 5, 10, E}, {5, 7, 10, 11, E},
     {0, 1, 3, 6, 7, 9, 10, E}, {5, 9, 10, 11, E}, {0, 3, 6, 7, 8, 9, 10, E},
     {0, 2, 5, 9, 10, E}},
    {{0, 1, 2, 3, 6, 7, 8, 9, 10}, {1, 4, 6, 8, 10, E}, {0, 1, 3, 4, 5, 8, 9, 10, E},
     {1, 4, 5, 8, 9, 10, E}, {0, 1, 3, 6, 7, 9, 10, E}, {0, 1, 2, 3, 6, 7, 9, 10, E},
     {2, 4, 5, 11, E}, {0, 1, 3, 4, 5, 6, 8, 9, 10}},
    {{0, 1, 3, 6, 7, 9, 10, E}, {2, 5, 10, E}, {5, 7, 8, 9, 10, 11, E}, {5, 10, 11, E},
     {2, 4, 5, 9, 10, 11, E}, {4, 5, 10, 11, E}, {2, 4, 5, 10, E}, {0, 2, 3, 5, 9, 10, E}},
};
#undef E

// Adds slots 0..6 of each sign, leaving out empty entries, and writes the total to slot 7; for
// example 3, 4, 5, 2, 6, 4, 3 give 27. A raw slot gains at most one bindu per reference, so at
// most eight, and a total of at most 56 fits the byte.
void ComputeAshtakavargaSums(AshtakavargaTable& table, bool raw) {
    for (int sign = 0; sign < kSignCount; ++sign) {
        int sum = 0;
        for (int slot = 0; slot < kPlanetCount; ++slot) {
            const uint8_t value = table.Get(sign, slot, raw);
            if (value != kEmptyBindu) sum += value;
        }
        table.Set(sign, kPlanetCount, raw, static_cast<uint8_t>(sum));
    }
}

bool ComputeAshtakavarga(AshtakavargaTable& table, const VargaTable& vargas, int* messageId) {
    if (messageId) *messageId = 0;
    // Only slots 0..6 of the raw byte are cleared here; slot 7 is rewritten by the sums and the
    // reduced byte by the copy below.
    for (int sign = 0; sign < kSignCount; ++sign)
        for (int slot = 0; slot < kPlanetCount; ++slot) table.Set(sign, slot, kRaw, 0);
    // An unknown reference sign would wrap into a real one and still give 337 bindus.
    for (int r = 0; r < kAshtakavargaReferences; ++r)
        if (!IsSign(vargas.GetRasiSign(r))) {
            if (messageId) *messageId = kStrCannotComputeBindus;
            return false;
        }
    // Counts each bindu actually added. The check below compares it with kTotalBindus, so a single
    // skipped increment fails the whole run.
    int placed = 0;
    for (int p = 0; p < kPlanetCount; ++p)
        for (int r = 0; r < kAshtakavargaReferences; ++r) {
            const int from = vargas.GetRasiSign(r);
            for (int8_t offset : kAshtakavargaPlaces[p][r]) {
                if (offset < 0) break;
                // Offsets count from the reference's own sign: from sign 10, offset 5 gives
                // Mod12(15) = 3.
                const int sign = Mod12(from + offset);
                const uint8_t value = table.Get(sign, p, kRaw);
                // An entry already at kEmptyBindu is neither raised nor counted.
                if (value == kEmptyBindu) continue;
                table.Set(sign, p, kRaw, static_cast<uint8_t>(value + 1));
                ++placed;
            }
        }
    ComputeAshtakavargaSums(table, kRaw);
    // The reduced byte starts as a copy of the raw slots, so the reductions never change the raw
    // counts. The copy comes before the count check, so on that failure both bytes hold the same
    // values.
    for (int sign = 0; sign < kSignCount; ++sign)
        for (int slot = 0; slot < kPlanetCount; ++slot)
            table.Set(sign, slot, kReduced, table.Get(sign, slot, kRaw));
    if (placed != kTotalBindus) {
        if (messageId) *messageId = kStrCannotComputeBindus;
        return false;
    }
    // Ekadhipatya reads the trikona results, so this order is required.
    if (!TrikonaReduction(table)) {
        if (messageId) *messageId = kStrCannotComputeTrikonaReduction;
        return false;
    }
    if (!EkadhipatyaReduction(table, vargas)) {
        if (messageId) *messageId = kStrCannotComputeEkadhipatyaReduction;
        return false;
    }
    return true;
}

bool TrikonaReduction(AshtakavargaTable& table) {
    // The four triangles of signs four apart (0, 4, 8; 1, 5, 9; 2, 6, 10; 3, 7, 11), each handled
    // per planet slot.
    for (int first = 0; first < 4; ++first)
        for (int slot = 0; slot < kPlanetCount; ++slot) {
            const int signs[3] = {first, first + 4, first + 8};
            uint8_t v[3];
            for (int i = 0; i < 3; ++i) v[i] = table.Get(signs[i], slot, kReduced);
            const int zeros = (v[0] == 0) + (v[1] == 0) + (v[2] == 0);
            // Three equal values, or exactly two zeros, clear the whole triangle: both 3, 3, 3 and
            // 0, 0, 4 become 0, 0, 0.
            if ((v[0] == v[1] && v[1] == v[2]) || zeros == 2) {
                for (int sign : signs) table.Set(sign, slot, kReduced, 0);
            } else if (zeros == 0) {
                const uint8_t least = std::min({v[0], v[1], v[2]});
                for (int i = 0; i < 3; ++i)
                    if (v[i] != kEmptyBindu)
                        table.Set(signs[i], slot, kReduced, static_cast<uint8_t>(v[i] - least));
            }
        }
    return true;
}

bool EkadhipatyaReduction(AshtakavargaTable& table, const VargaTable& vargas) {
    // A sign counts as occupied when any reference point, the ascendant included, stands in it.
    bool occupied[kSignCount] = {};
    for (int body = 0; body < kAshtakavargaReferences; ++body) {
        const uint8_t sign = vargas.GetRasiSign(body);
        if (IsSign(sign)) occupied[sign] = true;
    }
    // The signs of one ruler: Saturn, Jupiter, Mars, Venus, Mercury.
    static constexpr int kPairs[5][2] = {{kAquarius, kCapricorn}, {kPisces, kSagittarius},
                                         {kAries, kScorpio},      {kTaurus, kLibra},
                                         {kGemini, kVirgo}};
    for (int slot = 0; slot < kPlanetCount; ++slot)
        for (const auto& pair : kPairs) {
            const int a = pair[0];
            const int b = pair[1];
            const uint8_t x = table.Get(a, slot, kReduced);
            const uint8_t y = table.Get(b, slot, kReduced);
            // A pair with a zero on either side is left alone.
            if (x == 0 || y == 0) continue;
            // When neither sign is occupied, both take the smaller value, or 0 when the values are
            // equal: 3 and 5 give 3 and 3, while 4 and 4 give 0 and 0.
            if (!occupied[a] && !occupied[b]) {
                const uint8_t value = x == y ? 0 : std::min(x, y);
                table.Set(a, slot, kReduced, value);
                table.Set(b, slot, kReduced, value);
            } else if (occupied[a] != occupied[b]) {
                const int empty = occupied[a] ? b : a;
                const uint8_t kept = occupied[a] ? x : y;
                const uint8_t free = occupied[a] ? y : x;
                table.Set(empty, slot, kReduced, free <= kept ? 0 : kept);
            }
        }
    // Slot 7 of the reduced byte is written only here, after both reductions.
    ComputeAshtakavargaSums(table, kReduced);
    return true;
}

}  // namespace kv
