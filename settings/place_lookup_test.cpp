/*
 * Tests the place and daylight-saving lookup against reference data that SetUp writes into a
 * temporary settings folder: a country directory, city files and numbered tables for each folder.
 * Lookup fills a PlaceQuery with France as the default country and a 1000-unit message, runs
 * FindPlaceAndCorrection, and turns the answer into strings so that cases can sit in tables. Other
 * tests call FindDstCorrection, ApplyDstCorrection, FindCity and FindCountry directly. One test
 * builds a table from CSV files in the test data folder and checks it against sample universal
 * times.
 */
#include "settings/place_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/city_file.h"
#include "settings/dst_correction.h"
#include "settings/place_names.h"
#include "settings/record_list.h"
#include "settings/settings_test_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::SettingsTestFolder;

// FindDstCorrection adds this text when the moved date lies within a day of a period's start or
// end; the tests look for it as a substring, because the message carries other lines before it.
constexpr char16_t kWarning[] =
    u"Attention! La date est proche d'un changement d'heure. Vérifier soigneusement la correction "
    u"proposée.";

// Every city gets the same latitude, 45.5 degrees north; only the name, county, longitude (degrees
// east, negative west) and table number vary. A table of -1 gives a city whose table file cannot
// exist.
BirthPlace City(const char16_t* name, const char16_t* county, double longitude, int16_t table) {
    BirthPlace p;
    p.SetCity(name);
    p.SetCounty(county);
    p.SetLongitude(AngleValue(longitude, AngleUnit::Degrees, AngleKind::EastWest));
    p.SetLatitude(AngleValue(45.5, AngleUnit::Degrees, AngleKind::NorthSouth));
    p.SetTimeZoneIndex(table);
    return p;
}

// owner is empty for a country and names a country for a state. The states below are given three
// spellings of their country, so finding them from "etats unis" depends on the tolerant name
// match.
CountryDirectoryEntry Entry(const char16_t* name, const char16_t* folder,
                            const char16_t* owner = u"") {
    CountryDirectoryEntry e;
    CopyBounded(e.name, name, CountryDirectoryEntry::kNameUnits);
    CopyBounded(e.folder, folder, CountryDirectoryEntry::kFolderUnits);
    CopyBounded(e.ownerCountry, owner, CountryDirectoryEntry::kNameUnits);
    return e;
}

// hours is the correction added to local time to reach universal time; 7777 marks local mean time
// instead.
DstCorrection Period(DateTime start, DateTime end, double hours, const char16_t* name) {
    DstCorrection p;
    p.start = start;
    p.end = end;
    p.correction = AngleValue(hours, AngleUnit::Hours);
    CopyBounded(p.name, name, DstCorrection::kNameUnits);
    return p;
}

// ASSERT_TRUE in a void helper only returns from the helper, so a failed save is reported while
// the caller goes on.
void SaveTable(const std::u16string& path, const std::vector<DstCorrection>& periods) {
    RecordList<DstCorrection> table;
    for (const DstCorrection& p : periods) table.Append(p);
    ASSERT_TRUE(table.Save(path.c_str()));
}

// Julian date of a whole minute; the tests compare with a tolerance of 1e-8 day, about 0.86 ms.
double Jd(int y, int mo, int d, int h, int mi) {
    return DateTime(y, mo, d, h, mi, 0.0).GetJd();
}

