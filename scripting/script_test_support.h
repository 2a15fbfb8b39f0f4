#pragma once

// The script tests' fixture: per-user settings in a temporary folder, recording message and
// window ports, a scripted dialog port, application lists the test may fill, and one run at a
// time (context, output buffer, interpreter with the commands) on the real Tcl library.
//
//   Eval("PutTxt hello")    -> code, result, output, and what reached descriptors 1 and 2
//   ExpectCases({{script, code, result, output, stderr}, ...})   each case in a fresh run
//   ExpectErrors({{script, message}, ...})   each fails in a fresh run with just that message
//
// Texts are UTF-8. A case's stderr of nullptr is not checked. A script that closes Tcl's stdout
// or stderr closes the descriptor itself: Eval gives it a stand-in, and the test then calls
// RestoreStandardChannel for the tests that follow in the same process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <tcl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "chart/hindu_aspects.h"
#include "platform/recording_message_port.h"
#include "platform/recording_window_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "reports/text_buffer.h"
#include "runtime/thread_table.h"
#include "scripting/script_context.h"
#include "scripting/script_host.h"
#include "scripting/tcl_text.h"
#include "settings/aspect_list.h"
#include "settings/star_list.h"
#include "util/code_page.h"
#include "util/shared.h"

namespace kv::testing {

// Sends what is written to a descriptor into a temporary file until Take().
class CapturedDescriptor {
  public:
    explicit CapturedDescriptor(int fd) : fd_(fd) {
        std::fflush(nullptr);
        char name[] = "/tmp/kv_capture_XXXXXX";
        file_ = mkstemp(name);
        unlink(name);
        saved_ = dup(fd_);
        dup2(file_, fd_);
    }
    ~CapturedDescriptor() { Restore(); }
    CapturedDescriptor(const CapturedDescriptor&) = delete;
    CapturedDescriptor& operator=(const CapturedDescriptor&) = delete;

    // What was written, the descriptor given back.
    std::string Take() {
        Restore();
        std::string bytes;
        char block[4096];
        lseek(file_, 0, SEEK_SET);
        for (ssize_t n; (n = read(file_, block, sizeof block)) > 0;) bytes.append(block, n);
        return bytes;
    }

  private:
    void Restore() {
        if (saved_ < 0) return;
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }
    int fd_;
    int file_ = -1;
    int saved_ = -1;
};

// Tcl's standard channel made again on its descriptor after a script closed it.
inline void RestoreStandardChannel(int type) {
    const intptr_t fd = type == TCL_STDOUT ? 1 : 2;
    Tcl_Channel channel = Tcl_MakeFileChannel(reinterpret_cast<ClientData>(fd), TCL_WRITABLE);
    Tcl_RegisterChannel(nullptr, channel);
    if (type == TCL_STDERR) Tcl_SetChannelOption(nullptr, channel, "-buffering", "none");
    Tcl_SetStdChannel(channel, type);
}

// What tclsh8.6 reports for a UTF-8 file's text evaluated in a child interpreter whose PutTxt
// writes nothing (testdata/child_error.tcl): the message, errorInfo and error line.
struct TclshError {
    std::string message;
    std::string errorInfo;
    std::string line;
};

inline TclshError TclshChildError(const std::string& file) {
    const std::string command = "tclsh8.6 '" KV_SOURCE_DIR
                                "/scripting/testdata/child_error.tcl' '" +
                                file + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char block[4096];
        for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) out.append(block, n);
        pclose(pipe);
    }
    TclshError error;
    std::string* parts[] = {&error.message, &error.errorInfo, &error.line};
    size_t part = 0;
    for (char c : out) {
        if (c == '\0')
            part = std::min<size_t>(part + 1, 2);
        else
            *parts[part] += c;
    }
    return error;
}

struct ScriptOutcome {
    int code = TCL_OK;
    std::string result;
    std::string output;
    std::string stdoutText;
    std::string stderrText;
};

struct ScriptCase {
    const char* script;
    int code;
    const char* result;
    const char* output;
    const char* stderrText = nullptr;  // nullptr: not checked
};

class ScriptTest : public ::testing::Test {
  protected:
    ScriptTest() {
        interpretationsField_ = &interpretations;
        references.options = &applicationOptions;
        references.aspects = &aspects;
        references.hinduAspects = &hinduAspects;
        references.stars = &stars;
        references.interpretations = &interpretationsField_;
    }
    ~ScriptTest() override { EndRun(); }

    // A fresh run with the references as they are now.
    void StartRun() {
        EndRun();
        output = std::make_unique<TextBuffer>();
        context = std::make_unique<TclContext>(references, output.get());
        ASSERT_TRUE(CreateScriptInterp(*context, &interp));
    }
    void EndRun() {
        DeleteScriptInterp(&interp);
        context.reset();
        output.reset();
    }

