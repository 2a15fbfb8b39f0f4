#pragma once

// What the chart report tests share: the computed chart of the chart tests' inputs, the
// section titles, readers of the plain-text report and the reference table.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "chart/hindu_aspects.h"
#include "platform/recording_message_port.h"
#include "reports/chart_report.h"
#include "reports/text_buffer.h"
#include "settings/star_list.h"
#include "util/code_page.h"

namespace kv::report_test {

inline std::string U8(std::u16string_view text) {
    return Utf16ToUtf8(std::u16string(text));
}

// The section titles of a valid chart's report, in order.
inline const std::vector<std::string> kTitles = {
    "Données de naissance",
    "Précession des équinoxes",
    "Longitudes et latitudes tropicales des planètes",
    "Longitudes et latitudes sidérales des planètes",
    "Longitudes et latitudes tropicales héliocentriques des planètes",
    "Longitudes et latitude héliocentriques écliptiques sidérales des planètes",
    "Ascension droite et déclinaison des planètes (Equinoxe de la date)",
    "Tropicales et sidérales longitudes des maisons, signes et maisons dans le même sens",
    "Distance angulaire entre planètes",
    "Distance angulaire entre planètes et maisons, (maisons et signes dans le même sens)",
    "Lever et coucher du soleil",
    "Lunaison",
    "Force hindoues des planètes",
    "Détails force des planètes",
    "Forces hindoues des maisons, signes et maisons dans le même sens",
    "Détails forces des maisons",
    "Qualité des planètes en recoupements, aspects non pris en compte",
    "Relations entre les planètes, rasi and navamsa",
    "Qualités des aspects, rasi et navamsa",
    "Maître de l'an, du mois, du jour, de l'heure",
    "Tableau des subdivisions",
    "Bindus, avant et après réduction, par signes et par ashtakavargas",
    "Qualité simplifiée des planètes dans le système Ashtakavarga",
    "Azimut et hauteur des planètes,  Nord=0°, Sud=180°, Est=90°, Ouest=270° ",
    "Azimut et hauteur des étoiles, Nord=0°, Sud=180°, Est=90°, Ouest=270°",
};
// Indexes in kTitles of the sections the tests look into.
enum TitleIndex : size_t {
    kPlanetStrengths = 12,
    kPlanetStrengthDetails,
    kHouseStrengths,
    kHouseStrengthDetails,
    kPlanetQualities,
    kRelationships,
    kAspectQualities,
    kTimeLords,
    kVargas,
    kBindus,
    kSimplifiedQualities,
    kBodyHorizon,
    kStarHorizon,
};
inline const std::vector<std::string> kBodies = {
    "Soleil", "Lune",  "Mercure", "Vénus",   "Mars",   "Jupiter", "Saturne", "AS",    "MC",
    "Rahu",   "Kethu", "Uranus",  "Neptune", "Pluton", "Fortune", "Gulika",  "Mandi", "Arudha",
};
inline const std::vector<std::string> kHouses = {"AS", "II",   "III", "FC", "V",  "VI",
                                                 "DS", "VIII", "IX",  "MC", "XI", "XII"};

inline bool BindModule(int16_t kind, const std::string& jplFile = "") {
    EphemerisSettings s;
    s.SetModuleKind(kind);
    s.SetJplFile(TextString::FromUtf8(jplFile).GetBuffer());
    char16_t error[kModuleErrorUnits] = {};
    return LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), s, error);
}

inline constexpr auto kSeries = static_cast<int16_t>(EphemerisModuleKind::Series);

// The report of the chart tests' inputs (Paris, 2000-01-01 12:00 UT), computed once with the
// series module; each test writes a copy, with the options the chart was computed with.
class ChartReport : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        settings_ = new testing::ChartTestSettings;
        inputs_ = new testing::ChartInputs;
        inputs_->options->ephemeris.SetModuleKind(kSeries);
        computed_ = HoroscopeRecord::Create().release();
        ThreadTable threads;
        computedOk_ = BindModule(kSeries) && inputs_->SetAndCompute(*computed_, &threads);
        UnloadEphemerisModule();
    }
    static void TearDownTestSuite() {
        delete computed_;
        delete inputs_;
        delete settings_;
    }

    void SetUp() override {
        ASSERT_TRUE(computedOk_);
        chart->Assign(*computed_);
    }

    // The report in `kind`, written into the fixture's buffer.
    std::u16string Write(OutputKind kind) {
        EXPECT_TRUE(CreeTxtCarteduCiel(chart.get(), &options, &hinduAspects, starList, &buffer,
                                       platform::GetSystemValuesPort(), kind));
        return std::u16string(buffer.View());
    }
    // The bytes a save of that kind writes (ANSI for the first two RTF kinds, else UTF-8).
    std::string Saved(OutputKind kind) {
        Write(kind);
        if (kind == OutputKind::Rtf || kind == OutputKind::RtfForWord) {
            EXPECT_TRUE(buffer.MakeAnsiCopy());
            return std::string(buffer.GetAnsiCopy(), buffer.GetAnsiLength());
        }
        EXPECT_TRUE(buffer.MakeUtf8Copy());
        return std::string(buffer.GetUtf8Copy(), buffer.GetUtf8Length());
    }

    static inline testing::ChartTestSettings* settings_ = nullptr;
    static inline testing::ChartInputs* inputs_ = nullptr;
    static inline HoroscopeRecord* computed_ = nullptr;
    static inline bool computedOk_ = false;

    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>(*inputs_->options);
    std::unique_ptr<HinduAspectList> hinduAspects = CreateDefaultHinduAspects();
    std::unique_ptr<StarList> noStars;
    Shared<StarList> starList = &noStars;  // no star file unless a test sets one
    TextBuffer buffer;
    platform::RecordingMessagePort port;
};

