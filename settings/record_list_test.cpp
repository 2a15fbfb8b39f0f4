#include "settings/record_list.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "settings/aspect_list.h"
#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"
#include "settings/star_list.h"
#include "util/angle_value.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "kv_records_XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::u16string File(const std::string& name) const {
        return fs::path(path_ / name).u16string();
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

void WriteBytes(const std::u16string& path, const std::string& bytes) {
    std::ofstream(fs::path(path), std::ios::binary) << bytes;
}

std::string RecordBytes(const void* record, size_t size, int copies) {
    std::string out;
    for (int i = 0; i < copies; ++i) out.append(static_cast<const char*>(record), size);
    return out;
}

CountryDirectoryEntry Country(const char16_t* name, const char16_t* folder) {
    CountryDirectoryEntry e;
    CopyBounded(e.name, name, CountryDirectoryEntry::kNameUnits);
    CopyBounded(e.folder, folder, CountryDirectoryEntry::kFolderUnits);
    return e;
}

bool SameEntry(const CountryDirectoryEntry& a, const CountryDirectoryEntry& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A record that converts itself: 12 bytes in the file, a different layout in memory.
struct PackedRecord {
    static constexpr size_t kRecordSize = 12;
    int64_t value = 0;
    int32_t tag = 0;
    bool converted = false;
    void ReadRecord(const uint8_t* in) {
        std::memcpy(&value, in, 8);
        std::memcpy(&tag, in + 8, 4);
        converted = true;
    }
    void WriteRecord(uint8_t* out) const {
        std::memcpy(out, &value, 8);
        std::memcpy(out + 8, &tag, 4);
    }
};

TEST(RecordList, LoadTakesOnlyWholeMultiplesOfTheRecordSize) {
    TempFolder dir;
    const CountryDirectoryEntry france = Country(u"France", u"france");
    const std::string two = RecordBytes(&france, sizeof france, 2);
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
        int count;
    } cases[] = {
        {"two.kvr", two, true, 2},             // 3080 bytes
        {"partial.kvr", two + "x", false, 0},  // 3081 bytes: nothing read
        {"short.kvr", two.substr(0, 1539), false, 0},
        {"dircountries.kvr", "", false, 0},
    };
    for (const auto& c : cases) {
        const std::u16string path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        CountryDirectory countries;
        EXPECT_EQ(countries.Load(path.c_str()), c.loads) << c.name;
        EXPECT_EQ(countries.GetCount(), c.count) << c.name;
        EXPECT_EQ(countries.GetPath(), TextString(path.c_str()));
    }
    CountryDirectory countries;
    EXPECT_FALSE(countries.Load(nullptr));
    EXPECT_FALSE(countries.Load(dir.File("missing.kvr").c_str()));
    EXPECT_FALSE(countries.Load(fs::path(dir.Path()).u16string().c_str()));  // a folder

    // A load appends to what the list holds.
    ASSERT_TRUE(countries.Load(dir.File("two.kvr").c_str()));
    ASSERT_TRUE(countries.Load(dir.File("two.kvr").c_str()));
    EXPECT_EQ(countries.GetCount(), 4);

    // Self-converting records take their file size, not their memory size.
    RecordList<PackedRecord> packed;
    const std::u16string packedPath = dir.File("packed.kvr");
    WriteBytes(packedPath, std::string("\x01\0\0\0\0\0\0\0\x02\0\0\0", 12) + std::string(12, '\0'));
    ASSERT_TRUE(packed.Load(packedPath.c_str()));
    ASSERT_EQ(packed.GetCount(), 2);
    EXPECT_EQ(packed.GetAt(0)->value, 1);
    EXPECT_EQ(packed.GetAt(0)->tag, 2);
    EXPECT_TRUE(packed.GetAt(1)->converted);
    ASSERT_TRUE(packed.Save(nullptr));
    EXPECT_EQ(fs::file_size(packedPath), 24u);
}

