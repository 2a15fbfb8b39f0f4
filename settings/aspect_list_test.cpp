/*
 * Tests the aspect list's file loading, defaults, sorting and record layout in a temporary private
 * folder. The fixture points the configuration home and the private-folder setting at a fresh
 * temporary directory, so LoadAspectsFile() reads and writes aspects.kvr there, and the tests read
 * back from messages_ the message boxes raised. Helpers build definitions and read fields out of
 * raw file bytes at fixed offsets. Each file test has its own directory, removed with everything
 * in it afterwards.
 */
#include "settings/aspect_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/recording_message_port.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class AspectFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kv_aspects_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed.
        root_ = mkdtemp(tmpl.data());
        // The configuration goes under the temporary root, so the folder setting written next
        // lands there too.
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        fs::create_directories(root_ / "private");
        // A failed setting stops the test here, before any file code runs against another folder.
        ASSERT_TRUE(WriteFolderSetting((root_ / "private").u16string().c_str(), kPrivateDirValue));
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        // Removes the private folder too, with any files moved aside during the test.
        fs::remove_all(root_);
    }
    fs::path AspectsFile() const { return root_ / "private" / "aspects.kvr"; }
    std::string ReadAspectsFile() const {
        std::ifstream in(AspectsFile(), std::ios::binary);
        // The whole file as bytes; a missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteAspectsFile(const std::string& bytes) const {
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // the bytes are on disk before the next load.
        std::ofstream(AspectsFile(), std::ios::binary) << bytes;
    }

    fs::path root_;
    platform::RecordingMessagePort messages_;
};

// Only the name, the angle and a 3-degree orb are set; every other field keeps AspectDef's
// defaults.
AspectDef Aspect(const char16_t* name, double angle, AngleUnit unit) {
    AspectDef a;
    a.SetName(name);
    a.angle = AngleValue(angle, unit);
    a.orb = AngleValue(3.0, AngleUnit::Degrees);
    return a;
}

// Converted to degrees so lists with mixed units compare as plain numbers.
std::vector<double> AnglesInDegrees(const AspectList& list) {
    std::vector<double> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetAt(i)->angle.GetDegrees());
    return out;
}

template <class T>
T FieldAt(const std::string& bytes, size_t offset) {
    T value;
    // memcpy reads a field at any offset without alignment trouble, in host byte order.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

std::u16string NameAt(const std::string& bytes, size_t offset) {
    std::u16string name;
    // The name array begins 2 bytes into the record and holds 30 units; the first zero ends it.
    for (size_t i = 0; i < 30; ++i) {
        const char16_t unit = FieldAt<char16_t>(bytes, offset + 2 + 2 * i);
        if (unit == 0) break;
        name += unit;
    }
    return name;
}

// The defaults checked byte by byte in the file, at the record's published offsets.
TEST_F(AspectFileTest, MissingFileIsReplacedByTheFiveDefaultsSortedAndSaved) {
    std::unique_ptr<AspectList> list = LoadAspectsFile();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(AnglesInDegrees(*list), (std::vector<double>{0, 60, 90, 120, 180}));
    EXPECT_TRUE(list->IsSorted());
    EXPECT_EQ(list->GetPath().View(), AspectsFile().u16string());
    EXPECT_TRUE(messages_.Boxes().empty());

    const std::string bytes = ReadAspectsFile();
    // Five records of 136 bytes.
    ASSERT_EQ(bytes.size(), 680u);
    struct Expected {
        std::u16string name;
        double angle, orb;
        uint8_t draw;
        uint32_t colour;
        int32_t dash;
        uint8_t information;
    };
    // The names are the texts LoadResString gives in this build; dash numbers 0, 1 and 2 are
    // kSolid, kDash and kDot.
    const Expected expected[] = {
        {u"Conjonction", 0, 10, 0, 0xFFFFFFFF, 0, 0}, {u"Sextile", 60, 4, 1, 0xFF0000FF, 0, 1},
        {u"Carré", 90, 4, 1, 0xFFFF0000, 1, 1},       {u"Trigone", 120, 4, 1, 0xFF0000FF, 0, 1},
        {u"Opposition", 180, 5, 1, 0xFF000000, 2, 1},
    };
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // k = 2 gives r = 272, the square's record.
        const size_t r = 136 * k;
        const Expected& e = expected[k];
        EXPECT_EQ(FieldAt<uint8_t>(bytes, r + 0), e.draw);
        EXPECT_EQ(NameAt(bytes, r), e.name);
        // Each AngleValue takes 24 bytes here: its number at +8, unit at +16 and kind at +20.
        EXPECT_EQ(FieldAt<double>(bytes, r + 64 + 8), e.angle);
        EXPECT_EQ(FieldAt<int32_t>(bytes, r + 64 + 16), 2);  // degrees
        EXPECT_EQ(FieldAt<int32_t>(bytes, r + 64 + 20), 0);  // plain
        EXPECT_EQ(FieldAt<double>(bytes, r + 88 + 8), e.orb);
        EXPECT_EQ(FieldAt<int32_t>(bytes, r + 88 + 16), 2);
        EXPECT_EQ(FieldAt<uint32_t>(bytes, r + 112), e.colour);
        EXPECT_EQ(FieldAt<float>(bytes, r + 116), 1.5f);
        EXPECT_EQ(FieldAt<int32_t>(bytes, r + 120), e.dash);
        EXPECT_EQ(FieldAt<uint8_t>(bytes, r + 124), 1);
        EXPECT_EQ(FieldAt<uint8_t>(bytes, r + 125), e.information);
        EXPECT_EQ(FieldAt<float>(bytes, r + 128), 2.0f);
        // These are every reserved byte of the layout (reserved1 to reserved4), which BeforeWrite
        // zeroes.
        for (size_t reserved : {1, 62, 63, 126, 127, 132, 133, 134, 135})
            EXPECT_EQ(FieldAt<uint8_t>(bytes, r + reserved), 0) << "byte " << reserved;
    }
}

