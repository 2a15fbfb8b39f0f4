/*
 * Checks the conversions against records from a JSON fixture, working in a temporary folder. The
 * workers are driven directly for round trips, line handling, bad and empty texts, and sorts. The
 * command tests queue answers in a scripted dialog port and read back the boxes a recording
 * message port collected. Each case then checks the dialogs asked for, the boxes shown, and the
 * bytes and permissions of the files left behind.
 */
#include "tools/conversions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/recording_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "settings/birth_place.h"
#include "settings/city_file.h"
#include "settings/star_list.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"
#include "util/code_page.h"
#include "tools/testdata/record_samples.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::DialogStatus;
using platform::MessageIcon;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The kind's lines and records, the stars without the one whose valid flag is clear.
struct KindSamples {
    std::string text;
    std::string binary;
    int count = 0;
};

// Samples whose line is "ERROR" are left out. The rest give the joined text, the joined binary and
// their count, each of which a correct conversion should produce from the other.
KindSamples SamplesOf(const char* kind) {
    KindSamples s;
    for (const auto& sample : testing::RecordSamples()[kind]) {
        if (sample["line"] == "ERROR") continue;
        s.text += sample["line"].get<std::string>();
        s.binary += testing::SampleBytes(sample);
        ++s.count;
    }
    return s;
}

// -1 marks the country directory, which has no text-to-binary worker, so it cannot pass for the
// workers' 0 on failure.
int TextToBinary(RecordKind kind, const fs::path& in, const fs::path& out) {
    const std::u16string i = in.u16string(), o = out.u16string();
    switch (kind) {
        case RecordKind::kCities: return TextToCities(i.c_str(), o.c_str());
        case RecordKind::kDstCorrections: return TextToDstCorrections(i.c_str(), o.c_str());
        case RecordKind::kStars: return TextToStars(i.c_str(), o.c_str());
        default: return -1;
    }
}

TextString Path(const fs::path& path) { return TextString(path.u16string().c_str()); }

template <class List>
bool SortedList(const fs::path& path) {
    List list;
    if (!list.Load(path.u16string().c_str())) return false;
    for (int i = 1; i < list.GetCount(); ++i) {
        if (*list.GetAt(i) < *list.GetAt(i - 1)) return false;
    }
    return true;
}

// Every record of the file in its key's order (the record types' own order).
bool Sorted(RecordKind kind, const fs::path& path) {
    switch (kind) {
        case RecordKind::kCities: return SortedList<CityFile>(path);
        case RecordKind::kDstCorrections: return SortedList<DstCorrectionList>(path);
        case RecordKind::kCountryDirectory: return SortedList<CountryDirectory>(path);
        case RecordKind::kStars: return SortedList<StarList>(path);
    }
    return false;
}

class ConversionTest : public ::testing::Test {
  protected:
    // A fresh temporary folder for each test's inputs and outputs.
    testing::TempFolder folder;
    // Collects the boxes shown during the test, so a test can check their text, caption, icon and
    // owner, or that none appeared.
    platform::RecordingMessagePort boxes;
};