// Reference data: France (cities, tables in lower case as the tools program names them),
// the United States with a city file of its own and four states (Texas without cities,
// Springfield in two of them), and directory entries whose folders try to leave the countries
// folder.
class PlaceLookupTest : public ::testing::Test {
  protected:
    // Names on disk differ in case from the names the code asks for: the folder "france" for the
    // directory's "France", the file "LONLAT.KVR", the table "z1.kvr". The lookups only succeed if
    // they resolve names without regard to case.
    void SetUp() override {
        CountryDirectory directory;
        directory.Append(Entry(u"France", u"France"));
        directory.Append(Entry(u"États-Unis", u"usa"));
        directory.Append(Entry(u"Californie", u"ca", u"Etats-Unis"));
        directory.Append(Entry(u"Texas", u"tx", u"États-Unis"));
        directory.Append(Entry(u"Illinois", u"il", u"États-Unis"));
        directory.Append(Entry(u"Missouri", u"mo", u"etats unis"));
        // These two folders point outside the countries folder: one by "..", one through a "/".
        // FailuresSayWhy expects both to be refused.
        directory.Append(Entry(u"Évasion", u".."));
        directory.Append(Entry(u"Détour", u"usa/ca"));
        ASSERT_TRUE(directory.Save(folder_.Path("countries/dircountries.kvr").c_str()));
        fs::create_directories(folder_.Root() / "countries/france");  // the directory says "France"
        for (const char* state : {"ca", "tx", "il", "mo"})
            fs::create_directories(folder_.Root() / "countries/usa" / state);

        CityFile france;
        france.Append(City(u"Saint-Denis", u"Seine-Saint-Denis", 2.35, 1));
        france.Append(City(u"Saint-Denis", u"La Réunion", 55.45, 2));
        france.Append(City(u"Paris", u"Paris", 2.0, 3));
        // Table -1 makes the lookup name a file "Z-1.kvr", which is never written.
        france.Append(City(u"Nulle-Part", u"", 0.0, -1));
        // 2.3456 degrees is not a whole number of seconds of time, which exercises the rounding to
        // the hundredth.
        france.Append(City(u"Moyen-Lieu", u"", 2.3456, 3));
        // Damaged records: a latitude of 7 h (105 degrees), a longitude beyond the date line.
        BirthPlace beyondThePole = City(u"Outre-Pôle", u"", 2.0, 1);
        // The setter accepts 7 hours (105 degrees), so a record off the Earth reaches the file and
        // only the lookup can reject it.
        ASSERT_TRUE(
            beyondThePole.SetLatitude(AngleValue(7, AngleUnit::Hours, AngleKind::NorthSouth)));
        france.Append(beyondThePole);
        france.Append(City(u"Outre-Date", u"", 190.0, 1));
        ASSERT_TRUE(france.Save(folder_.Path("countries/france/LONLAT.KVR").c_str()));
        // Springfield is in both Illinois and Missouri. Kansas City is in Missouri (table 2, CST)
        // and also in the country's own file (table 1, EST), so the correction shows which file
        // won.
        const struct {
            const char* file;
            std::vector<BirthPlace> cities;
        } usa[] = {
            {"usa/ca/lonlat.kvr", {City(u"Los Angeles", u"Los Angeles", -118.25, 1)}},
            {"usa/il/lonlat.kvr",
             {City(u"Springfield", u"Sangamon", -89.65, 1), City(u"Chicago", u"Cook", -87.63, 1)}},
            {"usa/mo/lonlat.kvr",
             {City(u"Springfield", u"Greene", -93.29, 2),
              City(u"Kansas City", u"Jackson", -94.58, 2)}},
            {"usa/lonlat.kvr",
             {City(u"Washington", u"", -77.04, 1), City(u"Kansas City", u"", -94.6, 1)}},
        };
        // Texas gets a folder but no city file, for the "file not found" case.
        for (const auto& file : usa) {
            CityFile cities;
            for (const BirthPlace& city : file.cities) cities.Append(city);
            ASSERT_TRUE(cities.Save(folder_.Path(std::string("countries/") + file.file).c_str()));
        }

        // Table 1: summer time from 2000-03-26 03:00 (correction -2 h), winter before.
        SaveTable(
            folder_.Path("countries/france/z1.kvr"),
            {Period(DateTime(2000, 1, 1, 0, 0, 0), DateTime(2000, 3, 26, 1, 59, 59), -1, u"Hiver"),
             Period(DateTime(2000, 3, 26, 3, 0, 0), DateTime(2000, 10, 29, 2, 59, 59), -2,
                    u"Été")});
        // Table 3: local mean time throughout.
        SaveTable(folder_.Path("countries/france/Z3.kvr"),
                  {Period(DateTime(1800, 1, 1, 0, 0, 0), DateTime(1900, 1, 1, 0, 0, 0), 7777,
                          u"Temps moyen")});
        // Each folder numbers its own tables: table 1 is another zone in each.
        const struct {
            const char* table;
            double hours;
            const char16_t* name;
        } tables[] = {{"usa/ca/Z1.kvr", 8, u"PST"}, {"usa/il/Z1.kvr", 6, u"CST"},
                      {"usa/mo/Z2.kvr", 6, u"CST"}, {"usa/Z1.kvr", 5, u"EST"}};
        // Each US table has one period covering 2000 with a positive correction. Local noon plus 8
        // h gives 20:00 for California.
        for (const auto& t : tables) {
            SaveTable(folder_.Path(std::string("countries/") + t.table),
                      {Period(DateTime(2000, 1, 1, 0, 0, 0), DateTime(2000, 12, 31, 0, 0, 0),
                              t.hours, t.name)});
        }
    }

