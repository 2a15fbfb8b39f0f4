/*
 * Tests the script host with real Tcl interpreters built by the ScriptTest fixture. They cover
 * library choice, init failures and their boxes, and registration against the command table. They
 * also check that a failed script's error text matches a reference from testing::TclshChildError,
 * that files are read as UTF-8, and how exit behaves on the main and a worker thread. The
 * destructor clears the folder override. UseProgramFolder must come before StartRun, because the
 * library is chosen when the interpreter is created.
 */
#include "scripting/script_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/message_texts.h"
#include "scripting/command_table.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kTestData = KV_TESTDATA_DIR;

std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

class ScriptHostTest : public testing::ScriptTest {
  protected:
    ~ScriptHostTest() override { SetScriptProgramFolderForTesting(TextString(u"")); }

    // Runs a script file as the host does; the error buffer's text.
    std::string RunFile(const std::string& path, bool* ok) {
        // Starts a run lazily, so tests that call RunFile without StartRun still get an
        // interpreter.
        if (interp == nullptr) StartRun();
        TextBuffer errors;
        *ok = RunScriptFile(TextString::FromUtf8(path), interp, &errors, output.get());
        return Utf8(errors.View());
    }

    // A program folder whose tcl_library holds the given init.tcl (none for nullptr).
    void UseProgramFolder(const char* initTcl, bool withLibraryFolder = true) {
        const fs::path folder = settings.Root() / "program";
        fs::create_directories(folder);
        if (withLibraryFolder) fs::create_directories(folder / "tcl_library");
        if (initTcl != nullptr) settings.Write("program/tcl_library/init.tcl", initTcl);
        SetScriptProgramFolderForTesting(settings.Text("program"));
    }

    std::vector<platform::MessageRequest> Boxes() const { return boxes.Boxes(); }
};

TEST_F(ScriptHostTest, TheSystemLibraryServesWhenTheProgramFolderHasNoUsableOne) {
    // Both folder shapes fail the init.tcl probe, so the system library is used and no box
    // appears.
    for (bool withFolder : {false, true}) {
        SCOPED_TRACE(withFolder);
        UseProgramFolder(nullptr, withFolder);
        StartRun();
        EXPECT_TRUE(Boxes().empty());
        const testing::ScriptOutcome got = Eval(
            "list [file exists $tcl_library/init.tcl] "
            "[string is list [info procs auto_load]] "
            "$tcl_rcFileName");
        EXPECT_EQ(got.result, "1 1 ~/tclshrc.tcl");
        // -1 means the library path holds no "program", so it is not the test's folder.
        EXPECT_EQ(Eval("string first program $tcl_library").result, "-1");
    }
}

TEST_F(ScriptHostTest, TheProgramFoldersLibraryIsUsedWhenItHoldsInitTcl) {
    // The probe variable proves that the program's own init.tcl was the one sourced.
    UseProgramFolder("set ::kv_library_probe loaded\n");
    StartRun();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Eval("set kv_library_probe").result, "loaded");
    EXPECT_EQ(Eval("set tcl_library").result, settings.Text("program/tcl_library").ToUtf8());
}

TEST_F(ScriptHostTest, AFailingInitShowsItsBoxesAndTheSetUpGoesOn) {
    // A library whose init.tcl fails: Tcl finds no usable init.tcl, one box.
    UseProgramFolder("error {damaged library}\n");
    // Tcl reports an init.tcl that errors as no usable init.tcl, so ShowInitFailure stops after
    // its first box.
    StartRun();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LoadResString(kStrTclInitFailed));
    EXPECT_EQ(Boxes()[0].caption, LoadResString(kStrError));
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Error);
    // PutTxt still working shows the commands were registered despite the failed Tcl_Init.
    EXPECT_EQ(Eval("PutTxt still").output, "still\r\n");

    // Another failure: its errorInfo follows in a second box.
    boxes.Clear();
    // With ::error replaced, errorInfo no longer matches the no-usable-init.tcl text, so a second
    // box carries it.
    UseProgramFolder(
        "proc ::error {args} {return -code error {library replaced error}}\n"
        "error x\n");
    StartRun();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, LoadResString(kStrTclInitErrorCaption));
    EXPECT_EQ(Boxes()[1].icon, platform::MessageIcon::Error);
    EXPECT_NE(Utf8(Boxes()[1].text).find("library replaced error"), std::string::npos)
        << Utf8(Boxes()[1].text);
    EXPECT_EQ(Eval("PutTxt still").output, "still\r\n");
}

TEST_F(ScriptHostTest, RegistrationFollowsTheTable) {
    StartRun();
    int registered = 0;
    for (const CommandRow& row : ScriptCommandTable()) {
        SCOPED_TRACE(row.name);
        const std::string found = Eval(std::string("info commands ") + row.name).result;
        // Rows without a proc stay in the table but are not registered, so info commands finds
        // nothing for them.
        EXPECT_EQ(found, row.proc != nullptr ? row.name : "");
        registered += row.proc != nullptr;
    }
    EXPECT_GE(registered, 6);

    UnregisterScriptCommands(interp);
    for (const CommandRow& row : ScriptCommandTable())
        EXPECT_EQ(Eval(std::string("info commands ") + row.name).result, "") << row.name;
    // Unregistering also leaves tcl_library unset.
    EXPECT_EQ(Eval("info exists tcl_library").result, "0");
}