TEST_F(ConversionTest, TextToBinaryToTextGivesTheSameBytes) {
    const struct {
        RecordKind kind;
        const char* samples;
    } kinds[] = {{RecordKind::kCities, "cities"},
                 {RecordKind::kDstCorrections, "periods"},
                 {RecordKind::kStars, "stars"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.samples);
        const KindSamples s = SamplesOf(k.samples);
        WriteFileBytes(folder / "in.txt", s.text);
        ASSERT_EQ(TextToBinary(k.kind, folder / "in.txt", folder / "out.kvr"), s.count);
        // The file size must be exactly the count times the record size, with nothing before or
        // between the records.
        EXPECT_EQ(fs::file_size(folder / "out.kvr"), s.count * RecordSizeOfKind(k.kind));
        int lines = -1;
        ASSERT_EQ(BinaryToText(k.kind, Path(folder / "out.kvr"), Path(folder / "back.txt"), &lines),
                  FileJobStatus::kDone);
        EXPECT_EQ(lines, s.count);
        // Text to binary and back must give the input text byte for byte, line ends included.
        EXPECT_EQ(ReadFileBytes(folder / "back.txt"), s.text);
    }
    // None of the three kinds showed a box.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Binary records from their documented layout, to text and back: every field kept at the
// text's precision (two decimals of arc seconds for the positions).
TEST_F(ConversionTest, BinaryToTextToBinaryKeepsEveryField) {
    const KindSamples cities = SamplesOf("cities");
    WriteFileBytes(folder / "lonlat.kvr", cities.binary);
    int lines = 0;
    ASSERT_EQ(BinaryToText(RecordKind::kCities, Path(folder / "lonlat.kvr"),
                           Path(folder / "lonlat.txt"), &lines),
              FileJobStatus::kDone);
    ASSERT_EQ(TextToCities((folder / "lonlat.txt").u16string().c_str(),
                           (folder / "again.kvr").u16string().c_str()),
              cities.count);
    const std::string again = ReadFileBytes(folder / "again.kvr");
    ASSERT_EQ(again.size(), cities.binary.size());
    for (int i = 0; i < cities.count; ++i) {
        BirthPlace a, b;
        // 1080 is the byte size of a city record in the file, so record i starts at i × 1080.
        a.ReadRecord(reinterpret_cast<const uint8_t*>(cities.binary.data()) + i * 1080);
        b.ReadRecord(reinterpret_cast<const uint8_t*>(again.data()) + i * 1080);
        EXPECT_EQ(b.GetCity().View(), a.GetCity().View());
        EXPECT_EQ(b.GetCounty().View(), a.GetCounty().View());
        EXPECT_EQ(b.GetTimeZoneIndex(), a.GetTimeZoneIndex());
        for (auto [x, y] : {std::pair{a.GetLongitude(), b.GetLongitude()},
                            std::pair{a.GetLatitude(), b.GetLatitude()}}) {
            EXPECT_EQ(y.GetUnit(), x.GetUnit());
            EXPECT_EQ(y.GetKind(), x.GetKind());
            // Positions pass through text with two decimals of arc seconds, so rounding moves a
            // value by at most 0.005 arc seconds; the extra 1e-9 absorbs floating error.
            EXPECT_NEAR(y.GetValue() * 3600, x.GetValue() * 3600, 0.005 + 1e-9);
        }
    }
    // Periods and stars: their text forms are exact for the fixture's values, so the bytes
    // of every field that a line carries come back.
    for (const auto& [kind, name] : {std::pair{RecordKind::kDstCorrections, "periods"},
                                     std::pair{RecordKind::kStars, "stars"}}) {
        SCOPED_TRACE(name);
        const KindSamples s = SamplesOf(name);
        WriteFileBytes(folder / "in.kvr", s.binary);
        ASSERT_EQ(BinaryToText(kind, Path(folder / "in.kvr"), Path(folder / "in.txt"), &lines),
                  FileJobStatus::kDone);
        ASSERT_EQ(TextToBinary(kind, folder / "in.txt", folder / "out.kvr"), s.count);
        const std::string out = ReadFileBytes(folder / "out.kvr");
        ASSERT_EQ(out.size(), s.binary.size());
        ASSERT_EQ(BinaryToText(kind, Path(folder / "out.kvr"), Path(folder / "out.txt"), &lines),
                  FileJobStatus::kDone);
        // Equal texts show that the second pass changed no field a line carries.
        EXPECT_EQ(ReadFileBytes(folder / "out.txt"), ReadFileBytes(folder / "in.txt"));
        if (kind == RecordKind::kDstCorrections) {
            for (int i = 0; i < s.count; ++i) {
                DstCorrection a, b;
                // Periods are 616 bytes each and are copied raw into DstCorrection objects so
                // their fields can be compared.
                std::memcpy(static_cast<void*>(&a), s.binary.data() + i * 616, 616);
                std::memcpy(static_cast<void*>(&b), out.data() + i * 616, 616);
                EXPECT_EQ(b.start.GetJd(), a.start.GetJd());
                EXPECT_EQ(b.end.GetJd(), a.end.GetJd());
                EXPECT_NEAR(b.correction.GetHours(), a.correction.GetHours(), 1e-9);
                EXPECT_EQ(std::u16string(b.name), std::u16string(a.name));
            }
        }
    }
}

TEST_F(ConversionTest, LinesAreReadWholeBlankAndCommentLinesSkipped) {
    const auto& cities = testing::RecordSamples()["cities"];
    const std::string paris = cities[0]["line"], lyon = cities[1]["line"];
    // Drops the sample's final two bytes, so the file ends without a line end.
    const std::string lyonNoEnd = lyon.substr(0, lyon.size() - 2);
    // A blank line between cities is skipped; a last line without its end is read.
    WriteFileBytes(folder / "c.txt", paris + " \t \r\n\r\n" + lyonNoEnd);
    // The file holds Paris, a line of spaces and a tab, an empty line, and Lyon without its end.
    // Both blank lines are skipped, so 2 cities come out.
    EXPECT_EQ(TextToCities((folder / "c.txt").u16string().c_str(),
                           (folder / "c.kvr").u16string().c_str()),
              2);
    // A long county (300 UTF-8 bytes of two-byte characters) is read whole, not cut at 798 bytes.
    std::string longLine = std::string("Ville@") + [] {
        std::string s;
        // Each "\xc3\xa9" is one two-byte character, so the county is 400 UTF-8 bytes but 200
        // UTF-16 units. The whole line stays under the 399-unit limit.
        for (int i = 0; i < 200; ++i) s += "\xc3\xa9";
        return s;
    }() + "@  2d20'00.00\" E@ 48d52'00.00\" N@1@\r\n";
    WriteFileBytes(folder / "long.txt", longLine + longLine);
    EXPECT_EQ(TextToCities((folder / "long.txt").u16string().c_str(),
                           (folder / "long.kvr").u16string().c_str()),
              2);
    BirthPlace place;
    place.ReadRecord(reinterpret_cast<const uint8_t*>(ReadFileBytes(folder / "long.kvr").data()));
    // The county kept all 200 characters, which shows the limit counts units, not bytes.
    EXPECT_EQ(place.GetCounty().GetLength(), 200);

    const auto& stars = testing::RecordSamples()["stars"];
    const std::string sirius = stars[0]["line"], aldebaran = stars[1]["line"];
    // A comment line, and one with a tab and spaces before '#', are both skipped, leaving 2 stars
    // and no box.
    WriteFileBytes(folder / "s.txt", "# catalogue\r\n\t  # commented\r\n" + sirius + aldebaran);
    EXPECT_EQ(TextToStars((folder / "s.txt").u16string().c_str(),
                          (folder / "s.kvr").u16string().c_str()),
              2);
    EXPECT_TRUE(boxes.Boxes().empty());
    // A blank line in a stars text stops the conversion there.
    WriteFileBytes(folder / "s.txt", sirius + "\r\n" + aldebaran);
    // The lone "\r\n" is not a comment, so it reaches the star parser and ends the conversion;
    // only Sirius is written.
    EXPECT_EQ(TextToStars((folder / "s.txt").u16string().c_str(),
                          (folder / "s.kvr").u16string().c_str()),
              1);
    // One star, and a star record is 704 bytes.
    EXPECT_EQ(fs::file_size(folder / "s.kvr"), 704u);
}

// A bad line: cities and periods leave the previous output byte for byte; stars keep the
// stars read before it. The line is shown.
TEST_F(ConversionTest, ABadLineLeavesTheOutputWholeOrWithTheStarsBeforeIt) {
    // The cities binary serves as the previous output for every kind, since the only check is that
    // its bytes survive.
    const std::string previous = SamplesOf("cities").binary;
    // Per kind, the expected result and output size: cities and periods give 0 and keep the old
    // output, while stars give 2 records of 704 bytes.
    const struct {
        RecordKind kind;
        const char* samples;
        int result;
        size_t outputSize;
    } cases[] = {
        {RecordKind::kCities, "cities", 0, previous.size()},
        {RecordKind::kDstCorrections, "periods", 0, previous.size()},
        {RecordKind::kStars, "stars", 2, 2 * 704},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        boxes.Clear();
        const auto& lines = testing::RecordSamples()[c.samples];
        WriteFileBytes(folder / "out.kvr", previous);
        // Two good lines, a bad line, then a good line that is never reached.
        WriteFileBytes(folder / "in.txt", lines[0]["line"].get<std::string>() +
                                              lines[1]["line"].get<std::string>() +
                                              "pas une ligne@\r\n" +
                                              lines[2]["line"].get<std::string>());
        EXPECT_EQ(TextToBinary(c.kind, folder / "in.txt", folder / "out.kvr"), c.result);
        const std::string out = ReadFileBytes(folder / "out.kvr");
        if (c.result == 0) {
            EXPECT_EQ(out, previous);
        } else {  // the stars of the two lines before the bad one
            // The expected bytes come from converting just the two good lines, so the comparison
            // does not depend on the star record layout.
            WriteFileBytes(folder / "two.txt", lines[0]["line"].get<std::string>() +
                                                   lines[1]["line"].get<std::string>());
            ASSERT_EQ(TextToBinary(c.kind, folder / "two.txt", folder / "two.kvr"), 2);
            EXPECT_EQ(out, ReadFileBytes(folder / "two.kvr"));
            EXPECT_EQ(out.size(), c.outputSize);
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The box shows the bad line without its CR LF, under the invalid-line caption.
        EXPECT_EQ(boxes.Boxes()[0].text, u"pas une ligne@");
        EXPECT_EQ(boxes.Boxes()[0].caption, u"Ligne non valide:");
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageIcon::Error);
    }
    // Missing input or paths: 0, nothing written.
    EXPECT_EQ(TextToCities((folder / "absent.txt").u16string().c_str(), u"x.kvr"), 0);
    // A null input fails before anything is opened. The relative "x.kvr" is checked in the working
    // directory, where nothing was created.
    EXPECT_EQ(TextToStars(nullptr, u"x.kvr"), 0);
    EXPECT_FALSE(fs::exists("x.kvr"));
}

// A text that gives no record fails: the old catalogue stays byte for byte.
TEST_F(ConversionTest, ATextOfNoRecordLeavesTheOutputWhole) {
    // The stars bytes act as the old catalogue, which every case must leave as it was.
    const std::string previous = SamplesOf("stars").binary;
    const struct {
        RecordKind kind;
        const char* text;
        size_t lineBoxes;
    } cases[] = {
        {RecordKind::kStars, "", 0},
        {RecordKind::kStars, "# only a comment\r\n", 0},
        {RecordKind::kStars, "pas une ligne@\r\n", 1},
        {RecordKind::kCities, "", 0},
        {RecordKind::kCities, " \t\r\n\r\n", 0},
        {RecordKind::kDstCorrections, "\r\n", 0},
    };
    // Each case must give 0: a stars text that is empty, only a comment, or one bad line (shown
    // once); a cities text that is empty or only blank lines; and a periods text of one empty
    // line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        WriteFileBytes(folder / "out.kvr", previous);
        WriteFileBytes(folder / "in.txt", c.text);
        EXPECT_EQ(TextToBinary(c.kind, folder / "in.txt", folder / "out.kvr"), 0);
        EXPECT_EQ(ReadFileBytes(folder / "out.kvr"), previous);
        EXPECT_EQ(boxes.Boxes().size(), c.lineBoxes);
    }
    // Nor is a missing output created.
    WriteFileBytes(folder / "in.txt", "");
    // An empty text with an output that does not exist yet must not create it.
    EXPECT_EQ(TextToBinary(RecordKind::kStars, folder / "in.txt", folder / "new.kvr"), 0);
    EXPECT_FALSE(fs::exists(folder / "new.kvr"));
}

