/*
 * Exercises loading and saving against a fresh temporary tree for each test. XDG_CONFIG_HOME
 * points inside the tree, and the private and horoscopes folders are registered as folder
 * settings. A fatal exit handler throws the exit code instead of ending the process. A recording
 * message port captures every box, so tests can check text, caption, icon and order. Byte helpers
 * read the raw file so that values can be checked at their offsets.
 */
#include "settings/options_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/credential_store.h"
#include "platform/recording_message_port.h"
#include "platform/utf.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty vector, because the iterator starts at end of
// stream.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The stream is truncated, so writing a shorter vector leaves no old bytes behind.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// memcpy reads a value at any offset without alignment or aliasing trouble.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// Reads UTF-16 units two bytes at a time until a zero unit. The i + 1 < size bound stops before a
// trailing half unit.
std::u16string TextAt(const std::vector<uint8_t>& bytes, size_t offset) {
    std::u16string s;
    for (size_t i = offset; i + 1 < bytes.size(); i += 2) {
        char16_t c = At<char16_t>(bytes, i);
        if (!c) break;
        s += c;
    }
    return s;
}

class OptionsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
        char tmpl[] = "/tmp/kvoptionsXXXXXX";
        root_ = mkdtemp(tmpl);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        fs::create_directories(root_ + "/private");
        fs::create_directories(root_ + "/horoscopes");
        ASSERT_TRUE(WriteFolderSetting(platform::FromUtf8(root_ + "/private").c_str(), kPrivateDirValue));
        ASSERT_TRUE(WriteFolderSetting(platform::FromUtf8(root_ + "/horoscopes").c_str(), kHoroscopesDirValue));
        // Throwing the code makes a fatal error fail the test instead of ending the test run.
        SetFatalExitHandler([](int code) { throw code; });
        file_ = root_ + "/private/options.kvr";
    }
    void TearDown() override {
        SetFatalExitHandler(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        // The handler and environment are restored before the tree is removed, so later tests
        // start clean.
        fs::remove_all(root_);
    }
    std::vector<std::u16string> Texts() {
        std::vector<std::u16string> out;
        for (const auto& b : messages_.Boxes()) out.push_back(b.text);
        return out;
    }
    std::string root_, file_;
    platform::RecordingMessagePort messages_;
};