TEST(CityFile, LoadsWholeCitiesWithTheirTextsEnded) {
    TempFolder dir;
    BirthPlace paris;
    paris.SetCity(u"Paris");
    paris.SetLongitude(AngleValue(0.1558, AngleUnit::Hours, AngleKind::EastWest));
    paris.SetTimeZoneIndex(3);
    uint8_t raw[BirthPlace::kRecordSize];
    paris.WriteRecord(raw);
    const std::string one(reinterpret_cast<const char*>(raw), sizeof raw);

    const std::u16string two = dir.File("two.kvr"), odd = dir.File("odd.kvr");
    WriteBytes(two, one + one);        // 2160 bytes
    WriteBytes(odd, one + one + "x");  // 2161 bytes
    CityFile cities;
    ASSERT_TRUE(cities.Load(two.c_str()));
    ASSERT_EQ(cities.GetCount(), 2);
    EXPECT_TRUE(cities.GetAt(1)->Equals(paris));
    CityFile none;
    EXPECT_FALSE(none.Load(odd.c_str()));
    EXPECT_EQ(none.GetCount(), 0);

    // Unterminated texts from a file end inside their arrays.
    std::string damaged = one;
    for (size_t i = 0; i < 1020; i += 2) damaged[i] = 'A', damaged[i + 1] = 0;
    const std::u16string path = dir.File("lonlat.kvr");
    WriteBytes(path, damaged);
    CityFile read;
    ASSERT_TRUE(read.Load(path.c_str()));
    EXPECT_EQ(read.GetAt(0)->GetCity().GetLength(), 254);
    EXPECT_EQ(read.GetAt(0)->GetCounty().GetLength(), 254);

    ASSERT_TRUE(cities.Save(path.c_str()));
    EXPECT_EQ(fs::file_size(path), 2160u);
}

TEST(RecordList, IndexesOutsideTheListAreRefused) {
    RecordList<PackedRecord> list;
    for (int i = 0; i < 3; ++i) list.Append({0, i, false});
    EXPECT_EQ(list.GetCapacity(), 5);
    PackedRecord out;
    for (int bad : {-1, -5, 3, 1000}) {
        EXPECT_EQ(list.GetAt(bad), nullptr) << bad;
        EXPECT_FALSE(list.GetAt(bad, &out)) << bad;
        EXPECT_FALSE(list.SetAt(bad, out)) << bad;
        EXPECT_FALSE(list.RemoveAt(bad)) << bad;
    }
    EXPECT_EQ(list.GetCount(), 3);

    // Removing the first record shifts the others down.
    ASSERT_TRUE(list.RemoveFirst());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->tag, 1);
    EXPECT_EQ(list.GetAt(1)->tag, 2);
    EXPECT_EQ(list.GetAt(2), nullptr);

    for (int i = 0; i < 4; ++i) list.Append({0, 9, false});
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetCapacity(), 10);  // the sixth append grew 5 -> 10
}

struct AngleRecord {
    AngleValue angle;
    int32_t tag = 0;
};

bool ByAngle(const AngleRecord& a, const AngleRecord& b) {
    return a.angle < b.angle;
}

TEST(RecordList, SortOrdersByKeyAndKeepsTheSortedFlag) {
    RecordList<AngleRecord> list;
    for (double d : {180.0, 0.0, 90.0, 60.0})
        list.Append({AngleValue(d, AngleUnit::Degrees), static_cast<int32_t>(d)});
    list.Sort(ByAngle);
    ASSERT_TRUE(list.IsSorted());
    std::vector<int> order;
    for (int i = 0; i < list.GetCount(); ++i) order.push_back(list.GetAt(i)->tag);
    EXPECT_EQ(order, (std::vector<int>{0, 60, 90, 180}));

    // The flag holds until an append or replacement: a second sort changes nothing.
    list.GetAt(0)->angle = AngleValue(500.0, AngleUnit::Degrees);
    list.Sort(ByAngle);
    EXPECT_EQ(list.GetAt(0)->tag, 0);
    list.SetAt(1, *list.GetAt(1));
    EXPECT_FALSE(list.IsSorted());
    list.Sort(ByAngle);
    EXPECT_EQ(list.GetAt(3)->tag, 0);

    // Many keys with repeats, and keys with no common unit (never smaller), stay in range.
    std::mt19937 rng(7);
    RecordList<AngleRecord> many;
    std::vector<double> keys;
    for (int i = 0; i < 500; ++i) {
        const double k = static_cast<double>(rng() % 40);
        keys.push_back(k);
        many.Append({AngleValue(k, AngleUnit::Degrees), i});
    }
    many.Sort(ByAngle);
    std::sort(keys.begin(), keys.end());
    for (int i = 0; i < many.GetCount(); ++i) EXPECT_EQ(many.GetAt(i)->angle.GetValue(), keys[i]);
    RecordList<AngleRecord> odd;
    for (int i = 0; i < 50; ++i)
        odd.Append({i % 3 == 0 ? AngleValue() : AngleValue(i % 7, AngleUnit::Degrees), i});
    odd.Sort(ByAngle);
    EXPECT_EQ(odd.GetCount(), 50);
}