    // Flat copy of a PlaceAnswer; date holds the ISO text of the universal time, or is empty when
    // it is undefined.
    struct Result {
        bool ok;
        std::u16string country, state, county, city, longitude, latitude, date, message;
        int16_t table;
    };

    // date is ISO text parsed by DateTime. With withCorrection false, no local date is set, so no
    // table is opened and no correction is added to the message.
    Result Lookup(const std::u16string& country, const std::u16string& state,
                  const std::u16string& city, const std::u16string& county,
                  const std::u16string& date, bool withCorrection = true) {
        PlaceQuery query;
        query.country.Assign(country);
        query.state.Assign(state);
        query.county.Assign(county);
        query.city.Assign(city);
        query.countriesFolder.Assign(folder_.Path("countries"));
        query.defaultCountry.Assign(u"France");
        if (withCorrection) query.local = DateTime(date.c_str());
        // Large enough that the multi-line messages are never cut.
        query.messageUnits = 1000;
        PlaceAnswer answer;
        Result r;
        r.ok = FindPlaceAndCorrection(query, &answer);
        r.country = answer.country.View();
        r.state = answer.state.View();
        r.county = answer.county.View();
        r.city = answer.city.View();
        r.longitude = answer.longitude.View();
        r.latitude = answer.latitude.View();
        r.date = answer.universal.IsValid() ? answer.universal.ToIsoText().View() : u"";
        r.message = answer.message.View();
        r.table = answer.tableNumber;
        return r;
    }

    SettingsTestFolder folder_;
};

