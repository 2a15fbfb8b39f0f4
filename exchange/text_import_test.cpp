/*
 * Tests for ImportChartTextFile and ImportChartFolder, run against a temporary folder. The fixture
 * sets up a target "charts" folder, a log path, ";" as separator, no stop on error and a fixed
 * clock, so a run's log can be compared byte for byte with a stored fixture. Each test adjusts the
 * shared ImportRequest and runs an import through ImportFile or ImportFolder. It then checks the
 * target's file names, the charts read back through LoadChartFile, the log's entries and the error
 * count. That count is never reset, so it adds up across the runs of one test. Some tests fork a
 * child, run on a worker thread or measure the process's peak memory.
 */
#include "exchange/text_import.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_test_inputs.h"
#include "exchange/testdata/chart_file_reader.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/worker_job.h"
#include "platform/recording_message_port.h"
#include "platform/recording_progress_sink.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::RecordingMessagePort;
using platform::RecordingProgressSink;
using testing::LoadChartFile;
using testing::ReadFileBytes;
using testing::RunTool;
using testing::TempFolder;
using testing::WriteFileBytes;

// Fixture inputs such as charts.txt, and the log (charts.log) that a run over it must write.
const fs::path kFixtures = fs::path(KV_SOURCE_DIR) / "exchange/testdata/import";

TextString PathText(const fs::path& path) {
    return TextString::FromUtf8(path.string());
}

// Lists only the direct entries of the folder, so a chart file written into a subfolder would show
// up as a missing name rather than as an extra one.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class TextImportTest : public ::testing::Test {
  public:
    testing::ChartTestSettings settings;
    TempFolder folder{"kv_import"};
    fs::path target = folder / "charts";
    fs::path log = folder / "import.log";
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    ImportRequest request;
    // Starts true so that a run which leaves it false shows the import really wrote it.
    bool cancelled = true;
    // Never reset inside a test: each run adds its errors to the total of the runs before it.
    int errors = 0;

    void SetUp() override {
        fs::create_directories(target);
        request.targetFolder = PathText(target);
        request.logPath = PathText(log);
        request.separator = TextString(u";");
        // Off by default so that one bad fixture line doesn't hide the charts after it; one test
        // turns it back on.
        request.stopOnError = false;
        request.options = options.get();
        // A fixed clock makes the "End of import" stamp the same on every run, which the byte
        // comparisons with charts.log depend on.
        request.now = [] { return DateTime(2024, 3, 5, 6, 7, 8.0); };
    }

    bool ImportFile(const fs::path& source) {
        request.source = PathText(source);
        return ImportChartTextFile(request, &cancelled, &errors);
    }
    bool ImportFolder(const fs::path& source) {
        request.source = PathText(source);
        return ImportChartFolder(request, &cancelled, &errors);
    }

    // A chart file written by the program.
    void SaveChart(const testing::ChartInputs& inputs, const fs::path& path) {
        // ASSERTs inside a void helper return only from the helper, so a failed save still lets
        // the test go on.
        auto chart = HoroscopeRecord::Create();
        ASSERT_TRUE(inputs.Set(*chart));
        ASSERT_TRUE(chart->SaveToFile(PathText(path)));
    }
};