TEST(RecordList, SaveIsAtomicAndReadsBack) {
    TempFolder dir;
    CountryDirectory list;
    list.Append(Country(u"France", u"france"));
    CountryDirectoryEntry state = Country(u"Texas", u"texas");
    CopyBounded(state.ownerCountry, u"USA", CountryDirectoryEntry::kNameUnits);
    list.Append(state);
    const std::u16string path = dir.File("dircountries.kvr");
    ASSERT_TRUE(list.Save(path.c_str()));
    EXPECT_EQ(fs::file_size(path), 3080u);

    CountryDirectory back;
    ASSERT_TRUE(back.Load(path.c_str()));
    ASSERT_EQ(back.GetCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(SameEntry(*back.GetAt(i), *list.GetAt(i)));

    // Null saves to the list's own path; copies carry records, flag and path.
    CountryDirectory copy;
    copy.CopyFrom(back);
    copy.Append(Country(u"Italie", u"italie"));
    ASSERT_TRUE(copy.Save(nullptr));
    EXPECT_EQ(fs::file_size(path), 4620u);

    // A failed save leaves the old file and no temporary behind.
    fs::create_directory(dir.Path() / "taken");
    EXPECT_FALSE(copy.Save(dir.File("taken").c_str()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);

    CountryDirectory none;
    const std::u16string emptyPath = dir.File("none.kvr");
    EXPECT_TRUE(none.Save(emptyPath.c_str()));
    EXPECT_EQ(fs::file_size(emptyPath), 0u);
    EXPECT_FALSE(none.Save(nullptr));  // no path of its own
}

TEST(RecordList, TextsFromFilesEndInsideTheirArrays) {
    TempFolder dir;
    CountryDirectoryEntry entry;
    std::fill(std::begin(entry.name), std::end(entry.name), u'N');
    std::fill(std::begin(entry.folder), std::end(entry.folder), u'F');
    std::fill(std::begin(entry.ownerCountry), std::end(entry.ownerCountry), u'O');
    CountryDirectory countries;
    countries.Append(entry);  // the bounded append
    const std::u16string dirPath = dir.File("dircountries.kvr");
    WriteBytes(dirPath, RecordBytes(&entry, sizeof entry, 1));
    ASSERT_TRUE(countries.Load(dirPath.c_str()));
    for (int i = 0; i < 2; ++i) {
        const CountryDirectoryEntry* e = countries.GetAt(i);
        EXPECT_EQ(std::u16string(e->name).size(), 254u);
        EXPECT_EQ(std::u16string(e->folder).size(), 259u);
        EXPECT_EQ(std::u16string(e->ownerCountry).size(), 254u);
    }
}

TEST(DstTableReader, ReadsWholeRecordsOnly) {
    TempFolder dir;
    DstCorrection a;
    a.start = DateTime(2020, 3, 29, 2, 0, 0);
    a.end = DateTime(2020, 10, 25, 3, 0, 0);
    a.correction = AngleValue(-2.0, AngleUnit::Hours);
    std::fill(std::begin(a.name), std::end(a.name), u'E');
    DstCorrection b = a;
    b.correction = AngleValue(DstCorrection::kLocalMeanTime, AngleUnit::None);
    const std::u16string path = dir.File("Z3.kvr");
    WriteBytes(path, RecordBytes(&a, sizeof a, 1) + RecordBytes(&b, sizeof b, 1) +
                         std::string(100, '\x7f'));
    DstTableReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    DstCorrection got;
    ASSERT_TRUE(reader.Next(&got));
    EXPECT_EQ(got.start, a.start);
    EXPECT_EQ(got.correction, a.correction);
    EXPECT_EQ(std::u16string(got.name).size(), 254u);
    ASSERT_TRUE(reader.Next(&got));
    EXPECT_EQ(got.correction.GetValue(), 7777.0);
    EXPECT_FALSE(reader.Next(&got));  // the trailing 100 bytes are not a record
    EXPECT_FALSE(reader.Open(dir.File("Z-1.kvr").c_str()));
}

BirthPlace City(const char16_t* name, int16_t tag) {
    BirthPlace place;
    place.SetCity(name);
    place.SetTimeZoneIndex(tag);  // the input position, to follow records through the sort
    return place;
}

std::vector<int> Tags(const CityFile& cities) {
    std::vector<int> tags;
    for (int i = 0; i < cities.GetCount(); ++i) tags.push_back(cities.GetAt(i)->GetTimeZoneIndex());
    return tags;
}

// The order the reference transcription of the sort gives, as input positions.
std::vector<int> ReferenceOrder(const std::vector<std::u16string>& keys) {
    std::vector<std::string> args = {testing::kPython,
                                     KV_SOURCE_DIR "/settings/testdata/record_sort.py"};
    for (const auto& k : keys) args.push_back(Utf16ToUtf8(k));
    std::string out;
    EXPECT_EQ(testing::RunTool(args, &out), 0);
    std::istringstream lines(out);
    std::vector<int> order;
    for (int n; lines >> n;) order.push_back(n);
    return order;
}

TEST(RecordListSort, NamesSortByCodeUnitsAndEqualKeysFollowTheHoareSteps) {
    const std::vector<std::vector<std::u16string>> cases = {
        {u"b", u"a", u"B", u"A", u"\u00e9"},
        {u"Paris", u"Par", u"Paris-Plage", u"PARIS", u"\u00c9vry", u"Evry", u"paris"},
        // Repeated keys: their final order is the one the partition steps give.
        {u"x", u"y", u"x", u"x", u"z", u"y", u"x", u"x", u"y", u"z", u"x", u"y", u"x"},
        {u"m", u"m", u"m", u"m", u"m", u"m", u"m", u"m"},
    };
    for (const auto& keys : cases) {
        CityFile cities;
        for (size_t i = 0; i < keys.size(); ++i)
            cities.Append(City(keys[i].c_str(), static_cast<int16_t>(i)));
        EXPECT_TRUE(cities.SortOnce());
        EXPECT_TRUE(cities.IsSorted());
        EXPECT_EQ(Tags(cities), ReferenceOrder(keys)) << Utf16ToUtf8(keys[0]);
    }
    CityFile letters;
    for (const char16_t* k : {u"b", u"a", u"B", u"A", u"\u00e9"}) letters.Append(City(k, 0));
    letters.SortOnce();
    std::u16string order;
    for (int i = 0; i < letters.GetCount(); ++i) order += letters.GetAt(i)->GetCity().View();
    EXPECT_EQ(order, u"ABab\u00e9");

    // A single record is not sorted, but the list counts as sorted; so does an empty list.
    CityFile one;
    one.Append(City(u"z", 0));
    EXPECT_TRUE(one.SortOnce());
    EXPECT_TRUE(one.IsSorted());
    // Sorting part of the list by hand clears the flag when records move.
    CityFile part;
    for (const char16_t* k : {u"c", u"b", u"a"}) part.Append(City(k, 0));
    part.SortOnce();
    part.SetAt(0, City(u"d", 0));
    part.QuickSort(0, 2);
    EXPECT_EQ(part.GetAt(2)->GetCity(), TextString(u"d"));
    EXPECT_FALSE(part.IsSorted());
}

TEST(RecordListSort, PeriodsByStartStarsByRightAscensionCountriesByName) {
    DstCorrectionList periods;
    for (int year : {1990, 1980, 2000, 1980}) {
        DstCorrection p;
        p.start = DateTime(year, 1, 1, 0, 0, 0);
        p.correction = AngleValue(year, AngleUnit::None);
        periods.Append(p);
    }
    periods.SortOnce();
    std::vector<int> starts;
    for (int i = 0; i < periods.GetCount(); ++i) starts.push_back(periods.GetAt(i)->start.GetYear());
    EXPECT_EQ(starts, (std::vector<int>{1980, 1980, 1990, 2000}));  // both equal starts kept

    // Right ascensions in different units compare by value: 90 degrees is 6 hours.
    StarList stars;
    const AngleValue ras[] = {AngleValue(7.0, AngleUnit::Hours), AngleValue(90.0, AngleUnit::Degrees),
                              AngleValue(5.5, AngleUnit::Hours), AngleValue(0.1, AngleUnit::Radians)};
    for (int i = 0; i < 4; ++i) {
        FixedStar s;
        s.number = i;
        s.rightAscension = ras[i];
        stars.Append(s);
    }
    stars.SortOnce();
    std::vector<int> numbers;
    for (int i = 0; i < stars.GetCount(); ++i) numbers.push_back(stars.GetAt(i)->number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1, 0}));

    CountryDirectory countries;
    for (const char16_t* name : {u"\u00c9tats-Unis", u"france", u"France", u"Allemagne"})
        countries.Append(Country(name, u"x"));
    countries.SortOnce();
    std::vector<std::u16string> names;
    for (int i = 0; i < countries.GetCount(); ++i) names.push_back(countries.GetAt(i)->name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Allemagne", u"France", u"france",
                                                  u"\u00c9tats-Unis"}));
}