// Case, accents, blanks, hyphens, apostrophes and a trailing blank are all ignored. A missing or
// different letter still makes the names differ.
TEST(PlaceNames, MatchIgnoresCaseAccentsAndPunctuation) {
    const struct {
        const char16_t *a, *b;
        bool match;
    } cases[] = {
        {u"ile-de-france", u"Île-de-France", true},
        {u"SAINT ETIENNE", u"Saint-Étienne", true},
        {u"lhay les roses", u"L'Haÿ-les-Roses", true},
        {u"Nimes ", u"Nîmes", true},
        {u"koln", u"Köln", true},
        {u"Pari", u"Paris", false},
        {u"Lyon", u"Lyons", false},
        {u"Saint-Denis", u"Saint-Dizier", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceNamesMatch(c.a, c.b), c.match) << TextString(c.a).ToUtf8();
}

// Paris uses table 3, whose only period covers 1800-1900. A date in 2000 finds no period, yet the
// lookup still succeeds with an empty universal time.
TEST_F(PlaceLookupTest, EmptyCountryTakesTheDefaultAndCorrectsToUniversalTime) {
    const Result r = Lookup(u"", u"", u"paris", u"", u"2000-07-14 12:00:00.00 GD");
    ASSERT_TRUE(r.ok) << TextString(r.message.c_str()).ToUtf8();
    EXPECT_EQ(r.country, u"France");
    EXPECT_EQ(r.state, u"");
    EXPECT_EQ(r.city, u"Paris");
    EXPECT_EQ(r.county, u"Paris");
    EXPECT_EQ(r.table, 3);
    // The expected text comes from the same ToText(2) of a 2-degree longitude, so the test does
    // not depend on the exact text format.
    EXPECT_EQ(r.longitude, std::u16string(City(u"x", u"", 2.0, 0).GetLongitude().ToText(2).View()));
    // Z3 holds local mean time for 1800-1900 only: no period for 2000, the date is emptied.
    EXPECT_EQ(r.date, u"");
    EXPECT_EQ(r.message,
              u"Ok, ville trouvée.( trouvé en Paris )\r\n Impossible de trouver la correction.");
}

// Local mean time at 2.3456 degrees east is 9 min 22.944 s ahead: the universal time is
// carried to the hundredth of a second, as a chart line holds it.
TEST_F(PlaceLookupTest, UniversalTimeComesToTheHundredthOfASecond) {
    // The message room stays at its default here.
    PlaceQuery query;
    query.city.Assign(u"Moyen-Lieu");
    query.countriesFolder.Assign(folder_.Path("countries"));
    query.defaultCountry.Assign(u"France");
    query.local = DateTime(1850, 6, 1, 12, 0, 0.0);
    PlaceAnswer answer;
    ASSERT_TRUE(FindPlaceAndCorrection(query, &answer)) << answer.message.ToUtf8();
    EXPECT_EQ(answer.tableNumber, 3);
    // 2.3456° / 15 = 0.156373 h = 562.944 s, that is 9 min 22.944 s. 12:00:00 minus that is
    // 11:50:37.056, carried as 37.06.
    EXPECT_EQ(answer.universal.ToIsoText().ToUtf8(), "1850-06-01 11:50:37.06 GD");
    EXPECT_EQ(answer.universal, DateTime(1850, 6, 1, 11, 50, 37.06));
}

// With no state, the country's own city file, then its states in directory order; the folder
// that holds the city gives its table and its state.
TEST_F(PlaceLookupTest, CountryWithStatesSearchesItsOwnFileThenEachState) {
    // Each case asks the United States. foundState is the state whose folder held the city, or
    // empty for the country's own file. foundCounty is the county read from the record, or the
    // asked county when no record was taken.
    const struct {
        const char* what;
        std::u16string state, city, county;
        bool ok;
        std::u16string foundState, foundCounty, universal, message;
    } cases[] = {
        {"a city in the first state", u"", u"LOS ANGELES", u"", true, u"Californie",
         u"Los Angeles", u"2000-06-01 20:00:00.00 GD",
         u"Ok, ville trouvée.( trouvé en Los Angeles )\r\n Ok, correction trouvée\r\nPST"},
        {"a city in a later state", u"", u"chicago", u"", true, u"Illinois", u"Cook",
         u"2000-06-01 18:00:00.00 GD",
         u"Ok, ville trouvée.( trouvé en Cook )\r\n Ok, correction trouvée\r\nCST"},
        {"a name held by two states: the first", u"", u"Springfield", u"", true, u"Illinois",
         u"Sangamon", u"2000-06-01 18:00:00.00 GD",
         u"Ok, ville trouvée.( trouvé en Sangamon )\r\n Ok, correction trouvée\r\nCST"},
        {"the county chooses the later one", u"", u"Springfield", u"greene", true, u"Missouri",
         u"Greene", u"2000-06-01 18:00:00.00 GD",
         u"Ok, ville trouvée.( trouvé en Greene )\r\n Ok, correction trouvée\r\nCST"},
        {"the country's own file comes first", u"", u"Kansas City", u"", true, u"", u"",
         u"2000-06-01 17:00:00.00 GD",
         u"Ok, ville trouvée.( trouvé en  )\r\n Ok, correction trouvée\r\nEST"},
        {"an unknown city", u"", u"Gotham", u"", false, u"", u"", u"",
         u"Ville non trouvée."},
        {"a county none has: every state's mismatch", u"", u"Springfield", u"Cook", false, u"",
         u"Cook", u"",
         u"Ville trouvée, mais pas dans le département indiqué.( trouvé en Sangamon )\r\n"
         u"Ville trouvée, mais pas dans le département indiqué.( trouvé en Greene )\r\n"
         u"Ville non trouvée."},
        {"a typed state restricts the search", u"Missouri", u"Springfield", u"", true,
         u"Missouri", u"Greene", u"2000-06-01 18:00:00.00 GD",
         u"Ok, ville trouvée.( trouvé en Greene )\r\n Ok, correction trouvée\r\nCST"},
        {"a typed state that does not hold the city", u"missouri", u"Chicago", u"", false,
         u"missouri", u"", u"", u"Ville non trouvée."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The country is typed without accent; the answer keeps it as typed.
        const Result r = Lookup(u"etats unis", c.state, c.city, c.county, u"2000-06-01 12:00:00.00 GD");
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.country, u"etats unis");
        EXPECT_EQ(r.state, c.foundState);
        EXPECT_EQ(r.county, c.foundCounty);
        EXPECT_EQ(r.date, c.universal);
        EXPECT_EQ(r.message, c.message) << TextString(r.message.c_str()).ToUtf8();
        // A longitude is filled exactly when a city was found.
        EXPECT_EQ(r.longitude.empty(), !c.ok);
    }
}

// The same city name appears in two French counties, with different tables.
TEST_F(PlaceLookupTest, SameCityInTwoCounties) {
    // The wanted county is the second one: the mismatch line gives way to the success text.
    Result r = Lookup(u"France", u"", u"Saint-Denis", u"la reunion", u"", false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.county, u"La Réunion");
    EXPECT_EQ(r.message, u"Ok, ville trouvée.( trouvé en La Réunion )\r\n ");
    // A blank county takes the first one in the file.
    r = Lookup(u"France", u"", u"Saint-Denis", u"  ", u"2000-07-14 12:00:00.00 GD");
    ASSERT_TRUE(r.ok) << TextString(r.message.c_str()).ToUtf8();
    EXPECT_EQ(r.county, u"Seine-Saint-Denis");
    EXPECT_EQ(r.date, u"2000-07-14 10:00:00.00 GD");
    // A county that none has: every mismatch is listed, then "not found".
    r = Lookup(u"France", u"", u"Saint-Denis", u"Aude", u"2000-07-14 12:00:00.00 GD");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(
        r.message,
        u"Ville trouvée, mais pas dans le département indiqué.( trouvé en Seine-Saint-Denis )\r\n"
        u"Ville trouvée, mais pas dans le département indiqué.( trouvé en La Réunion )\r\n"
        u"Ville non trouvée.");
}

// Missing files are reported with their full path, built from the countries folder and the folder
// and file names as the lookup forms them.
TEST_F(PlaceLookupTest, FailuresSayWhy) {
    const std::u16string countries = folder_.Path("countries");
    const struct {
        std::u16string country, state, city;
        std::u16string message;
    } cases[] = {
        {u"Belgique", u"", u"Liège", u"Pays non trouvé."},
        {u"États-Unis", u"Oregon", u"Salem", u"Etat non trouvé."},
        {u"Etats-Unis", u"Texas", u"Austin",
         u"Fichier villes non trouvé." + countries + u"/usa/tx/lonlat.kvr"},
        // A city with no table (-1): the table named with -1 does not exist.
        {u"France", u"", u"Nulle part",
         u"Ok, ville trouvée.( trouvé en  )\r\n Fichier fuseaux horaires non trouvé." + countries +
             u"/france/Z-1.kvr"},
        // Folder names that would leave the countries folder are refused.
        {u"Evasion", u"", u"Paris", u"Nom de dossier refusé dans dircountries.kvr : .."},
        {u"Detour", u"", u"Los Angeles", u"Nom de dossier refusé dans dircountries.kvr : usa/ca"},
        // A city off the Earth gives no place.
        {u"France", u"", u"Outre-Pôle",
         u"Ok, ville trouvée.( trouvé en  )\r\n Erreur recherche latitude\r\n"},
        {u"France", u"", u"Outre-Date",
         u"Ok, ville trouvée.( trouvé en  )\r\n Erreur recherche longitude\r\n"},
    };
    // Every case passes a date, so the table step is reached whenever the city is found.
    for (const auto& c : cases) {
        const Result r = Lookup(c.country, c.state, c.city, u"", u"2000-07-14 12:00:00.00 GD");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message) << TextString(c.city.c_str()).ToUtf8();
        // A city found with a damaged coordinate gives no longitude or latitude text.
        if (c.message.find(u"Erreur recherche") != std::u16string::npos) {
            EXPECT_TRUE(r.longitude.empty() && r.latitude.empty());
        }
    }

    // One extra byte damages the California city file. With no state asked, the search reads the
    // country's own file and then reaches California, so the damaged file stops it before Los
    // Angeles can be found.
    std::ofstream(folder_.Root() / "countries/usa/ca/lonlat.kvr", std::ios::app) << 'x';
    EXPECT_EQ(Lookup(u"Etats-Unis", u"", u"Los Angeles", u"", u"").message,
              u"Erreur fichier villes");
    // Without the directory, the country step itself fails.
    fs::remove(folder_.Root() / "countries/dircountries.kvr");
    EXPECT_EQ(Lookup(u"France", u"", u"Paris", u"", u"").message,
              u"Impossible d'ouvrir le fichier:");
}

