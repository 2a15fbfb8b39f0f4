#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/credential_store.h"
#include "platform/registry_store.h"
#include "platform/user_config.h"
#include "platform/utf.h"

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        char tmpl[] = "/tmp/kvplatformXXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

constexpr char16_t kKey[] = u"SOFTWARE\\KELVORA_COMPANY\\Kelvora_FR\\2.4.9";

TEST(RegistryStore, MissingFileHasNoKeysAndNoValues) {
    TempFolder dir;
    RegistryStore reg(dir.path() + "/registry.ini");
    EXPECT_FALSE(reg.KeyExists(u"SOFTWARE"));
    EXPECT_FALSE(reg.ReadValue(kKey, u"private_dir").has_value());
}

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
    EXPECT_FALSE(reg.KeyExists(u"SOFTWARE\\KELVORA"));
    EXPECT_FALSE(reg.ReadValue(u"SOFTWARE\\KELVORA_COMPANY", u"private_dir").has_value());
}

TEST(RegistryStore, RefusesNamesThatWouldBreakTheFile) {
    TempFolder dir;
    RegistryStore reg(dir.path() + "/registry.ini");
    EXPECT_FALSE(reg.WriteValue(kKey, u"a=b", u"x"));
    EXPECT_FALSE(reg.WriteValue(u"K]\n[evil", u"a", u"x"));
    EXPECT_FALSE(reg.WriteValue(kKey, u"", u"x"));
}

TEST(RegistryStore, DefaultFileFollowsXdgConfigHome) {
    TempFolder dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(RegistryStore().FilePath(), dir.path() + "/kelvora/registry.ini");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(CredentialStore, SecretsAreKeptInAUserOnlyFile) {
    TempFolder dir;
    CredentialStore store(dir.path() + "/kelvora/credentials");
    ASSERT_TRUE(store.Write(u"database", u"s3cr=t"));
    EXPECT_EQ(store.Read(u"database").value(), u"s3cr=t");
    struct stat st {};
    ASSERT_EQ(stat(store.FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace kv::platform