TEST(RecordList, SaveWithoutOverwriteLeavesAnExistingFile) {
    TempFolder dir;
    CountryDirectory list;
    list.Append(Country(u"France", u"france"));
    const std::u16string path = dir.File("dircountries.kvr");
    WriteBytes(path, "old");
    EXPECT_FALSE(list.Save(path.c_str(), false, true));
    EXPECT_EQ(fs::file_size(path), 3u);
    EXPECT_TRUE(list.GetPath().IsNull());  // not adopted

    ASSERT_TRUE(list.Save(path.c_str(), true, false));
    EXPECT_EQ(fs::file_size(path), 1540u);
    EXPECT_TRUE(list.GetPath().IsNull());
    const std::u16string fresh = dir.File("fresh.kvr");
    ASSERT_TRUE(list.Save(fresh.c_str(), false, true));
    EXPECT_EQ(list.GetPath(), TextString(fresh.c_str()));
    // Null: the list's own path, which now exists.
    EXPECT_FALSE(list.Save(nullptr, false, false));
    EXPECT_TRUE(list.Save(nullptr, true, false));
}

struct Key {
    int32_t value;
    bool operator<(const Key& other) const { return value < other.value; }
};

// The worst order for this quicksort, made by McIlroy's adversary: the keys are decided only
// as the sort compares them, always so that the partition is as uneven as it can be.
std::vector<int32_t> WorstOrder(int count) {
    RecordList<Key> list;
    for (int i = 0; i < count; ++i) list.Append(Key{i});
    const int32_t gas = count;
    std::vector<int32_t> values(static_cast<size_t>(count), gas);
    int32_t solid = 0;
    int32_t candidate = 0;
    auto less = [&](const Key& a, const Key& b) {
        int32_t& x = values[static_cast<size_t>(a.value)];
        int32_t& y = values[static_cast<size_t>(b.value)];
        if (x == gas && y == gas) {
            if (a.value == candidate) x = solid++;
            else y = solid++;
        }
        if (x == gas) candidate = a.value;
        else if (y == gas) candidate = b.value;
        return x < y;
    };
    list.Sort(less);
    return values;
}

