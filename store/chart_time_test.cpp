/*
 * Tests the chart store's time move and reset, and its opening of chart files. The fixture loads
 * the low-precision ephemeris module and installs its own thread table as the process's. It then
 * adds one computed chart, with no path and flag 0, as entry 0, and every test starts from that
 * entry. TearDown removes the thread table before unloading the module. Results are checked
 * through the entries' dates, sidereal time, paths and modified flags, and through the recorded
 * message boxes and dialog requests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/ephemeris_binding.h"
#include "platform/scripted_dialog_port.h"
#include "runtime/thread_table.h"
#include "store/chart_store.h"
#include "store/store_test_support.h"

namespace kv {
namespace {

using platform::DialogStatus;
using platform::FileDialogResult;

// SetUp sets this as the store's client, and the dialog test expects it as the owner of the file
// request.
const platform::OwnerHandle kClient(0xC1);

// Charts computed with dunvale, the store's computations on the process's thread table.
class ChartTimeTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        EphemerisSettings module;
        module.SetModuleKind(EphemerisModuleKind::LowPrecision);
        // Receives the loader's message when loading fails; it is zero-filled so it starts empty.
        char16_t error[kModuleErrorUnits] = {};
        ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error));
        SetProcessThreadTable(&threads);
        store.SetClient(kClient);
        auto chart = HoroscopeRecord::Create();
        ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
        // AddChart returns the new index, so 0 means this is the only entry.
        ASSERT_EQ(store.AddChart(*chart, 0, TextString(u"")), 0);
    }
    void TearDown() override {
        SetProcessThreadTable(nullptr);
        UnloadEphemerisModule();
    }
    HoroscopeRecord& Chart0() { return store.GetEntry(0)->Chart(); }
    // Converts radians to degrees, so sidereal differences can be compared with 15 degrees an
    // hour.
    double SiderealDegrees() { return Chart0().GetSiderealTime().GetValue() * 180.0 / M_PI; }
    // Saves entry 0's chart under the horoscopes folder, which is also the folder the open dialog
    // starts in.
    std::u16string SaveChartFile(const std::string& name) {
        const std::u16string path = settings.Path("horoscopes/" + name);
        EXPECT_TRUE(Chart0().SaveToFile(TextString(path.c_str())));
        return path;
    }

    ThreadTable threads;
};

TEST_F(ChartTimeTest, AMoveShiftsBothDatesAndTheSiderealTimeAndAResetUndoesIt) {
    const DateTime ut = Chart0().GetDateUt(), local = Chart0().GetDateLocal();
    const double sidereal = SiderealDegrees();

    // A zero move succeeds but leaves the flag at 0 and the date unchanged.
    EXPECT_TRUE(MoveChartTime(0, nullptr, 0.0));
    EXPECT_EQ(store.GetEntry(0)->GetModified(), 0);
    EXPECT_EQ(Chart0().GetDateUt(), ut);

    ASSERT_TRUE(MoveChartTime(0, nullptr, 90.0));
    // 90 minutes over 1440 a day moves both Julian days by 0.0625.
    EXPECT_NEAR(Chart0().GetDateUt().GetJd() - ut.GetJd(), 0.0625, 1e-9);
    EXPECT_NEAR(Chart0().GetDateLocal().GetJd() - local.GetJd(), 0.0625, 1e-9);
    // 1.5 h of universal time at the sidereal rate, 15 degrees an hour.
    EXPECT_NEAR(SiderealDegrees() - sidereal, 1.5 * 15.0 * 1.002737909350795, 1e-6);
    EXPECT_EQ(store.GetEntry(0)->GetModified(), 1);

    // Without a path the chart stays modified.
    ASSERT_TRUE(ResetChartTime(0, nullptr));
    // The reset gives back the exact initial dates and the sidereal time computed from them.
    EXPECT_EQ(Chart0().GetDateUt(), ut);
    EXPECT_EQ(Chart0().GetDateLocal(), local);
    EXPECT_NEAR(SiderealDegrees(), sidereal, 1e-9);
    EXPECT_EQ(store.GetEntry(0)->GetModified(), 1);

    store.GetEntry(0)->SetPath(TextString(u"/charts/durand.xml"));
    // Minus 30 minutes is -0.0208333 days; with a path now set, the reset below clears the flag to
    // 0.
    ASSERT_TRUE(MoveChartTime(0, nullptr, -30.0));
    EXPECT_NEAR(Chart0().GetDateUt().GetJd() - ut.GetJd(), -30.0 / 1440.0, 1e-9);
    ASSERT_TRUE(ResetChartTime(0, nullptr));
    EXPECT_EQ(store.GetEntry(0)->GetModified(), 0);
    // None of the moves or resets shows a message box.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ChartTimeTest, AnInvalidDateChangesNeitherDate) {
    struct Case {
        const char* what;
        bool invalidUt;
        bool reset;
    };
    // Each date is made invalid in turn and tried with both a move and a reset.
    for (const Case& c : {Case{"local, move", false, false}, Case{"local, reset", false, true},
                          Case{"ut, move", true, false}, Case{"ut, reset", true, true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(inputs.Set(Chart0()));  // valid dates again
        if (c.invalidUt) {
            Chart0().SetDateUt(DateTime());
        } else {
            Chart0().SetDateLocal(DateTime());
        }
        const DateTime ut = Chart0().GetDateUt(), local = Chart0().GetDateLocal();
        EXPECT_FALSE(c.reset ? ResetChartTime(0, nullptr) : MoveChartTime(0, nullptr, 90.0));
        // An undefined date compares equal to an undefined one.
        EXPECT_EQ(Chart0().GetDateUt(), ut);
        EXPECT_EQ(Chart0().GetDateLocal(), local);
        // The flag stays 0 because the refusal comes before anything marks the entry.
        EXPECT_EQ(store.GetEntry(0)->GetModified(), 0);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ChartTimeTest, OpenChartFileAddsTheComputedChartWithoutPathOrFlag) {
    const std::u16string path = SaveChartFile("durand.xml");
    // With false, the given path is opened without a dialog, and the new chart lands at index 1,
    // after entry 0.
    ASSERT_EQ(store.OpenChartFile(TextString(path.c_str()), inputs.options.get(), false,
                                  TextString(u""), nullptr, &threads),
              1);
    const ChartStoreEntry* entry = store.GetEntry(1);
    // The opened entry has no path and no flag, even though it came from a file.
    EXPECT_TRUE(entry->GetPath().IsEmpty());
    EXPECT_EQ(entry->GetModified(), 0);
    EXPECT_TRUE(entry->Chart().IsValid());
    EXPECT_TRUE(entry->Chart().GetSiderealTime().IsDefined());
    EXPECT_EQ(ToStd(entry->GetName()), "Durand");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ChartTimeTest, OpenChartFileFailuresAddNothing) {
    settings.Write("horoscopes/broken.xml", "<horoscope><person>");
    const std::u16string broken = settings.Path("horoscopes/broken.xml");
    // Unreadable XML gives -1 and the loader's single box, whose text is the file's path.
    EXPECT_EQ(store.OpenChartFile(TextString(broken.c_str()), inputs.options.get(), false,
                                  TextString(u""), nullptr, &threads),
              -1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);  // the loader's own box
    EXPECT_EQ(boxes.Boxes()[0].text, broken);

    const std::u16string good = SaveChartFile("good.xml");
    // With store allocations refused, the good file also gives -1 and adds nothing; the fixture's
    // destructor sets the refusal back to 0.
    RefuseChartStoreAllocationsForTesting(1);
    EXPECT_EQ(store.OpenChartFile(TextString(good.c_str()), inputs.options.get(), false,
                                  TextString(u""), nullptr, &threads),
              -1);
    EXPECT_EQ(store.GetCount(), 1);
}

TEST_F(ChartTimeTest, OpenChartFileAsksForTheFileWhenTold) {
    platform::ScriptedDialogPort dialogs;
    const std::u16string good = SaveChartFile("good.xml");
    struct Case {
        DialogStatus status;
        int result;
    };
    // Cancelled gives -2, a dialog error gives -1, and Ok opens the chosen file at index 1.
    for (const Case& c : {Case{DialogStatus::Cancelled, -2}, Case{DialogStatus::Error, -1},
                          Case{DialogStatus::Ok, 1}}) {
        FileDialogResult answer;
        answer.status = c.status;
        if (c.status == DialogStatus::Ok) answer.paths.push_back(good);
        dialogs.QueueFile(answer);
        // The caller's path is not read when the dialog asks.
        EXPECT_EQ(store.OpenChartFile(TextString(u"/nowhere.xml"), inputs.options.get(), true,
                                      TextString(u"Ouvrir"), nullptr, &threads),
                  c.result);
    }
    // Only the Ok case adds a chart, so the store ends with two.
    EXPECT_EQ(store.GetCount(), 2);
    const auto requests = dialogs.FileRequests();
    // There is one request per call; the first shows how the dialog is set up: owner, title,
    // starting folder, must-exist and the single filter.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, platform::FileDialogRequest::Kind::Open);
    EXPECT_EQ(requests[0].owner, kClient);
    EXPECT_EQ(ToStd(requests[0].title), "Ouvrir");
    EXPECT_EQ(requests[0].initialFolder, settings.Path("horoscopes"));
    EXPECT_TRUE(requests[0].mustExist);
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(ToStd(requests[0].filters[0].pattern), "*.xml");
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace kv
