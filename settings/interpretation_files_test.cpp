/*
 * Tests the anchor parser, the index files built from a fixture text, paragraph reads, comment
 * removal, lookups by id and name, and list loading. InterpretationTest copies the fixture into a
 * fresh folder, lists it under id 1 and saves the list. Its tests rebuild the indexes before
 * reading, since the list starts with the file needing an index. Expected offsets come from grep
 * on the fixture, not from the parser.
 */
#include "settings/interpretation_files.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/recording_message_port.h"
#include "settings/interpretation_anchor.h"
#include "settings/settings_test_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::SettingsTestFolder;

const std::string kFixture = std::string(KV_TESTDATA_DIR) + "/interpretation/inter_fr1.txt";

// Binary mode keeps CR LF bytes, so offsets match the file on disk.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Byte offsets of a fixed pattern as grep reports them.
std::vector<int32_t> GrepOffsets(const std::string& pattern, const std::string& file) {
    std::vector<int32_t> offsets;
    // -b prints each match's byte offset and a ":", -o gives one line per match, and -F takes the
    // pattern literally; atoi stops at the ":".
    const std::string command = "grep -bo -F -- '" + pattern + "' '" + file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return offsets;
    char line[512];
    while (fgets(line, sizeof line, pipe) != nullptr) offsets.push_back(std::atoi(line));
    pclose(pipe);
    return offsets;
}

std::vector<InterpretationIndexEntry> ReadIndex(const std::string& path) {
    const std::string bytes = ReadFile(path);
    // Only whole 408-byte entries are copied; a trailing partial entry is dropped.
    std::vector<InterpretationIndexEntry> entries(bytes.size() / sizeof(InterpretationIndexEntry));
    std::memcpy(static_cast<void*>(entries.data()), bytes.data(),
                entries.size() * sizeof(InterpretationIndexEntry));
    return entries;
}

class InterpretationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("texts/inter.txt", ReadFile(kFixture));
        holder_ = MakeList({{1, "texts/inter.txt"}});
    }

    InterpretationFileHolder MakeList(std::vector<std::pair<int, std::string>> files) {
        auto list = std::make_unique<InterpretationFileList>();
        for (const auto& [id, relative] : files) {
            InterpretationFile file;
            file.id = id;
            const std::u16string path = folder_.Path(relative);
            CopyBounded(file.path, path.c_str(), InterpretationFile::kPathUnits);
            // Marking the file as needing an index makes the first rebuild write index1.kvr.
            file.state = interpretation_state::kIndexNeeded;
            list->Append(file);
        }
        list->SortById();
        const std::u16string listPath = folder_.Path("private/interlist.kvr");
        EXPECT_TRUE(list->Save(listPath.c_str(), true));
        return list;
    }

    std::string IndexFile(int id) const {
        return (folder_.Root() / "private" / ("index" + std::to_string(id) + ".kvr")).string();
    }

    // Reads a paragraph of file 1 with the chosen parts, leaving the result in ok_ and any message
    // in error_, which is cleared first.
    std::string Paragraph(int number, bool title, bool name, bool text, bool comments) {
        std::string out;
        error_.Assign(u"");
        ok_ = GetInterpretationByNumber(
            1, number, &holder_,
            {.name = name, .title = title, .text = text, .keepComments = comments}, &out, &error_);
        return out;
    }

    SettingsTestFolder folder_;
    InterpretationFileHolder holder_;
    TextString error_;
    bool ok_ = false;
};

