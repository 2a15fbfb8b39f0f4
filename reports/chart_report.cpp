/*
 * Writes the chart's text report into a TextBuffer through a ChartReportWriter. The report starts
 * with a head, the birth data and the precession. Then comes either every chart section or, for a
 * chart that is not valid, a single notice, and finally a tail. Each section writes a title, opens
 * a body, writes lines or a table whose columns come from sample cells, and closes the body. The
 * writer carries the chart, options and output kind to every section. Angles are shown with two
 * decimals, and a body the writer reports as not placed shows N/A instead of a position.
 */
#include "reports/chart_report.h"

#include "chart/horoscope_record.h"
#include "chart/lunation.h"
#include "chart/sidereal_time.h"
#include "reports/chart_report_sections.h"
#include "reports/chart_report_writer.h"
#include "reports/text_buffer.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

// The number of decimals given to every angle this file prints.
constexpr int kAngleDecimals = 2;

std::u16string DateText(const DateTime& date) {
    return TextOf(date.ToLongText());
}

// The longitude's degrees within its sign, a blank, the sign's name (none when the angle
// gives no sign).
std::u16string ZodiacText(AngleValue longitude) {
    // The angle is taken by value, so converting it here leaves the caller's angle in its own
    // unit.
    longitude.ConvertToDegrees();
    char16_t text[64];
    int sign = -1;
    longitude.ToZodiacText(text, 64, kAngleDecimals, &sign);
    std::u16string cell = text;
    cell += u' ';
    // When ToZodiacText finds no sign, sign stays -1 and the cell ends in a blank.
    if (sign >= 0) cell += SignNameText(sign);
    return cell;
}

// An angle in degrees with its side, N or S.
std::u16string NorthSouthText(AngleValue angle) {
    angle.ConvertToDegrees();
    angle.SetNorthSouth();
    return TextOf(angle.ToText(kAngleDecimals));
}

// The same date moved to local mean time at the birth place.
DateTime LocalMeanTime(const DateTime& dateUt, const AngleValue& longitude) {
    // The longitude in hours divided by 24 gives days: a longitude of 1 hour adds 1/24 of a day,
    // about 0.0417.
    return dateUt.AddDays(longitude.GetHours() / 24.0);
}