// Every chart of the fixture is written under its person's name, passes xmllint and reads
// back; names that would lead out of the target folder are made single file names; the
// comment and the blank line are reported; the log is the one the run must write.
TEST_F(TextImportTest, LinesBecomeChartFilesNamedAfterTheirPersons) {
    // If a person's name reached the file system unchanged, the "a/b" line would write into this
    // folder; the test later checks it stays empty.
    fs::create_directories(target / "a");  // "a/b" would lead into it
    long skipped = 0;
    request.source = PathText(kFixtures / "charts.txt");
    // False because one fixture line fails; the other seven lines are still imported, since
    // stopOnError is off.
    EXPECT_FALSE(ImportChartTextFile(request, &cancelled, &errors, &skipped));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(errors, 1);  // the line of three fields
    EXPECT_EQ(skipped, 2);

    const std::set<std::string> expected = {
        "Dupont_Jean.xml", "Dupont_Jean(1).xml", "noname.xml",           "LeGoff_Jean.xml",
        "_._x_Jean.xml",   "a_b_Pierre.xml",     "Martin&Fils_Anne.xml", "a"};
    // Two lines for the same person give "Dupont_Jean.xml" and "Dupont_Jean(1).xml". A line
    // without names gives "noname.xml". The blank in "Le Goff" is dropped, and "../x" and "a/b"
    // become single file names.
    EXPECT_EQ(Names(target), expected);
    EXPECT_TRUE(fs::is_empty(target / "a"));
    // Nothing was written beside the target folder, so no name led the file out of it.
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"charts", "import.log"}));

    struct Chart {
        const char* file;
        const char16_t* lastName;
        const char16_t* firstName;
        const char16_t* ut;
        const char16_t* local;
        const char16_t* city;
        const char16_t* state;
    };
    const Chart charts[] = {
        {"Dupont_Jean.xml", u"Dupont", u"Jean", u"1975-06-21 13:30:00.00 GD",
         u"1975-06-21 14:30:00.00 GD", u"Paris", u"Île-de-France"},
        {"Dupont_Jean(1).xml", u"Dupont", u"Jean", u"1980-02-10 07:15:00.00 GD",
         u"1980-02-10 08:15:00.00 GD", u"Lyon", u"Auvergne-Rhône-Alpes"},
        {"noname.xml", u"", u"", u"1990-07-14 10:00:00.00 GD", u"1990-07-14 12:00:00.00 GD",
         u"Paris", u"Île-de-France"},
        {"LeGoff_Jean.xml", u"Le Goff", u"Jean", u"1962-11-03 22:05:00.00 GD",
         u"1962-11-03 23:05:00.00 GD", u"Brest", u"Bretagne"},
        {"Martin&Fils_Anne.xml", u"Martin & Fils", u"Anne", u"2001-09-11 07:00:00.00 GD",
         u"2001-09-11 09:00:00.00 GD", u"Nantes", u"Pays de la Loire"},
        {"_._x_Jean.xml", u"../x", u"Jean", u"1970-01-01 11:00:00.00 GD",
         u"1970-01-01 12:00:00.00 GD", u"Paris", u"Île-de-France"},
        {"a_b_Pierre.xml", u"a/b", u"Pierre", u"1971-01-01 11:00:00.00 GD",
         u"1971-01-01 12:00:00.00 GD", u"Paris", u"Île-de-France"},
    };
    for (const Chart& c : charts) {
        const fs::path path = target / c.file;
        // Each written chart must be well-formed XML, so texts like "Martin & Fils" must have been
        // escaped on save.
        EXPECT_EQ(RunTool({"xmllint", "--noout", path.string()}), 0) << c.file;
        const auto chart = LoadChartFile(path);
        EXPECT_EQ(chart->GetPerson().GetLastName().View(), c.lastName) << c.file;
        EXPECT_EQ(chart->GetPerson().GetFirstName().View(), c.firstName) << c.file;
        EXPECT_EQ(chart->GetDateUt().ToIsoText().View(), c.ut) << c.file;
        EXPECT_EQ(chart->GetDateLocal().ToIsoText().View(), c.local) << c.file;
        EXPECT_EQ(chart->GetBirthPlace().GetCity().View(), c.city) << c.file;
        EXPECT_EQ(chart->GetState().View(), c.state) << c.file;
    }
    // With the fixed clock, the whole log must match the stored one byte for byte.
    EXPECT_EQ(ReadFileBytes(log), ReadFileBytes(kFixtures / "charts.log"));

    // A second run appends to the log and finds the names taken.
    EXPECT_FALSE(ImportFile(kFixtures / "charts.txt"));
    // One more bad line on the second run: the count goes from 1 to 2.
    EXPECT_EQ(errors, 2);
    // On the second run "Dupont_Jean.xml" and "(1)" are taken, so the two Dupont lines get "(2)"
    // and "(3)".
    EXPECT_TRUE(fs::exists(target / "Dupont_Jean(3).xml"));
    EXPECT_EQ(ReadFileBytes(log),
              ReadFileBytes(kFixtures / "charts.log") + ReadFileBytes(kFixtures / "charts.log"));
}