// ---- Reading the plain-text report ----

inline std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

inline std::vector<std::string> Lines(const std::u16string& text) {
    std::vector<std::string> lines;
    std::istringstream in(U8(text));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    return cells;
}

// The rows (runs of lines holding tabs) of the n-th table after a title line, split into
// cells.
inline std::vector<std::vector<std::string>> TableRows(const std::vector<std::string>& lines,
                                                       const std::string& title, int n = 0) {
    size_t i = 0;
    while (i < lines.size() && lines[i] != title) ++i;
    std::vector<std::vector<std::string>> rows;
    for (++i; i < lines.size(); ++i) {
        if (lines[i].find('\t') != std::string::npos) {
            rows.push_back(Cells(lines[i]));
        } else if (!rows.empty()) {
            if (n-- == 0) return rows;
            rows.clear();
        }
    }
    return n == 0 ? rows : std::vector<std::vector<std::string>>{};
}

// The text after a label on the first line that begins with it, or the k-th such line.
inline std::string AfterLabel(const std::vector<std::string>& lines, const std::string& label,
                              int k = 0) {
    for (const std::string& line : lines) {
        if (line.rfind(label, 0) == 0 && k-- == 0) return line.substr(label.size());
    }
    ADD_FAILURE() << "no line " << label;
    return "";
}

// "  10d22'42.95\" Capricornus", " 0d59'44.82\" S", "18h45'09.36\"", "-0d42'13.01\"": the
// angle in degrees or hours, negative for S and W or a minus sign, plus 30 degrees per sign
// before a sign name.
inline double Angle(const std::string& text) {
    static const std::vector<std::string> kSigns = {
        "Aries", "Taurus",  "Gemini",      "Cancer",      "Leo",      "Virgo",
        "Libra", "Scorpio", "Sagittarius", "Capricornus", "Aquarius", "Pisces"};
    int whole = 0, minutes = 0, used = 0;
    char unit = 0;
    double seconds = 0;
    if (std::sscanf(text.c_str(), " %d%c%d'%lf\"%n", &whole, &unit, &minutes, &seconds, &used) !=
            4 ||
        (unit != 'd' && unit != 'h')) {
        ADD_FAILURE() << "not an angle: " << text;
        return NAN;
    }
    double value = std::abs(whole) + minutes / 60.0 + seconds / 3600;
    if (text.find_first_not_of(' ') == text.find('-')) value = -value;
    const std::string side = Trim(text.substr(used));
    if (side == "S" || side == "W") value = -value;
    for (size_t s = 0; s < kSigns.size(); ++s) {
        if (side == kSigns[s]) value += 30.0 * s;
    }
    return value;
}

// "Samedi 1 Janvier 2000 7h45'46.56\" GD" as a Julian day in universal time.
inline double JulianDay(const std::string& text) {
    static const std::vector<std::string> kMonths = {
        "Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
        "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
    int dayOfMonth = 0, yearNumber = 0, hours = 0, minutes = 0;
    double seconds = 0;
    char monthName[32] = {};
    if (std::sscanf(text.c_str(), "%*s %d %31s %d %dh%d'%lf", &dayOfMonth, monthName, &yearNumber,
                    &hours, &minutes, &seconds) != 6) {
        ADD_FAILURE() << "not a date: " << text;
        return NAN;
    }
    unsigned month = 0;
    while (month < kMonths.size() && kMonths[month] != monthName) ++month;
    using namespace std::chrono;
    const sys_days day = year_month_day{year{yearNumber}, std::chrono::month{month + 1},
                                        std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
    return 2440587.5 + day.time_since_epoch().count() +
           (hours * 3600 + minutes * 60 + seconds) / 86400;
}

// The rows of the bodies of the reference table in the position tables.
inline const std::map<std::string, int> kReferenceRows = {
    {"Soleil", kSun},      {"Lune", kMoon},       {"Mercure", kMercury}, {"Venus", kVenus},
    {"Mars", kMars},       {"Jupiter", kJupiter}, {"Saturne", kSaturn},  {"Uranus", kUranus},
    {"Neptune", kNeptune}, {"Pluton", kPluto}};

// The reference table: "key value" lines, "body name lon lat ra dec" lines, "horizon name
// azimuth altitude" lines and "star name ra dec pm_ra_cos_dec pm_dec azimuth altitude" lines.
struct Reference {
    struct Star {
        std::string name;
        std::vector<double> values;
    };
    std::map<std::string, double> values;
    std::map<std::string, std::vector<double>> bodies;
    std::map<std::string, std::vector<double>> horizon;
    std::vector<Star> stars;
};

inline Reference ReadReference() {
    Reference r;
    std::ifstream in(KV_TESTDATA_DIR "/chart_report_reference.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        const std::map<std::string, size_t> counts = {{"body", 4}, {"horizon", 2}, {"star", 6}};
        if (counts.contains(key)) {
            std::string name;
            fields >> name;
            std::vector<double> v(counts.at(key));
            for (double& x : v) fields >> x;
            if (key == "body") r.bodies[name] = v;
            if (key == "horizon") r.horizon[name] = v;
            if (key == "star") r.stars.push_back({name, v});
        } else {
            fields >> r.values[key];
        }
    }
    return r;
}

inline double DegreesApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

}  // namespace kv::report_test