void WriteBirthData(ChartReportWriter& w) {
    const HoroscopeRecord& chart = w.Chart();
    const Person person = chart.GetPerson();
    const BirthPlace place = chart.GetBirthPlace();

    w.Title(kStrBirthDataTitle);
    w.OpenBody();

    w.BoldOn();
    w.Text(person.GetLastName());
    w.Text(u" ");
    w.Text(person.GetFirstName());
    w.Text(u" ");
    w.BoldOff();
    // A sex outside the three known values writes nothing after the name.
    switch (person.GetSex()) {
        case Person::kNeutral:
            w.Text(kStrNeutral);
            break;
        case Person::kMale:
            w.Text(kStrMan);
            break;
        case Person::kFemale:
            w.Text(kStrWoman);
            break;
        default:
            break;
    }
    w.NewLine();

    const TextString aka = person.GetAka();
    // A blank aka line is left out. The county below is skipped only when it is empty, so a blank
    // county still prints.
    if (!aka.IsNullOrBlank()) {
        w.Text(u"Aka: ");
        w.Text(aka);
        w.NewLine();
    }

    w.Text(kStrLocalBirthTimeLabel);
    const DateTime local = chart.GetDateLocal();
    // An invalid local time prints N/A; the UT time below is printed without that check.
    w.Text(local.IsValid() ? DateText(local) : u"N/A");
    w.NewLine();

    w.Text(kStrUtBirthTimeLabel);
    w.Text(DateText(chart.GetDateUt()));
    w.NewLine();

    w.Text(place.GetCity());
    w.Text(u" ");
    const TextString county = place.GetCounty();
    if (!county.IsNullOrEmpty()) {
        w.Text(county);
        w.Text(u" ");
    }
    w.Text(chart.GetState());
    w.Text(u" ");
    w.Text(chart.GetCountry());
    w.Text(u" ");
    w.Text(u" Lon: ");
    // Longitude and latitude are printed in whatever unit the birth place holds, not converted as
    // the positions are.
    w.Text(place.GetLongitude().ToText(kAngleDecimals));
    w.Text(u" Lat: ");
    w.Text(place.GetLatitude().ToText(kAngleDecimals));
    w.NewLine();

    w.Text(u"Rodden: ");
    w.Text(chart.GetRodden().ToText());
    w.NewLine();

    AngleValue siderealTime = chart.GetSiderealTime();
    // Sidereal time is shown in hours, not degrees.
    siderealTime.ConvertToHours();
    w.Text(kStrMeanSiderealTimeLabel);
    w.Text(u" ");
    w.Text(siderealTime.ToText(kAngleDecimals));
    w.NewLine();

    const DateTime dateUt = chart.GetDateUt();
    w.Text(kStrJulianDayUtLabel);
    w.Text(u" ");
    // Julian days are printed with two decimals.
    w.Text(NumberText(u"%.2f", dateUt.GetJd()));
    w.NewLine();

    DateTime dynamical;
    dynamical.SetNoDeltaT(true);
    dynamical.SetFromJdTT(dateUt.GetJdTT());
    w.Text(kStrJulianDayTtLabel);
    w.Text(u" ");
    w.Text(NumberText(u"%.2f", dateUt.GetJdTT()));
    w.Text(u" (");
    w.Text(dynamical.ToIsoText());
    w.Text(u") ");
    w.NewLine();

    AngleValue deltaT;
    // Delta T is the gap between the two Julian days, turned from days into hours: 0.0008 days is
    // 0.0192 hours, about 69 seconds.
    deltaT.SetHours((dateUt.GetJdTT() - dateUt.GetJd()) * 24.0);
    w.Text(u"Delta_T (ET-UT): ");
    w.Text(deltaT.ToText(kAngleDecimals));
    w.NewLine();

    const EphemerisSettings& ephemeris = w.Options().ephemeris;
    w.Text(ephemeris.ModuleCaption());
    w.NewLine();
    // Only the JPL file module prints its three extra info lines.
    if (ephemeris.GetModuleKind() == static_cast<int16_t>(EphemerisModuleKind::JplFiles)) {
        for (const TextString& info :
             {ephemeris.GetInfo1(), ephemeris.GetInfo2(), ephemeris.GetInfo3()}) {
            w.Text(info);
            w.NewLine();
        }
    }
    w.CloseBody();
}

void WritePrecession(ChartReportWriter& w) {
    const DateTime zeroDate = w.Options().astrology.GetZeroDate();
    w.Title(kStrPrecessionTitle);
    w.OpenBody();
    w.Text(kStrYearZero);
    w.Text(u" ");
    w.Text(zeroDate.ToIsoText());
    w.Text(u" JJ TE=");
    w.Text(NumberText(u"%.2f", zeroDate.GetJdTT()));
    w.NewLine();

    w.NextGroup(1);
    AngleValue ayanamsa;
    // The ayanamsa is the precession between the chart's UT date and the zero date in the options.
    AyanamsaBetween(w.Chart().GetDateUt(), zeroDate, ayanamsa);
    w.Text(kStrVernalPointPrecession);
    w.Text(u" ");
    w.Text(ayanamsa.ToDegreesText(kAngleDecimals));
    w.NewLine();
    w.CloseBody();
}

void WriteInvalidChartNotice(ChartReportWriter& w) {
    // Written in the eclipse style, in place of every chart section.
    w.StartStyle(kEclipseStyle);
    w.Text(kStrInvalidChartNoText);
    w.EndStyle(kEclipseStyle);
}

// Each column pairs a number with a sample cell: a body name with its retrograde mark, a zodiac
// position and a latitude.
constexpr ReportColumn kPositionColumns[] = {
    {7, u" Mercure (R) "},
    {18, u" 23d50'37.22\" Capricornus "},
    {8, u" 13d06'13.22\" S "},
};
constexpr int kBodyFill = 12;
constexpr int kZodiacFill = 25;