TEST_F(ConversionTest, SortsOrderEachKindByItsKey) {
    for (const auto& [kind, name] : {std::pair{RecordKind::kCities, "cities"},
                                     std::pair{RecordKind::kDstCorrections, "periods"},
                                     std::pair{RecordKind::kStars, "stars"}}) {
        SCOPED_TRACE(name);
        const KindSamples s = SamplesOf(name);
        const size_t size = RecordSizeOfKind(kind);
        std::string reversed;
        // The records are laid out in reverse order, cut at the kind's record size, so the sort
        // has work to do. The output must keep the byte count.
        for (int i = s.count - 1; i >= 0; --i) reversed += s.binary.substr(i * size, size);
        WriteFileBytes(folder / "in.kvr", reversed);
        ASSERT_EQ(SortRecordFile(kind, Path(folder / "in.kvr"), Path(folder / "out.kvr")),
                  FileJobStatus::kDone);
        const std::string out = ReadFileBytes(folder / "out.kvr");
        ASSERT_EQ(out.size(), reversed.size());
        EXPECT_TRUE(Sorted(kind, folder / "out.kvr"));
    }
    // Country entries by name.
    std::string entries;
    // Three entries out of order; sorted by name they are Andorre, Maroc, Suisse.
    for (const char16_t* n : {u"Suisse", u"Andorre", u"Maroc"}) {
        CountryDirectoryEntry e;
        CopyBounded(e.name, n, CountryDirectoryEntry::kNameUnits);
        // The entry's memory bytes make up the file, sizeof(entry) per record.
        entries.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    WriteFileBytes(folder / "dir.kvr", entries);
    ASSERT_EQ(SortRecordFile(RecordKind::kCountryDirectory, Path(folder / "dir.kvr"),
                             Path(folder / "sorted.kvr")),
              FileJobStatus::kDone);
    const std::string sorted = ReadFileBytes(folder / "sorted.kvr");
    // The name sits at the start of each record. The first 1540-byte record reads Andorre, and the
    // third, at offset 2 × 1540, reads Suisse.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(sorted.data())), u"Andorre");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(sorted.data() + 2 * 1540)),
              u"Suisse");
}

