#pragma once

// Helpers of the exchange tests: the shared tool runner and temporary folders, and a
// test-local ODBC configuration.

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "util/testdata/run_tool.h"

namespace kv::testing {

// odbcinst.ini naming the two drivers, and odbc.ini with the given DSN sections, in a
// folder of the test; ODBCSYSINI and ODBCINI point there for the rest of the process. The
// drivers, and the installer library the SQLite driver loads for itself, stay loaded after
// their last connection, so that the leak checker of a sanitizer run can still name the
// library that keeps memory.
inline void UseOdbcConfiguration(const std::filesystem::path& folder,
                                 const std::string& dataSources) {
    [[maybe_unused]] static void* const installer = dlopen("libodbcinst.so.2", RTLD_NOW);
    WriteFileBytes(folder / "odbcinst.ini",
                   "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n"
                   "DontDLClose=1\n\n"
                   "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\n"
                   "Driver=psqlodbcw.so\nDontDLClose=1\n");
    WriteFileBytes(folder / "odbc.ini", dataSources);
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

}  // namespace kv::testing
