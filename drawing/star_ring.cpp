// The fixed stars marked for display, as dots in the outermost ring coloured by spectral class,
// each with its hover text.

#include "drawing/wheel_elements.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "util/shared.h"

namespace kv {
namespace {

constexpr int kLanes = 4;
constexpr int kLongitudeUnits = 100;

// Name, comment, magnitude and class (or "ERROR" for a record not marked valid),
// the ecliptic place, then the azimuth and altitude computed for this chart ("ERROR" when they
// could not be: the record's cache may still hold another chart's).
TextString StarText(const FixedStar& star, bool placedLocally) {
    TextString text;
    if (star.valid != 0) {
        text = star.GetName();
        text.Append(u" ");
        text += star.GetText();
        text.Append(u"\nMag: ");
        text += TextString(star.magnitude, 2);
        text.Append(u" Spect: ");
        text.Append(star.spectrum);
    } else {
        text = TextString(u"ERROR");
    }
    char16_t longitude[kLongitudeUnits];
    FormatLongitudeInSign(star.cacheLongitude, longitude, kLongitudeUnits);
    text.Append(u"\n");
    text.Append(LoadResString(kStrLongitudeLabel));
    text.Append(longitude);
    text.Append(u" ");
    text.Append(LoadResString(kStrLatitudeLabel));
    text += star.cacheLatitude.ToDegreesText(2);
    text.Append(u"\n");
    text.Append(LoadResString(kStrAzimuthLabel));
    text += (placedLocally ? star.GetAzimuth() : AngleValue()).ToDegreesText(2);
    text.Append(u" ");
    text.Append(LoadResString(kStrAltitudeLabel));
    text += (placedLocally ? star.GetAltitude() : AngleValue()).ToDegreesText(2);
    return text;
}

}  // namespace

void DrawStarRing(const WheelFrame& frame, const WheelSettings& settings,
                  const WheelChartData& chart, const WheelChartData* dated, Ring ring,
                  Shared<StarList> stars, HoverZoneList* zones) {
    const double outer = ring.outer, width = ring.width;
    const WheelChartData& dates = dated ? *dated : chart;
    const DateTime& dateUt = dates.dateUt;
    const DateTime& zeroDate = dates.zeroDate;
    const AngleValue& siderealTime = chart.siderealTime;
    const AngleValue latitude = chart.place.GetLatitude();
    const bool showStars = settings.display.showStars != 0;
    const Zodiac zodiac = settings.astrology.GetZodiac();
    const ChartColours& colours = settings.colours;
    if (!stars || !showStars) return;
    StarList& list = *stars;
    const double h = width / 8.0;
    const DateTime& equinox = zodiac != Zodiac::kSidereal ? dateUt : zeroDate;
    for (int i = 0; i < list.GetCount(); ++i) {
        FixedStar* star = list.GetAt(i);
        if (!star || !star->draw) continue;
        // A star whose place cannot be computed is skipped.
        if (!star->ComputePosition(equinox, dateUt)) continue;
        const double a = frame.AngleOf(star->cacheLongitude.GetRadians());
        // Four lanes across the ring by index; the innermost one moved out a little.
        const int lane = i % kLanes;
        const double radius = outer - h - 2.0 * h * lane + (lane == kLanes - 1 ? 2.0 : 0.0);
        // The ring draws the longitude; azimuth and altitude are for the hover text only.
        const bool placedLocally = star->ComputeLocalPosition(dateUt, siderealTime, latitude);
        const PointD centre = frame.At(radius, a);
        frame.canvas.FillEllipse(colours.GetStarColour(TextString(star->spectrum)), centre.x - h,
                                 centre.y - h, 2.0 * h, 2.0 * h);
        if (frame.pen)
            frame.canvas.DrawEllipse(*frame.pen, centre.x - h, centre.y - h, 2.0 * h, 2.0 * h);
        if (zones) frame.AddZone(zones, centre, h, StarText(*star, placedLocally));
    }
}

}  // namespace kv
