// The two exports, each one transaction: the tables' inserts prepared once a run.

#include "exchange/db_export.h"

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/db_insert.h"
#include "platform/registry_store.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

// Commits or rolls back; a reported end shows its diagnostics. False when it failed. A commit
// refused for a lock (SQLite) is tried again within the time-out.
bool EndTransaction(DbConnection& connection, bool commit, bool report, platform::OwnerHandle owner,
                    std::chrono::milliseconds retryFor = std::chrono::milliseconds(0)) {
    if (!connection.IsConnected()) return !commit;
    const auto start = std::chrono::steady_clock::now();
    SQLRETURN r;
    for (;;) {
        r = SQLEndTran(SQL_HANDLE_DBC, connection.Handle(), commit ? SQL_COMMIT : SQL_ROLLBACK);
        if (SQL_SUCCEEDED(r) || std::chrono::steady_clock::now() - start > retryFor ||
            !IsSqliteBusy(SQL_HANDLE_DBC, connection.Handle())) {
            break;
        }
    }
    if (!report) return SQL_SUCCEEDED(r);
    return ShowDbDiagnostics(r, SQL_HANDLE_DBC, connection.Handle(), {}, owner);
}

bool IsSqlite(const DbConnection& connection) {
    SQLWCHAR name[16] = {};
    SQLSMALLINT length = 0;
    return SQL_SUCCEEDED(
               SQLGetInfoW(connection.Handle(), SQL_DBMS_NAME, name, sizeof name, &length)) &&
           std::u16string_view(reinterpret_cast<const char16_t*>(name)) == u"SQLite";
}

// SQLite's driver waits 100 s for a lock unless the connection text sets its "Timeout" (ms):
// a short wait, tried again, lets a Stop and the query time-out end the wait.
constexpr char16_t kSqliteLockWait[] = u"Timeout=250;";

std::u16string ConnectionText(const char16_t* dsn) {
    std::u16string text = dsn != nullptr ? dsn : u"";
    if (text.find(u'=') == std::u16string::npos) return text;
    std::u16string lower;
    for (char16_t c : text) lower += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    const bool sqlite = lower.find(u"driver=sqlite3") != std::u16string::npos ||
                        lower.find(u"driver={sqlite3}") != std::u16string::npos;
    if (!sqlite || lower.find(u"timeout=") != std::u16string::npos) return text;
    if (text.back() != u';') text += u';';
    return text + kSqliteLockWait;
}

// An export's connection, its table inserts (prepared at the first chart) and the watch of
// its statements.
class ExportSession {
  public:
    ExportSession(std::shared_ptr<ManualResetEvent> stop, platform::OwnerHandle owner)
        : owner_(owner),
          timeoutSeconds_(ReadDbQueryTimeoutSeconds()),
          watch_(std::move(stop), std::chrono::seconds(timeoutSeconds_)) {}

    // Reads the mapping and connects; false when there is no table or no connection.
    bool Open(const TextString& mappingPath, const DbLogin& login) {
        mapping_ = ReadDbMapping(mappingPath);
        if (mapping_ == nullptr || mapping_->tables.empty()) return false;
        const std::u16string dataSource = ConnectionText(login.dataSource);
        if (!DbConnect({dataSource.c_str(), login.user, login.password}, connection_, owner_)) {
            return false;
        }
        sqlite_ = IsSqlite(connection_);
        return true;
    }

    // One row in every table; false with `stopped` set when the stop came first.
    bool InsertChart(DbValueList& values, bool* stopped) {
        if (inserts_.empty()) {
            inserts_ = std::vector<DbPreparedInsert>(mapping_->tables.size());
        }
        for (size_t t = 0; t < inserts_.size(); ++t) {
            if (watch_.StopRequested()) {
                *stopped = true;
                return false;
            }
            attempted_ = true;
            DbPreparedInsert& insert = inserts_[t];
            if (!insert.IsPrepared() && !insert.Prepare(connection_, mapping_->tables[t],
                                                        timeoutSeconds_, sqlite_, owner_)) {
                return false;
            }
            switch (insert.Insert(values, &watch_, owner_)) {
                case DbPreparedInsert::Result::kInserted:
                    break;
                case DbPreparedInsert::Result::kFailed:
                    return false;
                case DbPreparedInsert::Result::kStopped:
                    *stopped = true;
                    return false;
            }
        }
        return true;
    }