// An empty file is simply replaced; a damaged one (a byte too long or too short) is first
// moved aside as "aspects.kvr.bad-<date>", whole, and a warning names it.
TEST_F(AspectFileTest, UnusableFilesAreReplacedByTheDefaultsDamagedOnesKeptAside) {
    // An empty file holds no record and is replaced without a warning box.
    WriteAspectsFile("");
    EXPECT_EQ(AnglesInDegrees(*LoadAspectsFile()), (std::vector<double>{0, 60, 90, 120, 180}));
    EXPECT_EQ(ReadAspectsFile().size(), 680u);
    EXPECT_TRUE(messages_.Boxes().empty());

    std::vector<std::string> damaged;
    // 409 bytes is three records and one byte, 135 is less than one record; the 0x01 fill makes
    // the kept copies recognisable.
    for (size_t size : {size_t{136 * 3 + 1}, size_t{135}}) {
        SCOPED_TRACE(size);
        damaged.push_back(std::string(size, '\x01'));
        WriteAspectsFile(damaged.back());
        std::unique_ptr<AspectList> list = LoadAspectsFile();
        EXPECT_EQ(AnglesInDegrees(*list), (std::vector<double>{0, 60, 90, 120, 180}));
        EXPECT_EQ(ReadAspectsFile().size(), 680u);
    }
    // Both damaged files are kept, even when moved aside within the same second.
    std::vector<std::string> kept;
    const auto boxes = messages_.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Directory order is unspecified, so each kept file may be named by either box.
    for (const auto& entry : fs::directory_iterator(root_ / "private")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("aspects.kvr.bad-")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const bool named = boxes[0].text.ends_with(entry.path().u16string()) ||
                           boxes[1].text.ends_with(entry.path().u16string());
        EXPECT_TRUE(named) << name;
    }
    // Both lists are sorted before comparing, for the same reason.
    std::sort(kept.begin(), kept.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(kept, damaged);
    EXPECT_EQ(boxes[0].caption, u"Attention");
    EXPECT_TRUE(boxes[0].text.starts_with(u"Fichier endommagé"));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Warning);
}

