/*
 * Tests the database export through ODBC against a fresh SQLite database. The tests cover name
 * quoting, one chart's row as mapped, exports that keep no row when any table fails, boxes that
 * never show the password, multi-file runs on a worker with progress and stop, and waits on a
 * database locked by another connection. DbExportTest writes an empty table and a mapping file for
 * each test and reads results back with the sqlite3 tool, apart from the driver. DbExportFilesTest
 * adds two saved chart files and runs ExportChartsToDb on a worker. SqliteLock holds the write
 * lock from a separate Python process, paced through marker files.
 */
#include "exchange/db_export.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "chart/testdata/bound_module.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/export_test_chart.h"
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
using platform::RecordingProgressSink;
using testing::ChartInputs;
using testing::RunTool;
using testing::TempFolder;

// Turns a filesystem path into the program's text type through its narrow string.
TextString PathText(const fs::path& path) {
    return TextString::FromUtf8(path.string());
}
std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// Each case gives a name, the connection's quote character and the expected text. Surrounding
// blanks are trimmed, and plain and dotted names stay bare. The word AS in either case, a blank, a
// comma, parentheses or a semicolon force quotes, and an embedded quote character is doubled, so
// a"b gives "a""b".
TEST(QuoteDbNameTest, QuotesWhatWouldChangeTheStatementAndNothingElse) {
    struct Case {
        const char16_t* name;
        char16_t quote;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"charts", u'"', u"charts"},
        {u"  charts  ", u'"', u"charts"},
        {u"main.charts", u'"', u"main.charts"},
        {u"AS", u'"', u"\"AS\""},
        {u" as ", u'"', u"\"as\""},
        {u"Mes cartes", u'"', u"\"Mes cartes\""},
        {u"a\"b", u'"', u"\"a\"\"b\""},
        {u"x,y", u'"', u"\"x,y\""},
        {u"f(x)", u'"', u"\"f(x)\""},
        {u"t; drop table t", u'"', u"\"t; drop table t\""},
        {u"a`b", u'`', u"`a``b`"},
    };
    // The streamed name tells which case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(QuoteDbName(TextString(c.name), c.quote).View()), Utf8(c.expected))
            << Utf8(c.name);
    }
}

// The test process's SQLite data source on an empty database, and a chart whose values are
// set by hand.
class DbExportTest : public ::testing::Test {
  protected:
    testing::ChartTestSettings settings;
    TempFolder folder;
    // Fills the chart in SetUp, and its options are passed to every export.
    ChartInputs inputs;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    // Captures the boxes the export shows; the tests read their caption, icon and text.
    RecordingMessagePort boxes;
    fs::path database;
    std::u16string connection;

    void SetUp() override {
        // unixODBC converts statement texts for drivers without wide functions (SQLite3)
        // with the charset of the process's LC_CTYPE; the program runs under a UTF-8 one.
        ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        // Points the process's data source at a new empty SQLite database and returns its path.
        database = testing::UseSqliteDataSource();
        // A connection string without a data source name; Export uses it when no name is given.
        connection = u"Driver=SQLite3;Database=" + std::u16string(PathText(database).View());
        // The quoted table name with a blank, a non-ASCII column and a column named AS make every
        // statement depend on quoting. The column types cover text, integer, timestamp, date, time
        // and double values.
        Sql("create table \"Mes cartes\" (nom text, \"pr\xC3\xA9nom\" text, \"AS\" text, "
            "annee integer, naissance timestamp, jour date, heure time, longitude time, "
            "jd double, force double, lune double, alias text);");

        // Sets the fixed chart values that the expected rows below reproduce.
        ASSERT_TRUE(testing::SetExportChart(inputs, *chart));
    }

    // Runs a statement with the sqlite3 tool and returns its output, with | between columns and
    // NULL for a null. A non-zero exit fails the test and prints the tool's errors.
    std::string Sql(const std::string& statement) const {
        std::string out, err;
        EXPECT_EQ(RunTool({"sqlite3", "-separator", "|", "-nullvalue", "NULL", database.string(),
                           statement},
                          &out, &err),
                  0)
            << err;
        return out;
    }
    // The count as the tool prints it, for example "0\n".
    std::string Rows() const { return Sql("select count(*) from \"Mes cartes\";"); }
    std::string Shown() const { return testing::BoxTexts(boxes); }

    // Writes the mapping under its default name in the test folder and returns the path; each call
    // overwrites the last mapping.
    TextString Mapping(const std::string& text) const {
        testing::WriteFileBytes(folder / "kelvoradb.ini", text);
        return PathText(folder / "kelvoradb.ini");
    }
    // Exports the one chart with no owner window, using the given data source name or else the
    // fixture's connection string. The user and password are always the same, so a test can look
    // for the password in boxes.
    bool Export(const TextString& mapping, const char16_t* dsn = nullptr) {
        return ExportChartToDb(*chart, mapping,
                               {dsn ? dsn : connection.c_str(), u"kelvora", u"S3cret!"}, nullptr,
                               *inputs.options);
    }
};

