#pragma once

// Helpers of the exchange tests: the shared tool runner and temporary folders, and the test
// process's ODBC configuration.

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "util/testdata/run_tool.h"

namespace kv::testing {

// The ODBC configuration of the test process, in a folder of its own that lasts as long as
// the process: odbcinst.ini naming the two drivers, and odbc.ini holding the data sources of
// DefineOdbcDataSources; ODBCSYSINI and ODBCINI point there from the first call on, which
// comes before the process's first connection.
// unixODBC keeps the folder of odbcinst.ini it first read for the rest of the process, and
// both the driver manager and the installer library (which the SQLite driver asks for its data
// source's values) answer a value by data source and key from what they read before, long
// after the file changed. Hence one folder, and one definition of each data source, for the
// whole process.
// The drivers, and the installer library, stay loaded after their last connection, so that
// the leak checker of a sanitizer run can still name the library that keeps memory.
inline const std::filesystem::path& OdbcFolder() {
    static const TempFolder folder("kv_odbc");
    [[maybe_unused]] static const bool ready = [] {
        dlopen("libodbcinst.so.2", RTLD_NOW);
        WriteFileBytes(folder / "odbcinst.ini",
                       "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n"
                       "DontDLClose=1\n\n"
                       "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode "
                       "version)\nDriver=psqlodbcw.so\nDontDLClose=1\n");
        WriteFileBytes(folder / "odbc.ini", "");
        setenv("ODBCSYSINI", folder.Path().c_str(), 1);
        setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
        return true;
    }();
    return folder.Path();
}

// Adds the DSN sections of an odbc.ini text to the process's configuration. Throws
// std::logic_error when one of them was defined before with other values, which unixODBC
// would go on answering.
inline void DefineOdbcDataSources(const std::string& sections) {
    static std::map<std::string, std::string> defined;
    std::map<std::string, std::string> given;
    std::string name;
    std::istringstream lines(sections);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            name = line.substr(1, line.size() - 2);
            given[name];
        } else if (!line.empty() && !name.empty()) {
            given[name] += line + "\n";
        }
    }
    for (const auto& [section, values] : given) {
        const auto known = defined.find(section);
        if (known != defined.end() && known->second != values) {
            throw std::logic_error("ODBC data source [" + section +
                                   "] defined again with other values");
        }
    }
    defined.insert(given.begin(), given.end());
    std::string text;
    for (const auto& [section, values] : defined) text += "[" + section + "]\n" + values + "\n";
    WriteFileBytes(OdbcFolder() / "odbc.ini", text);
}

// The data source "kvsqlite" over the SQLite3 driver, on the file "charts.db" of the
// configuration's folder, which is removed (with any journal) so that the caller starts from
// an empty database; returns that file's path.
inline std::filesystem::path UseSqliteDataSource() {
    const std::filesystem::path database = OdbcFolder() / "charts.db";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::remove(database.string() + suffix);
    }
    DefineOdbcDataSources("[kvsqlite]\nDriver=SQLite3\nDatabase=" + database.string() + "\n");
    return database;
}

}  // namespace kv::testing
