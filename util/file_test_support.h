#pragma once

// What tests that write files and read them back with outside programs share: the temporary
// folder of util/testdata/run_tool.h, a shell command runner, and shell quoting for paths.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "util/testdata/run_tool.h"

namespace kv::test {

using TempFolder = kv::testing::TempFolder;

// Runs a shell command; its standard output, and its exit status in *status when asked.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (status) *status = -1;
        return out;
    }
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    const int raw = pclose(pipe);
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// A path as one single-quoted shell word.
inline std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace kv::test