// The commands as a user drives them: chooser, work, box.
class ConversionCommandTest : public ConversionTest {
  protected:
    // Answers file dialogs from a queue and keeps each request, so tests can check titles, initial
    // paths and flags.
    platform::ScriptedDialogPort dialogs;
    // The owner handle passed to the commands; boxes are checked to carry it.
    const platform::OwnerHandle frame{0x52};

    // Queues two accepted answers, the input dialog's and then the output dialog's, in the order
    // ChooseInOutFiles asks for them.
    void Choose(const fs::path& in, const fs::path& out) {
        dialogs.QueueFile({DialogStatus::Ok, {in.u16string()}, 1});
        dialogs.QueueFile({DialogStatus::Ok, {out.u16string()}, 1});
    }
};

TEST_F(ConversionCommandTest, TheChooserProposesTheInputsNameWithKvrInItsFolder) {
    WriteFileBytes(folder / "lonlat.txt", SamplesOf("cities").text);
    Choose(folder / "lonlat.txt", folder / "lonlat.kvr");
    tools::CmTextToBinary(frame, RecordKind::kCities);
    const auto requests = dialogs.FileRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, u"IN: Txt to Cities");
    // The input dialog starts at the kind's default input name.
    EXPECT_EQ(requests[0].initialPath, u"lonlat.txt");
    EXPECT_TRUE(requests[0].mustExist);
    EXPECT_EQ(requests[1].title, u"OUT: Txt to Cities");
    // The chosen input folder/lonlat.txt gives the proposed "lonlat.kvr" in that same folder.
    EXPECT_EQ(requests[1].initialPath, u"lonlat.kvr");
    EXPECT_EQ(requests[1].initialFolder, folder.Path().u16string());
    EXPECT_TRUE(requests[1].confirmOverwrite);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"Nombre total de lignes dans le fichier sortie: " +
                                         Utf8ToUtf16(std::to_string(SamplesOf("cities").count)) + u" ");
    EXPECT_EQ(boxes.Boxes()[0].caption, u"Transfert");
    EXPECT_EQ(boxes.Boxes()[0].owner, frame);

    // The time-zone title comes from the string table.
    tools::CmTextToBinary(frame, RecordKind::kDstCorrections);
    // No answers are queued for this second run, so only its input dialog title is checked.
    EXPECT_EQ(dialogs.FileRequests().back().title, u"IN: Txt Vers Time zone");
}

