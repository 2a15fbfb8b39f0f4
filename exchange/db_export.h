#pragma once

// Charts into a relational database through ODBC 3 (unixODBC, wide functions): one row per
// table of the field mapping for each chart, every export one transaction, each failing
// ODBC call shown to the user with the driver's diagnostics. The password goes to the
// driver only: never into a box, a log or a diagnostic text. Each call keeps its own
// handles and buffers, so the GUI thread and an export worker may run at once.

#include <cstdint>
#include <vector>

#include "chart/horoscope_record.h"
#include "exchange/db_mapping.h"
#include "exchange/db_value_list.h"
#include "platform/owner_handle.h"
#include "platform/progress_sink.h"
#include "settings/options_record.h"
#include "util/text_string.h"

namespace kv {

// A data source and its login (see DbConnect). The texts are borrowed from the caller, which
// keeps and wipes the password: nothing here copies it.
struct DbLogin {
    const char16_t* dataSource = nullptr;
    const char16_t* user = nullptr;
    const char16_t* password = nullptr;
};

// An ODBC environment and connection. The destructor rolls back what is still open,
// disconnects and frees both handles.
class DbConnection {
  public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool IsConnected() const { return connected_; }
    void* Handle() const { return connection_; }
    // The driver's identifier quote, '"' when it names none.
    char16_t QuoteChar() const { return quote_; }

  private:
    friend bool DbConnect(const DbLogin&, DbConnection&, platform::OwnerHandle);
    void* environment_ = nullptr;
    void* connection_ = nullptr;
    bool connected_ = false;
    char16_t quote_ = u'"';
};

// Connects with autocommit off. A data-source name holding "=" is a connection string,
// completed with UID=user;PWD=password (each between braces, a "}" inside doubled, when it
// holds ";", "=", a brace or outer blanks); any other name is a DSN. Each failing step
// shows its diagnostics boxes; false then.
[[nodiscard]] bool DbConnect(const DbLogin& login, DbConnection& connection,
                             platform::OwnerHandle owner);
// Connects and disconnects at once (the connection settings' test).
[[nodiscard]] bool TestDbConnection(const DbLogin& login, platform::OwnerHandle owner);

// The name, trimmed of blanks, as it goes into a statement: between two quotes (a quote
// inside doubled) when it holds a blank, the quote, ",", "(", ")" or ";", or is "AS" in
// any case; otherwise as it is, dotted names included.
TextString QuoteDbName(const TextString& name, char16_t quote);
// "insert into T  ( a,b) values  (  ? , ? )" for the table's columns in file order.
TextString DbInsertStatement(const DbTable& table, char16_t quote);

// What a diagnostics box names beside the driver's message; blank or null parts are left out.
struct DbDiagnosticContext {
    const char16_t* table = nullptr;
    const char16_t* field = nullptr;  // the program field
    const char16_t* column = nullptr;
    const char16_t* statement = nullptr;
};

// True for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO (nothing shown). Otherwise one warning box
// captioned "ERROR " per diagnostic record of the handle, naming the native error, the
// driver's message and, when not blank, the table, program field, column and statement;
// false then.
[[nodiscard]] bool ShowDbDiagnostics(int16_t result, int16_t handleType, void* handle,
                                     const DbDiagnosticContext& context,
                                     platform::OwnerHandle owner);

// One row of the chart's values into one table, its statement prepared for this row alone. A
// pair whose program field names no value refuses the insert with a box naming table and
// field. False, without a box, for a table without name or pair and when no statement handle
// can be had.
[[nodiscard]] bool DbInsertChart(DbConnection& connection, const DbTable& table,
                                 DbValueList& values, platform::OwnerHandle owner);

// How long one statement of an export may run, in seconds: a value of the program's key in the
// per-user settings store (1 to 86,400; anything else the default). Each statement is given
// it as its query time-out and is cancelled when it runs longer; an SQLite database locked by
// another connection is waited for as long.
inline constexpr char16_t kDbQueryTimeoutValue[] = u"database_query_timeout";
inline constexpr int kDefaultDbQueryTimeoutSeconds = 30;
int ReadDbQueryTimeoutSeconds();

// One computed chart into every table of the mapping, in one transaction: committed when
// every insert succeeded, rolled back otherwise. True only when the commit succeeded.
[[nodiscard]] bool ExportChartToDb(const HoroscopeRecord& chart, const TextString& mappingPath,
                                   const DbLogin& login, platform::OwnerHandle owner,
                                   const OptionsRecord& options);

struct DbExportRequest {
    // The chart files, in the order of the list.
    std::vector<TextString> charts;
    // The field mapping (tables, columns and the chart fields they take).
    TextString mappingPath;
    // Owner of the boxes (the job's dialog).
    platform::OwnerHandle owner;
    // The options the charts are computed with (the job's copy); required.
    const OptionsRecord* options = nullptr;
    // The table of the worker: its slot's stop event is polled and cancels the running
    // statement. May be null.
    ThreadTable* threads = nullptr;
    // Before each file its percent so far and its path; after it the new percent. May be null.
    platform::ProgressSink* progress = nullptr;
};

// The request's chart files, each read and computed, into the database in one transaction,
// on a worker of request.threads: progress before and after each file; the stop event of
// the worker's slot is polled before each file and each table, and cancels the statement
// running when it is set. Each table's insert is prepared once for the run. A failing file or
// insert rolls back the whole run, and so does a stop, which is no failure (*stopped says
// it). True when the run did not fail, which needs the commit to succeed.
[[nodiscard]] bool ExportChartsToDb(const DbLogin& login, const DbExportRequest& request,
                                    bool* stopped);

}  // namespace kv
