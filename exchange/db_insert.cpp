#include "exchange/db_insert.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <utility>

#include "platform/message_port.h"

namespace kv {
namespace {

// How often the watch looks at the running statement: the delay of a Stop's cancel.
constexpr std::chrono::milliseconds kWatchPeriod(50);

// The diagnostics form for a failure of our own (no driver record behind it).
void ShowInsertProblem(const char16_t* message, const DbTable& table, const DbFieldPair* pair,
                       const TextString& statement, platform::OwnerHandle owner) {
    std::u16string text = u"ERROR 0 ";
    text += message;
    text.append(u" Table name = ").append(table.name.View());
    if (pair != nullptr) {
        text.append(u" Kelvora field = ").append(pair->programField.View());
        text.append(u" database field name = ").append(pair->column.View());
    }
    text.append(u"\n query = ").append(statement.View());
    platform::ShowMessage(owner, text, u"ERROR ", platform::MessageIcon::Warning);
}

}  // namespace

bool IsSqliteBusy(int16_t handleType, void* handle) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[8] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLGetDiagRecW(handleType, handle, 1, state, &native, message, 8, &length);
    return SQL_SUCCEEDED(r) && native == kSqliteBusy;
}

DbStatementWatch::DbStatementWatch(std::shared_ptr<ManualResetEvent> stop,
                                   std::chrono::milliseconds limit)
    : stop_(std::move(stop)), limit_(limit), thread_([this] { Watch(); }) {}

DbStatementWatch::~DbStatementWatch() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Entering and leaving only take the lock: the watch polls, so a statement costs no wake-up.
void DbStatementWatch::Enter(void* statement) {
    std::lock_guard lock(mutex_);
    running_ = statement;
    since_ = std::chrono::steady_clock::now();
    cancelled_ = false;
    timedOut_ = false;
}

void DbStatementWatch::Leave() {
    std::lock_guard lock(mutex_);
    running_ = nullptr;
}

bool DbStatementWatch::TimedOut() const {
    std::lock_guard lock(mutex_);
    return timedOut_;
}

// The cancel runs with the lock held, so the statement cannot end and be freed meanwhile.
void DbStatementWatch::Watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (running_ != nullptr && !cancelled_) {
            const bool late =
                limit_.count() > 0 && std::chrono::steady_clock::now() - since_ > limit_;
            if (StopRequested() || late) {
                cancelled_ = true;
                timedOut_ = late && !StopRequested();
                SQLCancel(running_);
            }
        }
        wake_.wait_for(lock, kWatchPeriod);
    }
}

DbPreparedInsert::~DbPreparedInsert() {
    if (handle_ != nullptr) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

bool DbPreparedInsert::Prepare(DbConnection& connection, const DbTable& table,
                               int queryTimeoutSeconds, bool retryWhileLocked,
                               platform::OwnerHandle owner) {
    if (table.name.IsNullOrBlank() || table.pairs.empty() || !connection.IsConnected()) {
        return false;
    }
    table_ = &table;
    retryWhileLocked_ = retryWhileLocked;
    statement_ = DbInsertStatement(table, connection.QuoteChar());
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &handle_))) {
        handle_ = nullptr;
        return false;
    }
    // A driver without query time-outs says so with information only; the watch then bounds
    // the statement by cancelling it.
    if (queryTimeoutSeconds > 0) {
        SQLSetStmtAttrW(handle_, SQL_ATTR_QUERY_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(queryTimeoutSeconds)), 0);
    }
    const SQLRETURN r = SQLPrepareW(
        handle_, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(statement_.GetBuffer())),
        SQL_NTS);
    return ShowDbDiagnostics(r, SQL_HANDLE_STMT, handle_,
                             {table.name.GetBuffer(), u"", u"", statement_.GetBuffer()}, owner);
}

DbPreparedInsert::Result DbPreparedInsert::Insert(DbValueList& values, DbStatementWatch* watch,
                                                  platform::OwnerHandle owner) {
    if (handle_ == nullptr) return Result::kFailed;
    const DbTable& table = *table_;
    const char16_t* tableName = table.name.GetBuffer();
    const char16_t* statementText = statement_.GetBuffer();
    for (size_t i = 0; i < table.pairs.size(); ++i) {
        const DbFieldPair& pair = table.pairs[i];
        DbValue* value = values.Find(pair.programField.View());
        if (value == nullptr) {
            ShowInsertProblem(u"Unknown Kelvora field", table, &pair, statement_, owner);
            return Result::kFailed;
        }
        DbBinding b;
        static_cast<void>(value->GetBinding(&b));  // a kind without binding goes in as NULL
        const SQLRETURN r = SQLBindParameter(handle_, static_cast<SQLUSMALLINT>(i + 1),
                                             SQL_PARAM_INPUT, b.cType, b.sqlType, b.columnSize, 0,
                                             b.value, b.bufferLength > 0 ? b.bufferLength : 0,
                                             reinterpret_cast<SQLLEN*>(b.indicator));
        if (!ShowDbDiagnostics(
                r, SQL_HANDLE_STMT, handle_,
                {tableName, pair.programField.GetBuffer(), pair.column.GetBuffer(), statementText},
                owner)) {
            return Result::kFailed;
        }
    }
    // A locked SQLite database fails each try after the driver's short wait; the statement
    // runs again until it goes through, the run is stopped or the time-out has passed.
    const auto start = std::chrono::steady_clock::now();
    SQLRETURN r;
    for (;;) {
        if (watch != nullptr) watch->Enter(handle_);
        r = SQLExecute(handle_);
        if (watch != nullptr) watch->Leave();
        if (SQL_SUCCEEDED(r)) return Result::kInserted;
        // A statement cancelled for a stop is no failure: the run ends and rolls back.
        if (watch != nullptr && watch->StopRequested()) return Result::kStopped;
        if (!retryWhileLocked_ || !IsSqliteBusy(SQL_HANDLE_STMT, handle_) || watch == nullptr ||
            std::chrono::steady_clock::now() - start > watch->Limit()) {
            break;
        }
    }
    if (watch != nullptr && watch->TimedOut()) {
        ShowInsertProblem(u"Query time-out", table, nullptr, statement_, owner);
        return Result::kFailed;
    }
    // The execute failed: the boxes are what this gives.
    static_cast<void>(ShowDbDiagnostics(r, SQL_HANDLE_STMT, handle_,
                                        {tableName, u"", u"", statementText}, owner));
    return Result::kFailed;
}

bool DbInsertChart(DbConnection& connection, const DbTable& table, DbValueList& values,
                   platform::OwnerHandle owner) {
    DbPreparedInsert insert;
    return insert.Prepare(connection, table, 0, false, owner) &&
           insert.Insert(values, nullptr, owner) == DbPreparedInsert::Result::kInserted;
}

}  // namespace kv
