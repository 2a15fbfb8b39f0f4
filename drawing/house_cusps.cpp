// The house cusps of one chart: arrows ending at the rim, the numerals outside it, and a hover
// zone at each arrow head.

#include <cmath>

#include "chart/astro_rules.h"
#include "chart/chart_vocabulary.h"
#include "drawing/primitives.h"
#include "drawing/wheel_elements.h"
#include "platform/wx/wx_font.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"
#include "settings/options_record.h"
#include "util/code_page.h"

namespace kv {
namespace {

constexpr int kLabelUnits = 499;
constexpr double kBarbLength = 12.0;
constexpr double kBarbDegrees = 145.0;
constexpr double kZoneRadius = 4.0;

bool IsAngular(int house) {
    return house == kAscendantCusp || house == kLowerMidheavenCusp || house == kDescendantCusp ||
           house == kMidheavenCusp;
}

// "\nAzimut: ...\nHauteur: ..." of a point of the horizontal table.
void AppendHorizontal(TextString& text, const HorizontalEntry& place) {
    text.Append(u"\n");
    text.Append(LoadResString(kStrAzimuthLabel));
    text.Append(u" ");
    text += place.azimuth.ToDegreesText(2);
    text.Append(u"\n");
    text.Append(LoadResString(kStrAltitudeLabel));
    text.Append(u" ");
    text += place.altitude.ToDegreesText(2);
}

}  // namespace

void DrawHouseCusps(const WheelFrame& frame, const WheelSettings& settings,
                    const WheelChartData& chart, const CuspArrows& arrows, HoverZoneList* zones) {
    const auto [outer, depth, numeralSize, colour, shownHouses] = arrows;
    const double penWidth = settings.colours.penWidth;
    const HouseCuspTable& cusps = chart.Cusps(settings.astrology.GetZodiac());
    const FontSettings& fonts = settings.fonts;
    const bool sameDirection = settings.astrology.signsAndHousesSameDirection != 0;
    const HorizontalTable& horizontal = chart.horizontal;
    const std::string face = platform::NearestFace(fonts.fonts[FontSettings::kInformation].logFont);
    const wxFont regular = frame.canvas.FontWithEmSize(face.c_str(), numeralSize);
    const wxFont bold = regular.Bold();
    for (int i = 0; i < kHouseCount; ++i) {
        const CuspEntry cusp = cusps.Get(i);
        if (cusp.index < 0 || !cusp.longitude.IsDefined() || !cusp.latitude.IsDefined() ||
            !SignInMask(i, static_cast<uint16_t>(shownHouses), sameDirection))
            continue;
        const bool angular = IsAngular(i);
        const double a = frame.AngleOf(cusp.longitude.GetRadians());
        const PointD from = frame.At(outer - depth, a);
        const PointD head = frame.At(outer, a);
        const Pen pen{colour, penWidth + (angular ? 1.0 : 0.0)};
        DrawArrow(frame.canvas, &pen, from, head, 1, kBarbLength, kBarbDegrees);

        char16_t label[kLabelUnits];
        HouseLabelToBuffer(static_cast<int8_t>(i), sameDirection ? 1 : 0, label, kLabelUnits);
        const TextString numeral(label);
        // The box is measured in bold and stands clear of the rim whatever the angle.
        const SizeD box = frame.canvas.MeasureText(numeral, bold);
        const PointD centre = frame.At(outer + std::hypot(box.width / 2.0, box.height / 2.0), a);
        const wxFont& font = angular ? bold : regular;
        const SizeD drawn = angular ? box : frame.canvas.MeasureText(numeral, font);
        frame.canvas.DrawText(numeral, font, colour, centre.x - drawn.width / 2.0,
                              centre.y - drawn.height / 2.0);

        if (!zones) continue;
        char16_t longitude[kLabelUnits];
        FormatLongitudeInSign(cusp.longitude, longitude, kLabelUnits);
        TextString text(numeral);
        text.Append(u" ");
        text.Append(longitude);
        if (i == kAscendantCusp) AppendHorizontal(text, horizontal.Get(kAscendant));
        if (i == kMidheavenCusp) AppendHorizontal(text, horizontal.Get(kMidheaven));
        frame.AddZone(zones, head, kZoneRadius, std::move(text));
    }
}

}  // namespace kv
