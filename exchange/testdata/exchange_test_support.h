#pragma once

// Helpers of the exchange tests: the shared tool runner and temporary folders, and a
// test-local ODBC configuration.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "util/testdata/run_tool.h"

namespace kv::testing {

// odbcinst.ini naming the two drivers, and odbc.ini with the given DSN sections, in a
// folder of the test; ODBCSYSINI and ODBCINI point there for the rest of the process.
inline void UseOdbcConfiguration(const std::filesystem::path& folder,
                                 const std::string& dataSources) {
    WriteFileBytes(folder / "odbcinst.ini",
                   "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n\n"
                   "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\n"
                   "Driver=psqlodbcw.so\n");
    WriteFileBytes(folder / "odbc.ini", dataSources);
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

}  // namespace kv::testing
