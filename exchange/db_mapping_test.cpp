/*
 * Checks the mapping reader against one file holding every kind of line it must skip or clean, and
 * against a missing file and a lone section. Tables turns the parsed mapping into plain UTF-8
 * pairs so whole results compare at once.
 */
#include "exchange/db_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exchange/testdata/exchange_test_support.h"

namespace kv {
namespace {

using testing::TempFolder;

using Table = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

std::vector<Table> Tables(const DbMapping& mapping) {
    std::vector<Table> out;
    for (const DbTable& t : mapping.tables) {
        Table table{t.name.ToUtf8(), {}};
        for (const DbFieldPair& p : t.pairs) {
            table.second.emplace_back(p.programField.ToUtf8(), p.column.ToUtf8());
        }
        out.push_back(table);
    }
    return out;
}

TEST(DbMappingTest, ReadsSectionsAndPairsAndSkipsWhatIsMalformed) {
    TempFolder folder;
    // Lines before the first section and the pair-less Empty section vanish. Tabs go even inside
    // names, so Id Field becomes IdField. A second "=" cuts off the rest, and a missing side drops
    // the line. ";" starts a comment only at a line's start, and the two Mes cartes sections stay
    // two tables.
    const std::string file =
        "\xEF\xBB\xBF"  // a byte-order mark some editors write
        "Name = before_any_section\r\n"
        "[ Empty ]\r\n"
        "; a comment = not a pair\r\n"
        "\r\n"
        "  [  Mes [cartes]  ]  \n"
        "Name = nom\r\n"
        "  First Name\t =\tpr\xC3\xA9nom  \r\r\n"
        "Id\tField = id\n"
        "Aka == alias\n"
        "Rodden = rodden = ignored\n"
        "no equals sign\n"
        " = no_field\n"
        "Sex =\n"
        "x ; y = z ; w\n"
        "[Mes cartes]\n"
        "Year=annee";
    testing::WriteFileBytes(folder / "kelvoradb.ini", file);
    const auto mapping = ReadDbMapping(TextString::FromUtf8((folder / "kelvoradb.ini").string()));
    ASSERT_NE(mapping, nullptr);
    const std::vector<Table> expected = {
        {"Mes cartes",
         {{"Name", "nom"},
          {"First Name", "pr\xC3\xA9nom"},
          {"IdField", "id"},
          {"Rodden", "rodden"},
          {"x ; y", "z ; w"}}},
        {"Mes cartes", {{"Year", "annee"}}},
    };
    EXPECT_EQ(Tables(*mapping), expected);
}

TEST(DbMappingTest, AMissingFileGivesNoMappingAndASectionAloneNoTable) {
    TempFolder folder;
    EXPECT_EQ(ReadDbMapping(TextString::FromUtf8((folder / "missing.ini").string())), nullptr);
    // A section with no pair gives an empty but non-null mapping.
    testing::WriteFileBytes(folder / "empty.ini", "[Charts]\n");
    const auto mapping = ReadDbMapping(TextString::FromUtf8((folder / "empty.ini").string()));
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(mapping->tables.empty());
}

}  // namespace
}  // namespace kv
