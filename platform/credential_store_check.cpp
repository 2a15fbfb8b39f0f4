// The credential store's choice and its secret-service side, run three ways by CTest: with
// no session bus, on a private session bus without a secret service, and beside a keyring
// daemon of its own. KV_SECRET_SERVICE says which ("none", "bus", "keyring").

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/credential_store.h"
#include "platform/registry_store.h"
#include "platform/secret_service.h"

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

std::string Setting() {
    const char* value = std::getenv("KV_SECRET_SERVICE");
    return value != nullptr ? value : "";
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CredentialStoreCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv_credentials_XXXXXX";
        root_ = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root_);
    }
    std::string root_;
};

TEST_F(CredentialStoreCheck, TheFileServesOnlyWhereNoSecretServiceAnswers) {
    const std::string setting = Setting();
    ASSERT_TRUE(setting == "none" || setting == "bus" || setting == "keyring") << setting;
    const CredentialStore store;
    const bool service = setting == "keyring";
    EXPECT_EQ(store.InUse(),
              service ? CredentialStore::Kind::SecretService : CredentialStore::Kind::File);
    // A store at an explicit path is always the file.
    EXPECT_EQ(CredentialStore(root_ + "/other").InUse(), CredentialStore::Kind::File);

    ASSERT_TRUE(store.Write(u"database.6b76.61", u"m0t de passe"));
    EXPECT_EQ(store.Read(u"database.6b76.61"), u"m0t de passe");
    const std::string file = FileText(store.FilePath());
    EXPECT_EQ(file.find("m0t de passe") != std::string::npos, !service);
    if (!service) {
        struct stat info {};
        ASSERT_EQ(stat(store.FilePath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        return;
    }
    EXPECT_EQ(secret_service::Read(u"database.6b76.61").secret, u"m0t de passe");

    // A secret kept in the file before the service answered moves into it and leaves the
    // file; a store the service refuses nothing of is read from the file as before.
    ASSERT_TRUE(RegistryStore(store.FilePath()).WriteValue(u"credentials", u"old", u"ancien"));
    EXPECT_EQ(store.Read(u"old"), u"ancien");
    EXPECT_EQ(secret_service::Read(u"old").secret, u"ancien");
    EXPECT_EQ(FileText(store.FilePath()).find("ancien"), std::string::npos);
    EXPECT_EQ(store.Read(u"old"), u"ancien");

    // A copy left in the file goes when the service takes the secret; an empty secret
    // removes the stored one.
    ASSERT_TRUE(RegistryStore(store.FilePath()).WriteValue(u"credentials", u"old", u"stale"));
    ASSERT_TRUE(store.Write(u"old", u"nouveau"));
    EXPECT_EQ(FileText(store.FilePath()).find("stale"), std::string::npos);
    EXPECT_EQ(store.Read(u"old"), u"nouveau");
    ASSERT_TRUE(store.Write(u"old", u""));
    EXPECT_FALSE(store.Read(u"old").has_value());
    EXPECT_FALSE(store.Read(u"never written").has_value());
}

}  // namespace
}  // namespace kv::platform