TEST_F(DbExportTest, ARowGoesInAsMappedThroughAConnectionStringOrADataSource) {
    const TextString mapping = Mapping(testing::kExportMapping);
    ASSERT_TRUE(Export(mapping)) << Shown();
    // The same mapping goes once through the connection string and once through the data source
    // kvsqlite, so two identical rows are expected.
    ASSERT_TRUE(Export(mapping, u"kvsqlite")) << Shown();
    // NaN and undefined doubles are NULL; an empty text is empty, not NULL.
    const std::string row =
        "Durand|\xC3\x89lise|F|2000|2000-01-01 12:34:56|2000-01-01|12:34:56|00:09:20|"
        "2451545.024268|NULL|NULL||text\n";
    // substr keeps the timestamp to the second and printf fixes jd to six decimals, so stored
    // fractions do not matter; typeof(alias) proves the empty text is stored as text.
    EXPECT_EQ(Sql("select nom, \"pr\xC3\xA9nom\", \"AS\", annee, substr(naissance, 1, 19), jour, "
                  "heure, longitude, printf('%.6f', jd), force, lune, alias, typeof(alias) "
                  "from \"Mes cartes\";"),
              row + row);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DbExportTest, AFailingSecondTableLeavesNoRowAndShowsTheStatement) {
    // The added section names a table the database lacks, so its insert fails after the first
    // table's row; a count of 0 shows that row was not kept.
    ASSERT_FALSE(Export(Mapping(std::string(testing::kExportMapping) + "[absente]\nName = nom\n")));
    EXPECT_EQ(Rows(), "0\n");
    ASSERT_FALSE(boxes.Boxes().empty());
    const MessageRequest box = boxes.Boxes()[0];
    EXPECT_EQ(box.caption, u"ERROR ");
    EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
    const std::string text = Utf8(box.text);
    // The driver's diagnostics fill the box: a text starting with ERROR, the table name, and the
    // statement with one placeholder per column, the plain name left unquoted.
    EXPECT_EQ(text.rfind("ERROR ", 0), 0u) << text;
    EXPECT_NE(text.find(" Table name = absente"), std::string::npos) << text;
    EXPECT_NE(text.find("\n query = insert into absente  ( nom) values  (  ? )"), std::string::npos)
        << text;
}

TEST_F(DbExportTest, AnUnknownProgramFieldRefusesTheInsertWithABox) {
    // Nmae names no value of the chart, so the insert is refused before it runs. The full text
    // shows the quoted table and both columns in mapping order.
    ASSERT_FALSE(Export(Mapping("[Mes cartes]\nName = nom\nNmae = alias\n")));
    EXPECT_EQ(Rows(), "0\n");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, u"ERROR ");
    EXPECT_EQ(Utf8(boxes.Boxes()[0].text),
              "ERROR 0 Unknown Kelvora field Table name = Mes cartes Kelvora field = Nmae "
              "database field name = alias\n query = insert into \"Mes cartes\"  ( nom,alias) "
              "values  (  ? , ? )");
}

// Names holding a statement's punctuation land in the table and column so named; a dotted
// name keeps its schema.
TEST_F(DbExportTest, QuotedNamesReachTheirOwnTable) {
    // One table's name holds a parenthesis, a semicolon and a comment mark, and its column holds a
    // comma; plain is an ordinary table beside it. Both selects finding the row prove each name
    // reached its own table and plain still exists.
    Sql("create table \"x); drop table plain; --\" (\"a,b\" text); create table plain (nom text);");
    ASSERT_TRUE(
        Export(Mapping("[x); drop table plain; --]\nName = a,b\n"
                       "[main.plain]\nName = nom\n")));
    EXPECT_EQ(Sql("select \"a,b\" from \"x); drop table plain; --\"; select nom from plain;"),
              "Durand\nDurand\n");
}

TEST_F(DbExportTest, ARefusedConnectionShowsTheDriverButNeverThePassword) {
    // An unknown data source name and an unknown driver both fail to connect; every box must leave
    // out the fixture's password.
    ASSERT_FALSE(Export(Mapping(testing::kExportMapping), u"nosuchdsn"));
    ASSERT_FALSE(Export(Mapping(testing::kExportMapping), u"Driver=NoSuchDriver;Database=x"));
    ASSERT_FALSE(boxes.Boxes().empty());
    for (const MessageRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.caption, u"ERROR ");
        EXPECT_EQ(Utf8(box.text).find("S3cret"), std::string::npos) << Utf8(box.text);
    }
    // TestDbConnection only connects: false for the unknown name, true for the fixture's
    // connection string with empty user and password.
    EXPECT_FALSE(TestDbConnection({u"nosuchdsn", u"", u""}, nullptr));
    EXPECT_TRUE(TestDbConnection({connection.c_str(), u"", u""}, nullptr));
}