TEST_F(TextImportTest, StopOnErrorEndsTheRunAtTheFirstBadLine) {
    request.stopOnError = true;
    const fs::path source = folder / "lines.txt";
    std::string lines = ReadFileBytes(kFixtures / "charts.txt");
    // Keeps the fixture lines before the "../x" line, then adds a three-field line, which must
    // stop the run, and a further line that must never be read.
    WriteFileBytes(source, lines.substr(0, lines.find("../x")) + "Bernard;Luc;M\r\nDurand;A;;");
    EXPECT_FALSE(ImportFile(source));
    EXPECT_EQ(errors, 1);
    // Only the charts written before the bad line remain.
    EXPECT_EQ(Names(target).size(), 4u);
    const std::string text = ReadFileBytes(log);
    // Expected end of the log: the failing line (number 7), its text, the skipped-line count, the
    // run's error and the end stamp.
    const std::string tail =
        "\r\nImporting line 7\r\n\r\nImport Error: Wrong number of fields; must be 11 or 13\r\n"
        "\r\nError importing below line: Bernard;Luc;M\r\n"
        "\r\nImport Information: 2 lines skipped\r\n"
        "\r\nImport Error: Error during the import of the text file\r\n"
        "\r\n-------   End of import -------: 2024-03-05 06:07:08.00 GD\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Files of earlier versions were written in Windows-1252.
TEST_F(TextImportTest, Windows1252SourcesKeepTheirAccents) {
    request.utf8 = false;
    const fs::path utf8Lines = folder / "utf8.txt";
    WriteFileBytes(utf8Lines,
                   "Dupré;Éloïse;;F;1984-04-01 10:00:00.00 GD;A;Besançon;Doubs;"
                   "Bourgogne-Franche-Comté;France;00h24'07.00\" E; 47d14'17.00\" N;"
                   "1984-04-01 08:00:00.00 GD\r\n");
    const fs::path ansiLines = folder / "ansi.txt";
    std::string converted;
    // iconv produces the same line in Windows-1252 bytes, as an earlier version would have written
    // it.
    ASSERT_EQ(RunTool({"iconv", "-f", "UTF-8", "-t", "CP1252", utf8Lines.string()}, &converted), 0);
    WriteFileBytes(ansiLines, converted);
    EXPECT_TRUE(ImportFile(ansiLines)) << ReadFileBytes(log);
    // With utf8 false the accented bytes are decoded as Windows-1252, so the file name carries the
    // right accents too.
    const auto fromLine = LoadChartFile(target / "Dupré_Éloïse.xml");
    EXPECT_EQ(fromLine->GetPerson().GetFirstName().View(), u"Éloïse");
    EXPECT_EQ(fromLine->GetBirthPlace().GetCity().View(), u"Besançon");
    EXPECT_EQ(fromLine->GetState().View(), u"Bourgogne-Franche-Comté");

    const fs::path source = folder / "old";
    fs::create_directories(source);
    testing::ChartInputs inputs;
    // Saved with the default ChartInputs, whose first name "Élise" and state "Île-de-France" are
    // checked after the round trip through Windows-1252.
    SaveChart(inputs, folder / "durand_utf8.xml");
    ASSERT_EQ(
        RunTool({"iconv", "-f", "UTF-8", "-t", "CP1252", (folder / "durand_utf8.xml").string()},
                &converted),
        0);
    WriteFileBytes(source / "durand.xml", converted);
    EXPECT_TRUE(ImportFolder(source)) << ReadFileBytes(log);
    const auto fromFile = LoadChartFile(target / "durand.xml");
    EXPECT_EQ(fromFile->GetPerson().GetFirstName().View(), u"Élise");
    EXPECT_EQ(fromFile->GetState().View(), u"Île-de-France");
}

// Only names ending in one ".xml", in any case, are chart files; their texts come back as
// saved, and files of earlier versions with raw "&" or without optional elements still read.
TEST_F(TextImportTest, FolderImportTakesXmlFilesAndDecodesTheirTexts) {
    const fs::path source = folder / "source";
    fs::create_directories(source);
    testing::ChartInputs inputs;
    inputs.person.SetLastName(u"Martin & \"Fils\" <Co>");
    // The upper-case ".XML" still counts as a chart file; the target copy is named "a.xml".
    SaveChart(inputs, source / "a.XML");
    SaveChart(inputs, source / "c.txt");
    // Ends in ".xml" twice, so it is skipped, like "c.txt".
    SaveChart(inputs, source / "d.xml.xml");
    // Hand-written like a file of an earlier version: a raw "&" in "AT&T", and no aka, county,
    // timezone or state element. It must still import.
    WriteFileBytes(source / "b.xml",
                   "<horoscope><person><lastname>AT&T</lastname><firstname>Ada</firstname>"
                   "<sex>2</sex></person><birthdatehourut>1950-05-06 07:08:09.00 GD"
                   "</birthdatehourut><birthdatehourlocale>1950-05-06 08:08:09.00 GD"
                   "</birthdatehourlocale><rodden>DD</rodden><birthplace><city>Lille</city>"
                   "<longitude>00h12'15.00\" E</longitude><latitude>50d38'00.00\" N"
                   "</latitude></birthplace><country>France</country></horoscope>");

    EXPECT_TRUE(ImportFolder(source)) << ReadFileBytes(log);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Names(target), (std::set<std::string>{"a.xml", "b.xml"}));
    for (const char* name : {"a.xml", "b.xml"}) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", (target / name).string()}), 0) << name;
    }
    const auto a = LoadChartFile(target / "a.xml");
    EXPECT_EQ(a->GetPerson().GetLastName().View(), u"Martin & \"Fils\" <Co>");
    EXPECT_EQ(a->GetPerson().GetFirstName().View(), u"Élise");
    EXPECT_EQ(a->GetBirthPlace().GetLongitude().ToHoursText(2).View(),
              inputs.place.GetLongitude().ToHoursText(2).View());
    // 12 is the time zone index of the default ChartInputs, which survives the folder import.
    EXPECT_EQ(a->GetBirthPlace().GetTimeZoneIndex(), 12);
    EXPECT_EQ(a->GetRodden().ToText().View(), u"A");
    const auto b = LoadChartFile(target / "b.xml");
    EXPECT_EQ(b->GetPerson().GetLastName().View(), u"AT&T");
    EXPECT_EQ(b->GetPerson().GetSex(), Person::kFemale);
    // b.xml has no <timezone> element, so the replacement index is -1.
    EXPECT_EQ(b->GetBirthPlace().GetTimeZoneIndex(), -1);
    EXPECT_EQ(b->GetDateUt().ToIsoText().View(), u"1950-05-06 07:08:09.00 GD");

    const std::string text = ReadFileBytes(log);
    for (const char* entry :
         {"\r\n--- Skipping file: ---: c.txt\r\n", "\r\n--- Skipping file: ---: d.xml.xml\r\n",
          "\r\n--- Import read file: ---: a.XML\r\n", "\r\n--- Import read file: ---: b.xml\r\n",
          "\r\nRead file information: <aka> not found\r\n",
          "\r\nRead file information: <county> not found\r\n",
          "\r\nRead file information: <timezone> not found\r\n",
          "\r\nRead file information: <state> not found\r\n"}) {
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
    }
    // Missing optional elements are logged only as information, never as import errors.
    EXPECT_EQ(text.find("Import Error"), std::string::npos) << text;
}

