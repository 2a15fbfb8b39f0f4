/*
 * Tests the registry and credential stores against files in a fresh temporary folder each time.
 * They cover missing files, round trips and parent keys, names refused as unsafe for the file, the
 * default path under XDG_CONFIG_HOME, the credential file's mode, two processes writing at once,
 * and stores that must not be overwritten because they cannot be read whole.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/credential_store.h"
#include "platform/registry_store.h"
#include "platform/user_config.h"
#include "platform/utf.h"

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

// A uniquely named folder under /tmp that exists for one test and is removed with everything in it
// when the object goes out of scope.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp fills in the six X characters in place and creates the folder with mode 0700.
        char tmpl[] = "/tmp/kvplatformXXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A backslash-separated key path; each of its leading components is a parent key of its own.
constexpr char16_t kKey[] = u"SOFTWARE\\KELVORA_COMPANY\\Kelvora_FR\\2.4.9";

TEST(RegistryStore, MissingFileHasNoKeysAndNoValues) {
    TempFolder dir;
    RegistryStore reg(dir.path() + "/registry.ini");
    EXPECT_FALSE(reg.KeyExists(u"SOFTWARE"));
    EXPECT_FALSE(reg.ReadValue(kKey, u"private_dir").has_value());
}

// The "sub" folder does not exist yet, so the first write must create it. Writing private_dir
// twice checks that the second value replaces the first, and the newline checks that values
// survive a round trip.
TEST(RegistryStore, WrittenValuesReadBackAndParentKeysExist) {
    TempFolder dir;
    RegistryStore reg(dir.path() + "/sub/registry.ini");
    ASSERT_TRUE(reg.WriteValue(kKey, u"private_dir", u"/home/é l/private"));
    ASSERT_TRUE(reg.WriteValue(kKey, u"horoscopes_dir", u"/h"));
    ASSERT_TRUE(reg.WriteValue(kKey, u"private_dir", u"/p2\nline"));
    EXPECT_EQ(reg.ReadValue(kKey, u"private_dir").value(), u"/p2\nline");
    EXPECT_EQ(reg.ReadValue(kKey, u"horoscopes_dir").value(), u"/h");
    EXPECT_TRUE(reg.KeyExists(u"SOFTWARE\\KELVORA_COMPANY"));
    EXPECT_TRUE(reg.KeyExists(kKey));
    // A parent key matches whole components only: "SOFTWARE\\KELVORA" is a prefix of the string,
    // yet no key.
    EXPECT_FALSE(reg.KeyExists(u"SOFTWARE\\KELVORA"));
    // A value belongs only to the key it was written under, never to that key's parents.
    EXPECT_FALSE(reg.ReadValue(u"SOFTWARE\\KELVORA_COMPANY", u"private_dir").has_value());
}

// An '=' in a value name, a ']' with a newline in a key, and an empty name are each refused.
TEST(RegistryStore, RefusesNamesThatWouldBreakTheFile) {
    TempFolder dir;
    RegistryStore reg(dir.path() + "/registry.ini");
    EXPECT_FALSE(reg.WriteValue(kKey, u"a=b", u"x"));
    EXPECT_FALSE(reg.WriteValue(u"K]\n[evil", u"a", u"x"));
    EXPECT_FALSE(reg.WriteValue(kKey, u"", u"x"));
}

TEST(RegistryStore, DefaultFileFollowsXdgConfigHome) {
    TempFolder dir;
    // The final 1 overwrites any value already set; unsetenv afterwards keeps the folder, removed
    // when the test ends, out of later tests.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(RegistryStore().FilePath(), dir.path() + "/kelvora/registry.ini");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(CredentialStore, SecretsAreKeptInAUserOnlyFile) {
    TempFolder dir;
    // The "kelvora" folder is missing here too, so Write has to create it.
    CredentialStore store(dir.path() + "/kelvora/credentials");
    ASSERT_TRUE(store.Write(u"database", u"s3cr=t"));
    EXPECT_EQ(store.Read(u"database").value(), u"s3cr=t");
    struct stat st {};
    ASSERT_EQ(stat(store.FilePath().c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits: owner read and write, nothing for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Two processes (the program and the tools, two windows) writing different values at once:
// each read-modify-write holds the store's lock, so none of the 100 values is lost. The same
// for the credential store.
TEST(RegistryStore, TwoWritersLoseNothing) {
    TempFolder dir;
    const std::string paths[] = {dir.path() + "/registry.ini", dir.path() + "/credentials"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        pid_t children[2];
        // Both children start before either is waited for, so their writes can overlap.
        for (int writer = 0; writer < 2; ++writer) {
            children[writer] = fork();
            ASSERT_GE(children[writer], 0);
            if (children[writer] == 0) {
                bool ok = true;
                for (int i = 0; i < 50; ++i) {
                    const std::u16string name =
                        FromUtf8("w" + std::to_string(writer) + "_" + std::to_string(i));
                    // A new store object per write makes each write reopen the file. The trailing
                    // "&& ok" makes every write run even after an earlier one failed.
                    ok = (path.ends_with("credentials")
                              ? CredentialStore(path).Write(name, u"secret " + name)
                              : RegistryStore(path).WriteValue(kKey, name, u"value " + name)) &&
                         ok;
                }
                // _exit leaves the forked copy without running the test framework's or the
                // library's exit handlers.
                _exit(ok ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        int found = 0;
        for (int writer = 0; writer < 2; ++writer) {
            for (int i = 0; i < 50; ++i) {
                const std::u16string name =
                    FromUtf8("w" + std::to_string(writer) + "_" + std::to_string(i));
                const auto value = path.ends_with("credentials")
                                       ? CredentialStore(path).Read(name)
                                       : RegistryStore(path).ReadValue(kKey, name);
                // Names w0_0 to w0_49 and w1_0 to w1_49 are all distinct, so 100 means no writer's
                // value was lost or overwritten; each match adds a bool as 0 or 1.
                found += value.has_value() &&
                         *value == (path.ends_with("credentials") ? u"secret " : u"value ") + name;
            }
        }
        EXPECT_EQ(found, 100);
    }
}

// A store that exists but cannot be read whole (above its cap, or no regular file) is not
// replaced by a file holding the one value written.
TEST(RegistryStore, AnUnreadableStoreIsNotReplaced) {
    TempFolder dir;
    const std::string path = dir.path() + "/registry.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out << "[K]\nkept=1\n";
    }
    // Grows the file to 64 << 20 = 67108864 bytes, which the test expects to be above the store's
    // size cap.
    fs::resize_file(path, std::uintmax_t{64} << 20);
    RegistryStore reg(path);
    EXPECT_FALSE(reg.WriteValue(kKey, u"private_dir", u"/p"));
    // The small section at the start is not read either: the store is refused whole, not parsed in
    // part.
    EXPECT_FALSE(reg.ReadValue(u"K", u"kept").has_value());
    // An unchanged size shows the failed write did not rewrite the file.
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{64} << 20);

    const std::string folderPath = dir.path() + "/folder.ini";
    fs::create_directory(folderPath);
    // Here the store's path is a folder, which must fail and must stay a folder.
    EXPECT_FALSE(RegistryStore(folderPath).WriteValue(kKey, u"private_dir", u"/p"));
    EXPECT_TRUE(fs::is_directory(folderPath));
}

}  // namespace
}  // namespace kv::platform
