/*
 * Computes the quality marks of every body for each reference column, and Mercury's natural
 * quality. For each column HouseSigns gives the sign of each of the twelve houses; each body then
 * starts from its natural mark, is set to 1 when it lords its own sign, and is otherwise stepped
 * once for each house it lords. DecideMercury weighs Mercury's drishti strengths;
 * MercuryNaturalQuality and MercuryQualityText share that one decision, the first as a quality
 * byte, the second as a report text. QualityAverage and QualityLetter turn marks into the letters
 * shown.
 */
#include "chart/qualities.h"

#include "chart/astro_rules.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "util/guarded_math.h"

namespace kv {

namespace {

enum class MercuryDecision { UnknownPaksha, Combust, Malefic, Benefic };

// Unknown paksha is checked first; then an arc to the Sun not at most 365 (including NaN) or under
// 5 counts as combust. Else the Moon's strength is signed by the paksha (+1 or -1), Venus and
// Jupiter add, the Sun, Mars and Saturn subtract; a sum of exactly 0 counts as benefic.
MercuryDecision DecideMercury(const DrishtiTable& drishti, int8_t paksha) {
    if (paksha == kUnknownMark) return MercuryDecision::UnknownPaksha;
    const double arc = drishti.Get(kMercury, kSun).angle;
    if (!(arc <= 365) || arc < 5) return MercuryDecision::Combust;
    auto v = [&](int body) { return DrishtiStrengthAt(drishti, kMercury, body); };
    const double s = paksha * v(kMoon) - v(kSun) + v(kVenus) - v(kMars) + v(kJupiter) - v(kSaturn);
    return s < 0 ? MercuryDecision::Malefic : MercuryDecision::Benefic;
}

// The sign of each house of a column; 255 where the reference sign is unknown.
void HouseSigns(int column, const VargaTable& vargas, const BodyPositionTable& sidereal,
                const HouseCuspTable& cusps, uint8_t signs[kHouseCount]) {
    // The cusp column reads each house's own cusp; other columns count from a reference sign, e.g.
    // reference 3 gives house 0 sign 3 and house 10 sign Mod12(13) = 1.
    uint8_t reference = kNoSign;
    if (column == kNavamsaColumn) reference = vargas.GetNavamsaSign(kAscendant);
    else if (column != kCuspColumn) reference = SignOfAngle(sidereal.Get(column).longitude);
    for (int h = 0; h < kHouseCount; ++h) {
        if (column == kCuspColumn) signs[h] = SignOfAngle(cusps.Get(h).longitude);
        else signs[h] = IsSign(reference) ? Mod12(reference + h) : kNoSign;
    }
}

// An unknown mark is stepped as if it were 0; nothing bounds the result, and QualityLetter groups
// everything from 2 up as TB.
int8_t Rise(int8_t mark) { return mark == kUnknownMark ? 1 : static_cast<int8_t>(mark + 1); }
int8_t Fall(int8_t mark) { return mark == kUnknownMark ? -1 : static_cast<int8_t>(mark - 1); }

// Lord of an angular house: a mark equal to the natural one turns to its opposite, else the
// natural one is taken off. An unknown natural mark (the Moon without paksha) has nothing to
// take off.
int8_t Angular(int8_t mark, int8_t natural) {
    // With natural -1: a mark of -1 or unknown gives 1, a mark of 1 gives 2.
    if (natural == kUnknownMark) return mark;
    if (mark == kUnknownMark || mark == natural) return static_cast<int8_t>(-natural);
    return static_cast<int8_t>(mark - natural);
}

}  // namespace

const char16_t* QualityLetter(int mark) {
    // Checked first, since 99 would otherwise fall into the top group.
    if (mark == kUnknownMark) return u"I";
    if (mark <= -2) return u"TM";
    if (mark == -1) return u"M";
    if (mark == 0) return u"N";
    if (mark == 1) return u"B";
    return u"TB";
}

// Unknown marks are skipped: 2, 1, unknown, -1 give 2/3 = 0.67, hence 1. Bounds: -1.5 maps to -1,
// 0.5 to 0, 1.5 to 1.
int8_t QualityAverage(const QualityTable& table, int body) {
    if (!IsTableBody(body)) return kUnknownMark;
    int sum = 0;
    int count = 0;
    for (int column = 0; column < kQualityColumns; ++column) {
        const int8_t mark = table.Get(body, column);
        if (mark == kUnknownMark) continue;
        sum += mark;
        ++count;
    }
    if (count == 0) return kUnknownMark;
    const double mean = double(sum) / count;
    if (mean < -1.5) return -2;
    if (mean < -0.5) return -1;
    if (mean <= 0.5) return 0;
    if (mean <= 1.5) return 1;
    return 2;
}

// The Moon's and Mercury's entries in kMarks are never read; both come from the arguments.
int8_t NaturalQuality(int body, int8_t moonQuality, int8_t mercuryQuality) {
    static constexpr int8_t kMarks[kBodyTableSize] = {-1, 0, 0, 1, -1, 1, -1, 0, 0,
                                                      -1, -1, 0, 0, 0, 1, -1, -1, 1};
    if (body == kMoon) return moonQuality;
    if (body == kMercury) return mercuryQuality;
    return IsTableBody(body) ? kMarks[body] : 0;
}

bool ComputeQualities(QualityTable& table, const VargaTable& vargas,
                      const BodyPositionTable& sidereal, const HouseCuspTable& siderealCusps,
                      int8_t paksha, int8_t mercuryQuality) {
    table.Reset();
    for (int column = 0; column < kQualityColumns; ++column) {
        uint8_t signs[kHouseCount];
        HouseSigns(column, vargas, sidereal, siderealCusps, signs);
        for (int body = 0; body < kBodyTableSize; ++body) {
            const int8_t natural = NaturalQuality(body, paksha, mercuryQuality);
            int8_t mark = natural;
            // Only the navamsa column reads the navamsa sign; every other column uses the rasi
            // sign.
            const uint8_t own =
                column == kNavamsaColumn ? vargas.GetNavamsaSign(body) : vargas.GetRasiSign(body);
            bool ruler = false;
            // A body lording its own sign under any of the three ranks gets 1 at once, whatever
            // houses it lords.
            for (int rank = 0; rank < 3; ++rank) ruler = ruler || SignLord(own, rank) == body;
            if (ruler) {
                table.Set(body, column, 1);
                continue;
            }
            // Every (house, rank) lordship steps the mark once, in house order, so two lordships
            // give two steps; houses of unknown sign are skipped.
            for (int h = 0; h < kHouseCount; ++h)
                for (int rank = 0; rank < 3; ++rank) {
                    if (!IsSign(signs[h]) || SignLord(signs[h], rank) != body) continue;
                    switch (h) {
                        // Houses 1, 5 and 9 counted from 1 raise the mark, but the Moon lording
                        // the first house only turns unknown into 0.
                        case 0: case 4: case 8:
                            if (body == kMoon && h == 0) mark = mark == kUnknownMark ? 0 : mark;
                            else mark = Rise(mark);
                            break;
                        // Houses 2, 8 and 12 set only the Sun and the Moon to 0; other bodies keep
                        // their mark.
                        case 1: case 7: case 11:
                            if (body == kSun || body == kMoon) mark = 0;
                            break;
                        case 2: case 5: case 10:
                            mark = Fall(mark);
                            break;
                        default:
                            mark = Angular(mark, natural);
                            break;
                    }
                }
            table.Set(body, column, mark);
        }
    }
    return true;
}

uint8_t MercuryNaturalQuality(const DrishtiTable& planetDrishti, int8_t paksha,
                              platform::OwnerHandle owner) {
    // Only an unknown paksha shows the warning box; combust and malefic both give 255.
    switch (DecideMercury(planetDrishti, paksha)) {
        case MercuryDecision::UnknownPaksha:
            ShowBox(owner, kStrMoonQualityErrorMercuryNeutral, kStrInternalError,
                    platform::MessageIcon::Warning);
            return kMercuryNeutral;
        case MercuryDecision::Combust:
        case MercuryDecision::Malefic:
            return kMercuryMalefic;
        case MercuryDecision::Benefic:
            break;
    }
    return kMercuryBenefic;
}

void MercuryQualityText(const DrishtiTable& planetDrishti, TextString& out, int8_t paksha) {
    StringId id = kStrQualityGood;
    switch (DecideMercury(planetDrishti, paksha)) {
        case MercuryDecision::UnknownPaksha: id = kStrMercuryNeutralMoonUnknown; break;
        case MercuryDecision::Combust: id = kStrMercuryMaleWhenCombust; break;
        case MercuryDecision::Malefic: id = kStrQualityBad; break;
        case MercuryDecision::Benefic: break;
    }
    out = TextString(LoadResString(id));
}

}  // namespace kv
