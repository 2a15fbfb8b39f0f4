/*
 * Parses the user-edited mapping file line by line into tables of field-to-column pairs. Only
 * tables with a name and at least one pair are kept. A section line closes the table being built
 * and starts a new one, pair lines add to the current table, and the table still open at the end
 * of the file is closed last.
 */
#include "exchange/db_mapping.h"

#include "util/disk_file.h"

namespace kv {
namespace {

// Keeps a table with a name and a pair, then resets it for the next section; an unnamed or empty
// one is dropped.
void CloseTable(DbMapping& mapping, DbTable& table) {
    if (!table.name.IsNullOrBlank() && !table.pairs.empty()) {
        mapping.tables.push_back(std::move(table));
    }
    table = DbTable();
}

}  // namespace

std::unique_ptr<DbMapping> ReadDbMapping(const TextString& path) {
    DiskFile file(path);
    if (path.IsNullOrEmpty() || !file.Open("rb")) return nullptr;

    auto mapping = std::make_unique<DbMapping>();
    DbTable current;  // unnamed until the first section: its pairs are dropped
    TextString line;
    for (bool first = true; file.ReadLine(line, true, u"\r\n"); first = false) {
        if (first && line.GetLength() > 0 && line.GetBuffer()[0] == u'\uFEFF') {
            line.Assign(line.View().substr(1));  // byte-order mark of some editors
        }
        line.Trim(u"\r");
        line.RemoveAll(u"\t");
        line.Trim(u" ");
        if (line.IsNullOrBlank() || line.GetBuffer()[0] == u';') continue;
        if (line.GetBuffer()[0] == u'[') {
            CloseTable(*mapping, current);
            // Every bracket goes, even inside the name: "[ Mes [cartes] ]" names the table "Mes
            // cartes".
            line.RemoveAll(u"[");
            line.RemoveAll(u"]");
            line.Trim(u" ");
            current.name = line;
            continue;
        }
        // Only the first two pieces are used, so "a = b = c" keeps a and b, while "a == b" has an
        // empty column and is dropped.
        if (line.Split(u"=") < 2) continue;
        DbFieldPair pair{line.GetToken(0), line.GetToken(1)};
        pair.programField.Trim(u" ");
        pair.column.Trim(u" ");
        if (!pair.programField.IsNullOrEmpty() && !pair.column.IsNullOrEmpty()) {
            current.pairs.push_back(std::move(pair));
        }
    }
    CloseTable(*mapping, current);
    return mapping;
}

}  // namespace kv
