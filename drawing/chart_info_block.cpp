/*
 * Composes the information block as UTF-16 pieces and sets each with SetTextInBox below the one
 * before. The pieces are the zodiac header, the internal chart, and with an external chart its
 * lines and a comparison. Each piece's height moves the box's top down, shrinks its height and
 * adds to the total that is returned. Measuring and drawing go through the same sequence, with
 * `draw` passed straight to SetTextInBox, so both give the same height.
 */
#include "drawing/chart_info_block.h"

#include <memory>
#include <string>

#include "chart/body_pair_list.h"
#include "chart/transit_cancellation.h"
#include "drawing/text_layout.h"
#include "platform/wx/wx_font.h"
#include "runtime/message_texts.h"
#include "settings/chart_colours.h"
#include "settings/chart_names.h"

namespace kv {
namespace {

// Mean Gregorian year in days, used to turn day differences into years and into progressed dates.
constexpr double kDaysPerYear = 365.2425;
// Sidereal days in a solar day.
constexpr double kSiderealDayRatio = 0.99726957;
// Size in UTF-16 units of the buffer that BodyNameFrench fills.
constexpr int kBodyNameUnits = 100;

std::u16string Str(StringId id) {
    return LoadResString(id);
}
std::u16string Str(const TextString& text) {
    return std::u16string(text.View());
}
std::u16string Number(double value, int decimals) {
    return Str(TextString(value, decimals));
}

std::u16string FrenchName(int body) {
    char16_t name[kBodyNameUnits] = {};
    BodyNameFrench(body, name, kBodyNameUnits, false);
    return name;
}

std::u16string ChartPiece(const WheelChartData& chart, bool externalChart) {
    std::u16string text;
    const TextString first = chart.person.GetFirstName();
    // A blank first name is left out together with its trailing space.
    if (!first.IsNullOrBlank()) text += Str(first) + u" ";
    // The space and " (" together put two spaces before the parenthesis, as in "Durand
    // (Interne)".
    text += Str(chart.person.GetLastName()) + u" " + u" (" +
            Str(externalChart ? kStrExternal : kStrInternal) + u")\n";
    text += Str(chart.place.GetCity()) + u"  " + Str(chart.country) + u"\n";
    // The label and the local date are both left out when the local date is not valid.
    if (chart.dateLocal.IsValid())
        text += Str(kStrLocalBirthTimeLabel) + u"\n" + Str(chart.dateLocal.ToLongText()) + u"\n";
    text += Str(kStrUtBirthTimeLabel) + u"\n" + Str(chart.dateUt.ToLongText()) + u"\n";
    text += Str(kStrYearZero) + Str(chart.zeroDate.ToIsoText()) + u"\n";
    text += Str(kStrHouseSystemLabel) + Str(chart.houseSystemCaption) + u"\n";
    return text;
}

std::u16string ComparisonPiece(Zodiac zodiac, const WheelChartData& internal,
                               const WheelChartData& external) {
    // Days from the internal chart to the external one. 2000-01-01 and 2010-01-01, both at 12h UT,
    // give 3653.
    const double days = external.dateUt.DaysSince(internal.dateUt);
    const bool samePerson = internal.person.GetLastName() == external.person.GetLastName() &&
                            internal.person.GetFirstName() == external.person.GetFirstName();
    // The date the external chart stands for when one day after birth counts as one year.
    auto progressedDate = [&](double dayCount) {
        // One day counts as one year. A difference of 10 days therefore shows the date 3652.425
        // days after the internal chart's UT.
        return u"\n(" + Str(internal.dateUt.AddDays(dayCount * kDaysPerYear).ToShortText()) + u")";
    };

    std::u16string text = u"\n" + Str(kStrDifferenceInDays) + u"=" + Number(days, 4);
    // For one person the progressed date is shown. For two, the difference is shown in years: 3653
    // / 365.2425 gives "10.00".
    if (samePerson)
        text += progressedDate(days);
    else
        text += u" (" + Number(days / kDaysPerYear, 2) + u" " + Str(kStrYears) + u")";
    // 3653 × 0.99726957 = 3643.0257.
    const double siderealDays = days * kSiderealDayRatio;
    text += u"\n" + Str(kStrDifferenceInSiderealDays) + u"=" + Number(siderealDays, 4);
    if (samePerson) text += progressedDate(siderealDays);
    text += u"\n\n";

    std::unique_ptr<BodyPairList> pairs;
    (void)FindTransitCancellations(internal.Bodies(zodiac), external.Bodies(zodiac), pairs);
    if (pairs) {
        uint16_t pair = 0;
        // Each pair packs the transiting body in its low byte and the cancelling body in its high
        // byte. GetAt returning false ends the list.
        for (int i = 0; pairs->GetAt(i, &pair); ++i) {
            text += Str(kStrTransitOf) + u" " + FrenchName(pair & 0xFF) + u" " +
                    Str(kStrCancelledBy) + u" " + FrenchName(pair >> 8) + u"\n";
        }
        while (pairs->RemoveFirst()) {
        }
    }
    return text;
}

}  // namespace

RectD DrawChartInfoBlock(Canvas& canvas, const RectD& rect, const FontSettings& fonts,
                         Zodiac zodiac, const WheelChartData& internal,
                         const WheelChartData* external, bool draw) {
    const FontSetting& info = fonts.fonts[FontSettings::kInformation];
    const wxString face = wxString::FromUTF8(platform::NearestFace(info.logFont));
    const wxFont regular(wxFontInfo(info.GetPointSize()).FaceName(face));
    const wxFont italic = regular.Italic();
    const wxFont bold = regular.Bold();
    // The colour is made fully opaque with alpha 0xFF.
    const uint32_t colour = SystemColourToArgb(info.GetColour(), 0xFF);

    RectD box = rect;
    double total = 0.0;
    auto piece = [&](const std::u16string& text, const wxFont& font) {
        const double height = SetTextInBox(canvas, text, font, colour, box, draw);
        box.y += height;
        box.height -= height;
        total += height;
    };

    // Zodiac values other than sidereal and tropical get no header line.
    if (zodiac == Zodiac::kSidereal)
        piece(Str(kStrSiderealAstrology) + u"\n", bold);
    else if (zodiac == Zodiac::kTropical)
        piece(Str(kStrTropicalAstrology) + u"\n", bold);
    piece(ChartPiece(internal, false), regular);
    if (external) {
        // The leading newline leaves an empty line between the two charts. The external chart is
        // set in italic.
        piece(u"\n" + ChartPiece(*external, true), italic);
        piece(ComparisonPiece(zodiac, internal, *external), regular);
    }
    // The width stays the rectangle's. The height is the sum of the pieces' heights, not the
    // rectangle's height.
    return {rect.x, rect.y, rect.width, total};
}

}  // namespace kv
