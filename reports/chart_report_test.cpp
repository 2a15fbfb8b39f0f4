/*
 * Checks the written chart report against an outside reference ephemeris, against external readers
 * (pandoc for the RTF kinds, tidy and a Python word script for HTML), and against edited charts,
 * options and failing inputs. Each test works through the ChartReport fixture: it may change
 * `chart` or `options`, calls Write or Saved for one output kind, and then parses either the text
 * lines (TableRows, AfterLabel) or the buffer's style ranges. Tables and sections are found
 * through their titles in kTitles, so a title's index here follows that list's order. Tests that
 * call SetAndCompute bind the series module only for that call.
 */
#include "reports/chart_report.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/shadbala.h"
#include "platform/recording_message_port.h"
#include "reports/chart_report_test_support.h"
#include "reports/report_reader_support.h"
#include "reports/text_buffer.h"
#include "util/code_page.h"
#include "util/shared.h"

namespace kv {
namespace {

using namespace report_test;
using platform::RecordingMessagePort;

// ---- Figures against the independent ephemeris ----

TEST_F(ChartReport, PlainTextFiguresAgreeWithTheReferenceEphemeris) {
    // Each reference body holds four values: v[0] and v[1] are checked against the tropical
    // table's two columns, v[2] and v[3] against the equatorial table's.
    const Reference ref = ReadReference();
    ASSERT_EQ(ref.bodies.size(), 10u);
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));

    const auto tropical = TableRows(lines, kTitles[2]);
    const auto equatorial = TableRows(lines, kTitles[6]);
    // Both tables hold 18 rows; kReferenceRows gives the row of each of the ten reference bodies.
    ASSERT_EQ(tropical.size(), 18u);
    ASSERT_EQ(equatorial.size(), 18u);
    // The tolerance is two arc minutes, 2/60 ≈ 0.033 degree. Longitude and right ascension are
    // compared through DegreesApart, latitude and declination through a plain difference.
    const double arcMinute = 1.0 / 60;
    for (const auto& [name, v] : ref.bodies) {
        const int row = kReferenceRows.at(name);
        SCOPED_TRACE(name);
        EXPECT_LT(DegreesApart(Angle(tropical[row][1]), v[0]), 2 * arcMinute);
        EXPECT_LT(std::fabs(Angle(tropical[row][2]) - v[1]), 2 * arcMinute);
        // The equatorial table writes right ascension in hours, so it is multiplied by 15 before
        // comparing it in degrees: 2h becomes 30°.
        EXPECT_LT(DegreesApart(Angle(equatorial[row][1]) * 15, v[2]), 2 * arcMinute);
        EXPECT_LT(std::fabs(Angle(equatorial[row][2]) - v[3]), 2 * arcMinute);
    }

    // One second of time is 1/3600 hour, so sidereal time must agree within two seconds.
    const double secondHours = 1.0 / 3600;
    EXPECT_LT(
        std::fabs(Angle(AfterLabel(lines, "Temps sidéral moyen: ")) - ref.values.at("lmst_hours")),
        2 * secondHours);
    // Julian days must agree within 0.01 day, about 14.4 minutes.
    EXPECT_LT(std::fabs(std::stod(AfterLabel(lines, "Jour Julien TU: ")) - ref.values.at("jd_ut")),
              0.01);
    EXPECT_LT(std::fabs(std::stod(AfterLabel(lines, "Jour Julien TE: ")) - ref.values.at("jd_tt")),
              0.01);

    // One minute is 1/1440 day. The events must agree within two minutes. `k` picks the k-th line
    // with that label, so the second "Lever soleil TU: " is the next sunrise and the second
    // "Nouvelle lune TU: " is the next new moon.
    const double minute = 1.0 / 1440;
    const struct {
        const char* label;
        int k;
        const char* key;
    } events[] = {
        {"Lever soleil TU: ", 0, "sunrise"},           {"Coucher soleil TU: ", 0, "sunset"},
        {"Lever soleil TU: ", 1, "next_sunrise"},      {"Nouvelle lune TU: ", 0, "new_moon"},
        {"Premier quartier TU: ", 0, "first_quarter"}, {"Pleine lune TU: ", 0, "full_moon"},
        {"Dernier quartier TU: ", 0, "last_quarter"},  {"Nouvelle lune TU: ", 1, "next_new_moon"},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.key);
        EXPECT_LT(std::fabs(JulianDay(AfterLabel(lines, e.label, e.k)) - ref.values.at(e.key)),
                  2 * minute);
    }
}

// ---- Read back by other programs ----

