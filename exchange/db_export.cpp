// Inserting charts: the statement of each table, and the two exports with their single
// transaction.

#include "exchange/db_export.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

#include "platform/message_port.h"

namespace kv {
namespace {

// The diagnostics form for a failure of our own (no driver record behind it).
void ShowInsertProblem(const char16_t* message, const DbTable& table, const DbFieldPair& pair,
                       const TextString& statement, platform::OwnerHandle owner) {
    std::u16string text = u"ERROR 0 ";
    text += message;
    text.append(u" Table name = ").append(table.name.View());
    text.append(u" Kelvora field = ").append(pair.programField.View());
    text.append(u" database field name = ").append(pair.column.View());
    text.append(u"\n query = ").append(statement.View());
    platform::ShowMessage(owner, text, u"ERROR ", platform::MessageIcon::Warning);
}

// Commits or rolls back; a reported end shows its diagnostics. False when it failed.
bool EndTransaction(DbConnection& connection, bool commit, bool report,
                    platform::OwnerHandle owner) {
    if (!connection.IsConnected()) return !commit;
    const SQLRETURN r =
        SQLEndTran(SQL_HANDLE_DBC, connection.Handle(), commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (!report) return SQL_SUCCEEDED(r);
    return ShowDbDiagnostics(r, SQL_HANDLE_DBC, connection.Handle(), u"", u"", u"", u"", owner);
}

bool StopRequested(const std::shared_ptr<ManualResetEvent>& stop) {
    return stop != nullptr && stop->IsSet();
}

}  // namespace

bool DbInsertChart(DbConnection& connection, const DbTable& table, DbValueList& values,
                   platform::OwnerHandle owner) {
    if (table.name.IsNullOrBlank() || table.pairs.empty() || !connection.IsConnected()) {
        return false;
    }
    const TextString statement = DbInsertStatement(table, connection.QuoteChar());
    const char16_t* tableName = table.name.GetBuffer();
    const char16_t* statementText = statement.GetBuffer();

    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &handle))) {
        return false;
    }
    SQLRETURN r = SQLPrepareW(
        handle, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(statementText)), SQL_NTS);
    bool ok =
        ShowDbDiagnostics(r, SQL_HANDLE_STMT, handle, tableName, u"", u"", statementText, owner);
    for (size_t i = 0; ok && i < table.pairs.size(); ++i) {
        const DbFieldPair& pair = table.pairs[i];
        DbValue* value = values.Find(pair.programField.View());
        if (value == nullptr) {
            ShowInsertProblem(u"Unknown Kelvora field", table, pair, statement, owner);
            ok = false;
            break;
        }
        DbBinding b;
        (void)value->GetBinding(&b);  // a kind without binding goes in as NULL
        r = SQLBindParameter(handle, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, b.cType,
                             b.sqlType, b.columnSize, 0, b.value,
                             b.bufferLength > 0 ? b.bufferLength : 0,
                             reinterpret_cast<SQLLEN*>(b.indicator));
        ok = ShowDbDiagnostics(r, SQL_HANDLE_STMT, handle, tableName, pair.programField.GetBuffer(),
                               pair.column.GetBuffer(), statementText, owner);
    }
    if (ok) {
        r = SQLExecute(handle);
        ok = ShowDbDiagnostics(r, SQL_HANDLE_STMT, handle, tableName, u"", u"", statementText,
                               owner);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, handle);
    return ok;
}

bool ExportChartToDb(const HoroscopeRecord& chart, const TextString& mappingPath,
                     const char16_t* dsn, const char16_t* user, const char16_t* password,
                     platform::OwnerHandle owner, const OptionsRecord& options) {
    const std::unique_ptr<DbMapping> mapping = ReadDbMapping(mappingPath);
    if (mapping == nullptr || mapping->tables.empty()) return false;
    DbConnection connection;
    if (!DbConnect(dsn, user, password, connection, owner)) return false;
    const std::unique_ptr<DbValueList> values = BuildDbValueList(chart, options);
    if (values == nullptr) {
        (void)EndTransaction(connection, false, false, owner);
        return false;
    }
    bool inserted = true;
    for (const DbTable& table : mapping->tables) {
        if (!DbInsertChart(connection, table, *values, owner)) {
            inserted = false;
            break;
        }
    }
    // A rollback that fails is shown; the export has failed either way.
    if (!inserted) {
        (void)EndTransaction(connection, false, true, owner);
        return false;
    }
    return EndTransaction(connection, true, true, owner);
}

bool ExportChartsToDb(const std::vector<TextString>& chartFiles, const TextString& mappingPath,
                      const char16_t* dsn, const char16_t* user, const char16_t* password,
                      platform::OwnerHandle owner, const OptionsRecord& options,
                      ThreadTable* threads, platform::ProgressSink* progress, bool* stopped) {
    bool stopFlag = false;
    if (stopped == nullptr) stopped = &stopFlag;
    *stopped = false;
    std::shared_ptr<ManualResetEvent> stop;
    if (threads != nullptr) {
        const int slot = threads->FindOwnSlot();
        if (slot >= 0) stop = threads->StopEvent(slot);
    }
    auto report = [progress](int percent, const char16_t* item) {
        if (progress != nullptr) progress->Report(percent, item);
    };

    bool failed = false;
    bool attempted = false;
    DbConnection connection;
    const std::unique_ptr<DbMapping> mapping = ReadDbMapping(mappingPath);
    if (mapping == nullptr || mapping->tables.empty() ||
        !DbConnect(dsn, user, password, connection, owner)) {
        failed = true;
    }
    std::unique_ptr<HoroscopeRecord> chart = failed ? nullptr : HoroscopeRecord::Create();
    if (!failed && chart == nullptr) failed = true;

    int percent = 0;
    const size_t count = chartFiles.size();
    for (size_t i = 0; !failed && !*stopped && i < count; ++i) {
        report(percent, chartFiles[i].IsNull() ? u"" : chartFiles[i].GetBuffer());
        if (StopRequested(stop)) {
            *stopped = true;
            break;
        }
        chart->Reset();
        if (!chart->LoadFromFile(chartFiles[i], options, owner, threads)) {
            failed = true;
            break;
        }
        const std::unique_ptr<DbValueList> values = BuildDbValueList(*chart, options);
        if (values == nullptr) {
            failed = true;
            break;
        }
        for (const DbTable& table : mapping->tables) {
            if (StopRequested(stop)) {
                *stopped = true;
                break;
            }
            attempted = true;
            if (!DbInsertChart(connection, table, *values, owner)) {
                failed = true;
                break;
            }
        }
        if (failed || *stopped) break;
        percent =
            static_cast<int>((static_cast<double>(i) + 1.0) * 100.0 / static_cast<double>(count));
        report(percent, nullptr);
    }

    if (attempted) {
        const bool commit = !failed && !*stopped;
        if (!EndTransaction(connection, commit, true, owner) && commit) failed = true;
    } else {
        (void)EndTransaction(connection, false, false, owner);
    }
    return !failed;
}

}  // namespace kv