TEST_F(TextImportTest, ChartsThatCannotBeReadAreCountedAndFailTheRun) {
    const fs::path source = folder / "source";
    fs::create_directories(source);
    testing::ChartInputs inputs;
    SaveChart(inputs, source / "good.xml");
    std::string chart = ReadFileBytes(source / "good.xml");
    // Removes the whole longitude element; 12 is the length of "</longitude>", so the cut ends
    // just after its closing tag.
    const size_t from = chart.find("<longitude>");
    const size_t to = chart.find("</longitude>") + 12;
    WriteFileBytes(source / "nolongitude.xml", chart.substr(0, from) + chart.substr(to));
    std::string badDate = chart;
    // 21 is the length of "<birthdatehourlocale>", so the four characters of the local year become
    // "20x0", which cannot be read as a date.
    badDate.replace(badDate.find("<birthdatehourlocale>") + 21, 4, "20x0");
    WriteFileBytes(source / "baddate.xml", badDate);

    EXPECT_FALSE(ImportFolder(source));
    // One error each for nolongitude.xml and baddate.xml; good.xml is still imported.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(Names(target), (std::set<std::string>{"good.xml"}));
    const std::string text = ReadFileBytes(log);
    for (const char* entry : {"\r\nRead file Error: <longitude> not found\r\n",
                              "\r\nRead file Error: Invalid local date\r\n",
                              "\r\nImport Error: Error during the import of horoscopes "
                              "directory\r\n\r\n-------   End of import"}) {
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
    }
}