TEST_F(InterpretationTest, IndexOffsetsAreGrepsAndParagraphsTheBytesBetweenThem) {
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    EXPECT_EQ(holder_->GetAt(0)->state, 0);
    const std::vector<InterpretationIndexEntry> entries = ReadIndex(IndexFile(1));
    const std::vector<int32_t> starts = GrepOffsets("<a name=", kFixture);
    const std::vector<int32_t> ends = GrepOffsets("</a>", kFixture);
    ASSERT_EQ(starts.size(), 6u);
    ASSERT_EQ(entries.size(), starts.size());
    const std::string text = ReadFile(kFixture);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].start, starts[i]) << i;
        // Adding 4, the length of "</a>", turns grep's offset of the end tag into the entry's end.
        EXPECT_EQ(entries[i].end, ends[i] + 4) << i;
        // A paragraph runs from its anchor's end to the next anchor's start, or to the end of the
        // text for the last one.
        const size_t stop =
            i + 1 < starts.size() ? static_cast<size_t>(starts[i + 1]) : text.size();
        EXPECT_EQ(
            Paragraph(static_cast<int>(i) + 1, false, false, true, true),
            text.substr(static_cast<size_t>(ends[i] + 4), stop - static_cast<size_t>(ends[i] + 4)))
            << i;
        EXPECT_TRUE(ok_);
    }
    // The name keeps its double quotes.
    EXPECT_STREQ(entries[0].name, "\"SOLEIL\"");
    EXPECT_STREQ(entries[0].title, "Le Soleil");
    EXPECT_STREQ(entries[2].name, "MERCURE");
    EXPECT_STREQ(entries[2].title, "MERCURE");  // empty title: the name stands in
    EXPECT_STREQ(entries[3].title, "V\xC3\xA9nus \xE2\x80\x94 l'amour");
}

TEST_F(InterpretationTest, ParagraphPartsAndComments) {
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    // Name and title come first, directly joined, then the paragraph with its comment cut out.
    EXPECT_EQ(Paragraph(1, true, true, true, false),
              "\"SOLEIL\"Le Soleil\r\nLe Soleil repr\xC3\xA9sente la vitalit\xC3\xA9, l'\xC3\xA9go "
              "et le p\xC3\xA8re.\r\n"
              "Texte apr\xC3\xA8s la note.\r\n\r\n");
    EXPECT_EQ(Paragraph(5, false, false, true, false),
              "\r\nMars, l'\xC3\xA9nergie. Fin de Mars.\r\n");
    EXPECT_EQ(Paragraph(5, true, false, false, false), "Mars");
    // The last paragraph runs to the end of the file.
    EXPECT_EQ(Paragraph(6, false, false, true, true),
              "\r\nDernier paragraphe, jusqu'\xC3\xA0 la fin du fichier: \xC3\xA7"
              "a va.\r\n");
    // Paragraphs count from 1 and the fixture has six, so 0, 7 and -1 fail with the index path in
    // the message.
    for (int number : {0, 7, -1}) {
        Paragraph(number, false, false, true, true);
        EXPECT_FALSE(ok_) << number;
        EXPECT_EQ(std::u16string(error_.View()),
                  u"Cannot find interpretation for file: " + fs::path(IndexFile(1)).u16string());
    }
}