// A worst-order list sorts on a small stack: the sort recurses only into the smaller part,
// so its depth stays logarithmic (it once overflowed the stack at every start).
TEST(RecordListSort, TheWorstOrderSortsOnASmallStack) {
    const std::vector<int32_t> order = WorstOrder(20000);
    RecordList<Key> list;
    for (int32_t value : order) list.Append(Key{value});
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 64 * 1024), 0);
    pthread_t thread;
    auto sort = [](void* context) -> void* {
        static_cast<RecordList<Key>*>(context)->SortOnce();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, sort, &list), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(list.GetCount(), 20000);
    for (int i = 1; i < list.GetCount(); ++i)
        ASSERT_LE(list.GetAt(i - 1)->value, list.GetAt(i)->value);
}

// The aspects of these angles (degrees), each tagged with its input position in its colour.
std::unique_ptr<AspectList> AspectsOf(const std::vector<int>& angles) {
    auto list = std::make_unique<AspectList>();
    for (size_t i = 0; i < angles.size(); ++i) {
        AspectDef aspect;
        aspect.angle = AngleValue(angles[i], AngleUnit::Degrees);
        aspect.penColour = static_cast<uint32_t>(i);
        list->Append(aspect);
    }
    return list;
}

std::vector<int> Tags(const AspectList& list) {
    std::vector<int> tags;
    for (int i = 0; i < list.GetCount(); ++i)
        tags.push_back(static_cast<int>(list.GetAt(i)->penColour));
    return tags;
}

// Keys of the reference transcription, whose text order is the numbers' order.
std::vector<std::u16string> PaddedKeys(const std::vector<int>& angles) {
    std::vector<std::u16string> keys;
    for (int a : angles) {
        char text[16];
        std::snprintf(text, sizeof text, "%06d", a);
        keys.push_back(Utf8ToUtf16(text));
    }
    return keys;
}

