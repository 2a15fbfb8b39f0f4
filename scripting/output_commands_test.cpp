/*
 * Tests for the script output commands, run through ScriptTest. The fixture writes interpretation
 * file 1 (the settings fixture) and file 2 (fragments) into a scratch settings tree, registers
 * both and builds their indexes. Each test then evaluates scripts and compares the return code,
 * the result and the run's output. Some tests first rewrite a text file or an index file, or
 * change the context, to reach a particular branch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scripting/script_test_support.h"
#include "settings/interpretation_files.h"
#include "util/shared.h"

namespace kv {
namespace {

using testing::ScriptCase;

// Directories set by the build; the fixtures are read from them and copied into the scratch tree,
// so the sources themselves are never written.
const std::string kTestData = KV_TESTDATA_DIR;
const std::string kSettingsFixture =
    std::string(KV_SOURCE_DIR) + "/settings/testdata/interpretation/inter_fr1.txt";

// Interpretation files 1 (the settings fixture) and 2 (fragments), with their indexes.
class OutputCommandsTest : public testing::ScriptTest {
  protected:
    // Rebuilding in the constructor puts index1 and index2 in place before any test, so nfii and
    // paragraph lookups work without a prior RebuildInterpTxtIndex.
    OutputCommandsTest() {
        settings.Write("texts/inter1.txt", ReadFile(kSettingsFixture));
        settings.Write("texts/inter2.txt", ReadFile(kTestData + "/inter_fragments.txt"));
        interpretations = std::make_unique<InterpretationFileList>();
        for (int id : {1, 2}) {
            InterpretationFile file;
            file.id = id;
            const std::u16string path = settings.Path("texts/inter" + std::to_string(id) + ".txt");
            // The path is copied into the entry's fixed buffer of kPathUnits units; a longer path
            // would be cut there.
            CopyBounded(file.path, path.c_str(), InterpretationFile::kPathUnits);
            // kIndexNeeded marks each file as having no usable index yet, so the rebuild on the
            // next line builds both.
            file.state = interpretation_state::kIndexNeeded;
            interpretations->Append(file);
        }
        EXPECT_TRUE(RebuildInterpretationIndexes(&interpretations, settings.PrivateFolder()));
    }

    // This is the index file that the rebuild writes for file id under the private folder; the
    // "beyond the end" error text names this path.
    std::string IndexPath(int id) const {
        return (settings.Root() / "private" / ("index" + std::to_string(id) + ".kvr")).string();
    }
};

// The text is always the last word, and the flags are matched anywhere. So "PutTxt -noprint" both
// sets the flag and uses "-noprint" as the text, which then goes to the result only. Without
// -nonewline, each call appends "\r\n".
TEST_F(OutputCommandsTest, PutTxtWritesItsLastWord) {
    ExpectCases({
        {"PutTxt -nonewline abc", TCL_OK, "abc", "abc", ""},
        {"PutTxt -noprint abc", TCL_OK, "abc", "", ""},
        {"PutTxt -noprint", TCL_OK, "-noprint", "", ""},
        {"PutTxt a b c", TCL_OK, "c", "c\r\n", ""},
        {"PutTxt -nonewline", TCL_OK, "-nonewline", "-nonewline", ""},
        {"PutTxt {}", TCL_OK, "", "\r\n", ""},
        {"PutTxt x; PutTxt -nonewline y; PutTxt z", TCL_OK, "z", "x\r\nyz\r\n", ""},
        {"PutTxt", TCL_ERROR, "***Error*** Usage: PutTxt [-nonewline] [-noprint] string",
         "***Error*** Usage: PutTxt [-nonewline] [-noprint] string",
         "***Error*** Usage: PutTxt [-nonewline] [-noprint] string"},
    });
}

// The expected view is given an explicit length of 12 units because it contains U+0000:
// a(1)+NUL(1)+b(1)+😀(2)+CRLF(2)+😀(2)+é(1)+CRLF(2).
TEST_F(OutputCommandsTest, PutTxtKeepsEveryCharacterAsUtf16) {
    StartRun();
    Eval("PutTxt -nonewline \"a\\u0000b\"; PutTxt 😀; PutTxt 😀é");
    EXPECT_EQ(output->View(), std::u16string_view(u"a\0b😀\r\n😀é\r\n", 12));
}

// ScriptOutcome keeps the run's output apart from the process's standard output, so this test can
// show that PutTxt writes only to the first.
TEST_F(OutputCommandsTest, PutTxtWritesNothingToTheStandardOutput) {
    const testing::ScriptOutcome got =
        Eval("PutTxt -nonewline x; PutTxt \u00e9; PutTxt -noprint z");
    EXPECT_EQ(got.output, "x\u00e9\r\n");
    EXPECT_EQ(got.stdoutText, "");
}

// The standard channel has to be restored before the assertions, so that a failing check cannot
// leave stdout closed for later tests.
TEST_F(OutputCommandsTest, PutTxtWithAClosedStandardOutputSucceeds) {
    const testing::ScriptOutcome closed = Eval("close stdout; PutTxt hello");
    testing::RestoreStandardChannel(TCL_STDOUT);
    EXPECT_EQ(closed.code, TCL_OK);
    EXPECT_EQ(closed.output, "hello\r\n");
}

// These are the forms of paragraph 1 of file 1. The title is "Le Soleil", and -idstr adds the
// quoted name "SOLEIL". The note is the <!-- --> comment, which -nocomments drops. The result is
// always "1".
TEST_F(OutputCommandsTest, PutAstroTxtPrintsTheParagraphInTheFormAsked) {
    const std::string soleil =
        "\r\nLe Soleil repr\xC3\xA9sente la vitalit\xC3\xA9, l'\xC3\xA9go et le p\xC3\xA8re.\r\n";
    const std::string note = "<!-- note de l'auteur: \xC3\xA0 revoir -->";
    const std::string after = "Texte apr\xC3\xA8s la note.\r\n\r\n";
    const std::string full = "Le Soleil" + soleil + note + after;
    const std::string bare = "\"SOLEIL\"" + soleil + after;
    const std::string lune =
        "La Lune en maison\r\nLa Lune gouverne les \xC3\xA9motions; <b>gras</b> et < pas une "
        "balise.\r\n\r\n";
    ExpectCases({
        {"PutAstroTxt 1", TCL_OK, "1", full.c_str(), ""},
        {"PutAstroTxt 1 -notitle -nocomments -idstr", TCL_OK, "1", bare.c_str(), ""},
        {"PutAstroTxt 1 1 -notxt", TCL_OK, "1", "Le Soleil", ""},
        {"PutAstroTxt 1 -idstr -notxt -notitle", TCL_OK, "1", "\"SOLEIL\"", ""},
        {"PutAstroTxt SOLEIL -fromidstr", TCL_OK, "1", full.c_str(), ""},
        {"PutAstroTxt lune -fromidstr", TCL_OK, "1", lune.c_str(), ""},
        {"PutAstroTxt 1 2", TCL_OK, "1", "Un\nAxB\n", ""},
        {"PutAstroTxt 1 2x -notitle", TCL_OK, "1", "\nAxB\n", ""},
        {"PutAstroTxt 3 2", TCL_OK, "1", "Trois\n<!-- c -->text \nAxB\n.\n", ""},
        {"PutAstroTxt 3 2 -nocomments -notitle", TCL_OK, "1", "\ntext \nAxB\n.\n", ""},
    });
}

// An id that is not found is not an error. The command writes a plain line, returns code OK with
// result 1, and never looks up a paragraph number.
TEST_F(OutputCommandsTest, PutAstroTxtWithAnUnknownIdWritesAPlainLine) {
    ExpectCases({
        {"PutAstroTxt nothere -fromidstr", TCL_OK, "1",
         "PutAstroText: Interpr\xC3\xA9tation non trouv\xC3\xA9"
         "e pour nothere \r\n",
         ""},
        // An id is the script's data: never run as a fragment.
        {"PutAstroTxt {<?PutTxt run?>} -fromidstr 2", TCL_OK, "1",
         "PutAstroText: Interpr\xC3\xA9tation non trouv\xC3\xA9"
         "e pour <?PutTxt run?> \r\n",
         ""},
        {"PutAstroTxt SOLEIL 9 -fromidstr", TCL_OK, "1",
         "PutAstroText: Interpr\xC3\xA9tation non trouv\xC3\xA9"
         "e pour SOLEIL \r\n",
         ""},
    });
    // The line is made within 500 bytes.
    StartRun();
    // A line with 600 ids goes past 499 bytes. Byte 499 is an ASCII 'i' rather than a UTF-8
    // continuation byte, so the cut falls exactly there and the trailing " \r\n" is lost.
    const std::string id(600, 'i');
    Eval("PutAstroTxt " + id + " -fromidstr");
    const std::string line = Utf16ToUtf8(output->View());
    EXPECT_EQ(line.size(), 499u);
    EXPECT_EQ(line.substr(line.size() - 4), "iiii");
}

// Reason errors are made by SetReasonError: the interpretation files' reason comes first, then the
// command's text. For file 9, which is not registered, the reason is empty.
TEST_F(OutputCommandsTest, PutAstroTxtErrors) {
    const std::string index1 = IndexPath(1);
    // Paragraph 7 lies past the six entries of file 1 (nfii gives 6), so the lookup fails with a
    // reason that names index1.
    const std::string beyond = "Cannot find interpretation for file: " + index1 +
                               "***Error*** : cannot read kelvora paragraph text n\xC2\xB0 = 7 in "
                               "interpretation file n\xC2\xB0 = 1. ";
    const std::string noFile =
        "***Error*** : cannot read kelvora paragraph text n\xC2\xB0 = 1 in interpretation file "
        "n\xC2\xB0 = 9. ";
    // The eight trailing words in one case below make objc 9, one past the limit of 8.
    const char* usage =
        "***Error*** Usage: PutAstroTxt (numberofText|idstr) [id_file] [-notitle] [-nocomments] "
        "[-idstr] [-notxt] [-fromidstr]";
    ExpectCases({
        {"PutAstroTxt 0", TCL_ERROR, "***Error*** : first text paragraph number must start at 1. ",
         "***Error*** : first text paragraph number must start at 1. "},
        {"PutAstroTxt -3", TCL_ERROR, "***Error*** : first text paragraph number must start at 1. ",
         "***Error*** : first text paragraph number must start at 1. "},
        {"PutAstroTxt x", TCL_ERROR, "***Error*** : first must by a number of paragraph ",
         "***Error*** : first must by a number of paragraph "},
        {"PutAstroTxt 7", TCL_ERROR, beyond.c_str(), beyond.c_str()},
        {"PutAstroTxt 1 9", TCL_ERROR, noFile.c_str(), noFile.c_str()},
        {"PutAstroTxt", TCL_ERROR, usage, usage},
        {"PutAstroTxt 1 2 3 4 5 6 7 8", TCL_ERROR, usage, usage},
        {"PutAstroTxt 4 2", TCL_ERROR, "***Error*** : PutAstroTxt: sub script failed. ",
         "Mismatch between open and close tcl tag <? and >? Quatre\nbefore <?PutTxt -nonewline y? "
         "end\n***Error*** : PutAstroTxt: sub script failed. "},
    });

    // A failing fragment: the text before it, its error text, then the command's.
    StartRun();
    // Paragraph 2 of file 2 holds a fragment that fails. RunTclTagsInText reports it, and the
    // command then adds its own error line.
    const testing::ScriptOutcome failed = Eval("PutAstroTxt 2 2 -notitle");
    EXPECT_EQ(failed.code, TCL_ERROR);
    EXPECT_EQ(failed.output.find("\n\r\nfragment failed\r\n *** errorInfo *** \r\nfragment failed"),
              0u)
        << failed.output;
    EXPECT_NE(failed.output.find("\r\n Line: 2 (from 1)\r\n***Error*** : PutAstroTxt: sub script "
                                 "failed. "),
              std::string::npos)
        << failed.output;
    // Nothing after the failing fragment is printed, because the run stops at the first fragment
    // error.
    EXPECT_EQ(failed.output.find("after"), std::string::npos);
}

TEST_F(OutputCommandsTest, PutAstroTxtNeedsAnInterpretationList) {
    // With no reference at all, the -fromidstr path still writes the not-found line, because the
    // id lookup runs before the null check. The numbered path, by contrast, stops with "no
    // interpretation file found".
    references.interpretations = nullptr;
    ExpectCases({
        {"PutAstroTxt 1", TCL_ERROR, "***Error*** : no interpretation file found ",
         "***Error*** : no interpretation file found "},
        {"PutAstroTxt SOLEIL -fromidstr", TCL_OK, "1",
         "PutAstroText: Interpr\xC3\xA9tation non trouv\xC3\xA9"
         "e pour SOLEIL \r\n"},
        {"AstroIdStr2nTxt SOLEIL", TCL_ERROR,
         "***Error*** : AstroIdStr2nTxt file= 1 idstr = SOLEIL ",
         "***Error*** : AstroIdStr2nTxt file= 1 idstr = SOLEIL "},
        {"RebuildInterpTxtIndex", TCL_ERROR, "***Error*** No interpretation list files found ",
         "***Error*** No interpretation list files found "},
    });
    // A reference to a null holder passes the null check but fails HasSlot, which gives the
    // separate "empty" error.
    Shared<InterpretationFileList> noHolder = nullptr;
    references.interpretations = &noHolder;
    ExpectCases({
        {"PutAstroTxt 1", TCL_ERROR, "***Error*** : empty interpretation file list ",
         "***Error*** : empty interpretation file list "},
        {"RebuildInterpTxtIndex", TCL_ERROR, "***Error*** No interpretation list files found ",
         "***Error*** No interpretation list files found "},
    });
}

TEST_F(OutputCommandsTest, PutAstroTxtInDebugModeRebuildsTheIndexesFirst) {
    // The constructor indexed the old file 2. Only the rebuild that debug mode triggers makes
    // paragraph 1 the new "Zed" text.
    settings.Write("texts/inter2.txt", "<a name=\"Z\">Zed</a>new text\n");
    StartRun();
    context->debug = true;
    EXPECT_EQ(Eval("PutAstroTxt 1 2").output, "Zednew text\n");
}

// The result is the zero-based index plus one. "mars." and "MARS" both give 5, and "VÉNUS" is
// passed as UTF-8 bytes.
TEST_F(OutputCommandsTest, AstroIdStr2nTxtGivesTheParagraphNumber) {
    ExpectCases({
        {"AstroIdStr2nTxt MARS", TCL_OK, "5", ""},
        {"AstroIdStr2nTxt mars.", TCL_OK, "5", ""},
        {"AstroIdStr2nTxt V\xC3\x89NUS", TCL_OK, "4", ""},
        {"AstroIdStr2nTxt C 2", TCL_OK, "3", ""},
        {"AstroIdStr2nTxt X", TCL_ERROR, "***Error*** : AstroIdStr2nTxt file= 1 idstr = X ",
         "***Error*** : AstroIdStr2nTxt file= 1 idstr = X "},
        {"AstroIdStr2nTxt MARS 9", TCL_ERROR, "***Error*** : AstroIdStr2nTxt file= 9 idstr = MARS ",
         "***Error*** : AstroIdStr2nTxt file= 9 idstr = MARS "},
        {"AstroIdStr2nTxt MARS x", TCL_ERROR,
         "***Error*** AstroIdStr2nTxt cannot get interpretation file number",
         "***Error*** AstroIdStr2nTxt cannot get interpretation file number"},
        {"AstroIdStr2nTxt", TCL_ERROR, "***Error*** Usage: AstroIdStr2nTxt id_str [id_file]",
         "***Error*** Usage: AstroIdStr2nTxt id_str [id_file]"},
        {"AstroIdStr2nTxt a 1 2", TCL_ERROR, "***Error*** Usage: AstroIdStr2nTxt id_str [id_file]",
         "***Error*** Usage: AstroIdStr2nTxt id_str [id_file]"},
    });
}

// The count is the index size divided by the 408-byte entry size, with integer division. So 816
// gives 2, 1223 gives 2, and 0 gives 0. A directory is not a regular file, so ReadableFileSize
// returns -1 for it, and the command fails.
TEST_F(OutputCommandsTest, NfiiIsTheIndexSizeDividedBy408) {
    settings.Write("private/index3.kvr", std::string(816, 'x'));
    settings.Write("private/index4.kvr", std::string(1223, 'x'));
    settings.Write("private/index5.kvr", "");
    std::filesystem::create_directories(settings.Root() / "private" / "index6.kvr");
    ExpectCases({
        {"nfii", TCL_OK, "6", ""},
        {"nfii 2", TCL_OK, "4", ""},
        {"nfii 3", TCL_OK, "2", ""},
        {"nfii 4", TCL_OK, "2", ""},
        {"nfii 5", TCL_OK, "0", ""},
        {"nfii 6", TCL_ERROR, "*** Error *** nfii: cannot find file ",
         "*** Error *** nfii: cannot find file "},
        {"nfii 9", TCL_ERROR, "*** Error *** nfii: cannot find file ",
         "*** Error *** nfii: cannot find file "},
        {"nfii x", TCL_ERROR, "*** Error *** nfii: if present, first argument must be a number ",
         "*** Error *** nfii: if present, first argument must be a number "},
        {"nfii 1 2", TCL_ERROR, "*** Error *** Usage: nfii [id_file] ",
         "*** Error *** Usage: nfii [id_file] "},
    });
}

// After one paragraph is appended to file 2, an explicit rebuild raises nfii 2 from 4 to 5. Any
// extra word, such as "now", makes objc 2 and is refused.
TEST_F(OutputCommandsTest, RebuildInterpTxtIndexFollowsTheTextFiles) {
    StartRun();
    EXPECT_EQ(Eval("nfii 2").result, "4");
    settings.Write("texts/inter2.txt",
                   ReadFile(kTestData + "/inter_fragments.txt") + "<a name=\"E\">Cinq</a>five\n");
    const testing::ScriptOutcome rebuilt = Eval("RebuildInterpTxtIndex");
    EXPECT_EQ(rebuilt.code, TCL_OK);
    EXPECT_EQ(rebuilt.result, "");
    EXPECT_EQ(Eval("nfii 2").result, "5");
    const testing::ScriptOutcome words = Eval("RebuildInterpTxtIndex now");
    EXPECT_EQ(words.code, TCL_ERROR);
    EXPECT_EQ(words.result, "***Error*** RebuildInterpTxtIndex need no parameter ");
}

}  // namespace
}  // namespace kv