TEST(InterpretationComments, NestedOpenAndStrayMarkers) {
    // A nested comment ends only at the matching outer "-->". A comment never closed, or one whose
    // nested opening leaves the outer one open, stays whole. A stray "-->" and an empty text are
    // unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"a<!-- x -->b", "ab"},
        {"a<!-- x <!-- y --> z -->b<!--c-->d", "abd"},
        {"a<!-- never closed", "a<!-- never closed"},
        {"a<!-- <!-- x -->", "a<!-- <!-- x -->"},
        {"a --> b", "a --> b"},
        {"<!---->", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        RemoveComments(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(InterpretationAnchors, SyntaxCases) {
    struct Case {
        std::string text;
        bool anchor;
        std::string name, title;
        int32_t end;
    };
    // With "<a name=x>" and "</a>", 430 title bytes make a 444-byte anchor, close to the 449-byte
    // window.
    const std::string far = std::string(430, 'x');
    // The first four cases show blanks and case ignored in tag words, blanks trimmed around name
    // and title, and a blank title replaced by the unquoted name. The refused ones have a "<" in
    // the title, a tag that is neither name nor id, an end tag other than "/a", a window overrun,
    // and a zero byte.
    const Case cases[] = {
        {"<A  NaMe =  \"Sun\"  > The title </ A >", true, "\"Sun\"", "The title", 37},
        {"<a id=x>t</a>", true, "x", "t", 13},
        {"< a i d=x>t< / a>", true, "x", "t", 17},
        {"<a name=\"q\">   </a>", true, "\"q\"", "q", 19},
        {"<a name=\"x\">ti<tle</a>", false, "", "", 0},
        {"<a href=x>t</a>", false, "", "", 0},
        {"<a name=x>t</b>", false, "", "", 0},
        {"<a name=x>" + far + "</a>", true, "x", far.substr(0, 199), 444},
        {"<a name=x>" + far + "xxxxx</a>", true, "x", far.substr(0, 199), 449},  // 449 bytes
        {"<a name=x>" + far + "xxxxxx</a>", false, "", "", 0},
        {std::string("<a name=x>t\0</a>", 16), false, "", "", 0},
    };
    for (const Case& c : cases) {
        // Each text is parsed from offset 0, so end equals the anchor's length.
        const auto entry = ParseAnchorAt(c.text, 0);
        ASSERT_EQ(entry.has_value(), c.anchor) << c.text;
        if (!entry) continue;
        EXPECT_EQ(entry->name, c.name) << c.text;
        EXPECT_EQ(entry->title, c.title) << c.text;
        EXPECT_EQ(entry->start, 0);
        EXPECT_EQ(entry->end, c.end) << c.text;
    }
    // After an anchor that fails, the scan goes on one byte further and finds the next.
    const auto found = FindAnchors("<a name=\"x\">ti<a name=y>z</a>");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, 14);
    EXPECT_STREQ(found[0].name, "y");
}

TEST_F(InterpretationTest, ChangedTextIsReindexedAndTheListRewritten) {
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    // An unchanged file keeps its index: a stand-in index survives the next rebuild.
    std::ofstream(IndexFile(1), std::ios::binary) << std::string(408, '\0');
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    // The unchanged text was not reindexed, so the zeroed 408-byte file written above is still
    // there.
    EXPECT_EQ(fs::file_size(IndexFile(1)), 408u);

    // The new text is 40 bytes: two 12-byte opening tags, two end tags of 4 and eight bytes of
    // text. The size change makes the next rebuild reindex.
    folder_.Write("texts/inter.txt", "<a name=ONE>1</a>one<a name=TWO>2</a>two");
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    EXPECT_EQ(ReadIndex(IndexFile(1)).size(), 2u);
    InterpretationFileList saved;
    const std::u16string listPath = folder_.Path("private/interlist.kvr");
    ASSERT_TRUE(saved.Load(listPath.c_str()));
    EXPECT_EQ(saved.GetAt(0)->state, 0);
    EXPECT_EQ(saved.GetAt(0)->status.size, 40);
    // The index has two entries although the text is far shorter than two entries: the
    // count comes from the index, not from the text's size.
    EXPECT_EQ(Paragraph(2, false, false, true, true), "two");
    EXPECT_TRUE(ok_);
    // Only two entries exist, so paragraph 3 fails.
    Paragraph(3, false, false, true, true);
    EXPECT_FALSE(ok_);
}

TEST_F(InterpretationTest, DamagedOrEmptyIndexAndStaleOffsetsFail) {
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    const std::string whole = ReadFile(IndexFile(1));
    // The three indexes are one byte too long, empty, and only the first entry; just the last, a
    // whole number of entries, still serves paragraph 1.
    for (const std::string& index : {whole + "x", std::string(), whole.substr(0, 408)}) {
        std::ofstream(IndexFile(1), std::ios::binary) << index;
        Paragraph(1, false, false, true, true);
        if (index.size() == 408) {
            EXPECT_TRUE(ok_);
            continue;
        }
        EXPECT_FALSE(ok_);
        EXPECT_EQ(std::u16string(error_.View()).rfind(u"Cannot find interpretation for file: ", 0),
                  0u);
    }
    // Offsets beyond a text that shrank without a rebuild are refused, not read.
    std::ofstream(IndexFile(1), std::ios::binary) << whole;
    folder_.Write("texts/inter.txt", "short");
    Paragraph(2, false, false, true, true);
    // The index's offsets lie beyond the 5-byte text.
    EXPECT_FALSE(ok_);
}

TEST_F(InterpretationTest, MissingFilesUnbuildablePathsAndReturningFiles) {
    // Hiding the text still lets the rebuild succeed, but it marks the file missing; a read then
    // fails with the listed path after a leading blank.
    fs::rename(folder_.Root() / "texts/inter.txt", folder_.Root() / "texts/away.txt");
    EXPECT_TRUE(RebuildInterpretationIndexes(&holder_));
    EXPECT_EQ(holder_->GetAt(0)->state & interpretation_state::kTextMissing,
              interpretation_state::kTextMissing);
    Paragraph(1, false, false, true, true);
    EXPECT_FALSE(ok_);
    EXPECT_EQ(std::u16string(error_.View()),
              u" Error opening file: " + folder_.Path("texts/inter.txt"));

    // Back unchanged: usable again after the next rebuild.
    fs::rename(folder_.Root() / "texts/away.txt", folder_.Root() / "texts/inter.txt");
    EXPECT_TRUE(RebuildInterpretationIndexes(&holder_));
    EXPECT_EQ(holder_->GetAt(0)->state, 0);
    Paragraph(1, false, false, true, true);
    EXPECT_TRUE(ok_);

    // A private folder too long for "index<id>.kvr" fails the rebuild; no cut path is used.
    const TextString longFolder((u"/tmp/" + std::u16string(250, u'p')).c_str());
    EXPECT_FALSE(RebuildInterpretationIndexes(&holder_, longFolder));
    // Only the bit is tested, since other state bits may be set too.
    EXPECT_NE(holder_->GetAt(0)->state & interpretation_state::kNoIndexPath, 0);
    char16_t out[kMaxPathUnits];
    EXPECT_FALSE(InterpretationIndexPath(longFolder, 1, out, kMaxPathUnits));
    // The failed build leaves out empty.
    EXPECT_EQ(out[0], 0);

    // A null holder and an empty list both make the rebuild return false.
    InterpretationFileHolder none;
    EXPECT_FALSE(RebuildInterpretationIndexes(&none));
    none = std::make_unique<InterpretationFileList>();
    EXPECT_FALSE(RebuildInterpretationIndexes(&none));
}

TEST_F(InterpretationTest, AnchorsFoundByNormalisedName) {
    ASSERT_TRUE(RebuildInterpretationIndexes(&holder_));
    struct Case {
        const char* anchor;
        int index;
    };
    // Names match after dropping blanks, trailing points, the entry's quotes and case: "soleil."
    // finds the quoted "SOLEIL" at 0. An absent name returns false with index -1 and found false,
    // overwriting the 7 and true set before.
    for (const Case& c : std::vector<Case>{
             {"soleil.", 0}, {"  lu ne ..", 1}, {"mercure", 2}, {"JUPITER", 5}, {"saturne", -1}}) {
        int index = 7;
        bool found = true;
        EXPECT_EQ(FindInterpretationById(1, c.anchor, &holder_, &index, &found, &error_),
                  c.index >= 0)
            << c.anchor;
        EXPECT_EQ(index, c.index) << c.anchor;
        EXPECT_EQ(found, c.index >= 0) << c.anchor;
    }
    int index = 0;
    // An empty anchor and an unknown id both fail without an error text.
    EXPECT_FALSE(FindInterpretationById(1, "", &holder_, &index, nullptr, &error_));
    EXPECT_FALSE(FindInterpretationById(9, "soleil", &holder_, &index, nullptr, &error_));
    EXPECT_TRUE(error_.IsEmpty());
}

TEST(InterpretationFileList, FindByIdSortedAndUnsorted) {
    InterpretationFileList list;
    // Odd ids are appended out of order. Ids 0 to 12 are searched first by scanning the unsorted
    // list, then by binary search after sorting. Only the odd ones are found.
    for (int id : {9, 3, 7, 1, 5, 11}) {
        InterpretationFile f;
        f.id = id;
        list.Append(f);
    }
    for (bool sorted : {false, true}) {
        if (sorted) list.SortById();
        ASSERT_EQ(list.IsSorted(), sorted);
        for (int id = 0; id <= 12; ++id) {
            int index = -1;
            const bool found = list.FindById(id, &index);
            ASSERT_EQ(found, id % 2 == 1) << id;
            if (found) {
                EXPECT_EQ(list.GetAt(index)->id, id);
            }
        }
    }
    InterpretationFileList empty;
    int index = 0;
    EXPECT_FALSE(empty.FindById(1, &index));
}

TEST(InterpretationListLoad, DefaultFilesUnderTheBaseFolderAreListedSavedAndIndexed) {
    SettingsTestFolder folder;
    platform::RecordingMessagePort messages;
    folder.Write("base/txtinterpretation/fr/inter_fr1.txt", "<a name=A>a</a>text one");
    folder.Write("base/txtinterpretation/fr/inter_fr3.txt", "<a name=B>b</a>text three");
    // The base folder is taken from this variable; ids 1 and 3 have texts there, id 2 has none.
    setenv("OWLNEXT_KELVORA", folder.Text("base").ToUtf8().c_str(), 1);
    InterpretationFileHolder list = LoadInterpretationList();
    unsetenv("OWLNEXT_KELVORA");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(std::u16string(list->GetAt(0)->path),
              folder.Path("base/txtinterpretation/fr/inter_fr1.txt"));
    EXPECT_EQ(list->GetAt(0)->state, 0);
    // The missing text gets an empty path and only the kTextMissing bit.
    EXPECT_EQ(std::u16string(list->GetAt(1)->path), u"");
    EXPECT_EQ(list->GetAt(1)->state, interpretation_state::kTextMissing);
    EXPECT_EQ(list->GetAt(2)->state, 0);
    EXPECT_TRUE(fs::exists(folder.Root() / "private/index3.kvr"));
    // The saved list holds three 584-byte records.
    EXPECT_EQ(fs::file_size(folder.Root() / "private/interlist.kvr"), 3 * 584u);
    EXPECT_TRUE(messages.Boxes().empty());

    std::string text;
    TextString error;
    EXPECT_TRUE(GetInterpretationByNumber(
        3, 1, &list, {.name = false, .title = false, .text = true, .keepComments = false}, &text,
        &error));
    EXPECT_EQ(text, "text three");

    // A second start reads the saved list as it is.
    InterpretationFileHolder again = LoadInterpretationList();
    ASSERT_EQ(again->GetCount(), 3);
    // Loading always sorts, so the flag is set.
    EXPECT_TRUE(again->IsSorted());
}

// A list one byte short is moved aside whole and named in a warning before the defaults
// are written.
TEST(InterpretationListLoad, ADamagedListIsKeptAside) {
    SettingsTestFolder folder;
    platform::RecordingMessagePort messages;
    // One byte short of two whole records, so Load fails.
    const std::string damaged(584 * 2 - 1, 'x');
    folder.Write("private/interlist.kvr", damaged);
    InterpretationFileHolder list = LoadInterpretationList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(fs::file_size(folder.Root() / "private/interlist.kvr"), 3 * 584u);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder.Root() / "private")) {
        // The suffix after "interlist.kvr.bad-" is not fixed by the test; the kept copy's bytes
        // must equal the damaged file.
        if (!entry.path().filename().string().starts_with("interlist.kvr.bad-")) continue;
        ++kept;
        EXPECT_EQ(folder.Read("private/" + entry.path().filename().string()), damaged);
        const auto boxes = messages.Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes[0].text.ends_with(entry.path().u16string()));
        EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Warning);
    }
    EXPECT_EQ(kept, 1);
}

