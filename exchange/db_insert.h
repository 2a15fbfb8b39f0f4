#pragma once

// The inserts of a database export: each table's statement prepared once for the run and
// executed for every chart, under a watch that cancels a statement when the run is stopped
// or the statement outlives the query time-out.

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "exchange/db_export.h"
#include "runtime/manual_reset_event.h"

namespace kv {

// SQLite's native error for a database locked by another connection.
inline constexpr int kSqliteBusy = 5;
// True when the handle's first diagnostic is SQLite's "database is locked": the statement
// or commit did nothing and may run again.
bool IsSqliteBusy(int16_t handleType, void* handle);

// A thread that cancels (SQLCancel) the statement running under it once `stop` is set or the
// statement has run longer than `limit`; a driver that honours the cancel ends the statement
// with an error. One watch serves one connection's statements, one at a time.
class DbStatementWatch {
  public:
    DbStatementWatch(std::shared_ptr<ManualResetEvent> stop, std::chrono::milliseconds limit);
    ~DbStatementWatch();
    DbStatementWatch(const DbStatementWatch&) = delete;
    DbStatementWatch& operator=(const DbStatementWatch&) = delete;

    // The statement handle `statement` is running from now until Leave.
    void Enter(void* statement);
    void Leave();
    // Whether a stop was asked for; whether the last statement was cancelled for its time.
    bool StopRequested() const { return stop_ != nullptr && stop_->IsSet(); }
    bool TimedOut() const;
    std::chrono::milliseconds Limit() const { return limit_; }

  private:
    void Watch();

    std::shared_ptr<ManualResetEvent> stop_;
    std::chrono::milliseconds limit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    void* running_ = nullptr;
    std::chrono::steady_clock::time_point since_;
    bool cancelled_ = false;
    bool timedOut_ = false;
    bool quit_ = false;
    std::thread thread_;
};

// One table's insert, prepared once and executed for each chart with that chart's values.
// The statement is freed with the object.
class DbPreparedInsert {
  public:
    DbPreparedInsert() = default;
    ~DbPreparedInsert();
    DbPreparedInsert(const DbPreparedInsert&) = delete;
    DbPreparedInsert& operator=(const DbPreparedInsert&) = delete;

    // False for a table without name or pair or without a statement handle (nothing shown),
    // and when the driver refuses the statement (its diagnostics shown). Each execution may
    // run `queryTimeoutSeconds` (0: no limit) where the driver honours it. With
    // `retryWhileLocked` (SQLite), an insert refused for a lock is tried again within the
    // watch's limit.
    bool IsPrepared() const { return handle_ != nullptr; }
    [[nodiscard]] bool Prepare(DbConnection& connection, const DbTable& table,
                               int queryTimeoutSeconds, bool retryWhileLocked,
                               platform::OwnerHandle owner);
    enum class Result { kInserted, kFailed, kStopped };
    // Binds the values the pairs name and inserts the row. A pair naming no value refuses the
    // row with a box; a failure shows the driver's diagnostics ("Query time-out" when the
    // watch cancelled it for its time); a statement cancelled because the watch's stop was set
    // shows nothing and gives kStopped.
    [[nodiscard]] Result Insert(DbValueList& values, DbStatementWatch* watch,
                                platform::OwnerHandle owner);

  private:
    const DbTable* table_ = nullptr;
    bool retryWhileLocked_ = false;
    TextString statement_;
    void* handle_ = nullptr;
};

}  // namespace kv