// Chart files read and computed with the dunvale module on an export worker.
class DbExportFilesTest : public DbExportTest {
  protected:
    // The worker table: RunExport runs on one of its workers, and a stop is asked for through that
    // worker's slot.
    ThreadTable threads;
    RecordingProgressSink progress;
    // Paths of the charts saved in SetUp, in export order.
    std::vector<TextString> files;

    // Whether ExportChartsToDb succeeded and whether it reported the run as stopped.
    struct Job {
        bool result = false;
        bool stopped = false;
    };

    void SetUp() override {
        DbExportTest::SetUp();
        // Loads the real dunvale module so saved charts can be read and computed; TearDown unloads
        // it.
        ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
        // Each chart's last name is its file name, so the exported nom column tells which file a
        // row came from.
        for (const char* name : {"one.xml", "two.xml"}) {
            inputs.person.SetLastName(TextString::FromUtf8(name).GetBuffer());
            auto c = HoroscopeRecord::Create();
            ASSERT_TRUE(inputs.Set(*c));
            files.push_back(PathText(folder / name));
            ASSERT_TRUE(c->SaveToFile(files.back()));
        }
    }
    void TearDown() override { UnloadEphemerisModule(); }

    // Writes the default mapping and runs ExportChartsToDb over files on a worker. It returns only
    // after the run has ended, and the job fields are set by the worker.
    Job RunExport() {
        Job job;
        const TextString mapping = Mapping(testing::kExportMapping);
        if (stopAfterFirst) {
            // Reports come from the worker, which finds its own slot.
            progress.SetHook([this](const RecordingProgressSink::Entry& e) {
                // The 50% report with no item ends the first of two files; the stop asked then
                // ends the run after the second file's start is reported.
                if (e.percent == 50 && !e.item) threads.RequestStop(threads.FindOwnSlot());
            });
        }
        EXPECT_TRUE(testing::RunOnWorker(threads, [&] {
            job.result = ExportChartsToDb(
                {connection.c_str(), u"", u""},
                {files, mapping, nullptr, &*inputs.options, &threads, &progress}, &job.stopped);
        }));
        return job;
    }
    // Set by a test before RunExport to stop after the first file.
    bool stopAfterFirst = false;

    std::vector<std::pair<int, std::string>> Progress() const {
        return testing::ProgressReports(progress);
    }
};

TEST_F(DbExportFilesTest, EveryFileGoesInWithItsProgress) {
    const Job job = RunExport();
    EXPECT_TRUE(job.result) << Shown();
    EXPECT_FALSE(job.stopped);
    EXPECT_EQ(Sql("select nom from \"Mes cartes\" order by nom;"), "one.xml\ntwo.xml\n");
    // With two files, each start reports its path, at 0 and 50, and each end reports no item, at
    // 50 and 100.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, files[0].ToUtf8()}, {50, "(keep)"}, {50, files[1].ToUtf8()}, {100, "(keep)"}};
    EXPECT_EQ(Progress(), expected);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DbExportFilesTest, AStopRollsBackTheFilesAlreadyInserted) {
    stopAfterFirst = true;
    const Job job = RunExport();
    // A stop is no failure: the result stays true, stopped is set, and the first file's row is
    // rolled back.
    EXPECT_TRUE(job.result);
    EXPECT_TRUE(job.stopped);
    EXPECT_EQ(Rows(), "0\n");
    // No 100 report, since the run ends before the second file's end.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, files[0].ToUtf8()}, {50, "(keep)"}, {50, files[1].ToUtf8()}};
    EXPECT_EQ(Progress(), expected);
}

TEST_F(DbExportFilesTest, AFileThatCannotBeReadFailsTheWholeRun) {
    // A path never saved comes after the two good files; its read failure rolls back their rows
    // too.
    files.push_back(PathText(folder / "missing.xml"));
    const Job job = RunExport();
    EXPECT_FALSE(job.result);
    EXPECT_EQ(Rows(), "0\n");
    ASSERT_EQ(boxes.Boxes().size(), 1u);  // the chart file's own box
    EXPECT_NE(Utf8(boxes.Boxes()[0].text).find("missing.xml"), std::string::npos);

    // An empty list succeeds and inserts nothing.
    files.clear();
    EXPECT_TRUE(RunExport().result);
    EXPECT_EQ(Rows(), "0\n");
}

