/*
 * Writes the strength, quality, relationship, time-lord, divisional-chart, bindu and horizon
 * sections of a chart report through a ChartReportWriter. Each section reads one table from the
 * writer's chart, turns its values into text and writes a title, a body style and tables whose
 * column widths come from sample template texts. Sections with too many columns for one table
 * split them into several tables. TitleForTableGroups closes the body it opened, each TableGroup
 * opens and closes its own style, and some sections end with a LineBreakGroup. WriteIndianSections
 * and WriteHorizonSections call the sections in a fixed order, and each section closes the body it
 * opened.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "chart/astro_rules.h"
#include "chart/hindu_aspect_rules.h"
#include "chart/qualities.h"
#include "chart/relationships.h"
#include "reports/chart_report_sections.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"
#include "settings/star_list.h"
#include "util/shared.h"

namespace kv {
namespace {

constexpr int kAngleDecimals = 2;
// Fill widths passed to Cell for full names, numbered row labels and short names.
constexpr int kNameFill = 12;
constexpr int kLabelFill = 10;
constexpr int kShortFill = 4;

// Seven characters for values above -1000 and below 1000: a blank stands for the sign of a
// value that is not negative.
// A strength that is not known (counted from a sunrise the chart does not have) is "N/A".
std::u16string SignedNumberText(double value) {
    // NaN or infinity prints as "    N/A", which has the same seven units as a number, so columns
    // stay aligned.
    if (!std::isfinite(value)) return u"    N/A";
    // For -3.5, "%07.2f" gives "-003.50". For 3.5, " %06.2f" gives " 003.50". Both are seven
    // units. A value of 1000 or more, such as 1234.5, gives " 1234.50", which is eight units.
    return NumberText(value < 0 ? u"%07.2f" : u" %06.2f", value);
}

std::u16string DecimalText(int value) {
    return TextOf(TextString(value));
}

// A value with the planet or house it belongs to, sorted on the value.
struct SortedStrength {
    double value;
    // The id is the planet or house index, which fits in a byte. It lets a row find its source
    // after sorting.
    uint8_t id;
};

// Sorted ascending with the standard quick sort, the strongest last.
template <size_t N>
void SortStrengths(std::array<SortedStrength, N>& records) {
    // std::qsort is not stable, so records with equal values come out in no set order.
    // CompareDoubles compares only the value field.
    std::qsort(records.data(), records.size(), sizeof(SortedStrength),
               [](const void* a, const void* b) {
                   // Each element's value field is passed by address, because CompareDoubles reads
                   // a double at each pointer.
                   return CompareDoubles(&static_cast<const SortedStrength*>(a)->value,
                                         &static_cast<const SortedStrength*>(b)->value);
               });
}

// The header row of a table whose first cell is empty.
void HeaderRow(ChartReportWriter& w, int firstFill, std::initializer_list<std::u16string> cells,
               int fill, bool bold = false) {
    // The first cell is blank and sits above the row labels. Only the later cells take the bold
    // flag.
    w.BeginRow();
    w.Cell(u"", firstFill);
    for (const std::u16string& cell : cells) w.Cell(cell, fill, bold);
    w.EndRow();
}

// A table written as a body group of its own, as the multi-table sections write them.
template <typename Rows>
void TableGroup(ChartReportWriter& w, std::span<const ReportColumn> columns, Rows rows) {
    // The style, the table and the two trailing line breaks form one group, so the tables of a
    // section can follow each other after a TitleForTableGroups.
    w.StartStyle(kBodyStyle);
    w.BeginTable(columns);
    rows();
    w.EndTable();
    w.NewLine(2);
    w.EndStyle(kBodyStyle);
}

// The title and a body that holds only its opening line breaks: the tables follow as groups.
void TitleForTableGroups(ChartReportWriter& w, StringId title) {
    w.Title(title);
    w.OpenBody();
    // Closes the body style that OpenBody started, so each following TableGroup opens a style of
    // its own instead of nesting inside this one.
    w.EndStyle(kBodyStyle);
}

// A last group that holds one line break.
void LineBreakGroup(ChartReportWriter& w) {
    w.StartStyle(kBodyStyle);
    w.NewLine();
    w.EndStyle(kBodyStyle);
}

void WritePlanetStrengths(ChartReportWriter& w) {
    // The template texts give the widths of the name column and the value column.
    static constexpr ReportColumn kColumns[] = {
        {15, u" Mercury "},
        {15, u" 10.56 rupas (211.19%) "},
    };
    const ShadbalaTable shadbala = w.Chart().GetShadbala();
    std::array<SortedStrength, kPlanetCount> records;
    for (int p = 0; p < kPlanetCount; ++p) {
        const double total = shadbala.Get(p).GetTotal();
        // Stores the total as a percentage of the required strength, taking 60 units as one rupa.
        // Example: a total of 330 against 5 required rupas gives 330*100/(5*60) = 110. Rows are
        // sorted on this percentage, not on rupas.
        records[p] = {total * 100.0 / (RequiredStrengthRupas(p) * 60.0), static_cast<uint8_t>(p)};
    }
    SortStrengths(records);

    w.Title(kStrPlanetStrengthsTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    // Walking the ascending records from the back lists the strongest planet first.
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        // The record holds only the percentage, so the total is read again for the rupa figure. A
        // non-finite total shows "N/A" for the whole cell.
        const double total = shadbala.Get(r->id).GetTotal();
        w.BeginRow();
        w.Cell(BodyFullName(r->id), kNameFill);
        w.Cell(std::isfinite(total) ? NumberText(u"%05.2f", total / 60.0) + u" rupas (" +
                                          NumberText(u"%06.2f", r->value) + u"%)"
                                    : u"N/A");
        w.EndRow();
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

void WritePlanetStrengthDetails(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {4, u" 17) "},    {4, u" 633.56 "}, {4, u" 404.10 "}, {4, u" 410.99 "},
        {4, u" 434.29 "}, {4, u" 374.27 "}, {4, u" 371.70 "}, {4, u" 508.96 "},
    };
    // Rows 1..16 the components in their order, row 17 the total.
    static constexpr StringId kLegend[] = {
        kStrStrengthExaltation, kStrStrengthSubdivisions, kStrStrengthMoola,
        kStrStrengthSignSex,    kStrStrengthQuadrant,     kStrStrengthDecanSex,
        kStrStrengthDirection,  kStrStrengthHour,         kStrStrengthLunation,
        kStrStrengthDayThird,   kStrStrengthTimeLords,    kStrStrengthDeclination,
        kStrStrengthWar,        kStrStrengthMotion,       kStrStrengthNatural,
        kStrStrengthAspects,    kStrStrengthTotal,
    };
    // Ties the legend to the component count: one entry for each component plus one for the total
    // row.
    static_assert(std::size(kLegend) == kShadbalaComponents + 1);
    const ShadbalaTable shadbala = w.Chart().GetShadbala();

    w.Title(kStrPlanetStrengthDetailsTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    w.BeginRow();
    w.Cell(u"", kLabelFill);
    for (int p = 0; p < kPlanetCount; ++p) {
        char16_t name[kBodyNameUnits];
        BodyName(p, name, kBodyNameUnits, true);
        // Three leading blanks push each planet name toward the right of its numeric column.
        w.Cell(u"   " + std::u16string(name));
    }
    w.EndRow();
    // Rows 1 to kShadbalaComponents show component row-1. The row after them shows the planet's
    // total.
    for (int row = 1; row <= kShadbalaComponents + 1; ++row) {
        TextString label;
        // "%2d) " gives " 1) " and "17) ", so the labels line up with the legend numbers below.
        label.Format(u"%2d) ", row);
        w.BeginRow();
        w.Cell(label.View(), kLabelFill);
        for (int p = 0; p < kPlanetCount; ++p) {
            const ShadbalaEntry entry = shadbala.Get(p);
            w.Cell(SignedNumberText(row <= kShadbalaComponents ? entry.GetComponent(row - 1)
                                                               : entry.GetTotal()));
        }
        w.EndRow();
    }
    w.EndTable();
    w.NewLine(2);
    // The legend repeats the numbering of the table rows, one line per entry of kLegend.
    for (int i = 1; i <= static_cast<int>(std::size(kLegend)); ++i) {
        TextString number;
        number.Format(u"%2d", i);
        w.Text(number);
        w.Text(u"): ");
        w.Text(kLegend[i - 1]);
        w.NewLine();
    }
    w.NewLine(2);
    w.EndStyle(kBodyStyle);
}

void WriteHouseStrengths(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {15, u" VIII "},
        {15, u" 09.56 rupas "},
    };
    const BhavaBalaTable bhavaBala = w.Chart().GetBhavaBala();
    std::array<SortedStrength, kHouseCount> records;
    for (int h = 0; h < kHouseCount; ++h)
        records[h] = {bhavaBala.Get(h).total / 60.0, static_cast<uint8_t>(h)};
    SortStrengths(records);

    w.Title(kStrHouseStrengthsTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        w.BeginRow();
        w.Cell(HouseLabelText(r->id), kNameFill);
        // A non-finite house total sorts where qsort leaves it and prints "N/A".
        w.Cell(std::isfinite(r->value) ? NumberText(u"%05.2f", r->value) + u" rupas" : u"N/A");
        w.EndRow();
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

void WriteHouseStrengthDetails(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {5, u" Aspects "},  {5, u" - 062.34 "}, {5, u" - 062.34 "}, {5, u" - 062.34 "},
        {5, u" - 062.34 "}, {5, u" - 062.34 "}, {5, u" - 062.34 "},
    };
    static constexpr int kHousesPerTable = 6;
    const BhavaBalaTable bhavaBala = w.Chart().GetBhavaBala();
    // Each row names the BhavaBalaEntry field it shows through a pointer to member. A new row
    // needs only a new entry here.
    const struct {
        StringId label;
        double BhavaBalaEntry::*value;
    } rows[] = {
        {kStrHouseStrengthLord, &BhavaBalaEntry::lordStrength},
        {kStrHouseStrengthDirection, &BhavaBalaEntry::digBala},
        {kStrHouseStrengthAspects, &BhavaBalaEntry::drishti},
        {kStrHouseStrengthTotal, &BhavaBalaEntry::total},
    };

    TitleForTableGroups(w, kStrHouseStrengthDetailsTitle);
    // Each group shows kHousesPerTable houses. With twelve houses, first takes 0 and then 6,
    // giving two tables.
    for (int first = 0; first < kHouseCount; first += kHousesPerTable) {
        TableGroup(w, kColumns, [&] {
            w.BeginRow();
            w.Cell(u"", kLabelFill);
            for (int h = first; h < first + kHousesPerTable; ++h) {
                TextString label;
                // "%6s" right-aligns the house label in six units, above the seven-unit numbers.
                label.Format(u"%6s", HouseLabelText(h).c_str());
                w.Cell(label.View());
            }
            w.EndRow();
            for (const auto& row : rows) {
                w.BeginRow();
                w.Cell(LoadResString(row.label), kLabelFill);
                for (int h = first; h < first + kHousesPerTable; ++h)
                    w.Cell(SignedNumberText(bhavaBala.Get(h).*row.value));
                w.EndRow();
            }
        });
    }
}

// The tables of sections that list the eighteen bodies against nine or ten columns, in two
// tables: their first cells are the bodies' short names.
template <typename CellText>
void BodyRows(ChartReportWriter& w, int firstColumn, int columnCount, CellText cellText,
              bool (*bold)(int column) = nullptr) {
    // Each row starts with the body's short name, followed by cellText for columns firstColumn up
    // to firstColumn+columnCount-1.
    for (int body = 0; body < kBodyTableSize; ++body) {
        w.BeginRow();
        w.Cell(BodyShortName(body), kShortFill);
        for (int c = firstColumn; c < firstColumn + columnCount; ++c)
            w.Cell(cellText(body, c), kShortFill, bold != nullptr && bold(c));
        w.EndRow();
    }
}

void WritePlanetQualities(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {4, u" Sun "}, {2, u" Sun "}, {2, u" Moo "}, {2, u" Mer "}, {2, u" Ven "}, {2, u" Mar "},
        {2, u" Jup "}, {2, u" Sat "}, {2, u" Ary "}, {2, u" NAV "}, {2, u" Rah "},
    };
    static constexpr int kColumnsPerTable = 10;
    constexpr int kAverageColumn = kQualityColumns;  // after the nineteen marks
    // Two tables of ten columns must cover the quality columns plus the average exactly. For
    // example, 19 mark columns plus the average make 20 columns, split as 0–9 and 10–19.
    static_assert(2 * kColumnsPerTable == kAverageColumn + 1);
    auto bold = [](int column) {
        return column == kMoon || column == kCuspColumn || column == kNavamsaColumn;
    };
    const QualityTable qualities = w.Chart().GetQualities();

    TitleForTableGroups(w, kStrPlanetQualitiesTitle);
    for (int first = 0; first <= kAverageColumn; first += kColumnsPerTable) {
        TableGroup(w, kColumns, [&] {
            w.BeginRow();
            w.Cell(u"", kShortFill);
            for (int c = first; c < first + kColumnsPerTable; ++c) {
                // Headers below the navamsa column are body short names. The navamsa column reads
                // "NAV", and the one after it shows the average label.
                const std::u16string head = c < kNavamsaColumn    ? BodyShortName(c)
                                            : c == kNavamsaColumn ? u"NAV"
                                                                  : LoadResString(kStrAverageShort);
                w.Cell(head, kShortFill, bold(c));
            }
            w.EndRow();
            BodyRows(
                w, first, kColumnsPerTable,
                [&](int body, int c) -> std::u16string {
                    return c < kAverageColumn ? QualityLetterAt(qualities, body, c)
                                              : QualityAverageLetter(qualities, body);
                },
                +bold);
        });
    }

    const LunationRecord lunation = w.Chart().GetLunation();
    // A negative paksha sign gives the Moon "bad". Zero and positive give "good". The same sign is
    // passed on for Mercury.
    const int8_t paksha = lunation.PakshaSign();
    w.StartStyle(kBodyStyle);
    w.Text(kStrMoonNaturalQuality);
    w.Text(u" ");
    w.Text(paksha < 0 ? kStrQualityBad : kStrQualityGood);
    w.NewLine();
    TextString mercury;
    // Mercury's quality text is built from the planet aspects of the chart and the paksha sign.
    MercuryQualityText(w.Chart().GetPlanetDrishti(), mercury, paksha);
    w.Text(kStrMercuryNaturalQuality);
    w.Text(u" ");
    w.Text(mercury);
    w.NewLine();
    w.CloseBody();
}

// Section tables over the eighteen bodies against the bodies 0..8, then 9..17.
constexpr ReportColumn kBodyPairColumns[] = {
    {3, u" Sun "}, {3, u" Sun "}, {3, u" Moo "}, {3, u" Mer "}, {3, u" Ven "},
    {3, u" Mar "}, {3, u" Jup "}, {3, u" Sat "}, {3, u" ARU "}, {3, u" ARU "},
};
// Nine bodies per table. With eighteen bodies the section writes two tables, covering bodies 0–8
// and 9–17, each with one name column plus nine body columns.
constexpr int kBodiesPerTable = 9;

template <typename CellText>
void WriteBodyPairSection(ChartReportWriter& w, StringId title, CellText cellText) {
    TitleForTableGroups(w, title);
    for (int first = 0; first < kBodyTableSize; first += kBodiesPerTable) {
        TableGroup(w, kBodyPairColumns, [&] {
            w.BeginRow();
            w.Cell(u"", kShortFill);
            for (int c = first; c < first + kBodiesPerTable; ++c)
                w.Cell(BodyShortName(c), kShortFill);
            w.EndRow();
            BodyRows(w, first, kBodiesPerTable, cellText);
        });
    }
    LineBreakGroup(w);
}

void WriteRelationships(ChartReportWriter& w) {
    const CompoundRelationshipTable table = w.Chart().GetRelationships();
    WriteBodyPairSection(w, kStrPlanetRelationshipsTitle, [&](int row, int column) {
        // Each cell joins the letters RelationshipLetter gives for indexes 0 and 1 of the same
        // pair, separated by ".".
        return std::u16string(RelationshipLetter(table, row, column, 0)) + u"." +
               RelationshipLetter(table, row, column, 1);
    });
}

void WriteAspectQualities(ChartReportWriter& w) {
    Shared<HinduAspectList> holder = w.HinduAspects();
    const HinduAspectList* list = holder.get();
    auto mark = [&](int aspected, int aspecting, int column) -> std::u16string {
        int8_t q = kNoQuality;
        // A letter is shown only when HinduAspectQuality succeeds and the quality lies between -2
        // and 2. Anything else prints "-".
        if (HinduAspectQuality(aspected, aspecting, column, &w.Chart(), list, &q) && q >= -2 &&
            q <= 2)
            return QualityLetter(q);
        return u"-";
    };
    WriteBodyPairSection(w, kStrAspectQualitiesTitle, [&](int row, int column) {
        // The row body is passed as the aspected body and the column body as the aspecting one.
        // The cusp-column mark comes first, then the navamsa-column mark.
        return mark(row, column, kCuspColumn) + u"." + mark(row, column, kNavamsaColumn);
    });
}

void WriteTimeLords(ChartReportWriter& w) {
    uint8_t lords[4];
    // Fills year, month, day and hour lords in that order, matching kLabels.
    w.Chart().GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
    static constexpr StringId kLabels[] = {kStrYear, kStrMonth, kStrDay, kStrHour};
    w.Title(kStrTimeLordsTitle);
    w.OpenBody();
    for (int i = 0; i < 4; ++i) {
        w.Text(kLabels[i]);
        w.Text(u": ");
        // A lord index that is not a planet index prints "N/A".
        w.Text(lords[i] < kPlanetCount ? BodyFullName(lords[i]) : u"N/A");
        w.NewLine();
    }
    w.CloseBody();
}

void WriteVargas(ChartReportWriter& w) {
    static constexpr int kChartsPerTable = 4;
    const VargaTable vargas = w.Chart().GetVargas();
    const ReportColumn columns[] = {
        {7, u" Mercury "},     {7, u" Capricornus "}, {7, u" Capricornus "},
        {7, u" Capricornus "}, {7, u" Capricornus "},
    };
    TitleForTableGroups(w, kStrVargaTableTitle);
    for (int first = 0; first < kVargaKindCount; first += kChartsPerTable) {
        // Clamps the last table. With ten kinds, for example, the tables cover kinds 0–3, 4–7 and
        // 8–9.
        const int last = std::min(first + kChartsPerTable, kVargaKindCount);
        // Uses one column for body names plus one per kind in this table, so a short last table
        // measures only the template columns it uses.
        TableGroup(w, std::span(columns, static_cast<size_t>(last - first + 1)), [&] {
            w.BeginRow();
            w.Cell(u"", kNameFill);
            for (int kind = first; kind < last; ++kind) {
                char16_t label[8];
                VargaLabel(kind, label, 8);
                w.Cell(label, kNameFill, true);
            }
            w.EndRow();
            for (int body = 0; body < kBodyTableSize; ++body) {
                w.BeginRow();
                w.Cell(BodyFullName(body), kNameFill, true);
                for (int kind = first; kind < last; ++kind) {
                    char16_t sign[kBodyNameUnits];
                    vargas.GetSignAndName(kind, body, sign, kBodyNameUnits);
                    // Only the D9 column is bold, in every body row.
                    w.Cell(sign, kNameFill, kind == static_cast<int>(VargaKind::D9));
                }
                w.EndRow();
            }
        });
    }
    LineBreakGroup(w);
}

void WriteBindus(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {7, u" Sagittarius "}, {3, u"  4, 0 "}, {3, u"  4, 0 "}, {3, u"  4, 0 "},   {3, u"  4, 0 "},
        {3, u"  4, 0 "},       {3, u"  4, 0 "}, {3, u"  4, 0 "}, {7, u"  33, 10 "},
    };
    constexpr int kBinduFill = 5;
    // The last slot of each sign holds its total. The slots before it hold the seven planets.
    constexpr int kTotalSlot = AshtakavargaTable::kSlots - 1;
    const AshtakavargaTable table = w.Chart().GetAshtakavarga();
    // An empty byte reads as -1.
    auto bindus = [&](int sign, int slot, bool raw) {
        // Reads the stored byte as signed, so a byte of 255 prints as -1 instead of 255.
        return static_cast<int>(static_cast<int8_t>(table.Get(sign, slot, raw)));
    };

    w.Title(kStrBindusTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    HeaderRow(
        w, kNameFill,
        {LoadResString(kStrSunShort), LoadResString(kStrMoonShort), LoadResString(kStrMercuryShort),
         LoadResString(kStrVenusShort), LoadResString(kStrMarsShort),
         LoadResString(kStrJupiterShort), LoadResString(kStrSaturnShort), LoadResString(kStrTotal)},
        kBinduFill, true);
    int total = 0;
    for (int sign = 0; sign < kSignCount; ++sign) {
        w.BeginRow();
        w.Cell(SignNameText(sign), kNameFill, true);
        for (int slot = 0; slot <= kTotalSlot; ++slot) {
            // Each cell shows the value with raw set to true, then the value with raw set to
            // false, separated by ", ". The total slot's cell is bold.
            w.Cell(DecimalText(bindus(sign, slot, true)) + u", " +
                       DecimalText(bindus(sign, slot, false)),
                   kBinduFill, slot == kTotalSlot);
            // Only the planet slots are summed, so the sign totals are not counted twice. The sum
            // is printed after the table as the total before reduction.
            if (slot < kTotalSlot) total += bindus(sign, slot, true);
        }
        w.EndRow();
    }
    w.EndTable();
    w.NewLine(2);
    w.NextGroup(0);
    w.Text(kStrTotalBindusBeforeReduction);
    w.Text(u" ");
    w.Text(DecimalText(total));
    w.NewLine();
    w.CloseBody();
}

void WriteSimplifiedQualities(ChartReportWriter& w) {
    // The ascendant's rasi sign decides every planet's functional quality below.
    const uint8_t ascendant = w.Chart().GetVargas().GetRasiSign(kAscendant);
    w.Title(kStrAshtakavargaQualitiesTitle);
    w.OpenBody();
    w.Text(u"As ");
    w.Text(SignNameText(ascendant));
    w.NewLine();
    for (int planet = 0; planet < kPlanetCount; ++planet) {
        uint8_t mark = 0;
        const uint8_t quality = FunctionalQualityForAscendant(planet, ascendant, &mark);
        // A planet with neither a quality nor a mark gets no line at all.
        if (const auto line = SimplifiedQualityLine(planet, quality, mark)) {
            w.Text(*line);
            w.NewLine();
        }
    }
    w.CloseBody();
}

void WriteBodyHorizon(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {7, u" Mercury "},
        {7, u" 258d49'58.25\" "},
        {7, u" -59d41'36.53\" "},
    };
    const HorizontalTable table = w.Chart().GetHorizontalTable();
    w.Title(kStrPlanetAzimuthAltitudeTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    for (int body = 0; body < kBodyTableSize; ++body) {
        const HorizontalEntry e = table.Get(body);
        // A body that the writer reports as not placed shows "N/A" for both azimuth and altitude.
        const bool placed = w.Placed(body);
        w.BeginRow();
        w.Cell(BodyFullName(body), kNameFill);
        w.Cell(placed ? TextOf(e.azimuth.ToDegreesText(kAngleDecimals)) : u"N/A");
        w.Cell(placed ? TextOf(e.altitude.ToDegreesText(kAngleDecimals)) : u"N/A");
        w.EndRow();
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

// A star's text cut to 20 units, "..." marking the cut.
std::u16string StarText(TextString text) {
    // The text is taken by value, so cutting it leaves the star's own text unchanged.
    text.Truncate(20, u"...");
    return TextOf(text);
}

std::u16string DegreesText(AngleValue angle) {
    // Converts a copy of the angle, leaving the star's own angle unchanged.
    angle.ConvertToDegrees();
    return TextOf(angle.ToText(kAngleDecimals));
}

void WriteStarHorizon(ChartReportWriter& w) {
    static constexpr ReportColumn kColumns[] = {
        {14, u" Alpha2 Canes Venatic... "},
        {14, u" Torcularis Septentri... "},
        {8, u" 219d51'07.21\" "},
        {8, u" - 48d53'52.10\" "},
    };
    constexpr int kStarFill = 23;
    Shared<StarList> holder = w.Stars();
    StarList* stars = holder.get();
    const DateTime dateUt = w.Chart().GetDateUt();

    w.Title(kStrStarAzimuthAltitudeTitle);
    w.OpenBody();
    w.BeginTable(kColumns);
    // Without a star list, with an invalid universal-time date, or with an empty list, the title
    // and an empty table are still written.
    if (stars != nullptr && dateUt.IsValid() && stars->GetCount() > 0) {
        // Sidereal time and latitude are read once and shared by every star's computation.
        const AngleValue siderealTime = w.Chart().GetSiderealTime();
        const AngleValue latitude = w.Chart().GetBirthPlace().GetLatitude();
        for (int i = 0; i < stars->GetCount(); ++i) {
            FixedStar* star = stars->GetAt(i);
            if (star == nullptr) continue;
            // A star without a computable place (a damaged record) reads "N/A": its record's
            // cache may still hold another chart's azimuth and altitude, or the file's.
            const bool placed = star->ComputeLocalPosition(dateUt, siderealTime, latitude);
            w.BeginRow();
            w.Cell(StarText(star->GetName()), kStarFill);
            w.Cell(StarText(star->GetText()), kStarFill);
            w.Cell(placed ? DegreesText(star->GetAzimuth()) : u"N/A");
            w.Cell(placed ? DegreesText(star->GetAltitude()) : u"N/A");
            w.EndRow();
        }
    }
    w.EndTable();
    w.CloseBodyAfterTable();
}

}  // namespace

// Comparison function for std::qsort on doubles. A comparison involving NaN returns 0, because
// neither test holds.
int CompareDoubles(const void* a, const void* b) {
    const double x = *static_cast<const double*>(a);
    const double y = *static_cast<const double*>(b);
    if (x > y) return 1;
    if (x < y) return -1;
    return 0;
}

std::optional<std::u16string> SimplifiedQualityLine(int planet, uint8_t quality, uint8_t mark) {
    // Only qualities 1, 2 and 255 and marks 1 and 255 produce text. Any other value is treated as
    // absent.
    const bool hasQuality = quality == 1 || quality == 2 || quality == 255;
    const bool hasMark = mark == 1 || mark == 255;
    if (!hasQuality && !hasMark) return std::nullopt;
    std::u16string line = BodyFullName(planet) + u": ";
    if (quality == 2) line += LoadResString(kStrQualityVeryGood);
    if (quality == 255) line += LoadResString(kStrQualityBad);
    if (quality == 1) line += LoadResString(kStrQualityGood);
    // The mark text follows any quality text after a blank. Quality 0 with mark 1 gives "Name: "
    // plus " " plus the mark text, leaving two blanks. Quality 255 with mark 1 gives "Name: " plus
    // the bad text plus " " plus the mark text.
    if (mark == 255) line += u" " + std::u16string(LoadResString(kStrQualityCannotKill));
    if (mark == 1) line += u" " + std::u16string(LoadResString(kStrQualityMayKill));
    return line;
}

// The sections are written in this order. Each one opens and closes its own title and body, so any
// of them can be moved without upsetting the others.
void WriteIndianSections(ChartReportWriter& w) {
    WritePlanetStrengths(w);
    WritePlanetStrengthDetails(w);
    WriteHouseStrengths(w);
    WriteHouseStrengthDetails(w);
    WritePlanetQualities(w);
    WriteRelationships(w);
    WriteAspectQualities(w);
    WriteTimeLords(w);
    WriteVargas(w);
    WriteBindus(w);
    WriteSimplifiedQualities(w);
}

// Bodies first, then the stars' table, each in a section of its own.
void WriteHorizonSections(ChartReportWriter& w) {
    WriteBodyHorizon(w);
    WriteStarHorizon(w);
}

}  // namespace kv