TEST_F(ConversionCommandTest, AWrongSizedInputGivesItsBoxAndNoOutput) {
    // A city record is 1080 bytes, so 1081 % 1080 = 1. Both commands refuse the file as the wrong
    // type.
    WriteFileBytes(folder / "lonlat.kvr", std::string(1081, '\0'));
    Choose(folder / "lonlat.kvr", folder / "lonlat.txt");
    tools::CmBinaryToText(frame, RecordKind::kCities);
    Choose(folder / "lonlat.kvr", folder / "sorted.kvr");
    tools::CmSort(frame, RecordKind::kCities);
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.text, u"Mauvais type de fichier");
        EXPECT_EQ(box.caption, u"Erreur");
    }
    // Refused inputs leave no output at all.
    EXPECT_FALSE(fs::exists(folder / "lonlat.txt"));
    EXPECT_FALSE(fs::exists(folder / "sorted.kvr"));

    // An empty binary file is a file of no record: an empty text, 0 lines.
    WriteFileBytes(folder / "empty.kvr", "");
    boxes.Clear();
    Choose(folder / "empty.kvr", folder / "empty.txt");
    // An empty file passes the size check as zero records, so the command writes an empty text and
    // reports 0 lines.
    tools::CmBinaryToText(frame, RecordKind::kStars);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"Nombre total de lignes dans le fichier sortie: 0 ");
    EXPECT_EQ(ReadFileBytes(folder / "empty.txt"), "");
}