// The first load creates the file and shows exactly one box. The second finds the file, shows
// nothing and reads back an equal record.
TEST_F(OptionsFileTest, MissingFileIsCreatedOnceWithTheDefaults) {
    auto first = LoadOptionsFile(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(fs::file_size(file_), OptionsRecord::kFileSize);
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(messages_.Boxes()[0].text, u"Fichier options créé avec les valeurs par défaut.");
    EXPECT_EQ(messages_.Boxes()[0].caption, u"Création fichier");
    messages_.Clear();
    auto second = LoadOptionsFile(nullptr);
    EXPECT_TRUE(messages_.Boxes().empty());
    EXPECT_TRUE(second->Equals(*first));
}

TEST_F(OptionsFileTest, DefaultsLieAtTheirOffsetsInTheFile) {
    ASSERT_NE(LoadOptionsFile(nullptr), nullptr);
    const auto b = ReadBytes(file_);
    // 67152 bytes is one record, OptionsRecord::kFileSize.
    ASSERT_EQ(b.size(), 67152u);
    EXPECT_EQ(At<uint8_t>(b, 0), 1);                              // show toolbar
    EXPECT_EQ(At<int16_t>(b, 24), -134);                          // zero date year
    EXPECT_EQ(At<uint8_t>(b, 24 + 40), 5);                        // Hindu houses
    EXPECT_EQ(TextAt(b, 72 + 3120), u"France");                   // default country
    EXPECT_EQ(TextAt(b, 4212 + 28), u"Courier New");              // global font face
    EXPECT_EQ(At<int32_t>(b, 4212 + 1140), 1);                    // RTF tables
    EXPECT_EQ(At<uint32_t>(b, 5356 + 40), 0xFFFF00FFu);           // external houses colour
    EXPECT_EQ(At<uint32_t>(b, 5992 + 12096), 0xFFFFFF00u);        // Sun's colour
    EXPECT_EQ(At<int32_t>(b, 21616 + 28), 585);                   // aspected houses, internal
    EXPECT_EQ(At<double>(b, 21616 + 88), 10.0);
    EXPECT_EQ(At<uint8_t>(b, 24464 + 0), 0);                      // exaltations: the Sun's entry
    EXPECT_EQ(At<double>(b, 24464 + 8 + 8), 199.0);
    EXPECT_EQ(At<uint32_t>(b, 24464 + 36), 0x96FFFF00u);
    EXPECT_EQ(At<uint8_t>(b, 24464 + 720), 1);
    EXPECT_EQ(TextAt(b, 25232 + 2), u"Ashwini");                  // first nakshatra
    // Entry 26 starts at 25232 + 808 × 26 = 46240, and its lord byte sits one further at 46241.
    EXPECT_EQ(At<uint8_t>(b, 25232 + 808 * 26 + 1), 2);           // Revati's lord, Mercury
    // The next block starts right after the 21,816-byte nakshatra table: 25232 + 21816 = 47048.
    EXPECT_EQ(At<double>(b, 47048 + 40), 365.25);                 // Vimshottari year
    EXPECT_EQ(At<int8_t>(b, 64744 + 18 * 0 + 3), -1);             // Sun to Venus
    // The cells are laid out 18 to a row, so row 17, column 17 is on the diagonal that SetNatural
    // sets to 3.
    EXPECT_EQ(At<int8_t>(b, 64744 + 18 * 17 + 17), 3);
    EXPECT_EQ(At<int16_t>(b, 65068), 0);                          // dunvale
    for (size_t o : {69u, 70u, 71u, 21732u, 24458u, 67150u, 67151u}) EXPECT_EQ(b[o], 0) << o;
}

TEST_F(OptionsFileTest, DamagedFileIsMovedAsideAndReplaced) {
    // 67151 is one byte short of a record and 0 is empty; both fail the size check.
    for (size_t size : {size_t{67151}, size_t{0}}) {
        // The folder is recreated each round so that only this round's moved-aside file is
        // counted.
        fs::remove_all(root_ + "/private");
        fs::create_directories(root_ + "/private");
        messages_.Clear();
        WriteBytes(file_, std::vector<uint8_t>(size, 0xAB));
        auto options = LoadOptionsFile(nullptr);
        ASSERT_TRUE(options);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], u"Le fichier Options est endommagé et va être supprimé");
        EXPECT_EQ(messages_.Boxes()[0].caption, u"Erreur Fatale");
        EXPECT_EQ(texts[1], u"Fichier options créé avec les valeurs par défaut.");
        EXPECT_EQ(fs::file_size(file_), 67152u);
        int kept = 0;
        for (const auto& e : fs::directory_iterator(root_ + "/private")) {
            // rfind with position 0 tests for the prefix only.
            if (e.path().filename().string().rfind("options.kvr.bad-", 0) == 0) {
                ++kept;
                // The moved-aside copy keeps the damaged size, so nothing of it was cut.
                EXPECT_EQ(fs::file_size(e.path()), size);
            }
        }
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(OptionsFileTest, TwoRecordsAreAcceptedAndTheFirstIsRead) {
    auto options = std::make_unique<OptionsRecord>();
    options->astrology.houseSystem = 3;
    // The second record is filled with 0xEE. The total is still a multiple of the record size, so
    // no box appears and only the first record counts.
    std::vector<uint8_t> bytes(2 * OptionsRecord::kFileSize, 0xEE);
    options->WriteRecord(bytes.data());
    WriteBytes(file_, bytes);
    auto read = LoadOptionsFile(nullptr);
    EXPECT_TRUE(messages_.Boxes().empty());
    EXPECT_EQ(read->astrology.houseSystem, 3);
}

TEST_F(OptionsFileTest, SaveAndLoadKeepEverythingAndThePasswordStaysOutOfTheFile) {
    auto options = std::make_unique<OptionsRecord>();
    CopyBounded(options->database.dataSource, u"kelvora", 100);
    CopyBounded(options->database.login, u"astro", 100);
    CopyBounded(options->database.password, u"s3cret", 100);
    options->display.aspectRatio = 1.25f;
    CopyBounded(options->paths.editor, u"/usr/bin/gedit", 260);
    ASSERT_TRUE(SaveOptionsFile(nullptr, options.get()));
    const auto bytes = ReadBytes(file_);
    // The password field's bytes are zero, and no UTF-16 little-endian bytes of "s3c" appear
    // anywhere in the file.
    for (size_t i = 0; i < 200; ++i) EXPECT_EQ(bytes[23856 + 400 + i], 0);
    const std::string all(bytes.begin(), bytes.end());
    EXPECT_EQ(all.find(std::string("s\0003\000c", 5)), std::string::npos);

    auto read = LoadOptionsFile(nullptr);
    // Equality includes the password, which can only have come back from the credential store.
    EXPECT_TRUE(read->Equals(*options));
    EXPECT_EQ(std::u16string(read->database.password), u"s3cret");
}

// The file holds no password, so a save whose password cannot be stored must fail and keep
// the old file. A folder in place of the credentials file refuses the write, root included.
TEST_F(OptionsFileTest, ASaveWhosePasswordCannotBeStoredFailsAndKeepsTheOldFile) {
    auto options = std::make_unique<OptionsRecord>();
    CopyBounded(options->database.dataSource, u"kelvora", 100);
    CopyBounded(options->database.password, u"old", 100);
    ASSERT_TRUE(SaveOptionsFile(nullptr, options.get()));
    const auto before = ReadBytes(file_);

    const std::string credentials = platform::CredentialStore().FilePath();
    ASSERT_TRUE(fs::remove(credentials));
    // A directory with an entry in it, standing where the credentials file was, makes the store's
    // write fail.
    fs::create_directories(credentials + "/locked");
    options->astrology.houseSystem = 5;
    CopyBounded(options->database.password, u"new", 100);
    EXPECT_FALSE(SaveOptionsFile(nullptr, options.get()));
    // The file is unchanged byte for byte, and no box appears because SaveOptionsFile shows
    // nothing itself.
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_TRUE(messages_.Boxes().empty());
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_ + "/private")) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left
}

