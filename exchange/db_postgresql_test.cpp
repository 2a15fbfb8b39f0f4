// The database export against a PostgreSQL 15 server that the test starts in a temporary
// folder (as the postgres user when run as root) on a free loopback port. One process runs
// every case against one server: this program is registered with CTest as a single test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chart/testdata/bound_module.h"
#include "exchange/db_export.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/export_test_chart.h"
#include "exchange/testdata/postgres_server.h"
#include "exchange/testdata/worker_job.h"
#include "platform/recording_message_port.h"
#include "platform/recording_progress_sink.h"
#include "platform/registry_store.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::MessageRequest;
using platform::RecordingMessagePort;
using testing::ChartInputs;
using testing::kPassword;
using testing::kPassword16;
using testing::PostgresServer;
using testing::RunTool;
using testing::TempFolder;

std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// positions has a not-null column, so a null value fails its insert; uniq's unique constraint is
// deferred, so a duplicate is refused only at the commit.
const char kSchema[] =
    "create table \"Mes cartes\" (nom text, \"pr\xC3\xA9nom\" text, \"AS\" text, annee smallint, "
    "naissance timestamp, jour date, heure time, longitude time, jd double precision, "
    "force double precision, lune double precision, alias text);"
    "create table positions (nom text, soleil double precision not null);"
    "create table uniq (id text, constraint uniq_id unique (id) deferrable initially deferred);";

class PostgresExportTest : public ::testing::Test {
  protected:
    // One server and one folder serve the whole suite; SetUpTestSuite creates them and
    // TearDownTestSuite deletes them.
    static inline PostgresServer* server = nullptr;
    static inline TempFolder* files = nullptr;

    static void SetUpTestSuite() {
        files = new TempFolder("kv_pg_files");
        server = new PostgresServer;
        std::string log;
        // A server that fails to start fails the suite with the server's log.
        if (!server->Start(&log)) {
            FAIL() << "PostgreSQL did not start: " << log;
        }
        // Defines the data source kvpg for the PostgreSQL Unicode driver on the server's port;
        // tests connect through it or through an equivalent connection string.
        testing::DefineOdbcDataSources(
            "[kvpg]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" +
            std::to_string(server->Port()) + "\nDatabase=kelvora\n");
        // The schema is created once; each test only empties the tables.
        server->Psql("kelvora", kSchema, nullptr);
    }
    static void TearDownTestSuite() {
        delete server;
        delete files;
    }

    testing::ChartTestSettings settings;
    ChartInputs inputs;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    RecordingMessagePort boxes;
    std::u16string connectionString;

    void SetUp() override {
        ASSERT_NE(server, nullptr);
        // Truncating all three tables at each start lets every test count rows from zero.
        server->Psql("kelvora", "truncate \"Mes cartes\", positions, uniq;", nullptr);
        const std::string port = std::to_string(server->Port());
        // Names the same server, database and port as kvpg, but without a data source.
        connectionString = u"Driver={PostgreSQL Unicode};Server=127.0.0.1;Database=kelvora;Port=" +
                           std::u16string(port.begin(), port.end());
        ASSERT_TRUE(testing::SetExportChart(inputs, *chart));
    }
    // Every test checks that no box it recorded shows the server's password.
    void TearDown() override {
        for (const MessageRequest& box : boxes.Boxes()) {
            EXPECT_EQ(Utf8(box.text).find(kPassword), std::string::npos) << Utf8(box.text);
        }
    }

    // Runs SQL through psql; the expected texts show | between columns and one line per row.
    std::string Query(const std::string& sql) const {
        std::string out;
        server->Psql("kelvora", sql, &out);
        return out;
    }
    TextString Mapping(const std::string& text) const {
        testing::WriteFileBytes(files->Path() / "kelvoradb.ini", text);
        return TextString::FromUtf8((files->Path() / "kelvoradb.ini").string());
    }
    // Writes the mapping and exports the one chart as kvadmin, with the right password unless a
    // test passes another.
    bool Export(const std::string& mapping, const char16_t* dsn,
                const char16_t* password = kPassword16) {
        return ExportChartToDb(*chart, Mapping(mapping), {dsn, u"kvadmin", password}, nullptr,
                               *inputs.options);
    }
    std::string Shown() const { return testing::BoxTexts(boxes); }
};

TEST_F(PostgresExportTest, RowsGoInAsMappedThroughADataSourceAndAConnectionString) {
    ASSERT_TRUE(Export(testing::kExportMapping, u"kvpg")) << Shown();
    ASSERT_TRUE(Export(testing::kExportMapping, connectionString.c_str())) << Shown();
    // NULL for the NaN and the undefined double; the timestamp keeps its seconds.
    const std::string row =
        "Durand|\xC3\x89lise|F|2000|2000-01-01 12:34:56|2000-01-01|12:34:56|00:09:20|"
        "2451545.024268|t|t|\n";
    EXPECT_EQ(Query("select nom, \"pr\xC3\xA9nom\", \"AS\", annee, naissance, jour, heure, "
                    "longitude, round(jd::numeric, 6), force is null, lune is null, alias "
                    "from \"Mes cartes\";"),
              row + row);
    EXPECT_TRUE(boxes.Boxes().empty()) << Shown();
}