TEST_F(ConversionCommandTest, TheInputIsNeverItsOwnOutput) {
    const std::string cities = SamplesOf("cities").binary;
    WriteFileBytes(folder / "lonlat.kvr", cities);
    // Three outputs that all name the input: the same path, a symbolic link to it, and a path
    // through sub/... ChooseInOutFiles refuses each, so neither command runs or shows a box.
    fs::create_symlink(folder / "lonlat.kvr", folder / "link.kvr");
    fs::create_directory(folder / "sub");
    for (const fs::path& out : {folder / "lonlat.kvr", folder / "link.kvr",
                                folder / "sub" / ".." / "lonlat.kvr"}) {
        SCOPED_TRACE(out);
        Choose(folder / "lonlat.kvr", out);
        tools::CmSort(frame, RecordKind::kCities);
        Choose(folder / "lonlat.kvr", out);
        tools::CmBinaryToText(frame, RecordKind::kCities);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // The input keeps its bytes, and the link stays a link.
    EXPECT_EQ(ReadFileBytes(folder / "lonlat.kvr"), cities);
    EXPECT_TRUE(fs::is_symlink(folder / "link.kvr"));
}

TEST_F(ConversionCommandTest, AFailedWriteNamesTheOutput) {
    WriteFileBytes(folder / "lonlat.kvr", SamplesOf("cities").binary);
    fs::create_directory(folder / "ro");
    // The folder is made read and search only, so no file can be created in it.
    fs::permissions(folder / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path readOnly = folder / "ro" / "lonlat.txt";
    Choose(folder / "lonlat.kvr", readOnly);
    tools::CmBinaryToText(frame, RecordKind::kCities);
    const bool root = ::geteuid() == 0;  // root writes anywhere
    // The box is checked only when the test does not run as root.
    if (!root) {
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, readOnly.u16string());
        EXPECT_EQ(boxes.Boxes()[0].caption, u"Impossible d'ouvrir le fichier en écriture");
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageIcon::Error);
    }
    // Write permission is restored before the next case.
    fs::permissions(folder / "ro", fs::perms::owner_all);
    boxes.Clear();
    WriteFileBytes(folder / "file", "x");
    Choose(folder / "lonlat.kvr", folder / "file" / "sorted.kvr");  // a file as folder
    // A path under a regular file fails for any user, root included, so this box is always
    // checked.
    tools::CmSort(frame, RecordKind::kCities);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, (folder / "file" / "sorted.kvr").u16string());
    EXPECT_EQ(boxes.Boxes()[0].caption, u"Impossible d'ouvrir le fichier en écriture");
}