TEST(InterpretationListLoad, AFailedRebuildShowsTheListPath) {
    SettingsTestFolder folder;
    platform::RecordingMessagePort messages;
    // A folder where "interlist.kvr" fits into a path and "index123456789.kvr" does not.
    const size_t rootLength = folder.Root().string().size();
    // Subtracting 9 allows for "private/" and the separator before it, so root/deep is 244 units.
    // "/interlist.kvr" then makes 258 units and "/index123456789.kvr" 263. The test needs
    // kMaxPathUnits between these two lengths.
    const std::string deep = "private/" + std::string(244 - rootLength - 9, 'd');
    ASSERT_EQ((folder.Root() / deep).string().size(), 244u);
    folder.Write("texts/t.txt", "<a name=A>a</a>text");
    InterpretationFile file;
    file.id = 123456789;
    const std::u16string textPath = folder.Path("texts/t.txt");
    CopyBounded(file.path, textPath.c_str(), InterpretationFile::kPathUnits);
    // The list file is this single raw record.
    folder.Write(deep + "/interlist.kvr",
                 std::string(reinterpret_cast<const char*>(&file), sizeof file));

    InterpretationFileHolder list = LoadInterpretationList(folder.Text(deep));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 1);
    // The file gets only kNoIndexPath, and the failed rebuild shows one error box whose text is
    // the list's path.
    EXPECT_EQ(list->GetAt(0)->state, interpretation_state::kNoIndexPath);
    const auto boxes = messages.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Impossible d'ouvrir le fichier:");
    EXPECT_EQ(boxes[0].text, folder.Path(deep + "/interlist.kvr"));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
}

}  // namespace
}  // namespace kv
