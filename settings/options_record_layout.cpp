// Byte offsets of the options file, checked against the record.
#include "settings/options_record.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace kv {

// The raw copies in `ReadRecord` and `WriteRecord` rely on this equality.
static_assert(sizeof(OptionsRecord) == OptionsRecord::kFileSize);
static_assert(offsetof(OptionsRecord, interface) == 0);
static_assert(offsetof(OptionsRecord, astrology) == 24);
// 24 + 48: the astrology block's 45 bytes plus 3 reserved put the paths at 72. The paths' 4140
// bytes then give the fonts offset, 4212.
static_assert(offsetof(OptionsRecord, paths) == 72);
static_assert(offsetof(OptionsRecord, fonts) == 4212);
static_assert(offsetof(OptionsRecord, colours) == 5356);
static_assert(offsetof(OptionsRecord, glyphStyles) == 5992);
static_assert(offsetof(OptionsRecord, houseHalos) == 18160);
static_assert(offsetof(OptionsRecord, display) == 21616);
static_assert(offsetof(OptionsRecord, reserved1) == 21732);
static_assert(offsetof(OptionsRecord, homePlace) == 21736);
static_assert(offsetof(OptionsRecord, database) == 23856);
// 23856 + 602 database bytes = 24458. Six reserved bytes then reach 24464.
static_assert(offsetof(OptionsRecord, reserved2) == 24458);
static_assert(offsetof(OptionsRecord, exaltations) == 24464);
static_assert(offsetof(OptionsRecord, nakshatras) == 25232);
static_assert(offsetof(OptionsRecord, vimshottari) == 47048);
static_assert(offsetof(OptionsRecord, relationships) == 64744);
static_assert(offsetof(OptionsRecord, ephemeris) == 65068);
// 65068 + 2082 ephemeris bytes = 67150. Two reserved bytes end the record at 67152.
static_assert(offsetof(OptionsRecord, reserved3) == 67150);

}  // namespace kv

#pragma GCC diagnostic pop