// An output made read-only (0444) is never replaced, whoever runs the tools: each command
// shows its failure, and the file keeps its bytes and bits.
TEST_F(ConversionCommandTest, AReadOnlyOutputIsRefused) {
    WriteFileBytes(folder / "lonlat.kvr", SamplesOf("cities").binary);
    WriteFileBytes(folder / "stars.txt", SamplesOf("stars").text);
    WriteFileBytes(folder / "lonlat.txt", SamplesOf("cities").text);
    const fs::path out = folder / "out";
    WriteFileBytes(out, "old");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(out, readOnly);

    struct Box {
        std::u16string text, caption;
    };
    const Box cannotWrite{out.u16string(), u"Impossible d'ouvrir le fichier en écriture"};
    // The stars worker shows its own write-failure box, with this caption, before the command's
    // line count.
    const Box cannotWriteStars{out.u16string(), u"Impossible l'ouvrir le fichier en écriture, abandon"};
    // The count of 0 says that nothing was written.
    const Box noLine{u"Nombre total de lignes dans le fichier sortie: 0 ", u"Transfert"};
    // Each command with its input and the boxes expected, in order. The sort and binary-to-text
    // show only the write failure. Text to stars shows its failure, then a count of 0. Text to
    // cities shows only the count of 0, because its worker shows no box of its own.
    const struct {
        const char* name;
        void (*command)(platform::OwnerHandle, RecordKind);
        RecordKind kind;
        const char* input;
        std::vector<Box> shown;
    } cases[] = {
        {"sort", tools::CmSort, RecordKind::kCities, "lonlat.kvr", {cannotWrite}},
        {"to text", tools::CmBinaryToText, RecordKind::kCities, "lonlat.kvr", {cannotWrite}},
        {"text to stars", tools::CmTextToBinary, RecordKind::kStars, "stars.txt",
         {cannotWriteStars, noLine}},
        {"text to cities", tools::CmTextToBinary, RecordKind::kCities, "lonlat.txt", {noLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        Choose(folder / c.input, out);
        c.command(frame, c.kind);
        const auto shown = boxes.Boxes();
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.shown[i].text);
            EXPECT_EQ(shown[i].caption, c.shown[i].caption);
        }
        // Every case leaves the output's bytes and permission bits as they were.
        EXPECT_EQ(ReadFileBytes(out), "old");
        EXPECT_EQ(fs::status(out).permissions(), readOnly);
    }
    // The folder holds only the inputs and the untouched output, so no failed write left a
    // temporary file behind.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"lonlat.kvr", "lonlat.txt", "out", "stars.txt"}));
}

}  // namespace
}  // namespace kv