TEST_F(PostgresExportTest, AFailingSecondTableLeavesNoRow) {
    // The second table's insert fails on the not-null soleil column, and the count shows the first
    // table's row was not kept either.
    EXPECT_FALSE(Export(std::string(testing::kExportMapping) +
                            "[positions]\nName = nom\nMoon Geo Mov Longitude Degrees = soleil\n",
                        u"kvpg"));
    EXPECT_EQ(Query("select count(*) from \"Mes cartes\";"), "0\n");
    ASSERT_FALSE(boxes.Boxes().empty());
    const std::string text = Utf8(boxes.Boxes()[0].text);
    EXPECT_EQ(boxes.Boxes()[0].caption, u"ERROR ");
    EXPECT_NE(text.find("soleil"), std::string::npos) << text;
    EXPECT_NE(text.find("\n query = insert into positions  ( nom,soleil) values  (  ? , ? )"),
              std::string::npos)
        << text;
}

// Two sections of one table insert the same id; the deferred constraint refuses it only at
// the commit, which must fail the export.
TEST_F(PostgresExportTest, ACommitRefusedByADeferredConstraintFailsTheExport) {
    // Both inserts succeed, and only the commit fails on uniq_id, so nothing is kept.
    EXPECT_FALSE(Export("[uniq]\nName = id\n[uniq]\nName = id\n", u"kvpg"));
    EXPECT_EQ(Query("select count(*) from uniq;"), "0\n");
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes()[0].caption, u"ERROR ");
    EXPECT_NE(Utf8(boxes.Boxes()[0].text).find("uniq_id"), std::string::npos) << Shown();

    // A single section then goes through, so the duplicate alone caused the failure.
    ASSERT_TRUE(Export("[uniq]\nName = id\n", u"kvpg")) << Shown();
    EXPECT_EQ(Query("select id from uniq;"), "Durand\n");
}

TEST_F(PostgresExportTest, AWrongPasswordIsRefusedAndNeverShown) {
    // A password with connection-string punctuation must still be refused as a whole and never
    // shown.
    const char16_t wrong[] = u"Wr}ng;pw=1";
    EXPECT_FALSE(Export(testing::kExportMapping, u"kvpg", wrong));
    EXPECT_FALSE(Export(testing::kExportMapping, connectionString.c_str(), wrong));
    EXPECT_FALSE(TestDbConnection({u"kvpg", u"kvadmin", wrong}, nullptr));
    EXPECT_TRUE(TestDbConnection({u"kvpg", u"kvadmin", kPassword16}, nullptr)) << Shown();
    ASSERT_FALSE(boxes.Boxes().empty());
    for (const MessageRequest& box : boxes.Boxes()) {
        EXPECT_EQ(Utf8(box.text).find("Wr}ng"), std::string::npos) << Utf8(box.text);
    }
    // The server's own refusal text reaches the box.
    EXPECT_NE(Shown().find("password authentication failed"), std::string::npos) << Shown();
    EXPECT_EQ(Query("select count(*) from \"Mes cartes\";"), "0\n");
}

// The shipped schema keeps a Julian day to the millionth: its numbers are 8-byte doubles.
TEST_F(PostgresExportTest, TheShippedSchemaKeepsEveryDigitOfAJulianDay) {
    // Loads the shipped SQLite schema and mapping unchanged into PostgreSQL; the export must go
    // through with them.
    const std::string schema =
        testing::ReadFileBytes(fs::path(KV_SOURCE_DIR) / "data/db/sqlite/kelvora.sql");
    ASSERT_TRUE(server->Psql("kelvora", schema, nullptr));
    const std::string mapping =
        testing::ReadFileBytes(fs::path(KV_SOURCE_DIR) / "data/db/sqlite/kelvoradb.ini");
    ASSERT_TRUE(Export(mapping, u"kvpg")) << Shown();
    EXPECT_EQ(Query("select round(jour_julien_tu::numeric, 6), nom from cartes;"),
              "2451545.024268|Durand\n");
    // No column of the four shipped tables may be real, whose single precision cannot hold a
    // Julian day to six decimals.
    EXPECT_EQ(Query("select count(*) from information_schema.columns where table_name in "
                    "('cartes', 'positions_tropicales', 'positions_siderales', 'maisons') "
                    "and data_type = 'real';"),
              "0\n");
    // Dropped at the end because the suite shares one server and SetUp truncates only the
    // fixture's own tables.
    server->Psql("kelvora",
                 "drop table cartes, positions_tropicales, positions_siderales, maisons;", nullptr);
}