// For each row of the tables and lines between a title and the next one, the first word of
// its first cell; lines whose first word ends with ":" are not rows. pandoc starts a table
// row only at a row definition, which "rtf for MSWord" writes once a table: its rows come back
// as one, cut here into rows of `columns` cells.
std::vector<std::string> RowHeads(const std::vector<test::ReadBlock>& blocks,
                                  const std::string& title, size_t columns) {
    // If no block matches the title, i ends at blocks.size(); the ++i below then takes it past the
    // end, and the result is empty.
    const std::vector<std::string> titleWords = test::Words(title);
    size_t i = 0;
    while (i < blocks.size() && blocks[i].words != titleWords) ++i;
    std::vector<std::string> heads;
    for (++i; i < blocks.size(); ++i) {
        const test::ReadBlock& b = blocks[i];
        bool isTitle = false;
        // The rows stop at any title of kTitles, not only the one after `title`.
        for (const std::string& t : kTitles) isTitle = isTitle || b.words == test::Words(t);
        if (isTitle) break;
        for (const auto& row : b.rows) {
            // Stepping by `columns` cuts a merged row: 54 cells read back as one row give, with
            // columns 3, the heads of cells 0, 3, …, 51, that is 18 rows.
            for (size_t c = 0; c < row.size(); c += columns)
                heads.push_back(row[c].empty() ? "" : row[c][0]);
        }
        // Blocks that are not tables count as one row each, unless they are labelled lines such as
        // "Lon: …".
        if (!b.IsTable() && !b.words.empty() && b.words[0].back() != ':')
            heads.push_back(b.words[0]);
    }
    return heads;
}

TEST_F(ChartReport, PandocReadsEverySectionAndTableRowOfTheRtfKinds) {
    test::ScratchFolder folder;
    for (OutputKind kind : {OutputKind::Rtf, OutputKind::RtfForWord, OutputKind::RtfTab}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string bytes = Saved(kind);
        // Every RTF kind must be 7-bit: each byte stays below 0x80.
        for (unsigned char c : bytes) ASSERT_LT(c, 0x80);
        const auto file = folder.Save("report.rtf", bytes);
        int status = -1;
        const std::string json =
            test::RunCommand("pandoc -f rtf -t json '" + file.string() + "'", &status);
        ASSERT_EQ(status, 0);
        const std::vector<test::ReadBlock> blocks = test::PandocBlocks(json);

        // `next` moves on only when the next expected title is met, so it reaches kTitles.size()
        // only if every title appears, in order.
        size_t next = 0;
        for (const test::ReadBlock& b : blocks) {
            if (next < kTitles.size() && b.words == test::Words(kTitles[next])) ++next;
        }
        EXPECT_EQ(next, kTitles.size()) << "missing or out of order: " << kTitles[next];
        // Titles 2 to 6 are the body tables and title 7 is the house table. Each must read back
        // with the bodies, or the houses, in order.
        for (int t = 2; t <= 6; ++t) EXPECT_EQ(RowHeads(blocks, kTitles[t], 3), kBodies) << t;
        EXPECT_EQ(RowHeads(blocks, kTitles[7], 3), kHouses);
        EXPECT_EQ(RowHeads(blocks, kTitles[kBodyHorizon], 3), kBodies);
    }
}

TEST_F(ChartReport, HtmlPassesTidyWithTheStyleElementInTheHead) {
    test::ScratchFolder folder;
    const auto file = folder.Save("report.html", Saved(OutputKind::Html));
    int status = -1;
    // tidy exits with 0 when it finds nothing, 1 for warnings only and 2 for errors.
    test::RunCommand("tidy -q -e '" + file.string() + "' 2>&1", &status);
    EXPECT_GE(status, 0);
    EXPECT_LT(status, 2);  // 1: warnings only

    // The script prints a marker line telling whether each style element sits inside or outside
    // the head.
    const std::string out = test::RunCommand(
        "/usr/bin/python3 '" KV_TESTDATA_DIR "/html_words.py' '" + file.string() + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find("\n@style in head\n"), std::string::npos);
    EXPECT_EQ(out.find("@style outside head"), std::string::npos);
}