TEST_F(TextImportTest, RunsThatCannotStart) {
    // The file import checks its inputs before the log is opened.
    request.targetFolder = TextString(u"");
    // An empty target folder fails the run before anything is written.
    EXPECT_FALSE(ImportFile(kFixtures / "charts.txt"));
    request.targetFolder = PathText(folder / "missing");
    EXPECT_FALSE(ImportFile(kFixtures / "charts.txt"));
    EXPECT_EQ(errors, 2);
    // Neither failed file import reached the point where the log is opened.
    EXPECT_FALSE(fs::exists(log));

    // The folder import logs its failure without a start entry; a source folder that does
    // not exist fails instead of importing nothing.
    request.targetFolder = PathText(target);
    // errors reaches 3. The log gets only the error and the end stamp, with no start entry.
    EXPECT_FALSE(ImportFolder(folder / "missing"));
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(ReadFileBytes(log),
              "\r\nImport Error: Error during the import of horoscopes directory\r\n"
              "\r\n-------   End of import -------: 2024-03-05 06:07:08.00 GD\r\n");

    // The log is removed so that the next check sees only the entries of the missing source file.
    fs::remove(log);
    EXPECT_FALSE(ImportFile(folder / "missing.txt"));
    EXPECT_EQ(errors, 4);
    const std::string text = ReadFileBytes(log);
    // This failure is written to the log, unlike the target checks above; errors reaches 4.
    EXPECT_NE(text.find("\r\nCannot open as read only file:: " + (folder / "missing.txt").string()),
              std::string::npos)
        << text;
}

