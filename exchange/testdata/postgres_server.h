#pragma once

// A PostgreSQL 15 server for tests, started in a temporary folder (as the postgres user when
// run as root) on a free loopback port, with password authentication (scram-sha-256) for the
// user kUser and an empty database "kelvora".

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/testdata/exchange_test_support.h"

namespace kv::testing {

inline constexpr char kBin[] = "/usr/lib/postgresql/15/bin/";
inline constexpr char kUser[] = "kvadmin";
// Braces, semicolons and equals signs test the quoting of the connection string.
inline constexpr char kPassword[] = "Se}cr;et=42{";
inline constexpr char16_t kPassword16[] = u"Se}cr;et=42{";

inline int FreeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(s);
    return port;
}

// initdb refuses root: the server's programs then run as postgres, which owns the folder.
class PostgresServer {
  public:
    bool Start(std::string* log) {
        asPostgres_ = geteuid() == 0;
        if (asPostgres_) {
            const passwd* pw = getpwnam("postgres");
            if (pw == nullptr) return Note(log, "no postgres user");
            if (chown(root_.Path().c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                return Note(log, "chown failed");
            }
            uid_ = pw->pw_uid;
            gid_ = pw->pw_gid;
        }
        const std::filesystem::path pwfile = root_ / "pw";
        WriteFileBytes(pwfile, std::string(kPassword) + "\n");
        Own(pwfile);
        std::string out;
        if (Server({std::string(kBin) + "initdb", "-D", Data(), "-U", kUser,
                    "--pwfile=" + pwfile.string(), "-A", "scram-sha-256", "-E", "UTF8",
                    "--locale=C", "--no-sync"},
                   &out) != 0) {
            return Note(log, "initdb failed: " + out);
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = FreeLoopbackPort();
            const std::string options = "-p " + std::to_string(port_) + " -k " +
                                        root_.Path().string() +
                                        " -c listen_addresses=127.0.0.1 -c fsync=off";
            if (Server({std::string(kBin) + "pg_ctl", "-D", Data(), "-l",
                        (root_ / "server.log").string(), "-w", "-t", "60", "-o", options, "start"},
                       &out) == 0) {
                started_ = true;
                return Psql("postgres", "create database kelvora;", nullptr);
            }
        }
        return Note(log,
                    "pg_ctl start failed: " + out + ReadFileBytes(root_ / "server.log"));
    }
    ~PostgresServer() {
        if (started_) {
            Server({std::string(kBin) + "pg_ctl", "-D", Data(), "-m", "immediate", "-w", "stop"},
                   nullptr);
        }
    }

    int Port() const { return port_; }
    // The password travels in the connection text, not the environment, so that the ODBC
    // driver never falls back on it.
    std::string Conninfo(const std::string& database) const {
        return "host=127.0.0.1 port=" + std::to_string(port_) + " user=" + kUser +
               " dbname=" + database + " password='" + kPassword + "'";
    }
    // psql on the loopback port.
    bool Psql(const std::string& database, const std::string& sql, std::string* out) const {
        std::string err;
        const int rc = RunTool(
            {"psql", Conninfo(database), "-X", "-At", "-F", "|", "-v", "ON_ERROR_STOP=1", "-c", sql},
            out, &err);
        EXPECT_EQ(rc, 0) << sql << "\n" << err;
        return rc == 0;
    }

  private:
    std::string Data() const { return (root_ / "data").string(); }
    void Own(const std::filesystem::path& path) const {
        if (asPostgres_) (void)chown(path.c_str(), uid_, gid_);
    }
    int Server(std::vector<std::string> argv, std::string* out) const {
        if (asPostgres_) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
        std::string err;
        const int rc = RunTool(argv, out, &err);
        if (out != nullptr) *out += err;
        return rc;
    }
    static bool Note(std::string* log, const std::string& text) {
        *log = text;
        return false;
    }

    TempFolder root_{"kv_pg"};
    bool asPostgres_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    int port_ = -1;
    bool started_ = false;
};

}  // namespace kv::testing