void WritePositionTable(ChartReportWriter& w, StringId title, const BodyPositionTable& table,
                        bool heliocentric) {
    w.Title(title);
    w.OpenBody();
    w.BeginTable(kPositionColumns);
    // Every body in the table gets a row, whether it is placed or not.
    for (int body = 0; body < kBodyTableSize; ++body) {
        const BodyPosition p = table.Get(body);
        std::u16string name = BodyFullName(body);
        // The retrograde mark is added to the name even when the position cells show N/A.
        if (p.IsRetrograde()) name += u" (R)";
        // Heliocentric tables have no position for any body outside Mercury to Pluto, and an
        // unplaced body shows N/A in every table.
        const bool lacking = (heliocentric && LacksHeliocentricPosition(body)) || !w.Placed(body);
        w.BeginRow();
        w.Cell(name, kBodyFill);
        w.Cell(lacking ? u"N/A" : ZodiacText(p.GetLongitude()), kZodiacFill);
        w.Cell(lacking ? u"N/A" : NorthSouthText(p.GetLatitude()));
        w.EndRow();
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

void WritePositionTables(ChartReportWriter& w) {
    const HoroscopeRecord& chart = w.Chart();
    WritePositionTable(w, kStrTropicalPositionsTitle, chart.GetTropicalPositions(), false);
    WritePositionTable(w, kStrSiderealPositionsTitle, chart.GetSiderealPositions(), false);
    WritePositionTable(w, kStrHeliocentricPositionsTitle, chart.GetHeliocentricOfDate(), true);
    WritePositionTable(w, kStrHeliocentricSiderealPositionsTitle, chart.GetHeliocentricReferred(),
                       true);
}

void WriteEquatorialPositions(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {7, u" Mercure "},
        {10, u" 03h17'44.48\" "},
        {10, u" 20d39'40.14\" N "},
    };
    const EquatorialTable table = w.Chart().GetEquatorialTable();
    w.Title(kStrRightAscensionDeclinationTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    for (int body = 0; body < kBodyTableSize; ++body) {
        const EquatorialEntry e = table.Get(body);
        const bool placed = w.Placed(body);
        w.BeginRow();
        w.Cell(BodyFullName(body), kBodyFill);
        // Right ascension is printed in hours.
        w.Cell(placed ? TextOf(e.GetRightAscension().ToHoursText(kAngleDecimals)) : u"N/A");
        w.Cell(placed ? NorthSouthText(e.GetDeclination()) : u"N/A");
        w.EndRow();
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

void WriteHouses(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {7, u" VIII "},
        {14, u" 29d37'02.56\" Capricornus "},
        {14, u" 23d38'12.25\" Sagittarius "},
    };
    const HouseCuspTable tropical = w.Chart().GetTropicalCusps();
    const HouseCuspTable sidereal = w.Chart().GetSiderealCusps();
    w.Title(kStrHouseLongitudesTitle);
    w.OpenBody();
    w.Text(kStrHouseSystemLabel);
    w.Text(w.Options().astrology.HouseSystemCaption());
    w.NewLine();

    w.NextGroup(1);
    w.BeginTable(kColumns);
    for (int house = 0; house < kHouseCount; ++house) {
        const CuspEntry cusp = tropical.Get(house);
        w.BeginRow();
        // The label uses the tropical cusp's own index; both longitude cells read the same house
        // position.
        w.Cell(HouseLabelText(cusp.GetIndex()), 5);
        w.Cell(ZodiacText(cusp.longitude), kZodiacFill);
        w.Cell(ZodiacText(sidereal.Get(house).longitude));
        w.EndRow();
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

// The ten columns of a distance table: its row labels, then nine column bodies.
constexpr int kDistanceColumnBodies = 9;
constexpr int kDistanceFill = 7;

std::u16string DistanceText(const DrishtiTable& table, int row, int column) {
    // %6.2f pads the degrees to six characters with two decimals, so 5.3 prints as "  5.30".
    return NumberText(u"%6.2f", table.GetAngle(row, column).GetDegrees());
}

void WriteDistanceTable(ChartReportWriter& w, const DrishtiTable& table, int firstColumn,
                        bool houses) {
    static constexpr std::u16string_view kSamples[] = {
        u" 319.24 ", u" 108.45 ", u" 355.14 ", u" 362.86 ", u" 276.18 ",
        u" 256.16 ", u" 288.69 ", u" 258.32 ", u" 355.14 ",
    };
    // One label column followed by nine body columns; the label sample is a house numeral or a
    // body abbreviation.
    ReportColumn columns[kDistanceColumnBodies + 1];
    columns[0] = {3, houses ? u" VIII " : u" Mer "};
    for (int i = 0; i < kDistanceColumnBodies; ++i) columns[i + 1] = {3, kSamples[i]};

    w.BeginTable(columns);
    w.BeginRow();
    // The first header cell is blank, above the row labels; each later header cell is a body name
    // with two leading blanks.
    w.Cell(u"", houses ? 5 : 3);
    // A table shows bodies firstColumn to firstColumn + 8, so the calls with 0 and then 9 cover
    // bodies 0 to 17.
    for (int c = firstColumn; c < firstColumn + kDistanceColumnBodies; ++c)
        w.Cell(u"  " + BodyFullName(c), kDistanceFill);
    w.EndRow();
    const int rows = houses ? kHouseCount : kBodyTableSize;
    for (int row = 0; row < rows; ++row) {
        w.BeginRow();
        if (houses) {
            // House labels are cut to four characters.
            w.Cell(HouseLabelText(row).substr(0, 4), 5);
        } else {
            w.Cell(BodyShortName(row));
        }
        // House rows always count as placed; a body row asks the writer whether that body is
        // placed.
        const bool rowPlaced = houses || w.Placed(row);
        for (int c = firstColumn; c < firstColumn + kDistanceColumnBodies; ++c) {
            // A body's distance to itself is left blank; an unplaced row or column body shows N/A.
            if (!houses && c == row)
                w.Cell(u"", kDistanceFill);
            else if (!rowPlaced || !w.Placed(c))
                w.Cell(u"N/A", kDistanceFill);
            else
                w.Cell(DistanceText(table, row, c), kDistanceFill);
        }
        w.EndRow();
    }
    w.EndTable();
}

void WriteBodyDistances(ChartReportWriter& w) {
    const DrishtiTable table = w.Chart().GetPlanetDrishti();
    w.Title(kStrPlanetDistancesTitle);
    w.OpenBody();
    WriteDistanceTable(w, table, 0, false);
    // The two body tables are separated by two empty lines, while the house tables below only move
    // to the next group.
    w.NewLine(2);
    w.NextGroup(0);
    WriteDistanceTable(w, table, kDistanceColumnBodies, false);
    w.CloseBodyAfterTable();
}

void WriteHouseDistances(ChartReportWriter& w) {
    const DrishtiTable table = w.Chart().GetHouseDrishti();
    w.Title(kStrPlanetHouseDistancesTitle);
    w.OpenBody();
    WriteDistanceTable(w, table, 0, true);
    w.NextGroup(2);
    WriteDistanceTable(w, table, kDistanceColumnBodies, true);
    w.CloseBodyAfterTable();
}

void WriteSunrise(ChartReportWriter& w) {
    const SunriseRecord sunrise = w.Chart().GetSunrise();
    const AngleValue longitude = w.Chart().GetBirthPlace().GetLongitude();
    auto event = [&](StringId label, const DateTime& date, StringId localLabel,
                     std::u16string_view localSeparator) {
        // A day without sunrise (polar day or night) has none of the three events.
        w.Text(label);
        w.Text(u" ");
        w.Text(date.IsValid() ? DateText(date) : u"N/A");
        w.NewLine();
        w.Text(localLabel);
        w.Text(localSeparator);
        w.Text(date.IsValid() ? DateText(LocalMeanTime(date, longitude)) : u"N/A");
        w.NewLine();
    };

    w.Title(kStrSunriseSunsetTitle);
    w.OpenBody();
    // The first two events end their local label with a colon. The next sunrise, which reuses the
    // sunrise labels, uses a blank only.
    event(kStrSunriseUt, sunrise.GetSunrise(), kStrSunriseLocalMeanTime, u": ");
    w.NextGroup(2);
    event(kStrSunsetUt, sunrise.GetSunset(), kStrSunsetLocalMeanTime, u": ");
    w.NextGroup(2);
    event(kStrSunriseUt, sunrise.GetNextSunrise(), kStrSunriseLocalMeanTime, u" ");
    w.NextGroup(2);
    w.Text(kStrSolarHourLabel);
    const int hour = sunrise.GetHourNumber();
    // A solar hour outside 1 to 24 prints N/A.
    w.Text(hour >= 1 && hour <= 24 ? TextOf(TextString(hour)) : u"N/A");
    w.NewLine();
    w.CloseBody();
}

void WriteLunation(ChartReportWriter& w) {
    const LunationRecord lunation = w.Chart().GetLunation();
    // One group a line; an eclipse line after it stands outside the body style.
    auto phase = [&](StringId label, const DateTime& date, const EclipseInfo* eclipse) {
        w.Text(label);
        w.Text(u" ");
        w.Text(DateText(date));
        w.NewLine();
        // The body style ends after every phase line, and OpenBody(0) reopens it, so the closing
        // CloseBody below always has an open body to close.
        w.EndStyle(kBodyStyle);
        if (eclipse != nullptr && eclipse->IsEclipse()) {
            // The description is written into a fixed buffer of 512 characters, whose size is
            // passed along with it.
            char16_t description[512];
            EclipseDescription(description, 512, eclipse);
            w.StartStyle(kEclipseStyle);
            w.Text(std::u16string_view(description));
            w.NewLine();
            w.EndStyle(kEclipseStyle);
        }
        w.OpenBody(0);
    };
    const EclipseInfo previousNewMoon = lunation.GetPreviousNewMoonEclipse();
    const EclipseInfo fullMoon = lunation.GetFullMoonEclipse();
    const EclipseInfo nextNewMoon = lunation.GetNextNewMoonEclipse();

    w.Title(kStrLunationTitle);
    w.OpenBody();
    phase(kStrNewMoonUt, lunation.GetPreviousNewMoon(), &previousNewMoon);
    // Quarters pass no eclipse, so only the two new moons and the full moon can add an eclipse
    // line.
    phase(kStrFirstQuarterUt, lunation.GetFirstQuarter(), nullptr);
    phase(kStrFullMoonUt, lunation.GetFullMoon(), &fullMoon);
    phase(kStrLastQuarterUt, lunation.GetLastQuarter(), nullptr);
    phase(kStrNewMoonUt, lunation.GetNextNewMoon(), &nextNewMoon);
    w.Text(kStrLunarDay);
    w.Text(u": ");
    w.Text(TextString(lunation.GetTithi()));
    w.NewLine();
    w.CloseBody();
}

// The sections of a valid chart, in report order.
void WriteChartSections(ChartReportWriter& w) {
    WritePositionTables(w);
    WriteEquatorialPositions(w);
    WriteHouses(w);
    WriteBodyDistances(w);
    WriteHouseDistances(w);
    WriteSunrise(w);
    WriteLunation(w);
    WriteIndianSections(w);
    WriteHorizonSections(w);
}

}  // namespace

// Only Mercury to Pluto have a heliocentric position; every other body index lacks one.
bool LacksHeliocentricPosition(int body) {
    switch (body) {
        case kMercury:
        case kVenus:
        case kMars:
        case kJupiter:
        case kSaturn:
        case kUranus:
        case kNeptune:
        case kPluto:
            return false;
        default:
            return true;
    }
}

bool CreeTxtCarteduCiel(HoroscopeRecord* chart, Shared<OptionsRecord> options,
                        Shared<HinduAspectList> hinduAspects, Shared<StarList> stars,
                        TextBuffer* buffer, platform::DeviceMetrics& dc, OutputKind kind) {
    // Without a buffer, nothing can be written and false is returned at once. With a buffer, it is
    // cleared first, so a missing chart, missing options or an unknown kind leaves it empty.
    if (buffer == nullptr) return false;
    buffer->Clear();
    if (chart == nullptr || options.get() == nullptr || !IsKnownKind(kind)) return false;

    ChartReportWriter w(*chart, *options, hinduAspects, stars, *buffer, dc, kind);
    w.Head();
    WriteBirthData(w);
    WritePrecession(w);
    // Birth data and precession are written even for a chart that is not valid.
    if (chart->IsValid()) {
        WriteChartSections(w);
    } else {
        WriteInvalidChartNotice(w);
    }
    w.Tail();

    // A write failure is reported to the user in an error box and makes the call return false.
    if (w.Failed()) {
        ShowBox({}, kStrCannotCreateResultsFile, kStrError, platform::MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace kv