TEST_F(AspectFileTest, FileIsLoadedSortedByAngleInAnyUnitAndSavedInThatOrder) {
    AspectList written;
    // The radian angle is pi/4, 45 degrees; with mixed units QuickSort takes the comparison path,
    // giving 0, 45 and 120 degrees.
    written.Append(Aspect(u"Trigone", 120, AngleUnit::Degrees));
    written.Append(Aspect(u"Conjonction", 0, AngleUnit::Degrees));
    written.Append(Aspect(u"Demi-carré", 0.7853981633974483, AngleUnit::Radians));
    ASSERT_TRUE(written.Save(AspectsFile().u16string().c_str()));

    std::unique_ptr<AspectList> list = LoadAspectsFile();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetAt(0)->GetName().View(), u"Conjonction");
    EXPECT_EQ(list->GetAt(1)->GetName().View(), u"Demi-carré");
    EXPECT_EQ(list->GetAt(2)->GetName().View(), u"Trigone");

    // Save(nullptr) writes to the list's own path, the file reread below.
    ASSERT_TRUE(list->Save(nullptr));
    AspectList reread;
    ASSERT_TRUE(reread.Load(AspectsFile().u16string().c_str()));
    // A plain Load does not mark the list sorted, so the order checked is the one saved.
    EXPECT_FALSE(reread.IsSorted());
    EXPECT_EQ(reread.GetAt(0)->GetName().View(), u"Conjonction");
    EXPECT_EQ(reread.GetAt(1)->GetName().View(), u"Demi-carré");
    EXPECT_EQ(reread.GetAt(2)->GetName().View(), u"Trigone");
}

TEST_F(AspectFileTest, DefaultsThatCannotBeSavedStayInMemory) {
    // A folder in the file's place: nothing can be read from it or renamed onto it.
    fs::create_directories(AspectsFile());
    std::unique_ptr<AspectList> list = LoadAspectsFile();
    EXPECT_EQ(AnglesInDegrees(*list), (std::vector<double>{0, 60, 90, 120, 180}));
    // The defaults are in memory while the folder stays in the file's place.
    EXPECT_TRUE(fs::is_directory(AspectsFile()));
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(AspectFileTest, NameFillingItsFieldIsEndedInsideIt) {
    AspectDef a = Aspect(u"", 30, AngleUnit::Degrees);
    std::string bytes(reinterpret_cast<const char*>(&a), sizeof a);
    // Writes into the first byte of each of the 30 name units; the other byte is already zero from
    // the empty name, so no unit ends the name.
    for (size_t i = 0; i < 30; ++i) bytes[2 + 2 * i] = 'x';
    WriteAspectsFile(bytes);
    std::unique_ptr<AspectList> list = LoadAspectsFile();
    ASSERT_EQ(list->GetCount(), 1);
    // AfterRead zeroes unit 29, leaving 29 units.
    EXPECT_EQ(list->GetAt(0)->GetName().View(), std::u16string(29, u'x'));
}

TEST(AspectListTest, GetAtPastTheEndLeavesTheOutputUntouched) {
    AspectList list;
    MakeDefaultAspects(&list);
    AspectDef out = Aspect(u"marque", 45, AngleUnit::Degrees);
    // GetCount() is one past the last index.
    EXPECT_FALSE(list.GetAt(list.GetCount(), &out));
    EXPECT_EQ(out.GetName().View(), u"marque");
    EXPECT_EQ(out.angle.GetDegrees(), 45);
    EXPECT_TRUE(list.GetAt(list.GetCount() - 1, &out));
    // MakeDefaultAspects appends in angle order, so the last is the opposition.
    EXPECT_EQ(out.GetName().View(), u"Opposition");
}

TEST(AspectListTest, DefaultsGoOnlyIntoAnEmptyList) {
    // A null list is a no-op.
    MakeDefaultAspects(nullptr);
    AspectList list;
    list.Append(Aspect(u"Quinconce", 150, AngleUnit::Degrees));
    MakeDefaultAspects(&list);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(AspectListTest, EmptyDefinitionHoldsNothing) {
    const AspectDef a;
    EXPECT_EQ(a.draw, 0);
    EXPECT_TRUE(a.GetName().IsEmpty());
    // A default AngleValue is undefined, not zero degrees.
    EXPECT_TRUE(a.angle.IsUndefined());
    EXPECT_TRUE(a.orb.IsUndefined());
    EXPECT_EQ(a.penColour, 0u);
    EXPECT_EQ(a.penWidth, 0.0f);
    EXPECT_EQ(a.dashStyle, 0);
    EXPECT_EQ(a.moreOpaqueWhenClose + a.showInformation, 0);
    EXPECT_EQ(a.haloSize, 0.0f);
}

}  // namespace
}  // namespace kv