// Another connection holds the database's write lock (as a program writing to it would)
// until Release: python's sqlite3 module, from a reference tool apart from the driver.
class SqliteLock {
  public:
    // Starts a Python process that opens the database, takes the write lock with begin immediate
    // and creates the held marker. It then waits for the release marker for at most 60 s, and
    // exiting drops the lock. The constructor waits up to 3000 × 20 ms = 60 s for the held marker.
    explicit SqliteLock(const fs::path& database) : marks_("kv_lock") {
        const std::string program =
            "import os, sqlite3, sys, time\n"
            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
            "c.execute('begin immediate')\n"
            "open(sys.argv[2], 'w').close()\n"
            "end = time.monotonic() + 60\n"
            "while not os.path.exists(sys.argv[3]) and time.monotonic() < end:\n"
            "    time.sleep(0.02)\n";
        // Captures program and the database path by value, and this for marks_; RunTool blocks the
        // thread until the process ends.
        holder_ = std::thread([=, this] {
            RunTool({testing::kPython, "-c", program, database.string(), (marks_ / "held").string(),
                     (marks_ / "release").string()});
        });
        for (int i = 0; i < 3000 && !fs::exists(marks_ / "held"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Releasing on destruction keeps a failed assertion from leaving the lock held or the thread
    // unjoined.
    ~SqliteLock() { Release(); }
    bool Held() const { return fs::exists(marks_ / "held"); }
    // Writing the release marker ends the process's wait, and the join returns once the process
    // has exited. A second call returns at once, since the thread is no longer joinable.
    void Release() {
        if (!holder_.joinable()) return;
        testing::WriteFileBytes(marks_ / "release", "");
        holder_.join();
    }

  private:
    // The markers' folder, shared with the process by path.
    TempFolder marks_;
    std::thread holder_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A locked database is waited for within the query time-out, then the export fails with the
// driver's word and keeps nothing; a lock released in time costs nothing. Bounds leave a loaded
// machine time: without the time-out the driver waits 100 s.
TEST_F(DbExportTest, ALockedDatabaseIsWaitedForWithinTheQueryTimeOut) {
    // A 1 s query time-out in the settings the export reads; the 20 s bound below then proves the
    // time-out ended the wait.
    ASSERT_TRUE(platform::RegistryStore().WriteValue(kRegistryKeyPath, kDbQueryTimeoutValue, u"1"));
    const TextString mapping = Mapping(testing::kExportMapping);
    {
        // The closing brace drops the lock before the rows are counted.
        SqliteLock lock(database);
        ASSERT_TRUE(lock.Held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Export(mapping));
        EXPECT_LT(SecondsSince(start), 20.0);
        ASSERT_FALSE(boxes.Boxes().empty());
        // The box carries the driver's own locked-database text.
        EXPECT_NE(Shown().find("database is locked"), std::string::npos) << Shown();
    }
    EXPECT_EQ(Rows(), "0\n");

    // With 60 s allowed and the lock released after 700 ms, the retried insert goes through and
    // exactly one row is kept.
    ASSERT_TRUE(platform::RegistryStore().WriteValue(kRegistryKeyPath, kDbQueryTimeoutValue, u"60"));
    SqliteLock lock(database);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        lock.Release();
    });
    EXPECT_TRUE(Export(mapping)) << Shown();
    release.join();
    EXPECT_EQ(Rows(), "1\n");
}

TEST_F(DbExportFilesTest, AStopWhileTheDatabaseIsLockedEndsTheRunAtOnceWithoutRows) {
    // A 60 s time-out leaves only the stop able to end the wait within the 20 s bound.
    ASSERT_TRUE(platform::RegistryStore().WriteValue(kRegistryKeyPath, kDbQueryTimeoutValue, u"60"));
    SqliteLock lock(database);
    ASSERT_TRUE(lock.Held());
    // The stop comes while the first chart's insert waits for the lock.
    std::atomic<int> slot{-1};
    // Reports are made on the worker, so the hook records the worker's slot for the stopper
    // thread.
    progress.SetHook([&](const RecordingProgressSink::Entry&) { slot = threads.FindOwnSlot(); });
    std::thread stopper([&] {
        // By then the first insert is waiting for the lock, so the stop cancels it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        threads.RequestStop(slot);
    });
    const auto start = std::chrono::steady_clock::now();
    const Job job = RunExport();
    stopper.join();
    EXPECT_LT(SecondsSince(start), 20.0);
    // A stop during the wait is no failure and shows no box.
    EXPECT_TRUE(job.result) << Shown();
    EXPECT_TRUE(job.stopped);
    EXPECT_TRUE(boxes.Boxes().empty()) << Shown();
    lock.Release();
    EXPECT_EQ(Rows(), "0\n");
}

}  // namespace
}  // namespace kv