// The table path is written "Z1.kvr" while the file on disk is "z1.kvr". Summer time runs from
// 03:00 on 26 March (-2 h); winter time ends at 01:59:59 (-1 h).
TEST_F(PlaceLookupTest, CorrectionsAndTheWarningNearAChange) {
    const std::u16string z1 = folder_.Path("countries/france/Z1.kvr");  // on disk: z1.kvr
    const BirthPlace paris = City(u"Paris", u"", 2.0, 3);
    const struct {
        DateTime local;
        double universal;
        bool warning;
    } cases[] = {
        {DateTime(2000, 2, 10, 12, 0, 0), Jd(2000, 2, 10, 11, 0), false},
        {DateTime(2000, 7, 14, 12, 0, 0), Jd(2000, 7, 14, 10, 0), false},
        // 12 hours after the start of summer time.
        {DateTime(2000, 3, 26, 15, 0, 0), Jd(2000, 3, 26, 13, 0), true},
        {DateTime(2000, 10, 28, 12, 0, 0), Jd(2000, 10, 28, 10, 0), true},
    };
    // FindDstCorrection writes up to kDstMessageUnits units.
    char16_t message[kDstMessageUnits];
    // 10 Feb, winter: 12:00 - 1 h = 11:00. 14 Jul, summer: 10:00. 26 Mar 15:00 local is 13:00
    // universal, 10 h after the 03:00 start, so it warns. 28 Oct 10:00 is within a day of the 29
    // Oct end, so it warns too.
    for (const auto& c : cases) {
        DateTime date = c.local;
        bool found = false;
        ASSERT_TRUE(FindDstCorrection(&date, z1.c_str(), &found, &paris, message));
        EXPECT_TRUE(found);
        EXPECT_NEAR(date.GetJd(), c.universal, 1e-8);
        EXPECT_EQ(std::u16string(message).find(kWarning) != std::u16string::npos, c.warning);
    }
    // Local mean time at 2 degrees east (0.1333 h): 12:00 is 11:52 universal time.
    DateTime date(1850, 6, 1, 12, 0, 0);
    bool found = false;
    ASSERT_TRUE(FindDstCorrection(&date, folder_.Path("countries/france/Z3.kvr").c_str(), &found,
                                  &paris, message));
    EXPECT_NEAR(date.GetJd(), Jd(1850, 6, 1, 11, 52), 1e-8);
    EXPECT_EQ(std::u16string(message), u"Ok, correction trouvée\r\nTemps moyen");
    // Without a place there is no longitude: the date stays, as for a date without a period.
    date = DateTime(1850, 6, 1, 12, 0, 0);
    ASSERT_TRUE(FindDstCorrection(&date, folder_.Path("countries/france/Z3.kvr").c_str(), &found,
                                  nullptr, message));
    EXPECT_FALSE(found);
    EXPECT_NEAR(date.GetJd(), Jd(1850, 6, 1, 12, 0), 1e-8);
    // The skipped hour of spring belongs to no period.
    date = DateTime(2000, 3, 26, 2, 30, 0);
    ASSERT_TRUE(FindDstCorrection(&date, z1.c_str(), &found, &paris, message));
    EXPECT_FALSE(found);
    EXPECT_EQ(std::u16string(message), u"Impossible de trouver la correction.");
}

