/*
 * Tests reading, defaulting and converting the older options record. Each test gets a fresh
 * temporary root with XDG_CONFIG_HOME pointing inside it, plus private and horoscope folders
 * registered through WriteFolderSetting. TearDown removes the whole tree again. WriteLegacyFile
 * writes a file of whole records, with optional extra bytes, so the size check of
 * ReadLegacyOptionsFile can be exercised.
 */
#include "settings/legacy_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/credential_store.h"
#include "platform/recording_message_port.h"
#include "platform/utf.h"
#include "settings/folder_settings.h"
#include "settings/options_file.h"
#include "util/code_page.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class LegacyOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kvlegacyXXXXXX";
        // mkdtemp replaces the XXXXXX in place and gives a unique directory for each test.
        root_ = mkdtemp(tmpl);
        // The environment is changed before the folder settings are written.
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        fs::create_directories(root_ + "/private");
        fs::create_directories(root_ + "/horoscopes");
        const std::u16string privateFolder = platform::FromUtf8(root_ + "/private");
        const std::u16string horoscopes = platform::FromUtf8(root_ + "/horoscopes");
        ASSERT_TRUE(WriteFolderSetting(privateFolder.c_str(), kPrivateDirValue));
        ASSERT_TRUE(WriteFolderSetting(horoscopes.c_str(), kHoroscopesDirValue));
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root_);
    }
    // Writes an older options file made from the given record, `copies` records long.
    std::string WriteLegacyFile(const LegacyOptionsRecord& record, size_t copies, size_t extra = 0) {
        // Only the first record carries data and the rest are zero. The extra bytes make the size
        // a non-multiple, and zero copies with no extra gives an empty file.
        std::vector<uint8_t> bytes(LegacyOptionsRecord::kFileSize * copies + extra, 0);
        if (copies > 0) record.WriteRecord(bytes.data());
        const std::string path = root_ + "/old_options.kvr";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string root_;
    platform::RecordingMessagePort messages_;
};

TEST_F(LegacyOptionsTest, ConvertsAsTheOlderLayoutSays) {
    // Records are made on the heap because each one is 65,280 bytes or more.
    auto old = std::make_unique<LegacyOptionsRecord>();
    old->astrology.houseSystem = 4;
    old->fonts[1].pointSize = 17;
    old->fonts[1].colour = 0x123456;
    CopyBounded(old->paths.paths[0], u"/old/stars.skvr", 260);
    CopyBounded(old->homePlace.city, u"Lyon", 60);
    CopyBounded(old->homePlace.country, u"France", 120);
    CopyBounded(old->homePlace.state, u"Rhône", 120);
    old->homePlace.offset = -2.0;
    old->homePlace.tableNumber = 3;
    old->homePlace.latitude.MakeUndefined();
    CopyBounded(old->database.dataSource, u"legacy", 100);
    CopyBounded(old->database.password, u"oldpass", 100);
    old->display.aspectRatio = 0.75f;

    auto read = std::make_unique<LegacyOptionsRecord>();
    // Two copies give 130,560 bytes, so this also checks that a multi-record file is accepted.
    ASSERT_TRUE(ReadLegacyOptionsFile(TextString(platform::FromUtf8(WriteLegacyFile(*old, 2)).c_str()), *read));

    auto target = std::make_unique<OptionsRecord>();
    // The target starts with values that differ from what conversion should produce. A
    // useRtfTables of 0 must be overwritten, while the Standard state and the star path must
    // survive.
    target->fonts.useRtfTables = 0;
    target->homePlace.SetTimeZone(-1.0, TimeZoneState::Standard);
    const std::u16string starBefore = target->paths.starFile;
    ASSERT_TRUE(read->ConvertTo(*target));

    EXPECT_EQ(target->astrology.houseSystem, 4);
    EXPECT_EQ(target->fonts.useRtfTables, 1);
    EXPECT_EQ(target->fonts.fonts[1].pointSize, 17);
    EXPECT_EQ(target->fonts.fonts[1].colour, 0x123456u);
    EXPECT_EQ(std::u16string(target->paths.starFile), starBefore);
    EXPECT_EQ(std::u16string(target->homePlace.GetPlace().CityData()), u"Lyon");
    EXPECT_EQ(std::u16string(target->homePlace.GetState().GetBuffer()), u"Rhône");
    EXPECT_EQ(target->homePlace.GetPlace().GetTimeZoneIndex(), 3);
    EXPECT_TRUE(target->homePlace.GetPlace().GetLatitude().IsUndefined());
    // The offset comes from the old record, yet the state on the next line stays the target's
    // Standard.
    EXPECT_EQ(target->homePlace.GetOffset(), -2.0);
    EXPECT_EQ(target->homePlace.GetTimeZoneState(), TimeZoneState::Standard);
    EXPECT_EQ(target->display.aspectRatio, 0.75f);

    // The imported password leaves the record for the credential store when it is saved.
    ASSERT_TRUE(SaveOptionsFile(nullptr, target.get()));
    EXPECT_EQ(platform::CredentialStore().Read(DatabasePasswordKey(target->database)).value(), u"oldpass");
}

TEST_F(LegacyOptionsTest, TableNumberZeroBecomesNone) {
    auto old = std::make_unique<LegacyOptionsRecord>();
    old->homePlace.tableNumber = 0;
    auto target = std::make_unique<OptionsRecord>();
    // The result of ConvertTo is not checked here; only the time-zone index is.
    old->ConvertTo(*target);
    EXPECT_EQ(target->homePlace.GetPlace().GetTimeZoneIndex(), -1);
}

TEST_F(LegacyOptionsTest, FilesOfTheWrongSizeAreRefused) {
    auto old = std::make_unique<LegacyOptionsRecord>();
    auto read = std::make_unique<LegacyOptionsRecord>();
    // 65,281 bytes, then an empty file, then a path that does not exist: each must be refused.
    EXPECT_FALSE(ReadLegacyOptionsFile(TextString(platform::FromUtf8(WriteLegacyFile(*old, 1, 1)).c_str()), *read));
    EXPECT_FALSE(ReadLegacyOptionsFile(TextString(platform::FromUtf8(WriteLegacyFile(*old, 0)).c_str()), *read));
    EXPECT_FALSE(ReadLegacyOptionsFile(TextString(u"/no/such/options.kvr"), *read));
}

TEST_F(LegacyOptionsTest, DefaultsOfTheOlderLayout) {
    auto old = std::make_unique<LegacyOptionsRecord>();
    EXPECT_EQ(std::u16string(old->paths.defaultCountry), u"France");
    EXPECT_EQ(std::u16string(old->homePlace.city), u"Paris");
    EXPECT_EQ(old->homePlace.tableNumber, -1);
    EXPECT_TRUE(old->homePlace.longitude.IsEastWest());
    // Compared exactly against the same literal that SetDefaults uses.
    EXPECT_EQ(old->homePlace.latitude.GetValue(), 48.83333333333);
}

}  // namespace
}  // namespace kv
