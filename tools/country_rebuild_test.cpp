/*
 * Tests the country-tree rebuild end to end on trees written to a temporary folder. A Python
 * fixture writes a text tree and prints a manifest of its cities, while the last test writes small
 * trees inline. The fixture-based tests check the sorted directory, the checked tables and the
 * log, the handling of a link back to a parent folder, and the command's dialogs and boxes when
 * files are bad. The main test also runs the place lookup on the result and compares its universal
 * times with the fixture's own. The inline test covers the name.txt forms, table names, an empty
 * table, a tree without names and a log that cannot be opened.
 */
#include "tools/country_rebuild.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "settings/country_directory.h"
#include "settings/place_lookup.h"
#include "tools/dst_check.h"
#include "util/code_page.h"
#include "util/date_time.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::DialogStatus;
using platform::MessageIcon;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

constexpr char kFixture[] = KV_SOURCE_DIR "/settings/testdata/country_tree.py";

// Hands the path's UTF-16 form to TextString, so non-ASCII folder names reach the rebuild as they
// are.
TextString Path(const fs::path& path) { return TextString(path.u16string().c_str()); }

// Empty when the file cannot be loaded, so a missing directory shows up as a size mismatch in the
// checks.
std::vector<CountryDirectoryEntry> Entries(const fs::path& path) {
    CountryDirectory directory;
    std::vector<CountryDirectoryEntry> entries;
    if (!directory.Load(path.u16string().c_str())) return entries;
    for (int i = 0; i < directory.GetCount(); ++i) entries.push_back(*directory.GetAt(i));
    return entries;
}

// The text tree of the Python fixture module (cities from zone1970.tab, periods from zdump,
// lines in reverse order), rebuilt.
class RebuildTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    // The tests read back from it the boxes that were shown, in order.
    platform::RecordingMessagePort boxes;
    fs::path root;
    nlohmann::json manifest;

    void SetUp() override {
        root = folder / "countries";
        std::string out;
        // The fixture's "text" mode writes the tree under root and prints a JSON manifest, one
        // object per city with its zone, country, state and city, which the lookup test iterates.
        ASSERT_EQ(testing::RunTool({testing::kPython, kFixture, "text", root.string()}, &out), 0);
        manifest = nlohmann::json::parse(out);
    }

    // Each rebuild writes its log beside the tree at folder/rebuild.log, which Log reads back.
    RebuildResult Rebuild() { return RebuildCountryTree(Path(root), Path(folder / "rebuild.log")); }
    std::string Log() { return ReadFileBytes(folder / "rebuild.log"); }
};

TEST_F(RebuildTest, TheTreeIsRebuiltSortedCheckedAndFoundByThePlaceLookup) {
    const RebuildResult result = Rebuild();
    EXPECT_TRUE(result.walkOk) << Log();
    EXPECT_EQ(result.status, RebuildStatus::kDone);
    // RebuildCountryTree shows no box itself; boxes come only from the command.
    EXPECT_TRUE(boxes.Boxes().empty());

    // dircountries.kvr: one entry a name.txt, sorted, states with their country.
    const std::vector<CountryDirectoryEntry> entries = Entries(root / "dircountries.kvr");
    ASSERT_EQ(entries.size(), 10u);
    // Checked pairwise with the entries' own operator<: no entry may sort before the one preceding
    // it.
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_FALSE(entries[i] < entries[i - 1]);
    bool foundState = false;
    for (const CountryDirectoryEntry& e : entries) {
        if (std::u16string(e.name) != u"Illinois") continue;
        foundState = true;
        EXPECT_EQ(std::u16string(e.folder), u"illinois");
        // A state's entry carries its own folder name and, from the owners part of its name.txt,
        // the country.
        EXPECT_EQ(std::u16string(e.ownerCountry), u"\u00c9tats-Unis");
    }
    EXPECT_TRUE(foundState);

    // Every table passes the check; no temporary file stays but dircountries.tmp.
    int tables = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // City and table temporaries are removed after each successful save; dircountries.tmp is
        // left by the rebuild.
        if (name.ends_with(".tmp")) {
            EXPECT_EQ(name, "dircountries.tmp");
        }
        if (name.starts_with("z") && name.ends_with(".kvr")) {
            ++tables;
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            ASSERT_NE(file, nullptr);
            long count = 0;
            // Each installed table is checked again from disk and must report a positive count.
            EXPECT_TRUE(CheckDstCorrectionFile(file, &count, false)) << entry.path();
            EXPECT_GT(count, 0);
            std::fclose(file);
        }
    }
    EXPECT_EQ(tables, 8);
    // The log line keeps its exact spacing, including the space after "Directory=" and the one
    // before the newline.
    EXPECT_NE(Log().find("Record added to dircountries.tmp Country=New York Owner=\u00c9tats-Unis "
                         "Directory= new-york \n"),
              std::string::npos);

    // The main program's lookup on the result gives zoneinfo's universal time.
    const std::vector<std::string> moments = {"1950-03-01 08:00:00", "1975-06-21 14:30:00",
                                              "2001-01-15 20:00:00"};
    // The fixture's "utc" mode takes zone and local-time pairs and prints one universal time per
    // pair.
    std::vector<std::string> args = {testing::kPython, kFixture, "utc"};
    for (const auto& city : manifest) {
        for (const std::string& m : moments) {
            args.push_back(city["zone"]);
            args.push_back(m);
        }
    }
    std::string out;
    ASSERT_EQ(testing::RunTool(args, &out), 0);
    // Read line by line in the same city-then-moment order the arguments were built in, so each
    // expected line pairs with its query.
    std::istringstream expected(out);
    const std::u16string countries = root.u16string();
    for (const auto& city : manifest) {
        for (const std::string& m : moments) {
            SCOPED_TRACE(city["city"].get<std::string>() + " " + m);
            std::string ut;
            std::getline(expected, ut);
            PlaceQuery query;
            query.country.Assign(Utf8ToUtf16(city["country"].get<std::string>()));
            query.state.Assign(Utf8ToUtf16(city["state"].get<std::string>()));
            query.county.Assign(u"");
            query.city.Assign(Utf8ToUtf16(city["city"].get<std::string>()));
            query.countriesFolder.Assign(countries);
            query.defaultCountry.Assign(u"France");
            // The moments get the ".00 GD" ending, the same form the tables' period texts use.
            query.local = DateTime(Utf8ToUtf16(m + ".00 GD").c_str());
            query.messageUnits = 1000;
            PlaceAnswer answer;
            ASSERT_TRUE(FindPlaceAndCorrection(query, &answer)) << answer.message.ToUtf8();
            const DateTime& got = answer.universal;
            const std::string date = got.IsValid() ? got.ToIsoText().ToUtf8() : std::string();
            const DateTime want(TextString::FromUtf8(ut).GetBuffer());
            ASSERT_TRUE(got.IsValid()) << date;
            // 1e-6 of a day is about 0.086 seconds, so the two times must agree to well under a
            // second.
            EXPECT_NEAR(got.GetJd(), want.GetJd(), 1e-6) << date << " against " << ut;
        }
    }
}