// Every kind gives the name back as it was typed, markup characters included.
TEST_F(ChartReport, PersonNameComesBackLiterallyFromEveryKind) {
    // The name holds RTF's braces and backslash and HTML's <, >, & and quote. Each kind must
    // escape them so that its reader gives the name back unchanged.
    const std::string name = R"({Dupont}\<b>&"x")";
    Person person = chart->GetPerson();
    person.SetLastName(TextString::FromUtf8(name).GetBuffer());
    chart->SetPerson(person);

    test::ScratchFolder folder;
    // Kinds 0 to 5 are all the output kinds; 6 is rejected as unknown further down.
    for (int k = 0; k <= 5; ++k) {
        const auto kind = static_cast<OutputKind>(k);
        SCOPED_TRACE(k);
        const auto file = folder.Save("report", Saved(kind));
        int status = -1;
        std::vector<std::string> words;
        if (IsRtfKind(kind)) {
            const std::string json =
                test::RunCommand("pandoc -f rtf -t json '" + file.string() + "'", &status);
            ASSERT_EQ(status, 0);
            std::string text;
            test::Flatten(nlohmann::json::parse(json)["blocks"], text);
            words = test::Words(text);
        } else if (kind == OutputKind::Html) {
            words = test::Words(test::RunCommand(
                "/usr/bin/python3 '" KV_TESTDATA_DIR "/html_words.py' '" + file.string() + "'",
                &status));
            ASSERT_EQ(status, 0);
        } else {
            // The plain-text kinds are read straight from the buffer, with no outside reader.
            words = test::Words(U8(buffer.View()));
        }
        EXPECT_NE(std::find(words.begin(), words.end(), name), words.end());
    }
}

// In plain text the style ranges fall on the characters a text view shows, a CR LF line end
// counting one.
TEST_F(ChartReport, TitleRangesCoverExactlyTheirTitlesInDosText) {
    // DOS text ends its lines with CR LF. The style ranges are checked against the text with the
    // CRs removed, so each line end counts as one character.
    const std::u16string text = Write(OutputKind::DosText);
    ASSERT_NE(text.find(u"\r\n"), std::u16string::npos);
    std::u16string shown;
    for (char16_t c : text) {
        if (c != u'\r') shown += c;
    }
    const StyleRangeList* ranges = buffer.GetStyleRanges();
    ASSERT_NE(ranges, nullptr);
    std::vector<std::string> titles;
    for (int i = 0; i < ranges->GetCount(); ++i) {
        const StyleRange r = *ranges->GetAt(i);
        ASSERT_GE(r.end, r.start);
        ASSERT_LE(r.end, static_cast<int>(shown.size()));
        // Style 1 marks titles. Every title must be covered exactly, in kTitles order, and nothing
        // else may carry that style.
        if (r.style == 1) titles.push_back(U8(shown.substr(r.start, r.end - r.start)));
    }
    EXPECT_EQ(titles, kTitles);
}

// ---- Edge cases ----