TEST(ScriptCommandTable, HoldsTheNamesOnceAndEachFamilyRowInIt) {
    const auto& names = ScriptCommandNames();
    // The indices pin a few names to fixed places; the pairwise loop checks that every two names
    // differ.
    ASSERT_EQ(names.size(), 126u);
    EXPECT_STREQ(names[0], "FixSignOccupiedByPlanet");
    EXPECT_STREQ(names[34], "PutTxt");
    EXPECT_STREQ(names[103], "exit");
    EXPECT_STREQ(names[125], "RebuildInterpTxtIndex");
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_STRNE(names[i], names[j]) << i << " " << j;

    std::vector<std::string> filled;
    // Each family row must have a proc, appear exactly once among the names and be filled by one
    // family only.
    for (std::span<const CommandRow> family : CommandFamilies()) {
        for (const CommandRow& row : family) {
            SCOPED_TRACE(row.name);
            EXPECT_NE(row.proc, nullptr);
            int places = 0;
            for (const char* name : names) places += std::string_view(name) == row.name;
            EXPECT_EQ(places, 1);
            EXPECT_EQ(std::count(filled.begin(), filled.end(), row.name), 0) << "filled twice";
            filled.push_back(row.name);
        }
    }
}

TEST_F(ScriptHostTest, AFailedScriptLeavesItsPathMessageErrorInfoAndLineAsTclReportsThem) {
    for (const char* name : {"error_line1.tcl", "error_in_proc.tcl"}) {
        SCOPED_TRACE(name);
        const std::string path = kTestData + "/" + name;
        // The expected text is rebuilt from the reference's message, errorInfo and line, in the
        // layout RunScriptFile writes.
        const testing::TclshError tclsh = testing::TclshChildError(path);
        ASSERT_FALSE(tclsh.message.empty());
        StartRun();
        bool ok = true;
        const std::string errors = RunFile(path, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(errors, "\r\n" + path + "\r\n" + tclsh.message + "\r\n\r\n" +
                              " *** errorInfo *** \r\n" + tclsh.errorInfo +
                              "\r\n Line: " + tclsh.line + " (from 1)\r\n");
        // What ran before the error stays in the output; the error text is the run's to add.
        EXPECT_EQ(Utf8(output->View()),
                  name == std::string("error_in_proc.tcl") ? "before\r\n" : "");
    }
    EXPECT_EQ(testing::TclshChildError(kTestData + "/error_line1.tcl").line, "1");
}

TEST_F(ScriptHostTest, AScriptFileRunsAsUtf8WithoutItsByteOrderMark) {
    bool ok = false;
    EXPECT_EQ(RunFile(kTestData + "/bom_utf8.tcl", &ok), "");
    EXPECT_TRUE(ok);
    // Nothing ahead of the first character shows that the byte-order mark was removed before
    // evaluation.
    EXPECT_EQ(Utf8(output->View()), "caf\xC3\xA9 \xF0\x9F\x98\x80\r\n");
    // The script's own result is dropped.
    EXPECT_STREQ(Tcl_GetStringResult(interp), "");
}

TEST_F(ScriptHostTest, AnEmptyMissingOrUnnamedScriptFailsWithoutAnErrorText) {
    bool ok = true;
    // An empty file reads as nothing, so there is no evaluation and no error text.
    EXPECT_EQ(RunFile(kTestData + "/empty.tcl", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(RunFile(kTestData + "/no_such_file.tcl", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(RunFile("", &ok), "");
    EXPECT_FALSE(ok);
    TextBuffer errors;
    const TextString path = TextString::FromUtf8(kTestData + "/bom_utf8.tcl");
    // Each missing buffer or interpreter fails before the file is read, leaving the output
    // untouched.
    EXPECT_FALSE(RunScriptFile(path, interp, nullptr, output.get()));
    EXPECT_FALSE(RunScriptFile(path, interp, &errors, nullptr));
    EXPECT_FALSE(RunScriptFile(path, nullptr, &errors, output.get()));
    EXPECT_EQ(output->GetLength(), 0);
}

TEST_F(ScriptHostTest, ExitShowsItsBoxAndTheScriptGoesOn) {
    // The program's exit shows a box and returns TCL_OK, so the commands after it still run and
    // set done.
    const testing::ScriptOutcome got = Eval("PutTxt a; exit 3; PutTxt b; set done yes");
    EXPECT_EQ(got.code, TCL_OK);
    EXPECT_EQ(got.result, "yes");
    EXPECT_EQ(got.output, "a\r\nb\r\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              u"Direct call to exit function not allowed, please use destroy on the main window or "
              u"return");
    EXPECT_EQ(Boxes()[0].caption, u"Error");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(Boxes()[0].owner, platform::OwnerHandle{});
    EXPECT_EQ(Eval("exit").result, "");

    // From a run on another thread, the box goes through the same port.
    boxes.Clear();
    // A worker builds its own context and interpreter, as a run on another thread does;
    // Tcl_FinalizeThread frees that thread's Tcl data before the join.
    std::thread worker([this] {
        TextBuffer workerOutput;
        TclContext workerContext(references, &workerOutput);
        Tcl_Interp* workerInterp = nullptr;
        if (CreateScriptInterp(workerContext, &workerInterp))
            Tcl_EvalEx(workerInterp, "exit", -1, TCL_EVAL_GLOBAL);
        DeleteScriptInterp(&workerInterp);
        Tcl_FinalizeThread();
    });
    worker.join();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, u"Error");
}

}  // namespace
}  // namespace kv
