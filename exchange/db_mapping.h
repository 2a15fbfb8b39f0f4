#pragma once

// The database field mapping (kelvoradb.ini by default): sections naming tables, and under
// each section lines "program field = column" naming which value of a chart's value list
// goes into which column. A user-edited UTF-8 text file.

#include <memory>
#include <vector>

#include "util/text_string.h"

namespace kv {

struct DbFieldPair {
    TextString programField;  // a name of the value list, never empty
    TextString column;        // never empty
};

struct DbTable {
    TextString name;                 // never blank
    std::vector<DbFieldPair> pairs;  // file order, at least one
};

// The tables in file order; two sections of one name give two tables and two inserts.
struct DbMapping {
    std::vector<DbTable> tables;
};

// Reads the mapping file; null when it cannot be opened. Lines are trimmed of CR, TAB
// (removed anywhere) and blanks; empty lines and lines starting with ";" are skipped; a
// line starting with "[" opens a table named by the line without its brackets; another
// line is cut at every "=" into field and column, and kept when both are non-empty. Lines
// before the first section and sections without a pair are dropped silently.
[[nodiscard]] std::unique_ptr<DbMapping> ReadDbMapping(const TextString& path);

}  // namespace kv
