// Byte offsets of the older options file, checked against the record.
#include "settings/legacy_options.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace kv {

// These asserts tie each member to its byte offset in the older file. Any change to a member's
// size, to padding or to member order breaks the build instead of silently shifting the bytes read
// by ReadRecord.
static_assert(sizeof(LegacyOptionsRecord) == LegacyOptionsRecord::kFileSize);
static_assert(offsetof(LegacyOptionsRecord, astrology) == 24);
static_assert(offsetof(LegacyOptionsRecord, paths) == 72);
static_assert(offsetof(LegacyOptionsRecord, fonts) == 3672);
static_assert(offsetof(LegacyOptionsRecord, colours) == 4812);
static_assert(offsetof(LegacyOptionsRecord, glyphStyles) == 5448);
static_assert(offsetof(LegacyOptionsRecord, houseHalos) == 17616);
static_assert(offsetof(LegacyOptionsRecord, display) == 21072);
static_assert(offsetof(LegacyOptionsRecord, homePlace) == 21192);
static_assert(offsetof(LegacyOptionsRecord, database) == 21984);
static_assert(offsetof(LegacyOptionsRecord, exaltations) == 22592);
static_assert(offsetof(LegacyOptionsRecord, nakshatras) == 23360);
static_assert(offsetof(LegacyOptionsRecord, vimshottari) == 45176);
static_assert(offsetof(LegacyOptionsRecord, relationships) == 62872);
static_assert(offsetof(LegacyOptionsRecord, ephemeris) == 63196);
// A two-byte tail starting at 65,278 ends exactly at kFileSize.
static_assert(offsetof(LegacyOptionsRecord, reserved3) == 65278);

}  // namespace kv

#pragma GCC diagnostic pop
