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
// the ecliptic place, then the azimuth and altitude computed for this chart ("N/A" when they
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
    text += placedLocally ? star.GetAzimuth().ToDegreesText(2) : TextString(u"N/A");
    text.Append(u" ");
    text.Append(LoadResString(kStrAltitudeLabel));
    text += placedLocally ? star.GetAltitude().ToDegreesText(2) : TextString(u"N/A");
    return text;
}

// The dates the ring reads: the dated chart's when one is given.
struct StarDates {
    const DateTime& dateUt;
    const DateTime& equinox;

    static StarDates Of(const WheelSettings& settings, const WheelChartData& chart,
                        const WheelChartData* dated) {
        const WheelChartData& dates = dated ? *dated : chart;
        return {dates.dateUt, settings.astrology.GetZodiac() != Zodiac::kSidereal ? dates.dateUt
                                                                                  : dates.zeroDate};
    }
};

}  // namespace

void PlaceStars(const WheelSettings& settings, const WheelChartData& chart,
                const WheelChartData* dated, Shared<StarList> stars) {
    if (!stars || settings.display.showStars == 0) return;
    const StarDates dates = StarDates::Of(settings, chart, dated);
    const AngleValue latitude = chart.place.GetLatitude();
    StarList& list = *stars;
    for (int i = 0; i < list.GetCount(); ++i) {
        FixedStar* star = list.GetAt(i);
        if (!star || !star->draw) continue;
        // A star whose place cannot be computed is skipped.
        if (!star->ComputePosition(dates.equinox, dates.dateUt)) continue;
        // Azimuth and altitude for the hover text; a failure shows there (see StarText).
        static_cast<void>(star->ComputeLocalPosition(dates.dateUt, chart.siderealTime, latitude));
    }
}

void DrawPlacedStars(const WheelFrame& frame, const WheelSettings& settings,
                     const WheelChartData& chart, const WheelChartData* dated, Ring ring,
                     const StarList* stars, HoverZoneList* zones) {
    if (!stars || settings.display.showStars == 0) return;
    const double outer = ring.outer, width = ring.width;
    const StarDates dates = StarDates::Of(settings, chart, dated);
    const ChartColours& colours = settings.colours;
    const double h = width / 8.0;
    for (int i = 0; i < stars->GetCount(); ++i) {
        const FixedStar* star = stars->GetAt(i);
        if (!star || !star->draw || !star->HasPosition(dates.equinox, dates.dateUt)) continue;
        const double a = frame.AngleOf(star->cacheLongitude.GetRadians());
        // Four lanes across the ring by index; the innermost one moved out a little.
        const int lane = i % kLanes;
        const double radius = outer - h - 2.0 * h * lane + (lane == kLanes - 1 ? 2.0 : 0.0);
        const PointD centre = frame.At(radius, a);
        frame.canvas.FillEllipse(colours.GetStarColour(TextString(star->spectrum)), centre.x - h,
                                 centre.y - h, 2.0 * h, 2.0 * h);
        if (frame.pen)
            frame.canvas.DrawEllipse(*frame.pen, centre.x - h, centre.y - h, 2.0 * h, 2.0 * h);
        if (!zones) continue;
        // Azimuth and altitude only when computed for this chart.
        const bool placedLocally =
            star->HasLocalPosition(dates.dateUt, chart.siderealTime, chart.place.GetLatitude());
        frame.AddZone(zones, centre, h, StarText(*star, placedLocally));
    }
}

}  // namespace kv