TEST_F(OptionsFileTest, UnterminatedTextsFromTheFileEndInsideTheirFields) {
    auto options = std::make_unique<OptionsRecord>();
    std::vector<uint8_t> bytes(OptionsRecord::kFileSize);
    options->WriteRecord(bytes.data());
    // 520 bytes is 260 units of 'x' filling the star-file field with no terminator.
    for (size_t i = 0; i < 520; i += 2) bytes[72 + i] = 'x', bytes[72 + i + 1] = 0;  // star file, no terminator
    WriteBytes(file_, bytes);
    auto read = LoadOptionsFile(nullptr);
    // Loading cuts the text to 259 units so it ends inside its 260-unit field.
    EXPECT_EQ(std::u16string(read->paths.starFile).size(), 259u);
}

TEST_F(OptionsFileTest, ConfiguredPathsAreCheckedInOrder) {
    auto options = std::make_unique<OptionsRecord>();
    // A directory at the star-file path fails the regular-file test.
    fs::create_directories(root_ + "/stars.skvr");  // a folder where a file is expected
    CopyBounded(options->paths.starFile, platform::FromUtf8(root_ + "/stars.skvr").c_str(), 260);
    CopyBounded(options->paths.scriptsFolder, u"/no/scripts", 260);
    CopyBounded(options->paths.countriesFolder, u"/no/countries", 260);
    const std::string db = root_ + "/kelvoradb.ini";
    WriteBytes(db, {'x'});
    CopyBounded(options->paths.databaseMapping, platform::FromUtf8(db).c_str(), 260);
    // The horoscopes folder and the database file exist, so three boxes are shown: scripts, star
    // file and countries.
    EXPECT_FALSE(CheckConfiguredPaths(&options));
    const auto boxes = messages_.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, u"/no/scripts");
    EXPECT_EQ(boxes[0].caption, u"Vérifier votre configuration. Répertoire non trouvé:");
    EXPECT_EQ(boxes[1].caption, u"Vérifier votre configuration. Fichier non trouvé:");
    EXPECT_EQ(boxes[2].text, u"/no/countries");
    EXPECT_EQ(boxes[2].icon, platform::MessageIcon::Warning);
    // An empty pointer has a holder with no record in it, which fails like a null holder.
    std::unique_ptr<OptionsRecord> none;
    EXPECT_FALSE(CheckConfiguredPaths(&none));
    EXPECT_FALSE(CheckConfiguredPaths(nullptr));
}

TEST(OptionsRecord, EqualityRules) {
    auto a = std::make_unique<OptionsRecord>();
    auto b = std::make_unique<OptionsRecord>(*a);
    EXPECT_TRUE(a->Equals(*b));
    // Reserved bytes and a font's point size take no part in equality.
    b->reserved1[0] = 9;
    b->interface.reserved[1] = 9;
    EXPECT_TRUE(a->Equals(*b));
    b->fonts.fonts[0].pointSize = 30;
    EXPECT_TRUE(a->Equals(*b));
    // 1.0 / 86400.0 of a day is one second, and even that shift makes the records differ.
    b->astrology.zeroDate = a->astrology.zeroDate.AddDays(1.0 / 86400.0);
    EXPECT_FALSE(a->Equals(*b));
    *b = *a;
    // The first character swaps between '/' and '\\', so it differs whatever it was.
    b->paths.scriptsFolder[0] = b->paths.scriptsFolder[0] == u'/' ? u'\\' : u'/';
    EXPECT_FALSE(a->Equals(*b));
}

TEST(FormatLongitudeInSign, DegreesWithinTheSignAndItsName) {
    char16_t buffer[64];
    // 95.5° lies 5.5° past the 90° start of Cancer, which is shown as 5d30'.
    FormatLongitudeInSign(AngleValue(95.5, AngleUnit::Degrees), buffer, 64);
    const std::u16string text(buffer);
    EXPECT_EQ(text, u"   5d30'00.00\" Cancer");
    char16_t small[4];
    FormatLongitudeInSign(AngleValue(95.5, AngleUnit::Degrees), small, 4);
    // A four-unit buffer keeps three units of text plus the terminator.
    EXPECT_EQ(std::u16string(small).size(), 3u);
}

}  // namespace
}  // namespace kv