    // Evaluates UTF-8 script text in the current run (started when there is none) as the host
    // evaluates a file; the output is the whole run's so far.
    ScriptOutcome Eval(const std::string& script) {
        if (interp == nullptr) StartRun();
        ScriptOutcome outcome;
        CapturedDescriptor capturedOut(1);
        CapturedDescriptor capturedErr(2);
        Tcl_Obj* text = NewTextObj(Utf8ToUtf16(script));
        Tcl_IncrRefCount(text);
        outcome.code = Tcl_EvalObjEx(interp, text, TCL_EVAL_GLOBAL);
        Tcl_DecrRefCount(text);
        if (Tcl_Channel out = Tcl_GetStdChannel(TCL_STDOUT)) (void)Tcl_Flush(out);
        outcome.stderrText = capturedErr.Take();
        outcome.stdoutText = capturedOut.Take();
        outcome.result = Utf16ToUtf8(WordText(Tcl_GetObjResult(interp)));
        outcome.output = Utf16ToUtf8(output->View());
        return outcome;
    }

    void ExpectCases(std::initializer_list<ScriptCase> cases) {
        for (const ScriptCase& c : cases) {
            SCOPED_TRACE(c.script);
            StartRun();
            const ScriptOutcome got = Eval(c.script);
            EXPECT_EQ(got.code, c.code);
            EXPECT_EQ(got.result, c.result);
            EXPECT_EQ(got.output, c.output);
            if (c.stderrText != nullptr) {
                EXPECT_EQ(got.stderrText, c.stderrText);
            }
        }
        EndRun();
    }

    // Scripts that fail, each in a fresh run, with exactly the message as result, output and
    // standard error text.
    struct ErrorCase {
        std::string script;
        std::string message;
    };
    void ExpectErrors(std::initializer_list<ErrorCase> cases) {
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(c.script);
            StartRun();
            const ScriptOutcome got = Eval(c.script);
            EXPECT_EQ(got.code, TCL_ERROR);
            EXPECT_EQ(got.result, c.message);
            EXPECT_EQ(got.output, c.message);
            EXPECT_EQ(got.stderrText, c.message);
        }
        EndRun();
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Settings first: the options record reads the per-user folders.
    ChartTestSettings settings;
    platform::RecordingMessagePort boxes;
    platform::RecordingWindowMessagePort windows;
    platform::ScriptedDialogPort dialogs;

    // The application's side: change or fill them before StartRun.
    std::unique_ptr<OptionsRecord> applicationOptions = std::make_unique<OptionsRecord>();
    std::unique_ptr<AspectList> aspects;
    std::unique_ptr<HinduAspectList> hinduAspects;
    std::unique_ptr<StarList> stars;
    InterpretationFileHolder interpretations;
    ScriptReferences references;

    std::unique_ptr<TextBuffer> output;
    std::unique_ptr<TclContext> context;
    Tcl_Interp* interp = nullptr;

  private:
    Shared<InterpretationFileList> interpretationsField_ = nullptr;
};

// A ScriptTest whose runs compute charts: dunvale bound from the build's program folder and the
// process's thread table set while the test runs (a run's context takes the table when it
// starts).
class ChartScriptTest : public ScriptTest {
  protected:
    // Paris (2.35 E, 48.85 N), 2000-01-01 12:00 UT.
    static constexpr char kComputeChart[] =
        R"(ComputeHoroscope -datehourUT 2000-01-01 12:00:00 )"
        R"(-place_longitude 0 h 9 ' 24 \" E -place_latitude 48 d 51 ' 0 \" N -name Durand)";

    void SetUp() override {
        EphemerisSettings module;
        module.SetModuleKind(EphemerisModuleKind::LowPrecision);
        char16_t error[kModuleErrorUnits] = {};
        ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error));
        SetProcessThreadTable(&threads);
    }
    void TearDown() override {
        EndRun();
        SetProcessThreadTable(nullptr);
        UnloadEphemerisModule();
    }

    // Scripts caught with `catch` one after another in a run whose current chart kComputeChart
    // made: each fails with exactly the message as its text, added to the output once and
    // written to standard error.
    void ExpectErrorsOnChart(std::initializer_list<ErrorCase> cases) {
        StartRun();
        const ScriptOutcome computed = Eval(kComputeChart);
        ASSERT_EQ(computed.code, TCL_OK) << computed.result;
        std::string output = computed.output;
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(c.script);
            const ScriptOutcome got = Eval("catch {" + c.script + "} message");
            EXPECT_EQ(got.result, "1");
            EXPECT_EQ(Eval("set message").result, c.message);
            EXPECT_EQ(got.output, output + c.message);
            EXPECT_EQ(got.stderrText, c.message);
            output = got.output;
        }
        EndRun();
    }

    ThreadTable threads;
};

}  // namespace kv::testing