// A table made from the system's tz database (zdump) against the universal times of
// Python's zoneinfo; both files come from testdata/make_dst_paris.py.
TEST_F(PlaceLookupTest, ParisTableAgreesWithZoneinfo) {
    // Reads a ';'-separated file of the test data folder, skipping empty lines and lines starting
    // with '#'.
    auto lines = [](const std::string& name) {
        std::ifstream in(std::string(KV_TESTDATA_DIR) + "/" + name);
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> fields;
            std::stringstream s(line);
            for (std::string f; std::getline(s, f, ';');) fields.push_back(f);
            rows.push_back(fields);
        }
        return rows;
    };
    // Seconds are optional; at least the five fields up to the minutes must be read.
    auto parse = [](const std::string& t) {
        int y, mo, d, h, mi, sec = 0;
        EXPECT_GE(std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec), 5) << t;
        return DateTime(y, mo, d, h, mi, sec);
    };
    std::vector<DstCorrection> periods;
    // Columns: start, end, correction in hours, period name.
    for (const auto& row : lines("dst_paris_periods.csv")) {
        const std::u16string name(TextString::FromUtf8(row[3]).View());
        periods.push_back(Period(parse(row[0]), parse(row[1]), std::stod(row[2]), name.c_str()));
    }
    ASSERT_GT(periods.size(), 120u);
    const std::u16string table = folder_.Path("countries/france/Z7.kvr");
    SaveTable(table, periods);

    // Columns: local time, expected universal time, and "1" when the warning is expected.
    const auto samples = lines("dst_paris_samples.csv");
    ASSERT_EQ(samples.size(), 300u);
    int warnings = 0;
    for (const auto& row : samples) {
        DateTime date = parse(row[0]);
        bool found = false;
        char16_t message[kDstMessageUnits];
        // No place is passed, so every sample must be matched by a period with an hour correction
        // for found to be true.
        ASSERT_TRUE(FindDstCorrection(&date, table.c_str(), &found, nullptr, message));
        ASSERT_TRUE(found) << row[0];
        EXPECT_NEAR(date.GetJd(), parse(row[1]).GetJd(), 1e-8) << row[0];
        const bool warned = std::u16string(message).find(kWarning) != std::u16string::npos;
        EXPECT_EQ(warned, row[2] == "1") << row[0];
        warnings += warned;
    }
    EXPECT_EQ(warnings, 100);
}

