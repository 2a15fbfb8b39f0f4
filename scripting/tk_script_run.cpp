#include "scripting/tk_script_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include "runtime/thread_table.h"
#include "scripting/script_host.h"
#include "scripting/script_run.h"
#include "scripting/tk_port_channel.h"
#include "util/code_page.h"

extern char** environ;

namespace kv {
namespace {

// The descriptors kelvora-tk finds its pipes on.
constexpr int kChildRequestFd = 3;
constexpr int kChildAnswerFd = 4;
// Descriptors below this are moved up before the spawn, so that no dup2 of the child maps a
// descriptor onto itself (which would keep its close-on-exec flag).
constexpr int kFirstFreeFd = 10;

class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

// A pipe whose two ends close on exec; false when it could not be made.
bool MakePipe(Fd* readEnd, Fd* writeEnd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd->Reset(fds[0]);
    writeEnd->Reset(fds[1]);
    return true;
}

bool MoveAboveStandardRange(Fd* fd) {
    if (fd->Get() >= kFirstFreeFd) return true;
    const int moved = fcntl(fd->Get(), F_DUPFD_CLOEXEC, kFirstFreeFd);
    if (moved < 0) return false;
    fd->Reset(moved);
    return true;
}

pid_t Spawn(const TkScriptParams& params, const Fd& input, const Fd& requests, const Fd& answers) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, input.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, requests.Get(), kChildRequestFd);
    posix_spawn_file_actions_adddup2(&actions, answers.Get(), kChildAnswerFd);
    const std::string path = Utf16ToUtf8(params.path);
    std::array<char*, 6> argv = {const_cast<char*>(params.program.c_str()),
                                 const_cast<char*>("--ports"), const_cast<char*>(path.c_str()),
                                 const_cast<char*>(params.privateFolder.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, params.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

}  // namespace

std::string TkHostProgram() {
    return ScriptProgramFolder().ToUtf8() + "/" + kTkHostProgramName;
}

bool RunTkHost(const TkScriptParams& params) {
    if (params.program.empty() || params.program[0] != '/') return false;
    Fd inputRead, inputWrite, requestRead, requestWrite, answerRead, answerWrite;
    if (!MakePipe(&inputRead, &inputWrite) || !MakePipe(&requestRead, &requestWrite) ||
        !MakePipe(&answerRead, &answerWrite))
        return false;
    for (Fd* fd : {&inputRead, &requestWrite, &answerRead}) {
        if (!MoveAboveStandardRange(fd)) return false;
    }
    const pid_t pid = Spawn(params, inputRead, requestWrite, answerRead);
    if (pid < 0) return false;
    // Only the child keeps its ends: the request pipe ends when the child does.
    inputRead.Close();
    requestWrite.Close();
    answerRead.Close();

    std::vector<uint8_t> options(OptionsRecord::kFileSize);
    params.options.WriteRecord(options.data());
    const bool handed = tk_ports::WriteBytes(inputWrite.Get(), options.data(), options.size());
    inputWrite.Close();
    const bool served = handed && tk_ports::ServeRequests(requestRead.Get(), answerWrite.Get(),
                                                          params.owner, &params.options);
    // A process that cannot be served is of no more use; it is ours, named by its id.
    if (!served) kill(pid, SIGKILL);
    requestRead.Close();
    answerWrite.Close();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return served && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TkScriptThread(void* parameter) {
    const std::unique_ptr<TkScriptParams> params(static_cast<TkScriptParams*>(parameter));
    if (RunTkHost(*params)) return;
    if (ThreadTable* table = GetProcessThreadTable()) table->RequestStop(table->FindOwnSlot());
    ShowScriptRunFailed(params->owner);
}

}  // namespace kv