TEST_F(RebuildTest, ALinkToAParentFolderEndsWithItsLogLine) {
    // up points at "..", which is root itself, so the walk meets root's device and inode again
    // while root is still on its path.
    fs::create_directory_symlink("..", root / "france" / "up");
    const RebuildResult result = Rebuild();
    // Reaching a folder already on the path is logged but is not a failure.
    EXPECT_TRUE(result.walkOk) << Log();
    EXPECT_EQ(result.status, RebuildStatus::kDone);
    EXPECT_NE(Log().find("Directory " + (root / "france" / "up").string() +
                         " already being rebuilt (a link to a folder above it), not entered again"),
              std::string::npos)
        << Log();
    // Still ten entries: the link adds none.
    EXPECT_EQ(Entries(root / "dircountries.kvr").size(), 10u);
}

TEST_F(RebuildTest, ABadTableIsLoggedAndTheOtherFoldersAreRebuilt) {
    // A gap of one second between two periods of the Indian table.
    const fs::path table = root / "inde" / "z1.txt";
    std::string text = ReadFileBytes(table);
    // at is the '@' ending the second line's start moment; "SS.00 GD" is eight units, so at - 8 is
    // the first digit of its seconds and the five units "SS.00" become "01.00".
    const size_t at = text.find("@", text.find("\n") + 1);  // end of the second line's start
    text.replace(at - 8, 5, "01.00");
    WriteFileBytes(table, text);
    // Cities of a folder whose text has a bad line.
    WriteFileBytes(root / "royaume-uni" / "lonlat.txt", "London@@pas une longitude@@1@\r\n");

    // The command's two dialogs are scripted: the log file, with filter index 1, and the countries
    // folder.
    platform::ScriptedDialogPort dialogs;
    dialogs.QueueFile({DialogStatus::Ok, {(folder / "rebuild.log").u16string()}, 1});
    dialogs.QueueFolder({DialogStatus::Ok, root.u16string()});
    tools::RebuildCountryDirectory(platform::OwnerHandle(0x53));

    const std::string log = Log();
    // The check failure is logged under z1.tmp, the file that was checked.
    EXPECT_NE(log.find("*** Error time zone file " + (root / "inde" / "z1.tmp").string() +
                       " has errors \n"),
              std::string::npos)
        << log;
    // The bad line makes the translation of lonlat.txt fail for that folder.
    EXPECT_NE(log.find("*** Error translating " + (root / "royaume-uni" / "lonlat.txt").string()),
              std::string::npos);
    EXPECT_FALSE(fs::exists(root / "inde" / "z1.kvr"));  // a bad table is not installed
    // Later files of a failed folder still run, since each call in RebuildFolder comes before &&
    // ok.
    EXPECT_TRUE(fs::exists(root / "inde" / "lonlat.kvr"));
    EXPECT_TRUE(fs::exists(root / "france" / "z1.kvr"));
    // Failures during the walk do not stop the directory from being written.
    EXPECT_EQ(Entries(root / "dircountries.kvr").size(), 10u);

    const auto shown = boxes.Boxes();
    // Four boxes: the backup question, the invalid line raised while translating lonlat.txt, the
    // rebuild-errors box for walkOk false, and the done box, since the directory was still
    // written.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, u"Avez-vous fait une sauvegarde de votre répertoire?");
    EXPECT_EQ(shown[0].caption, u"FAIRE UNE SAUVEGARDE");
    EXPECT_EQ(shown[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(shown[1].text, u"London@@pas une longitude@@1@");
    EXPECT_EQ(shown[1].caption, u"Ligne non valide:");
    EXPECT_EQ(shown[2].text, u"Erreur durant la regénération, merci de regarder le fichier log");
    EXPECT_EQ(shown[2].caption, u"Erreur");
    EXPECT_EQ(shown[2].icon, MessageIcon::Error);
    EXPECT_EQ(shown[3].text, u"Regénération terminée. Merci de regarder si le fichier log ne "
                             u"signale pas d'erreurs");
    EXPECT_EQ(shown[3].caption, u"Fin de Job");
    const auto requests = dialogs.FileRequests();
    ASSERT_EQ(requests.size(), 1u);
    // One file request, with the log offered as rebuild.log.
    EXPECT_EQ(requests[0].title, u"Nom du fichier de log");
    EXPECT_EQ(requests[0].initialPath, u"rebuild.log");
    ASSERT_EQ(dialogs.FolderTitles().size(), 1u);
    EXPECT_EQ(dialogs.FolderTitles()[0], u"Please choose your countries directory");
}

// Small trees written here: the name.txt forms, the table names, an empty table, a tree
// without any name.txt.
TEST(Rebuild, NamesTablesAndFailuresOfOneFolder) {
    testing::TempFolder folder;
    platform::RecordingMessagePort boxes;
    const fs::path root = folder / "pays";
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    // With an owner after ';', both names get Maître; b's file has no owner part, so each of its
    // names gets an empty owner.
    WriteFileBytes(root / "a" / "name.txt", "Un@Deux;Maître\r\n");
    WriteFileBytes(root / "b" / "name.txt", "Trois@Quatre");
    const std::string period =
        "1970-01-01 00:00:00.00 GD@1980-01-01 00:00:00.00 GD@-01h00'00\"@CET\r\n";
    // Only z01.txt is a table, with number 1: "zone.txt" leaves no number, "Z1.txt" lacks the
    // lowercase 'z' and "z2.text" has the wrong extension.
    for (const char* name : {"z01.txt", "zone.txt", "Z1.txt", "z2.text"})
        WriteFileBytes(root / "a" / name, period);
    // An empty table fails translation, which fails folder b and so the walk.
    WriteFileBytes(root / "b" / "z3.txt", "");

    const RebuildResult result =
        RebuildCountryTree(Path(root.string() + "/"), Path(folder / "rebuild.log"));
    EXPECT_FALSE(result.walkOk);  // the empty z3.txt
    EXPECT_EQ(result.status, RebuildStatus::kDone);
    std::vector<std::u16string> got;
    for (const CountryDirectoryEntry& e : Entries(root / "dircountries.kvr"))
        got.push_back(std::u16string(e.name) + u"|" + e.folder + u"|" + e.ownerCountry);
    // The entries end up sorted by name across folders, each shown as name|folder|owner.
    EXPECT_EQ(got, (std::vector<std::u16string>{u"Deux|a|Maître", u"Quatre|b|", u"Trois|b|",
                                                u"Un|a|Maître"}));
    std::vector<std::string> tables;
    for (const auto& entry : fs::directory_iterator(root / "a"))
        if (entry.path().extension() == ".kvr") tables.push_back(entry.path().filename().string());
    EXPECT_EQ(tables, std::vector<std::string>{"z1.kvr"});
    const std::string log = ReadFileBytes(folder / "rebuild.log");
    EXPECT_NE(log.find("*** Error translating " + (root / "b" / "z3.txt").string()),
              std::string::npos);
    // The parent logs the failed sub-folder by its bare name.
    EXPECT_NE(log.find("*** Error rebuilding directory b\n"), std::string::npos);

    // No name.txt anywhere: the previous dircountries.kvr stays.
    const fs::path empty = folder / "vide";
    fs::create_directories(empty);
    WriteFileBytes(empty / "dircountries.kvr", "previous");
    // No name.txt leaves dircountries.tmp empty, so it fails to load; walkOk is still true because
    // no file failed.
    const RebuildResult none = RebuildCountryTree(Path(empty), Path(folder / "vide.log"));
    EXPECT_TRUE(none.walkOk);
    EXPECT_EQ(none.status, RebuildStatus::kCannotLoadTemp);
    EXPECT_EQ(ReadFileBytes(empty / "dircountries.kvr"), "previous");
    // A log that cannot be opened.
    EXPECT_EQ(RebuildCountryTree(Path(empty), Path(folder / "no" / "x.log")).status,
              RebuildStatus::kCannotOpenLog);
    // RebuildCountryTree raises no box in any of these cases.
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace kv