// The JPL module's three description lines of its test file.
std::vector<std::u16string> JplInfos() {
    // On any failure (library, symbol, load or infos) the vector stays empty, and the caller's
    // size assertion reports it.
    std::vector<std::u16string> infos;
    void* module = dlopen(KV_BIN_DIR "/libstrelon.so", RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return infos;
    using LoadFn = bool (*)(const char16_t*, const char16_t*);
    using InfosFn = bool (*)(char16_t*, int32_t, char16_t*, int32_t, char16_t*, int32_t);
    using FreeFn = void (*)();
    auto load = reinterpret_cast<LoadFn>(dlsym(module, "LoadEphemeris"));
    auto getInfos = reinterpret_cast<InfosFn>(dlsym(module, "getInfos"));
    auto free = reinterpret_cast<FreeFn>(dlsym(module, "FreeEphemeris"));
    const std::u16string file =
        Utf8ToUtf16(KV_SOURCE_DIR "/ephemeris/jpl/testdata/jpleph2000-2040.405");
    // The three buffers are zeroed and each is passed with its capacity of 300 units.
    char16_t a[300] = {}, b[300] = {}, c[300] = {};
    if (load != nullptr && getInfos != nullptr && free != nullptr && load(file.c_str(), nullptr) &&
        getInfos(a, 300, b, 300, c, 300)) {
        infos = {a, b, c};
    }
    // FreeEphemeris runs whenever the symbol was found, whether or not loading succeeded.
    if (free != nullptr) free();
    dlclose(module);
    return infos;
}

// Each row changes the chart or the options, then names texts the plain-text report holds,
// and texts it must not hold.
TEST_F(ChartReport, BirthDataLinesFollowTheChartAndTheOptions) {
    const std::vector<std::u16string> jpl = JplInfos();
    ASSERT_EQ(jpl.size(), 3u);
    ASSERT_FALSE(jpl[0].empty());
    // Four texts of 254 units each make the longest place line the report has to write.
    const std::u16string a(254, u'a'), b(254, u'b'), c(254, u'c'), d(254, u'd');

    using Edit = std::function<void(HoroscopeRecord&, OptionsRecord&)>;
    auto aka = [](const char16_t* text) {
        return [text](HoroscopeRecord& chart, OptionsRecord&) {
            Person p = chart.GetPerson();
            p.SetAka(text);
            chart.SetPerson(p);
        };
    };
    // The returned edit captures `jpl` by reference. This works because `jpl` outlives every row.
    auto module = [&](EphemerisModuleKind kind) {
        return [&, kind](HoroscopeRecord&, OptionsRecord& o) {
            o.ephemeris.SetModuleKind(kind);
            o.ephemeris.SetInfos(jpl[0].c_str(), jpl[1].c_str(), jpl[2].c_str());
        };
    };
    const struct {
        const char* name;
        Edit edit;
        std::vector<std::u16string> present;
        std::vector<std::u16string> absent;
    } cases[] = {
        {"no alias", aka(u""), {u"\nDurand \u00c9lise Femme\n"}, {u"Aka"}},
        {"alias of blanks", aka(u"   "), {}, {u"Aka"}},
        {"alias", aka(u" Lili "), {u"\nAka:  Lili \n"}, {}},
        {"invalid local date",
         [](HoroscopeRecord& chart, OptionsRecord&) { chart.SetDateLocal(DateTime()); },
         {u"\nDate heure de naissance locale: N/A\n"},
         {}},
        {"four texts of 254 units",
         [&](HoroscopeRecord& chart, OptionsRecord&) {
             BirthPlace place = chart.GetBirthPlace();
             // SetCity returns whether the text was taken. If the city were refused, the place
             // line checked below would not hold `a`.
             ASSERT_TRUE(place.SetCity(a.c_str()));
             place.SetCounty(b.c_str());
             chart.SetBirthPlace(place);
             chart.SetState(c.c_str());
             chart.SetCountry(d.c_str());
         },
         {u"\n" + a + u" " + b + u" " + c + u" " + d + u"  Lon: "},
         {}},
        {"no county",
         [](HoroscopeRecord& chart, OptionsRecord&) {
             BirthPlace place = chart.GetBirthPlace();
             // With an empty county, the city and the region are separated by a single blank.
             place.SetCounty(u"");
             chart.SetBirthPlace(place);
         },
         {u"\nParis \u00cele-de-France France  Lon: "},
         {}},
        {"series module",
         module(EphemerisModuleKind::Series),
         {u"\nBdl precision (quiralt.dll)\n\n"},
         {jpl[0], jpl[1], jpl[2]}},
        {"JPL module",
         module(EphemerisModuleKind::JplFiles),
         {u"\nJPL precision (strelon.dll)\n" + jpl[0] + u"\n" + jpl[1] + u"\n" + jpl[2] + u"\n\n"},
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts again from the computed chart and a fresh copy of the options, so no
        // row's edit carries into the next.
        chart->Assign(*computed_);
        options = std::make_unique<OptionsRecord>(*inputs_->options);
        row.edit(*chart, *options);
        const std::u16string text = Write(OutputKind::UnixText);
        for (const auto& t : row.present) EXPECT_NE(text.find(t), std::u16string::npos) << U8(t);
        for (const auto& t : row.absent) EXPECT_EQ(text.find(t), std::u16string::npos) << U8(t);
    }
}

TEST_F(ChartReport, MissingInputsGiveFalseAndAnEmptyBuffer) {
    // A null holder pointer and a holder that points to a null unique_ptr are distinct cases. Both
    // must fail.
    std::unique_ptr<OptionsRecord> none;
    const struct {
        const char* name;
        HoroscopeRecord* chart;
        Shared<OptionsRecord> options;
        OutputKind kind;
    } cases[] = {
        {"no chart", nullptr, &options, OutputKind::Rtf},
        {"no options holder", chart.get(), nullptr, OutputKind::Rtf},
        {"empty options holder", chart.get(), &none, OutputKind::Rtf},
        {"unknown kind", chart.get(), &options, static_cast<OutputKind>(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is filled first, so that the length check below shows the failing call still
        // empties it.
        ASSERT_FALSE(buffer.Append(u"an earlier report"));
        EXPECT_FALSE(CreeTxtCarteduCiel(c.chart, c.options, nullptr, nullptr, &buffer,
                                        platform::GetSystemValuesPort(), c.kind));
        EXPECT_EQ(buffer.GetLength(), 0);
    }
    // A null output buffer also gives false.
    EXPECT_FALSE(CreeTxtCarteduCiel(chart.get(), &options, nullptr, nullptr, nullptr,
                                    platform::GetSystemValuesPort(), OutputKind::Rtf));
    // None of these failures opens a message box.
    EXPECT_TRUE(port.Boxes().empty());
}

TEST_F(ChartReport, AFailedAppendIsShownOnceAtTheEndAndGivesFalse) {
    // Every append fails here, yet the report must show only one error box, at the end.
    TextBuffer noMemory(0);  // holds no block: every append fails
    EXPECT_FALSE(CreeTxtCarteduCiel(chart.get(), &options, nullptr, nullptr, &noMemory,
                                    platform::GetSystemValuesPort(), OutputKind::RtfTab));
    const auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box has no owner window.
    EXPECT_TRUE(boxes[0].owner.IsNone());
    EXPECT_EQ(U8(boxes[0].text),
              "Erreur lors de la tentative de créer le fichier texte des résultats.");
    EXPECT_EQ(U8(boxes[0].caption), "Erreur");
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
}

TEST_F(ChartReport, AnInvalidChartGivesItsBirthDataAndANotice) {
    // With an invalid chart, the report keeps only the birth data and precession sections. It then
    // ends with the notice in style 2, and shows no box.
    chart->FailComputation();
    const std::u16string text = Write(OutputKind::DosText);
    EXPECT_TRUE(port.Boxes().empty());
    std::u16string shown;
    for (char16_t ch : text) {
        if (ch != u'\r') shown += ch;
    }
    const std::u16string notice =
        u"Carte du ciel invalide, impossible d'afficher le texte. La date est peut-\u00eatre hors "
        u"limite...";
    std::vector<std::pair<int, std::u16string>> ranges;
    const StyleRangeList* list = buffer.GetStyleRanges();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i) {
        const StyleRange r = *list->GetAt(i);
        // Style 0 is ordinary text and is left out. Only the titles and the notice are compared.
        if (r.style != 0) ranges.emplace_back(r.style, shown.substr(r.start, r.end - r.start));
    }
    const std::vector<std::pair<int, std::u16string>> expected = {
        {1, u"Donn\u00e9es de naissance"}, {1, u"Pr\u00e9cession des \u00e9quinoxes"}, {2, notice}};
    EXPECT_EQ(ranges, expected);
    EXPECT_TRUE(shown.ends_with(notice));
}

// The heliocentric tables write N/A for the bodies without a heliocentric position, whatever
// the table holds for them, and keep the retrograde mark of the others.
TEST_F(ChartReport, HeliocentricTablesWriteNotApplicableForBodiesWithoutOne) {
    // The Sun is given a position, and even a retrograde flag, in both heliocentric tables. The
    // report must still write N/A for it.
    const AngleValue someLongitude(100.0, AngleUnit::Degrees);
    const AngleValue someLatitude(1.0, AngleUnit::Degrees);
    const AngleValue distance(1.0, AngleUnit::None);
    for (auto get :
         {&HoroscopeRecord::GetHeliocentricOfDate, &HoroscopeRecord::GetHeliocentricReferred}) {
        // `get` is a pointer to a member function, called on the chart to copy each of the two
        // tables.
        BodyPositionTable t = (chart.get()->*get)();
        t.Set(kSun, BodyPosition(kSun, someLongitude, someLatitude, distance, 1));
        BodyPosition mercury = t.Get(kMercury);
        // Mercury has a heliocentric position, so its retrograde flag must show as "(R)" after its
        // name.
        mercury.retrograde = 1;
        t.Set(kMercury, mercury);
        if (get == &HoroscopeRecord::GetHeliocentricOfDate) {
            chart->SetHeliocentricOfDate(t);
        } else {
            chart->SetHeliocentricReferred(t);
        }
    }
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
    // Titles 4 and 5 are the two heliocentric tables.
    for (int title : {4, 5}) {
        const auto rows = TableRows(lines, kTitles[title]);
        ASSERT_EQ(rows.size(), 18u);
        for (int body = 0; body < kBodyTableSize; ++body) {
            SCOPED_TRACE(kBodies[body]);
            ASSERT_EQ(rows[body].size(), 3u);
            const bool lacking = LacksHeliocentricPosition(body);
            // The bodies without a heliocentric position are the Sun, the Moon, the Ascendant, the
            // Midheaven, Rahu, Kethu and every body from kFortune on.
            EXPECT_EQ(lacking, body == kSun || body == kMoon || body == kAscendant ||
                                   body == kMidheaven || body == kRahu || body == kKethu ||
                                   body >= kFortune);
            EXPECT_EQ(Trim(rows[body][1]) == "N/A", lacking);
            EXPECT_EQ(Trim(rows[body][2]) == "N/A", lacking);
        }
        EXPECT_EQ(Trim(rows[kMercury][0]), "Mercure (R)");
    }
}

// A chart born under a polar day or night holds no sunrise record, no time lords and no
// strengths counted from the sunrise: the report shows them as absent.
TEST_F(ChartReport, ValuesCountedFromAMissingSunriseAreShownAbsent) {
    SunriseRecord polar;
    // A polar sunrise record has no sunrise. Everything counted from it is cleared below to
    // kUndefined, the way a polar chart holds it.
    polar.SetPolar();
    chart->SetSunrise(polar);
    chart->SetTimeLords(TimeLords());
    ShadbalaTable shadbala = chart->GetShadbala();
    for (int p = 0; p < kPlanetCount; ++p) {
        ShadbalaEntry e = shadbala.Get(p);
        e.components[kTribhagaBala] = kUndefined;
        e.components[kLordsBala] = kUndefined;
        e.total = kUndefined;
        shadbala.Set(p, e);
    }
    chart->SetShadbala(shadbala);
    BhavaBalaTable houses = chart->GetBhavaBala();
    for (int h = 0; h < kHouseCount; ++h) {
        BhavaBalaEntry e = houses.Get(h);
        e.lordStrength = kUndefined;
        e.total = kUndefined;
        houses.Set(h, e);
    }
    chart->SetBhavaBala(houses);

    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
    EXPECT_EQ(AfterLabel(lines, "Lever soleil TU: "), "N/A");
    EXPECT_EQ(AfterLabel(lines, "Lever du Soleil temps local moyen: "), "N/A");
    EXPECT_EQ(AfterLabel(lines, "Coucher soleil TU: "), "N/A");
    EXPECT_EQ(AfterLabel(lines, "Lever soleil TU: ", 1), "N/A");
    EXPECT_EQ(AfterLabel(lines, "Heure solaire, [1..24]: "), "N/A");
    for (const char* lord : {"An: ", "Mois: ", "Jour: ", "Heure: "}) {
        EXPECT_EQ(AfterLabel(lines, lord), "N/A") << lord;
    }
    // The planet table has 7 rows and the house table 12. Their last column is the total, which
    // must read N/A.
    const auto planets = TableRows(lines, kTitles[kPlanetStrengths]);
    ASSERT_EQ(planets.size(), 7u);
    for (const auto& row : planets) EXPECT_EQ(Trim(row.back()), "N/A");
    const auto houseRows = TableRows(lines, kTitles[kHouseStrengths]);
    ASSERT_EQ(houseRows.size(), 12u);
    for (const auto& row : houseRows) EXPECT_EQ(Trim(row.back()), "N/A");
    const auto details = TableRows(lines, kTitles[kPlanetStrengthDetails]);
    ASSERT_EQ(details.size(), 18u);       // the header and the 17 rows
    // Row 0 is the header, so rows 10 and 11 are the tenth and eleventh components, and row 17 is
    // the total.
    for (size_t row : {10u, 11u, 17u}) {  // the thirds of the day, the lords, the total
        for (size_t p = 1; p < details[row].size(); ++p) EXPECT_EQ(Trim(details[row][p]), "N/A");
    }
    // Another component keeps its value, so only the rows counted from the sunrise read N/A.
    EXPECT_NE(Trim(details[1][1]), "N/A");
}

// Births above the polar circle under the midnight sun and the polar night: Gulika and Mandi
// have no place, so every cell counted from it reads "N/A" (their rows in the position,
// equatorial and horizon tables, their rows and columns in the distance tables), the other
// bodies keep their values, and no kind of report shows "ERROR".
TEST_F(ChartReport, PolarBirthsShowGulikaAndMandiAbsentInEveryKind) {
    const struct {
        const char* name;
        double latitude, longitude;
        DateTime ut;
    } births[] = {
        {"Tromsø, midsummer", 69.65, 18.96, DateTime(1990, 6, 21, 11, 0, 0.0)},
        {"Tromsø, midwinter", 69.65, 18.96, DateTime(1990, 12, 21, 23, 30, 0.0)},
        {"Longyearbyen, midsummer", 78.22, 15.65, DateTime(2001, 7, 5, 3, 0, 0.0)},
    };
    auto absent = [](int body) { return body == kGulika || body == kMandi; };
    for (const auto& b : births) {
        SCOPED_TRACE(b.name);
        testing::ChartInputs polar;
        polar.options->ephemeris.SetModuleKind(kSeries);
        polar.place.SetLatitude(AngleValue(b.latitude, AngleUnit::Degrees, AngleKind::NorthSouth));
        polar.place.SetLongitude(AngleValue(b.longitude, AngleUnit::Degrees, AngleKind::EastWest));
        polar.ut = b.ut;
        // Local time is set one hour after UT.
        polar.local = b.ut.AddDays(1.0 / 24.0);
        ThreadTable threads;
        // The module is bound only around the computation and unloaded before any assertion can
        // stop the test.
        ASSERT_TRUE(BindModule(kSeries));
        const bool computed = polar.SetAndCompute(*chart, &threads);
        UnloadEphemerisModule();
        ASSERT_TRUE(computed);
        ASSERT_TRUE(chart->IsValid());

        // No kind may write "ERROR" for the missing places.
        for (int k = 0; k <= 5; ++k) {
            EXPECT_EQ(U8(Write(static_cast<OutputKind>(k))).find("ERROR"), std::string::npos)
                << "kind " << k;
        }
        const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
        EXPECT_EQ(AfterLabel(lines, "Lever soleil TU: "), "N/A");
        // Titles 2, 3 and 6 are the tropical, the next position table and the equatorial tables;
        // kBodyHorizon is the horizon table of the bodies.
        for (size_t title : std::initializer_list<size_t>{2, 3, 6, kBodyHorizon}) {
            const auto rows = TableRows(lines, kTitles[title]);
            ASSERT_EQ(rows.size(), 18u) << title;
            for (int body = 0; body < kBodyTableSize; ++body) {
                ASSERT_EQ(rows[body].size(), 3u);
                for (int c : {1, 2})
                    EXPECT_EQ(Trim(rows[body][c]) == "N/A", absent(body)) << title << " " << body;
            }
        }
        for (int title : {8, 9}) {
            const bool houses = title == 9;
            for (int n = 0; n < 2; ++n) {
                const auto rows = TableRows(lines, kTitles[title], n);
                // Each distance table has a header row, then 18 body rows or 12 house rows.
                ASSERT_EQ(rows.size(), houses ? 13u : 19u);
                for (size_t r = 1; r < rows.size(); ++r) {
                    const int row = static_cast<int>(r) - 1;
                    for (int c = 1; c <= 9; ++c) {
                        // Table n shows the bodies 9n to 9n+8: with n = 1 and c = 1, the column is
                        // body 9.
                        const int column = 9 * n + c - 1;
                        // The body table's diagonal is empty, so it is skipped.
                        if (!houses && row == column) continue;
                        // A cell reads N/A when its column body is absent or, in the body table,
                        // when its row body is absent too.
                        EXPECT_EQ(Trim(rows[r][c]) == "N/A",
                                  absent(column) || (!houses && absent(row)))
                            << title << " " << row << " " << column;
                    }
                }
            }
        }
    }
}

// In the text kinds a cell is filled with blanks to its column's width, and a longer cell is
// written whole.
TEST_F(ChartReport, DosTextFillsCellsToTheirWidthsAndKeepsLongerCellsWhole) {
    // The Sun at 281.5° is 11.5° into the sign starting at 270°, which is 11°30' Capricornus: 26
    // characters. The Moon at 10° gives a shorter text, filled to 25.
    BodyPositionTable tropical = chart->GetTropicalPositions();
    const AngleValue latitude(0.0, AngleUnit::Degrees);
    const AngleValue distance(1.0, AngleUnit::None);
    tropical.Set(kSun,
                 BodyPosition(kSun, AngleValue(281.5, AngleUnit::Degrees), latitude, distance, 0));
    tropical.Set(kMoon,
                 BodyPosition(kMoon, AngleValue(10.0, AngleUnit::Degrees), latitude, distance, 0));
    chart->SetTropicalPositions(tropical);
    const std::vector<std::string> lines = Lines(Write(OutputKind::DosText));

    const auto positions = TableRows(lines, kTitles[2]);
    ASSERT_EQ(positions.size(), 18u);
    // Body names are filled to a width of 12.
    EXPECT_EQ(positions[kSun][0], "Soleil      ");
    EXPECT_EQ(Trim(positions[kSun][1]), "11d30'00.00\" Capricornus");
    EXPECT_EQ(positions[kSun][1].back(), 's');  // 26 characters: past the fill of 25
    EXPECT_EQ(Trim(positions[kMoon][1]), "10d00'00.00\" Aries");
    EXPECT_EQ(positions[kMoon][1].size(), 25u);

    const auto houses = TableRows(lines, kTitles[7]);
    ASSERT_EQ(houses.size(), 12u);
    // House heads are filled to a width of 5: "AS" gains three blanks and "VIII" gains one.
    EXPECT_EQ(houses[0][0], "AS   ");
    EXPECT_EQ(houses[7][0], "VIII ");

    const auto distances = TableRows(lines, kTitles[8]);
    ASSERT_EQ(distances.size(), 19u);
    // The distance header's first cell is three blanks. "  Soleil" is 8 characters and is written
    // whole, while "  Lune" is filled to 7.
    EXPECT_EQ(distances[0][0], "   ");
    EXPECT_EQ(distances[0][1], "  Soleil");  // longer than its fill of 7
    EXPECT_EQ(distances[0][2], "  Lune ");
    // A row head is the first three characters of the body's name.
    EXPECT_EQ(distances[1][0], "Sol");
    EXPECT_EQ(distances[1][1], "       ");
}

// The body table has an empty diagonal, the house table none; each table has nine column
// bodies, the first table Sun to MC, the second Rahu to Arudha.
TEST_F(ChartReport, DistanceTablesSplitTheBodiesInTwoAndLeaveTheDiagonalEmpty) {
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
    for (int title : {8, 9}) {
        const bool houses = title == 9;
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(std::to_string(title) + " table " + std::to_string(n));
            const auto rows = TableRows(lines, kTitles[title], n);
            ASSERT_EQ(rows.size(), houses ? 13u : 19u);
            ASSERT_EQ(rows[0].size(), 10u);
            for (int c = 1; c <= 9; ++c) EXPECT_EQ(Trim(rows[0][c]), kBodies[9 * n + c - 1]);
            for (size_t r = 1; r < rows.size(); ++r) {
                ASSERT_EQ(rows[r].size(), 10u);
                // The name is cut to three UTF-16 units before it is turned back into UTF-8, so an
                // accented name is cut by characters, not bytes.
                const std::string head =
                    houses ? kHouses[r - 1] : U8(Utf8ToUtf16(kBodies[r - 1]).substr(0, 3));
                EXPECT_EQ(Trim(rows[r][0]), head);
                for (int c = 1; c <= 9; ++c) {
                    // A cell is on the diagonal when its row's body index equals its column's body
                    // index, 9n + c − 1.
                    const bool diagonal = !houses && static_cast<int>(r - 1) == 9 * n + c - 1;
                    EXPECT_EQ(Trim(rows[r][c]).empty(), diagonal) << r << " " << c;
                }
            }
        }
    }
}

// The eclipses of a lunation follow their phase's line in the eclipse style, outside the body.
TEST_F(ChartReport, EclipsesFollowTheirPhaseInTheEclipseStyle) {
    testing::ChartInputs inputs;
    // These inputs are expected to give a lunation with a lunar eclipse at the full moon and a
    // solar eclipse at the next new moon.
    inputs.ut = DateTime(2000, 1, 10, 12, 0, 0.0);
    inputs.local = DateTime(2000, 1, 10, 13, 0, 0.0);
    ThreadTable threads;
    ASSERT_TRUE(BindModule(kSeries));
    const bool computed = inputs.SetAndCompute(*chart, &threads);
    UnloadEphemerisModule();
    ASSERT_TRUE(computed);

    const std::u16string text = Write(OutputKind::UnixText);
    const StyleRangeList* list = buffer.GetStyleRanges();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> eclipses;  // each with the line before it
    for (int i = 0; i < list->GetCount(); ++i) {
        const StyleRange r = *list->GetAt(i);
        // Style 2 marks eclipse lines.
        if (r.style != 2) continue;
        // The range starts just after the phase line's newline, at r.start − 1. Searching back
        // from r.start − 2 finds the newline before that line, so lineStart is where the phase
        // line begins.
        const size_t lineStart = text.rfind(u'\n', r.start - 2) + 1;
        const std::u16string before = text.substr(lineStart, r.start - lineStart);
        // Each entry pairs the phase label, up to its colon, with the first 15 units of the
        // eclipse text.
        eclipses.push_back(U8(before.substr(0, before.find(u':'))) + " / " +
                           U8(text.substr(r.start, 15)));
        // The range ends with its own line's newline.
        EXPECT_EQ(text[r.end - 1], u'\n');
    }
    const std::vector<std::string> expected = {"Pleine lune TU / Eclipse lunaire",
                                               "Nouvelle lune TU / Eclipse solaire"};
    EXPECT_EQ(eclipses, expected);
}

}  // namespace
}  // namespace kv