// A chart file that cannot be written whole is reported, counted and leaves nothing behind:
// the process may not write files larger than a few bytes.
TEST_F(TextImportTest, AWriteCutShortFailsTheRun) {
    const fs::path source = folder / "source";
    fs::create_directories(source);
    testing::ChartInputs inputs;
    SaveChart(inputs, source / "one.xml");
    SaveChart(inputs, source / "two.xml");
    for (const bool fileMode : {true, false}) {
        // The file-size limit and the ignored signal apply only to the forked child, so the test
        // process can still write files normally.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With SIGXFSZ ignored, a write past the limit fails with an error the import can
            // report, instead of killing the child.
            signal(SIGXFSZ, SIG_IGN);
            // 100 bytes is smaller than any chart file, so every save fails partway through.
            const rlimit limit{100, 100};
            setrlimit(RLIMIT_FSIZE, &limit);
            RecordingMessagePort boxes;
            // Failures become message boxes, which the RecordingMessagePort collects, so writes
            // that failed can be counted by caption.
            request.interactive = true;
            const bool ok = fileMode ? ImportFile(kFixtures / "charts.txt") : ImportFolder(source);
            int written = 0;
            for (const auto& box : boxes.Boxes()) {
                if (box.caption == u"Error writing in file:") ++written;
            }
            // 7 charts of the file (and its bad line), or the folder's 2.
            const bool expected =
                fileMode ? errors == 8 && written == 7 : errors == 2 && written == 2;
            // _exit ends the child without running the test framework's teardown a second time;
            // the exit code carries the verdict to the parent.
            _exit(!ok && !cancelled && expected ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fileMode;
        // The target folder is checked in the parent, after the child has ended: no partial chart
        // file was left behind.
        EXPECT_TRUE(Names(target).empty()) << fileMode;
    }
}

// Stop between two charts: the run ends after the chart being handled, which stays.
TEST_F(TextImportTest, TheStopEventEndsTheRunBetweenTwoCharts) {
    const fs::path source = folder / "source";
    fs::create_directories(source);
    testing::ChartInputs inputs;
    for (const char* name : {"one.xml", "two.xml", "three.xml"}) SaveChart(inputs, source / name);

    ThreadTable threads;
    RecordingProgressSink progress;
    request.threads = &threads;
    request.progress = &progress;
    // Each progress report asks the running worker's own slot to stop, so the import stops after
    // the first chart it reports.
    progress.SetHook([&threads](const RecordingProgressSink::Entry&) {
        threads.RequestStop(threads.FindOwnSlot());
    });
    for (const bool fileMode : {true, false}) {
        // Each mode starts from an empty target, so the size check below counts only the files of
        // that run.
        fs::remove_all(target);
        fs::create_directories(target);
        bool result = false;
        ASSERT_TRUE(testing::RunOnWorker(threads, [&] {
            result = fileMode ? ImportFile(kFixtures / "charts.txt") : ImportFolder(source);
        }));
        // A stopped run without errors still returns true; only cancelled tells that it was
        // stopped.
        EXPECT_TRUE(result) << fileMode;
        EXPECT_TRUE(cancelled) << fileMode;
        EXPECT_EQ(Names(target).size(), 1u) << fileMode;
    }
    const auto entries = progress.Entries();
    // One progress entry per mode: the stop takes effect before a second chart is reported.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].percent, 0);
    // The file import reports the person's names; the folder import (next check) reports the file
    // name.
    EXPECT_EQ(entries[0].item, std::u16string(u"Dupont Jean ... "));
    EXPECT_TRUE(entries[1].item && entries[1].item->ends_with(u".xml  ... "));
}

// A chart line without its last name, so a test can put any last name in front. It has 13 fields,
// with first name "Luc" after the leading ";".
constexpr char kLine[] =
    ";Luc;;M;1980-02-10 08:15:00.00 GD;B;Lyon;Rh\xC3\xB4ne;Auvergne-Rh\xC3\xB4ne-Alpes;France;"
    "00h19'20.00\" E; 45d45'00.00\" N;1980-02-10 07:15:00.00 GD";

// What a file may hold besides chart lines: a byte-order mark, a Windows-1252 byte in a
// UTF-8 file, comments and blank lines. Each is handled and told in the log.
TEST_F(TextImportTest, MarksForeignBytesAndSkippedLinesAreToldInTheLog) {
    const fs::path source = folder / "lines.txt";
    WriteFileBytes(source, std::string("\xEF\xBB\xBFMartin") + kLine +
                               "\r\n# note\r\n   \r\nR\xE9my" + kLine + "\r\n");
    long skipped = 0;
    request.source = PathText(source);
    EXPECT_TRUE(ImportChartTextFile(request, &cancelled, &errors, &skipped)) << ReadFileBytes(log);
    EXPECT_EQ(skipped, 2);
    // The Windows-1252 byte is read as "é" and written to the file name in UTF-8.
    EXPECT_EQ(Names(target), (std::set<std::string>{"Martin_Luc.xml", "R\xC3\xA9my_Luc.xml"}));
    EXPECT_EQ(LoadChartFile(target / "Martin_Luc.xml")->GetPerson().GetLastName().View(),
              u"Martin");
    EXPECT_EQ(LoadChartFile(target / "R\xC3\xA9my_Luc.xml")->GetPerson().GetLastName().View(),
              u"Rémy");
    std::string text = ReadFileBytes(log);
    for (const char* entry :
         {"\r\nImporting line 2\r\n\r\nImport Warning: Line starts with #, skipping it as a "
          "comment\r\n",
          "\r\nImporting line 3\r\n\r\nImport Warning: Line is empty, skipping\r\n",
          "\r\nImporting line 4\r\n\r\nImport Warning: Line is not valid UTF-8, read as "
          "Windows-1252\r\n",
          "\r\nImport Information: 2 lines skipped\r\n"}) {
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
    }
    // With utf8 set, skipping the mark is not written to the log.
    EXPECT_EQ(text.find("byte-order"), std::string::npos);

    // Asked to read Windows-1252, a file with the mark is read as UTF-8 all the same.
    fs::remove_all(target);
    fs::create_directories(target);
    fs::remove(log);
    request.utf8 = false;
    // The mark decides over request.utf8: the two-byte "É" must come back as one character, not as
    // two Windows-1252 characters.
    WriteFileBytes(source, std::string("\xEF\xBB\xBF\xC3\x89lise") + kLine + "\r\n");
    EXPECT_TRUE(ImportFile(source)) << ReadFileBytes(log);
    EXPECT_EQ(Names(target), (std::set<std::string>{"\xC3\x89lise_Luc.xml"}));
    text = ReadFileBytes(log);
    EXPECT_NE(text.find("\r\nImport Information: UTF-8 byte-order mark skipped, file read as "
                        "UTF-8\r\n"),
              std::string::npos)
        << text;
}

// The record's name field holds 254 units: 253 characters and an emoji keep the characters
// and drop the emoji whole; the file name is cut to fit, and a name ending in "." is kept.
TEST_F(TextImportTest, NamesAreCutOnCharacterBoundariesAndNeverRefused) {
    std::string last;
    // 253 two-byte "é" characters plus a four-byte emoji (a surrogate pair of two units) make 255
    // units, one over the field's 254.
    for (int i = 0; i < 253; ++i) last += "\xC3\xA9";
    last += "\xF0\x9F\x98\x80";
    const fs::path source = folder / "lines.txt";
    // substr(4) removes ";Luc" from kLine, so "Jr." is the first name. The two identical lines
    // make the second chart need a different file name.
    WriteFileBytes(source, last + ";Jr." + std::string(kLine).substr(4) + "\r\n" + last + ";Jr." +
                               std::string(kLine).substr(4) + "\r\n");
    EXPECT_TRUE(ImportFile(source)) << ReadFileBytes(log);
    const std::set<std::string> names = Names(target);
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        // 506 bytes of "é" alone would exceed 255, so both file names were cut, and the two names
        // still differ.
        EXPECT_LE(name.size(), 255u);
        const auto chart = LoadChartFile(target / name);
        // Cutting the name to 254 units drops both units of the emoji and keeps all 253
        // characters.
        EXPECT_EQ(chart->GetPerson().GetLastName().View(), std::u16string(253, u'é')) << name;
        EXPECT_EQ(chart->GetPerson().GetFirstName().View(), u"Jr.");
    }
}