// The positions of the keys after the sort steps alone, or with the jumping scans from the
// start (depth limit 0).
std::vector<int> SorterOrder(const std::vector<int>& angles, int depthLimit) {
    std::vector<double> keys(angles.begin(), angles.end());
    std::vector<int> tags(angles.size());
    for (size_t i = 0; i < tags.size(); ++i) tags[i] = static_cast<int>(i);
    HoareSorter sorter(keys, [&tags](int i, int j) {
        std::swap(tags[static_cast<size_t>(i)], tags[static_cast<size_t>(j)]);
    });
    sorter.Sort(0, static_cast<int>(keys.size()) - 1, depthLimit);
    return tags;
}

// Equal angles end in the order of the reference transcription of the steps, whether the
// scans go key by key or jump through the tree.
TEST(AspectSort, EqualAnglesFollowTheReferenceSteps) {
    std::mt19937 rng(11);
    std::vector<std::vector<int>> cases = {{180, 0, 90, 60, 0, 90, 0}, std::vector<int>(40, 120)};
    for (int spread : {3, 12, 90}) {
        std::vector<int> angles;
        for (int i = 0; i < 300; ++i) angles.push_back(static_cast<int>(rng() % spread) * 30);
        cases.push_back(angles);
    }
    for (const auto& angles : cases) {
        SCOPED_TRACE(angles.size());
        const std::vector<int> reference = ReferenceOrder(PaddedKeys(angles));
        const auto list = AspectsOf(angles);
        list->Sort();
        EXPECT_TRUE(list->IsSorted());
        EXPECT_EQ(Tags(*list), reference);
        EXPECT_EQ(SorterOrder(angles, 0), reference);
    }
}

// A double whose comparisons are counted.
struct CountedKey {
    double value = 0;
    static inline long comparisons = 0;
    bool operator<(const CountedKey& other) const {
        ++comparisons;
        return value < other.value;
    }
};

// A worst order of the steps, made directly: at every partition the middle key is the
// smallest of its range, so the steps split off one record at a time.
std::vector<double> SmallestInTheMiddle(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ids[static_cast<size_t>(i)] = i;
    std::vector<double> keys(static_cast<size_t>(count));
    for (int low = 0; low < count; ++low) {
        const int middle = (low + count - 1) / 2;
        keys[static_cast<size_t>(ids[static_cast<size_t>(middle)])] = low;
        std::swap(ids[static_cast<size_t>(low)], ids[static_cast<size_t>(middle)]);
    }
    return keys;
}

// The worst orders of the steps, with pairs of equal keys: the same order as the plain
// steps, in far fewer comparisons than their n^2 / 4.
TEST(AspectSort, TheWorstOrderSortsInNLogSquaredComparisons) {
    std::vector<int> angles;
    for (int32_t value : WorstOrder(3000)) angles.push_back(value / 2);
    const auto byAngle = [](const AspectDef& a, const AspectDef& b) { return a.angle < b.angle; };
    const auto plain = AspectsOf(angles);
    plain->RecordList::QuickSort(0, plain->GetCount() - 1, byAngle);
    const auto keyed = AspectsOf(angles);
    keyed->Sort();
    EXPECT_EQ(Tags(*keyed), Tags(*plain));

    std::vector<int> middle;
    for (double key : SmallestInTheMiddle(3000)) middle.push_back(static_cast<int>(key) / 2);
    const auto plainMiddle = AspectsOf(middle);
    plainMiddle->RecordList::QuickSort(0, plainMiddle->GetCount() - 1, byAngle);
    const auto keyedMiddle = AspectsOf(middle);
    keyedMiddle->Sort();
    EXPECT_EQ(Tags(*keyedMiddle), Tags(*plainMiddle));

    constexpr int kCount = 100000;
    std::vector<CountedKey> keys;
    for (double value : SmallestInTheMiddle(kCount)) keys.push_back({value});
    CountedKey::comparisons = 0;
    HoareSorter sorter(keys, [](int, int) {});
    sorter.Sort(0, kCount - 1);
    for (int i = 1; i < kCount; ++i) ASSERT_EQ(keys[static_cast<size_t>(i)].value, i);
    // 100,000 x 17^2 is 29 million; the plain steps make 5 billion here.
    EXPECT_LT(CountedKey::comparisons, 30'000'000L);
}

}  // namespace
}  // namespace kv