    // Commits a run that neither failed nor stopped, rolls back any other, reported when an
    // insert was attempted (a run without one only rolls back). False when a commit failed.
    bool End(bool commit) {
        inserts_.clear();  // statements are freed before the transaction ends
        if (!attempted_) {
            static_cast<void>(EndTransaction(connection_, false, false, owner_));
            return true;
        }
        const std::chrono::milliseconds retryFor(sqlite_ ? timeoutSeconds_ * 1000 : 0);
        return EndTransaction(connection_, commit, true, owner_, retryFor) || !commit;
    }

    bool StopRequested() const { return watch_.StopRequested(); }

  private:
    platform::OwnerHandle owner_;
    int timeoutSeconds_;
    DbStatementWatch watch_;
    std::unique_ptr<DbMapping> mapping_;
    DbConnection connection_;
    bool sqlite_ = false;
    bool attempted_ = false;
    std::vector<DbPreparedInsert> inserts_;
};

std::shared_ptr<ManualResetEvent> OwnStopEvent(ThreadTable* threads) {
    if (threads == nullptr) return nullptr;
    const int slot = threads->FindOwnSlot();
    return slot >= 0 ? threads->StopEvent(slot) : nullptr;
}

}  // namespace

int ReadDbQueryTimeoutSeconds() {
    const std::optional<std::u16string> stored =
        platform::RegistryStore().ReadValue(kRegistryKeyPath, kDbQueryTimeoutValue);
    if (!stored) return kDefaultDbQueryTimeoutSeconds;
    TextString text;
    text.Assign(*stored);
    text.Trim(u" ");
    double seconds = 0.0;
    if (!text.ToDouble(&seconds) || !(seconds >= 1.0) || seconds > 86400.0) {
        return kDefaultDbQueryTimeoutSeconds;
    }
    return static_cast<int>(seconds);
}

bool ExportChartToDb(const HoroscopeRecord& chart, const TextString& mappingPath,
                     const DbLogin& login, platform::OwnerHandle owner,
                     const OptionsRecord& options) {
    ExportSession session(nullptr, owner);
    if (!session.Open(mappingPath, login)) return false;
    const std::unique_ptr<DbValueList> values = BuildDbValueList(chart, options);
    bool stopped = false;
    const bool inserted = values != nullptr && session.InsertChart(*values, &stopped);
    // A rollback that fails is shown; the export has failed either way.
    return session.End(inserted) && inserted;
}

bool ExportChartsToDb(const DbLogin& login, const DbExportRequest& request, bool* stopped) {
    bool stopFlag = false;
    if (stopped == nullptr) stopped = &stopFlag;
    *stopped = false;
    auto report = [&request](int percent, const char16_t* item) {
        if (request.progress != nullptr) request.progress->Report(percent, item);
    };

    const std::vector<TextString>& chartFiles = request.charts;
    const platform::OwnerHandle owner = request.owner;
    ExportSession session(OwnStopEvent(request.threads), owner);
    bool failed = request.options == nullptr || !session.Open(request.mappingPath, login);
    std::unique_ptr<HoroscopeRecord> chart = failed ? nullptr : HoroscopeRecord::Create();
    if (!failed && chart == nullptr) failed = true;

    int percent = 0;
    const size_t count = chartFiles.size();
    for (size_t i = 0; !failed && i < count; ++i) {
        report(percent, chartFiles[i].IsNull() ? u"" : chartFiles[i].GetBuffer());
        if (session.StopRequested()) {
            *stopped = true;
            break;
        }
        chart->Reset();
        if (!chart->LoadFromFile(chartFiles[i], *request.options, owner, request.threads)) {
            failed = true;
            break;
        }
        const std::unique_ptr<DbValueList> values = BuildDbValueList(*chart, *request.options);
        if (values == nullptr || !session.InsertChart(*values, stopped)) {
            failed = !*stopped;
            break;
        }
        percent =
            static_cast<int>((static_cast<double>(i) + 1.0) * 100.0 / static_cast<double>(count));
        report(percent, nullptr);
    }
    if (!session.End(!failed && !*stopped)) failed = true;
    return !failed;
}

}  // namespace kv