// Peak memory (VmHWM) of this process, in kB; the kernel resets it on request.
long PeakKilobytes() {
    // Linux only: VmHWM is the resident-set peak since the last reset.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stol skips the blanks after "VmHWM:" and stops at " kB".
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// A 200 MB line without a line end is refused and reported without being held in memory;
// the lines before it are imported.
TEST_F(TextImportTest, ALineLongerThanAnyChartLineIsRefusedUnread) {
    const fs::path source = folder / "huge.txt";
    const std::string first = std::string("Martin") + kLine + "\r\n";
    WriteFileBytes(source, first);
    // 200 MiB = 209,715,200 bytes, the size quoted in the expected log entry.
    constexpr uintmax_t kHugeLine = 200u * 1024 * 1024;
    // The file grows by NUL bytes with no line end, so the whole extension is one line.
    fs::resize_file(source, first.size() + kHugeLine);  // a sparse run of NUL bytes

    // Writing "5" to clear_refs resets VmHWM, so the peak measured afterwards comes from this
    // import alone.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakKilobytes();
    EXPECT_FALSE(ImportFile(source));
    const long after = PeakKilobytes();
    ASSERT_GT(before, 0);
    // The import may raise peak memory by less than 32 MiB (32 × 1024 kB), far below the 200 MiB
    // of the line.
    EXPECT_LT(after - before, 32 * 1024) << "kB";
    EXPECT_EQ(errors, 1);
    // The chart on the line before the long one was still imported.
    EXPECT_EQ(Names(target), (std::set<std::string>{"Martin_Luc.xml"}));
    const std::string text = ReadFileBytes(log);
    EXPECT_NE(text.find("\r\nImporting line 2\r\n\r\nImport Error: Line of 209715200 bytes is "
                        "longer than any chart line (at most 32768), not read\r\n"),
              std::string::npos)
        << text.substr(0, 2000);
}

}  // namespace
}  // namespace kv
