/*
 * Draws a chart wheel from a chart source and the application's options. DrawChart copies the
 * charts' data into WheelChartData and shows the too-small notice when the target calls for it.
 * Otherwise it places the fixed stars once, then draws the single or double layout, either in one
 * pass or through Canvas::DrawInBands, and only band 0 records hover zones. PlaceWheel sizes the
 * wheel from the numeral margins and from the information block when it is shown, putting the
 * block beside or above the wheel. WheelRotation gives the angle the layouts turn the zodiac by.
 */
#include "drawing/wheel.h"

#include <algorithm>

#include "drawing/chart_info_block.h"
#include "drawing/text_layout.h"
#include "drawing/wheel_elements.h"
#include "platform/system_values_port.h"
#include "platform/wx/wx_font.h"
#include "util/guarded_math.h"

namespace kv {

// The chart's fields are copied, together with the zero date and house-system caption from the
// application's options, so the drawing reads from this snapshot.
WheelChartData WheelChartData::From(const HoroscopeRecord& chart,
                                    const OptionsRecord& application) {
    WheelChartData d;
    d.siderealTime = chart.GetSiderealTime();
    d.person = chart.GetPerson();
    d.place = chart.GetBirthPlace();
    d.country = chart.GetCountry();
    d.dateLocal = chart.GetDateLocal();
    d.dateUt = chart.GetDateUt();
    d.zeroDate = application.astrology.GetZeroDate();
    d.houseSystemCaption = application.astrology.HouseSystemCaption();
    d.sidereal = chart.GetSiderealPositions();
    d.tropical = chart.GetTropicalPositions();
    d.tropicalCusps = chart.GetTropicalCusps();
    d.siderealCusps = chart.GetSiderealCusps();
    d.horizontal = chart.GetHorizontalTable();
    d.qualities = chart.GetQualities();
    d.shadbala = chart.GetShadbala();
    d.relationships = chart.GetRelationships();
    return d;
}

// The result holds references into `o`, so it must not outlive the options record.
WheelSettings WheelSettings::Of(const OptionsRecord& o) {
    return {o.astrology,  o.fonts,   o.colours,     o.glyphStyles,
            o.houseHalos, o.display, o.exaltations, o.nakshatras};
}

void DrawChart(Canvas& canvas, const RectD& target, const ChartSource& charts,
               const WheelLists& lists, int internalIndex, int externalIndex,
               Shared<OptionsRecord> options, Shared<HoverZoneList> zones) {
    if (!options || !charts.HasChartList()) return;
    // A negative count becomes 0. Cast to unsigned, any negative index becomes huge, so one
    // comparison rejects both negatives and indices ≥ count; for example, externalIndex -1 gives
    // externalPresent false.
    const unsigned count = static_cast<unsigned>(std::max(charts.Count(), 0));
    const bool externalPresent = static_cast<unsigned>(externalIndex) < count;
    if (static_cast<unsigned>(internalIndex) >= count) return;

    // This is called before the size check, so the zones are prepared even when only the notice is
    // drawn.
    HoverZoneList* list = PrepareHoverZones(zones);
    const OptionsRecord& application = *options;
    const WheelSettings settings = WheelSettings::Of(application);
    const auto internal = std::make_unique<WheelChartData>(
        WheelChartData::From(charts.ChartAt(internalIndex), application));
    if (TargetTooSmall(target)) {
        DrawTooSmallNotice(canvas, target, settings.colours.colours[ChartColours::kPen]);
        return;
    }
    std::unique_ptr<WheelChartData> external;
    if (externalPresent) {
        external = std::make_unique<WheelChartData>(
            WheelChartData::From(charts.ChartAt(externalIndex), application));
    }
    // The single layout is used only for a tropical chart without an external chart. Sidereal
    // charts take the double layout with no external data.
    const bool single = !externalPresent && application.astrology.GetZodiac() == Zodiac::kTropical;
    // What the bands would both write is done first: the stars' places go into their records.
    PlaceStars(settings, *internal, external.get(), lists.stars);
    // Both bands draw the whole wheel; the top band, which has the less to draw, records the
    // zones.
    auto draw = [&](Canvas& band, int index) {
        // Other bands get no list, so each zone is recorded once, not once per band.
        HoverZoneList* bandZones = index == 0 ? list : nullptr;
        if (single)
            DrawSingleWheel(band, target, lists, settings, *internal, bandZones);
        else
            DrawDoubleWheel(band, target, lists, settings, *internal, external.get(), bandZones);
    };
    // A band paints a mesh gradient that runs past it over all the rows it spans (see
    // Canvas::DrawInBands): a wheel with gradient rings, whose sectors cross the bands, is
    // drawn faster in one pass.
    if (settings.display.useGradients)
        draw(canvas, 0);
    else
        canvas.DrawInBands(draw);
}

void MeasureNumeralMargins(Canvas& canvas, const FontSettings& fonts, double width, double height,
                           double* marginX, double* marginY) {
    const std::string face = platform::NearestFace(fonts.fonts[FontSettings::kInformation].logFont);
    // Em size min(W, H) / 56: an 800×600 target gives about 10.7.
    const wxFont font = canvas.FontWithEmSize(face.c_str(), std::min(width, height) / 56.0).Bold();
    const SizeD size = canvas.MeasureText(TextString(u"VIII"), font);
    *marginX = 2.0 * size.width;
    *marginY = 2.0 * size.height;
}

bool TargetTooSmall(const RectD& target) {
    // Integer division by 6: a 1920×1080 work area gives minimums of 320 wide and 180 high.
    const platform::ScreenRect work = platform::GetSystemValuesPort().WorkArea();
    return target.width < (work.right - work.left) / 6 ||
           target.height < (work.bottom - work.top) / 6;
}

WheelPlacement PlaceWheel(Canvas& canvas, const RectD& target, const WheelSettings& settings,
                          const WheelChartData& internal, const WheelChartData* external) {
    const double W = target.width, H = target.height;
    WheelPlacement p;
    MeasureNumeralMargins(canvas, settings.fonts, W, H, &p.marginX, &p.marginY);
    const double mX = p.marginX, mY = p.marginY;

    double boxWidth = W - 2.0 * mX, boxHeight = H - 2.0 * mY, boxTop = mY;
    if (settings.display.showInformation) {
        // Side layout: the wheel's box takes two thirds of the width less three margins. The
        // block's column runs from 2·mX + w0 to W − mX.
        const double w0 = 2.0 * W / 3.0 - 3.0 * mX;
        const RectD side{2.0 * mX + w0, mY, W - w0 - 3.0 * mX, H - 2.0 * mY};
        // The block is measured without drawing (false), in the side column's width.
        const double needed =
            DrawChartInfoBlock(canvas, side, settings.fonts, settings.astrology.GetZodiac(),
                               internal, external, false)
                .height;
        const double topWidth = W - 2.0 * mX, topHeight = H - 3.0 * mY - needed;
        // The layout whose box has the larger smaller side, and thus the larger radius, wins.
        // Example: W = H = 900, mX = mY = 20, needed 200 gives w0 = 540 and side 540; top gives
        // min(860, 640) = 640, so the block goes on top.
        if (std::min(topWidth, topHeight) > std::min(w0, H - 2.0 * mY)) {
            boxWidth = topWidth;
            boxHeight = topHeight;
            // With the block on top, the wheel's box starts one margin below it.
            boxTop = needed + 2.0 * mY;
            p.information = RectD{mX, mY, topWidth, needed};
        } else {
            boxWidth = w0;
            boxHeight = H - 2.0 * mY;
            boxTop = mY;
            p.information = side;
        }
    }
    p.radius = std::min(boxWidth, boxHeight) / 2.0;
    // The wheel sits against the box's left edge and is centred vertically in the box.
    p.cx = mX + p.radius;
    p.cy = boxTop + boxHeight / 2.0;
    return p;
}

double WheelRotation(const DisplaySettings& display, Zodiac zodiac,
                     const WheelChartData& internal) {
    const int dir = display.counterClockwise ? 1 : -1;
    const AngleValue ascendant = internal.Cusps(zodiac).Get(kAscendantCusp).longitude;
    if (display.horizonHorizontal &&
        internal.siderealCusps.Get(kAscendantCusp).longitude.IsDefined() && ascendant.IsDefined())
        return (dir + 1) * kPi / 2.0 - dir * ascendant.GetRadians();
    return display.zodiacOrigin.GetRadians();
}

}  // namespace kv
