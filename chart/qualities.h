#pragma once

// Quality marks (benefic to malefic) of every body seen from nineteen reference points, and
// the natural quality of Mercury that they, the strengths and the house strengths share.
// Marks are signed bytes: -2 very malefic .. 2 very benefic, 99 unknown.

#include <cstdint>

#include "chart/body_tables.h"
#include "chart/drishti.h"
#include "chart/indian_tables.h"
#include "chart/vargas.h"
#include "platform/owner_handle.h"
#include "util/text_string.h"

namespace kv {

inline constexpr int8_t kUnknownMark = kNoQuality;
inline constexpr int kQualityColumns = QualityTable::kColumns;
// Column c < 18 counts the houses from the sign of body c, but the ascendant's column reads
// the signs on the sidereal cusps; column 18 counts them from the ascendant's navamsa.
inline constexpr int kCuspColumn = kAscendant;
inline constexpr int kNavamsaColumn = kBodyTableSize;

// Mercury's natural quality: 1 benefic, 255 malefic, 0 neutral.
inline constexpr uint8_t kMercuryBenefic = 1;
inline constexpr uint8_t kMercuryMalefic = 255;
inline constexpr uint8_t kMercuryNeutral = 0;

// "TM" for -2 and below, "M", "N", "B", "TB" for 2 and above, "I" for 99.
const char16_t* QualityLetter(int mark);

inline const char16_t* QualityLetterAt(const QualityTable& table, int body, int column) {
    return QualityLetter(table.Get(body, column));
}
// The rounded mean of the row's known marks; 99 when there is none or the body is above 17.
int8_t QualityAverage(const QualityTable& table, int body);
inline const char16_t* QualityAverageLetter(const QualityTable& table, int body) {
    return QualityLetter(QualityAverage(table, body));
}

// The natural mark of a body; the Moon's and Mercury's are given (Mercury's as its quality
// byte, 255 meaning -1). 0 for a body above 17.
int8_t NaturalQuality(int body, int8_t moonQuality, int8_t mercuryQuality);

// paksha is the Moon's quality (+1, -1 or 99). Always true.
bool ComputeQualities(QualityTable& table, const VargaTable& vargas,
                      const BodyPositionTable& sidereal, const HouseCuspTable& siderealCusps,
                      int8_t paksha, int8_t mercuryQuality);

// From Mercury's row of the planet drishti table. An unknown paksha (99) shows a warning box
// owned by `owner` and gives neutral.
uint8_t MercuryNaturalQuality(const DrishtiTable& planetDrishti, int8_t paksha,
                              platform::OwnerHandle owner);
// The same decision as the text the chart report shows for it; nothing is shown.
void MercuryQualityText(const DrishtiTable& planetDrishti, TextString& out, int8_t paksha);

}  // namespace kv
