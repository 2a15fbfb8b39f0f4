// Random and damaged bytes through every reference-data reader: whatever a file holds, the
// readers and the record operations stay inside their records (run under ASan/UBSan too).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/star_list.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh temporary folder, and Write overwrites the same file on every call,
// so each round reads only the bytes it has just written.
class FuzzFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kv_fuzz_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates that folder.
        dir_ = mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file of `records` records: random bytes, or a valid record with a few bytes damaged.
    template <class R>
    std::u16string Write(const R& valid, int records, size_t extra) {
        std::string bytes;
        for (int i = 0; i < records; ++i) {
            std::string r(reinterpret_cast<const char*>(&valid), sizeof(R));
            // Half the records become pure noise. The rest keep all but at most eight bytes of the
            // valid record, so values close to valid ones are tried too.
            if (rng_() % 2 == 0) {
                for (char& c : r) c = static_cast<char>(rng_());
            } else {
                for (int k = 0; k < 8; ++k) r[rng_() % r.size()] = static_cast<char>(rng_());
            }
            bytes += r;
        }
        // Extra bytes after the whole records, for files whose size is not just a count of
        // records.
        for (size_t i = 0; i < extra; ++i) bytes += static_cast<char>(rng_());
        const fs::path path = dir_ / "file.kvr";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.u16string();
    }

    // With a fixed seed, every run writes the same files, so a failure can be repeated.
    std::mt19937 rng_{20261214};
    fs::path dir_;
};

FixedStar ValidStar() {
    FixedStar s;
    s.rightAscension = AngleValue(10.1, AngleUnit::Hours);
    s.declination = AngleValue(12.0, AngleUnit::Degrees);
    s.properMotionRa = AngleValue(-1e-5, AngleUnit::Hours);
    s.properMotionDec = AngleValue(1e-6, AngleUnit::Degrees);
    s.epoch = DateTime(2000, 1, 1, 12, 0, 0);
    s.cacheEquinox = s.cacheDate = DateTime(1990, 1, 1, 0, 0, 0);
    return s;
}

TEST_F(FuzzFiles, StarCatalogue) {
    const DateTime date(1990, 1, 1, 0, 0, 0);
    const AngleValue st(1.0, AngleUnit::Hours), lat(45.0, AngleUnit::Degrees);
    for (int round = 0; round < 40; ++round) {
        const auto path = Write(ValidStar(), 1 + static_cast<int>(rng_() % 20), 0);
        auto stars = LoadStarsFile(path.c_str());
        ASSERT_NE(stars, nullptr);
        for (int i = 0; i < stars->GetCount(); ++i) {
            FixedStar* s = stars->GetAt(i);
            // The loader must have terminated both text fields, which leaves at most units - 1
            // units of text in each.
            EXPECT_LE(s->GetName().GetLength(), FixedStar::kNameUnits - 1);
            EXPECT_LE(s->GetText().GetLength(), FixedStar::kCommentUnits - 1);
            EXPECT_LE(std::char_traits<char16_t>::length(s->spectrum), 4u);
            s->rightAscension.ToText(2);
            s->epoch.ToIsoText();
            // A position computed from random angles and dates must still be a finite number.
            if (s->ComputePosition(date, date)) {
                EXPECT_TRUE(std::isfinite(s->cacheLongitude.GetValue()));
            }
            // Any record may give no place: only a crash would be a fault here.
            static_cast<void>(s->ComputeLocalPosition(date, st, lat));
            // The record's own cached date, sidereal time and latitude, which may be random, are
            // also fed back in.
            static_cast<void>(s->ComputeLocalPosition(s->cacheLocalDate, s->cacheSiderealTime,
                                                      s->cacheLocalLatitude));
        }
        // Save is called with a null path, and the test requires it to report success for any
        // loaded list.
        ASSERT_TRUE(stars->Save(nullptr));
    }
    // Wrong sizes give no list at all.
    EXPECT_EQ(LoadStarsFile(Write(ValidStar(), 3, 1 + rng_() % 703).c_str()), nullptr);
}

TEST_F(FuzzFiles, CityFile) {
    BirthPlace valid;
    valid.SetCity(u"Paris");
    valid.SetLatitude(AngleValue(48.8, AngleUnit::Degrees, AngleKind::NorthSouth));
    for (int round = 0; round < 40; ++round) {
        const int n = 1 + static_cast<int>(rng_() % 10);
        CityFile cities;
        ASSERT_TRUE(cities.Load(Write(valid, n, 0).c_str()));
        // Any whole number of records loads, giving one place per record.
        ASSERT_EQ(cities.GetCount(), n);
        for (int i = 0; i < n; ++i) {
            const BirthPlace* p = cities.GetAt(i);
            EXPECT_LE(p->GetCity().GetLength(), 254);
            EXPECT_LE(p->GetCounty().GetLength(), 254);
            p->GetLongitude().ToText(2);
            p->GetLatitude().ToText(2);
            // Copying and comparing must also stay inside the record; their results are ignored.
            BirthPlace copy(*p);
            (void)copy.Equals(*p);
        }
        CityFile wrong;
        // Extra trailing bytes are expected to make the load fail.
        EXPECT_FALSE(wrong.Load(Write(valid, n, 1 + rng_() % 1079).c_str()));
    }
}

TEST_F(FuzzFiles, CountryDirectory) {
    CountryDirectoryEntry valid;
    // The 14 bytes are the seven units of "France" and its terminator.
    std::memcpy(valid.name, u"France", 14);
    for (int round = 0; round < 40; ++round) {
        const int n = 1 + static_cast<int>(rng_() % 10);
        CountryDirectory dir;
        ASSERT_TRUE(dir.Load(Write(valid, n, 0).c_str()));
        ASSERT_EQ(dir.GetCount(), n);
        for (int i = 0; i < n; ++i) {
            const CountryDirectoryEntry* e = dir.GetAt(i);
            EXPECT_LT(std::char_traits<char16_t>::length(e->name), 255u);
            EXPECT_LT(std::char_traits<char16_t>::length(e->folder), 260u);
            EXPECT_LT(std::char_traits<char16_t>::length(e->ownerCountry), 255u);
        }
        CountryDirectory wrong;
        EXPECT_FALSE(wrong.Load(Write(valid, n, 1 + rng_() % 1539).c_str()));
        // A failed load leaves the directory empty.
        EXPECT_EQ(wrong.GetCount(), 0);
    }
}

TEST_F(FuzzFiles, DaylightSavingTable) {
    DstCorrection valid;
    valid.start = DateTime(2020, 3, 29, 2, 0, 0);
    valid.end = DateTime(2020, 10, 25, 3, 0, 0);
    valid.correction = AngleValue(-2.0, AngleUnit::Hours);
    for (int round = 0; round < 40; ++round) {
        // n may be zero, which gives a file holding only trailing bytes, or no bytes at all.
        const int n = static_cast<int>(rng_() % 10);
        DstTableReader reader;
        // Unlike the other readers, opening succeeds whatever the trailing bytes are, and Next is
        // expected to yield exactly the n whole records.
        ASSERT_TRUE(reader.Open(Write(valid, n, rng_() % 616).c_str()));
        DstCorrection d;
        int read = 0;
        while (reader.Next(&d)) {
            ++read;
            EXPECT_LT(std::char_traits<char16_t>::length(d.name), 255u);
            d.correction.GetHours();
            d.correction.ToText(2);
            d.start.ToIsoText();
            (void)(d.start <= valid.start && valid.start <= d.end);
        }
        EXPECT_EQ(read, n);
    }
}

}  // namespace
}  // namespace kv