// A second session holds a lock on "positions" until the object goes: the export's insert
// there waits, as on a server that stops answering.
class PositionsLock {
  public:
    // Runs psql on a thread in a session tagged kvlock that locks positions exclusively and sleeps
    // 120 s. The constructor then waits until pg_locks shows that lock granted.
    explicit PositionsLock(const PostgresServer& server) : server_(server) {
        holder_ = std::thread([this] {
            std::string out, err;
            RunTool({"psql", server_.Conninfo("kelvora") + " application_name=kvlock", "-X",
                     "-c", "begin; lock table positions in access exclusive mode; "
                           "select pg_sleep(120);"},
                    &out, &err);
        });
        held_ = WaitFor(server_,
                        "select count(*) from pg_locks join pg_stat_activity using (pid) "
                        "where application_name = 'kvlock' and granted "
                        "and mode = 'AccessExclusiveLock';");
    }
    // Terminating the kvlock session ends psql at once, so the join does not wait out the sleep.
    ~PositionsLock() {
        server_.Psql("kelvora",
                     "select pg_terminate_backend(pid) from pg_stat_activity "
                     "where application_name = 'kvlock';",
                     nullptr);
        holder_.join();
    }
    bool Held() const { return held_; }
    // Polls until the query gives a count above 0; false after a minute.
    static bool WaitFor(const PostgresServer& server, const std::string& countQuery) {
        // 600 tries 100 ms apart.
        for (int i = 0; i < 600; ++i) {
            std::string out;
            server.Psql("kelvora", countQuery, &out);
            if (out != "0\n") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

  private:
    const PostgresServer& server_;
    std::thread holder_;
    bool held_ = false;
};

// The first table takes its row, then the insert into the locked positions table waits.
constexpr char kLockedMapping[] =
    "[Mes cartes]\nName = nom\n[positions]\nName = nom\nSun Strength = soleil\n";

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time-out ends the waiting insert, reports it and keeps no row of the chart. The bound
// leaves a loaded machine time; without a time-out the insert waits for the lock's 2 minutes.
TEST_F(PostgresExportTest, AStatementThatOutlivesTheQueryTimeOutFailsTheExport) {
    // A 1 s time-out; the 30 s bound is far below the lock's 120 s sleep.
    ASSERT_TRUE(platform::RegistryStore().WriteValue(kRegistryKeyPath, kDbQueryTimeoutValue, u"1"));
    const PositionsLock lock(*server);
    ASSERT_TRUE(lock.Held());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Export(kLockedMapping, u"kvpg"));
    EXPECT_LT(SecondsSince(start), 30.0);
    // The row inserted into the first table before the wait was not kept.
    EXPECT_EQ(Query("select count(*) from \"Mes cartes\";"), "0\n");
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes()[0].caption, u"ERROR ");
    EXPECT_NE(Shown().find("positions"), std::string::npos) << Shown();
}

// Stop cancels the waiting insert at once: no box, a stopped run, no row of any chart.
TEST_F(PostgresExportTest, StopCancelsTheRunningStatementAndKeepsNoRow) {
    // Charts are saved and read back through the real dunvale module, unloaded at the test's end.
    ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
    const PositionsLock lock(*server);
    ASSERT_TRUE(lock.Held());
    testing::TempFolder files;
    std::vector<TextString> paths;
    for (const char* name : {"one.xml", "two.xml"}) {
        inputs.person.SetLastName(TextString::FromUtf8(name).GetBuffer());
        auto c = HoroscopeRecord::Create();
        ASSERT_TRUE(inputs.Set(*c));
        paths.push_back(TextString::FromUtf8((files / name).string()));
        ASSERT_TRUE(c->SaveToFile(paths.back()));
    }
    ThreadTable threads;
    platform::RecordingProgressSink progress;
    std::atomic<int> slot{-1};
    // Reports come from the worker, so the hook stores the worker's slot for the stopper thread.
    progress.SetHook([&](const platform::RecordingProgressSink::Entry&) {
        slot = threads.FindOwnSlot();
    });
    std::thread stopper([&] {
        // Once the insert into the locked table waits for the lock.
        EXPECT_TRUE(PositionsLock::WaitFor(*server,
                                           "select count(*) from pg_stat_activity where "
                                           "wait_event_type = 'Lock' and query like 'insert%';"));
        threads.RequestStop(slot);
    });
    bool result = false;
    bool stopped = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(testing::RunOnWorker(threads, [&] {
        result = ExportChartsToDb(
            {u"kvpg", u"kvadmin", kPassword16},
            {paths, Mapping(kLockedMapping), nullptr, &*inputs.options, &threads, &progress},
            &stopped);
    }));
    stopper.join();
    // Far below the lock's 120 s, so the stop cancelled the statement rather than waiting it out.
    EXPECT_LT(SecondsSince(start), 60.0);
    // A stopped run is no failure, shows no box and keeps no row of either chart.
    EXPECT_TRUE(result) << Shown();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(boxes.Boxes().empty()) << Shown();
    EXPECT_EQ(Query("select count(*) from \"Mes cartes\";"), "0\n");
    UnloadEphemerisModule();
}

}  // namespace
}  // namespace kv
