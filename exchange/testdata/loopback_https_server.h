/*
 * Runs the HTTPS test server as a child process. The constructor makes, with openssl in a
 * temporary folder, a CA and a server certificate signed by it, writes an empty route list, spawns
 * https_server.py on the certificate, key, route file and log path, and takes the first line the
 * child writes as its port. The route file and the request log are shared with the running child,
 * so SetRoutes and TakeRequests work by rewriting the one and reading and removing the other.
 * Running tells whether spawn and port read succeeded; the destructor stops the child with SIGTERM
 * and waits for it.
 */
#pragma once

// The loopback HTTPS server of the web client tests, for the tests of its callers too.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "exchange/testdata/exchange_test_support.h"
#include "exchange/web_service.h"
#include "platform/registry_store.h"
#include "settings/folder_settings.h"
#include "util/code_page.h"

namespace kv::testing {

// A test CA and a certificate for 127.0.0.1 signed by it, made by openssl, and the loopback
// HTTPS server of https_server.py that uses them. Point the web client at Url() with
// CaFile() in the settings; SetRoutes gives the replies, TakeRequests the paths asked.
class LoopbackServer {
  public:
    // A failed pipe or spawn leaves pid_ at -1 or port_ empty, so Running() reports false.
    LoopbackServer() {
        // Loopback requests never go through a proxy of the environment.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        const std::filesystem::path& dir = folder_.Path();
        auto openssl = [](std::vector<std::string> args) {
            args.insert(args.begin(), "openssl");
            std::string err;
            EXPECT_EQ(RunTool(args, nullptr, &err), 0) << err;
        };
        // Appended to both req commands: a fresh P-256 key written without a passphrase, so the
        // server can load it unattended.
        const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt",
                                                "ec_paramgen_curve:prime256v1", "-nodes"};
        auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        openssl(with({"req", "-x509", "-days", "2", "-subj", "/CN=Kelvora test CA", "-addext",
                      "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=keyCertSign",
                      "-keyout", (dir / "ca.key").string(), "-out", CaFile()},
                     ecKey));
        openssl(with({"req", "-subj", "/CN=127.0.0.1", "-keyout", (dir / "server.key").string(),
                      "-out", (dir / "server.csr").string()},
                     ecKey));
        WriteFileBytes(dir / "server.ext",
                       "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                       "extendedKeyUsage=serverAuth\n");
        openssl({"x509", "-req", "-days", "2", "-in", (dir / "server.csr").string(), "-CA",
                 CaFile(), "-CAkey", (dir / "ca.key").string(), "-CAcreateserial", "-extfile",
                 (dir / "server.ext").string(), "-out", (dir / "server.pem").string()});
        // Written before the spawn so the server finds a route file from its start.
        SetRoutes(nlohmann::json::array());

        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes to the pipe, and the child drops the read end.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script =
            (std::filesystem::path(KV_SOURCE_DIR) / "exchange/testdata/https_server.py").string();
        const std::string cert = (dir / "server.pem").string();
        const std::string key = (dir / "server.key").string();
        const std::string routes = (dir / "routes.json").string();
        const std::string log = LogPath().string();
        char* argv[] = {const_cast<char*>(kPython),
                        const_cast<char*>(script.c_str()),
                        const_cast<char*>(cert.c_str()),
                        const_cast<char*>(key.c_str()),
                        const_cast<char*>(routes.c_str()),
                        const_cast<char*>(log.c_str()),
                        nullptr};
        if (posix_spawn(&pid_, kPython, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes the write end so the read below ends at end of file if the child exits
        // without printing, instead of waiting forever.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        port_ = line;
    }
    ~LoopbackServer() {
        if (pid_ > 0) {
            // waitpid reaps the child so it does not linger as a zombie.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Running() const { return pid_ > 0 && !port_.empty(); }
    std::string Url(const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + port_;
    }
    std::string CaFile() const { return (folder_.Path() / "ca.pem").string(); }
    std::filesystem::path LogPath() const { return folder_.Path() / "requests.log"; }
    // Points the web client of the per-user settings store at this server.
    bool AimClient() const {
        const platform::RegistryStore store;
        return store.WriteValue(kRegistryKeyPath, kWebServiceUrlValue, Utf8ToUtf16(Url())) &&
               store.WriteValue(kRegistryKeyPath, kWebServiceCaFileValue, Utf8ToUtf16(CaFile()));
    }
    void SetRoutes(const nlohmann::json& routes) const {
        WriteFileBytes(folder_.Path() / "routes.json", routes.dump());
    }
    // The paths asked since the last call.
    std::vector<std::string> TakeRequests() const {
        std::vector<std::string> paths;
        std::string text = ReadFileBytes(LogPath());
        for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos;
             from = end + 1)
            paths.push_back(text.substr(from, end - from));
        std::filesystem::remove(LogPath());
        return paths;
    }

  private:
    // Declared first, so it is built before the constructor body runs openssl and removed only
    // after the destructor body has stopped the child.
    TempFolder folder_{"kv_https"};
    pid_t pid_ = -1;
    std::string port_;
};

}  // namespace kv::testing