// A correction chosen by hand: hours added to the local time, or local mean time from the
// longitude (0.1558333 h east is 2°20'15", 561 s ahead of universal time).
TEST(ApplyDstCorrection, HoursOrLocalMeanTime) {
    const DateTime local(1990, 7, 14, 14, 30, 0.0);
    struct Case {
        double correction;
        double longitudeHours;
        bool applied;
        const char* universal;
    };
    const Case cases[] = {
        {-2.0, kUndefined, true, "1990-07-14 12:30:00.00 GD"},
        {DstCorrection::kLocalMeanTime, 0.1558333, true, "1990-07-14 14:20:39.00 GD"},
        {DstCorrection::kLocalMeanTime, -0.1558333, true, "1990-07-14 14:39:21.00 GD"},
        {DstCorrection::kLocalMeanTime, kUndefined, false, "1990-07-14 14:30:00.00 GD"},
    };
    for (const Case& c : cases) {
        DateTime date = local;
        EXPECT_EQ(ApplyDstCorrection(c.correction, c.longitudeHours, &date), c.applied);
        EXPECT_EQ(date.ToIsoText().ToUtf8(), c.universal) << c.correction;
    }
}

// A null or empty table path fails. A missing table fails with its path in the message.
TEST(PlaceLookupArguments, NullsAndMissingFiles) {
    char16_t message[kDstMessageUnits];
    DateTime date(2000, 1, 1, 0, 0, 0);
    bool found = true;
    EXPECT_FALSE(FindDstCorrection(&date, nullptr, &found, nullptr, message));
    EXPECT_FALSE(FindDstCorrection(&date, u"", &found, nullptr, message));
    EXPECT_FALSE(FindDstCorrection(&date, u"/nonexistent/Z1.kvr", &found, nullptr, message));
    EXPECT_EQ(std::u16string(message), u"Fichier fuseaux horaires non trouvé./nonexistent/Z1.kvr");
    BirthPlace place;
    // A 12-unit message buffer receives 11 units plus the terminator. A null buffer still gives
    // false.
    char16_t small[12];
    EXPECT_FALSE(FindCity(&place, u"/nonexistent/lonlat.kvr", &found, small, 12));
    EXPECT_EQ(std::u16string(small), u"Fichier vil");
    EXPECT_FALSE(FindCity(&place, u"/nonexistent/lonlat.kvr", &found, nullptr, 12));
    CountryDirectoryEntry entry;
    EXPECT_FALSE(FindCountry(&entry, nullptr));
}

}  // namespace
}  // namespace kv
