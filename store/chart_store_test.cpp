/*
 * Tests the chart store through a fixture that supplies a store, a recording window-message port
 * and a record of shown boxes. Its Add helper appends a chart with the given last name, flag and
 * first name and answers its index. The free functions reach the fixture's store, as the getter
 * test shows, until a test installs another. The cases cover adding and copying, out-of-memory
 * failure, invalid indexes, titles and image names, window references and notification, removal
 * and Assign.
 */
#include "store/chart_store.h"

#include <gtest/gtest.h>

#include <string>

#include "store/store_test_support.h"

namespace kv {
namespace {

using platform::ChartWindowKind;
using platform::RecordingWindowMessagePort;
using platform::WindowHandle;
using testing::StoreTest;

// Two distinct handles, so a test can tell which window got a message or was detached.
constexpr WindowHandle kWindowA{101};
constexpr WindowHandle kWindowB{102};
constexpr uint32_t kMessage = platform::WM_CHART_SAVED;

using ChartStoreTest = StoreTest;

TEST_F(ChartStoreTest, AddChartAppendsIndependentCopiesAndKeepsTheWholePath) {
    auto chart = Chart(u"Durand", u"Élise");
    // A path of 1 + 299 = 300 characters checks that AddChart keeps it whole; the five further
    // charts take indexes 1 to 5.
    const std::u16string longPath = u"/" + std::u16string(299, u'p');
    EXPECT_EQ(store.AddChart(*chart, 1, TextString(longPath.c_str())), 0);
    EXPECT_TRUE(store.HasList());
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Add(u"Other"), i);

    // Changing the caller's record afterwards does not reach the store's copy.
    Person person = chart->GetPerson();
    // Renaming the caller's person after the add must leave entry 0 as "Durand".
    person.SetLastName(u"Changed");
    chart->SetPerson(person);

    const ChartStoreEntry* first = store.GetEntry(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ToStd(first->GetName()), "Durand");
    EXPECT_EQ(ToStd(first->GetFirstName()), "Élise");
    EXPECT_EQ(first->GetPath().GetLength(), 300);
    EXPECT_EQ(first->GetModified(), 1);
    EXPECT_TRUE(first->GetWindows().empty());
    // Add without a flag argument appends an unmodified chart.
    EXPECT_EQ(store.GetEntry(5)->GetModified(), 0);
    EXPECT_EQ(store.GetCount(), 6);
}

TEST_F(ChartStoreTest, AddChartWithoutMemoryGivesMinusOneAndChangesNothing) {
    Add(u"A");
    // Exactly one allocation is refused: B fails, and C still gets index 1 because the failure
    // took no slot.
    RefuseChartStoreAllocationsForTesting(1);
    EXPECT_EQ(Add(u"B"), -1);
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_EQ(Add(u"C"), 1);
}

TEST_F(ChartStoreTest, EveryOperationRefusesAnInvalidIndex) {
    // A second store that never received a chart, so its HasList stays false.
    ChartStore empty;  // no list at all
    Add(u"A", 1);
    Add(u"B", 1);
    ASSERT_TRUE(store.AttachChartWindow(0, kWindowA, ChartWindowKind::Results));
    ASSERT_TRUE(store.AttachChartWindow(1, kWindowB, ChartWindowKind::Results));
    const DateTime before0 = store.GetEntry(0)->Chart().GetDateUt();

    struct Case {
        ChartStore* target;
        int index;
    };
    // The cases are one below the range, one past the end of the two charts, and both edges of an
    // empty store.
    for (const Case& c : {Case{&store, -1}, Case{&store, 2}, Case{&empty, 0}, Case{&empty, -1}}) {
        SCOPED_TRACE(::testing::Message()
                     << (c.target == &store ? "store" : "no list") << " index " << c.index);
        // The free functions read the application store, so it is switched to the store under test
        // for each case.
        SetApplicationChartStore(c.target);
        EXPECT_EQ(c.target->GetEntry(c.index), nullptr);
        EXPECT_FALSE(c.target->AttachChartWindow(c.index, kWindowA, ChartWindowKind::Results));
        EXPECT_FALSE(DetachChartWindow(c.index, kWindowA, ChartWindowKind::Results));
        NotifyChartWindows(c.index, kMessage);
        EXPECT_FALSE(MoveChartTime(c.index, nullptr, 90.0));
        EXPECT_FALSE(ResetChartTime(c.index, nullptr));
        // An invalid index asks nothing and answers true, letting the window close.
        EXPECT_TRUE(AskSaveChart(c.index));
        EXPECT_FALSE(c.target->RemoveAt(c.index));
        EXPECT_TRUE(GetChartLastName(c.index).IsEmpty());
        EXPECT_TRUE(GetChartFirstName(c.index).IsEmpty());
        EXPECT_TRUE(GetChartCity(c.index).IsEmpty());
        EXPECT_FALSE(GetChartBirthDateUT(c.index).IsValid());
    }
    // After all cases, no message was sent, no box was shown, and chart 0 keeps its window, date
    // and flag.
    EXPECT_TRUE(windows.Messages().empty());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetEntry(0)->GetWindows().size(), 1u);
    EXPECT_EQ(store.GetEntry(0)->Chart().GetDateUt(), before0);
    EXPECT_EQ(store.GetEntry(0)->GetModified(), 1);
}

TEST_F(ChartStoreTest, GettersReadTheApplicationStore) {
    Add(u"Durand", 0, u"Élise");
    EXPECT_EQ(ToStd(GetChartLastName(0)), "Durand");
    EXPECT_EQ(ToStd(GetChartFirstName(0)), "Élise");
    // The city and the date come from the fixture's chart inputs.
    EXPECT_EQ(ToStd(GetChartCity(0)), "Paris");
    EXPECT_EQ(GetChartBirthDateUT(0), inputs.ut);
    // With no application store, the getters answer empty.
    SetApplicationChartStore(nullptr);
    EXPECT_TRUE(GetChartLastName(0).IsEmpty());
}

TEST_F(ChartStoreTest, WindowTitles) {
    ChartStore noList;
    EXPECT_EQ(ToStd(noList.ChartWindowTitle(-1, -1)), "ERROR");
    EXPECT_EQ(ToStd(noList.ChartWindowTitle(0, -1)), "ERROR");

    Add(u"a", 1);  // 0: modified
    Add(u"b", 0);  // 1
    // A blank last name makes the name of chart 2 blank.
    Add(u"", 0);   // 2: no last name
    Add(u"c", 0);  // 3: saved to a path
    store.GetEntry(3)->SetPath(TextString(u"/charts/c.xml"));
    Add(u"d", 0);  // 4: blank path
    store.GetEntry(4)->SetPath(TextString(u"  "));

    struct Case {
        int a, b;
        const char* title;
    };
    // A blank first name gives a blank title whatever the second is ({2, 1}). An invalid or blank
    // second name gives the first alone ({1, 99}, {1, 2}). Chart 4's blank path falls back to the
    // last name "d".
    const Case cases[] = {
        {-1, -1, ""},
        {-1, 1, ""},
        {0, -1, "a*"},
        {1, 99, "b"},
        {0, 1, "Interne a*-Externe b"},
        {1, 0, "Interne b-Externe a*"},
        {1, 2, "b"},
        {2, 1, ""},
        {3, 4, "Interne /charts/c.xml-Externe d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToStd(store.ChartWindowTitle(c.a, c.b)), c.title) << c.a << ", " << c.b;
    }
}

// An image is proposed under the file's own name: no folder, no ".xml" (case counts, as the
// save adds it), no "*"; its dialog opens in the internal chart's folder.
TEST_F(ChartStoreTest, ImageNamesAndFolders) {
    Add(u"a", 1);  // 0: modified, no path
    Add(u"b", 1);  // 1: modified, saved
    store.GetEntry(1)->SetPath(TextString(u"/charts/Essai_Berlin.xml"));
    Add(u"c", 0);  // 2: a name with dots, a file without ".xml" at its end
    store.GetEntry(2)->SetPath(TextString(u"/home/j/J. Dupont.xml.XML"));
    Add(u"d", 0);  // 3: a path without a folder
    store.GetEntry(3)->SetPath(TextString(u"M. Sartre.xml"));
    Add(u"e", 0);  // 4: a file at the root
    store.GetEntry(4)->SetPath(TextString(u"/e.xml"));

    const struct {
        int a, b;
        const char* name;
        const char* folder;  // of a
    } cases[] = {
        {0, -1, "a", ""},
        {1, -1, "Essai_Berlin", "/charts"},
        {1, 0, "Interne Essai_Berlin-Externe a", "/charts"},
        {0, 1, "Interne a-Externe Essai_Berlin", ""},
        {2, 99, "J. Dupont.xml.XML", "/home/j"},
        {3, -1, "M. Sartre", ""},
        {4, -1, "e", "/"},
        {-1, 1, "", ""},
    };
    // In case {4, -1}, a file at the root has "/" as its folder. In case {2, 99}, ".XML" in
    // capitals is not removed and the invalid external index is dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(ToStd(store.ChartImageName(c.a, c.b)), c.name);
        EXPECT_EQ(ToStd(store.ChartFolder(c.a)), c.folder);
    }
}

TEST_F(ChartStoreTest, AWindowAttachedTwiceIsDetachedOncePerCall) {
    Add(u"A");
    // Window A is attached twice as a wheel, with B between, so the order of the list shows which
    // copy a detach removes.
    ASSERT_TRUE(store.AttachChartWindow(0, kWindowA, ChartWindowKind::Wheel));
    ASSERT_TRUE(store.AttachChartWindow(0, kWindowB, ChartWindowKind::Results));
    ASSERT_TRUE(store.AttachChartWindow(0, kWindowA, ChartWindowKind::Wheel));
    EXPECT_FALSE(store.AttachChartWindow(0, platform::kNoWindow, ChartWindowKind::Wheel));

    EXPECT_FALSE(DetachChartWindow(0, kWindowA, ChartWindowKind::Results));  // kind must match
    // Removes the first {A, Wheel}, leaving B and then the second A.
    EXPECT_TRUE(DetachChartWindow(0, kWindowA, ChartWindowKind::Wheel));
    using Refs = std::vector<ChartWindowRef>;
    EXPECT_EQ(store.GetEntry(0)->GetWindows(),
              (Refs{{kWindowB, ChartWindowKind::Results}, {kWindowA, ChartWindowKind::Wheel}}));
    EXPECT_TRUE(DetachChartWindow(0, kWindowA, ChartWindowKind::Wheel));
    // Both copies are gone, so a third detach fails.
    EXPECT_FALSE(DetachChartWindow(0, kWindowA, ChartWindowKind::Wheel));
    EXPECT_EQ(store.GetEntry(0)->GetWindows(), (Refs{{kWindowB, ChartWindowKind::Results}}));
}

TEST_F(ChartStoreTest, NotifySendsToEveryWindowOfTheChartInOrder) {
    Add(u"A");
    Add(u"B");
    store.AttachChartWindow(0, kWindowA, ChartWindowKind::Results);
    store.AttachChartWindow(1, kWindowB, ChartWindowKind::Wheel);
    // Chart 0 now has A then B; chart 1 has B alone and must get nothing.
    store.AttachChartWindow(0, kWindowB, ChartWindowKind::Wheel);

    // The last window detaches itself while it handles the message: the list is read again
    // after each send, never past its end.
    windows.SetSendHandler([&](const RecordingWindowMessagePort::Message& m) -> intptr_t {
        if (m.window == kWindowB) DetachChartWindow(0, kWindowB, ChartWindowKind::Wheel);
        return 0;
    });
    // A is sent the message first. During B's send, B detaches and the list shrinks to one, so the
    // loop stops at i = 2.
    NotifyChartWindows(0, kMessage);
    const auto sent = windows.Messages();
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].delivery, RecordingWindowMessagePort::Delivery::Send);
        EXPECT_EQ(sent[i].window, i == 0 ? kWindowA : kWindowB);
        EXPECT_EQ(sent[i].message, kMessage);
        EXPECT_EQ(sent[i].wParam, 0u);
        EXPECT_EQ(sent[i].lParam, 0);
    }
    // Only A stays attached to chart 0.
    EXPECT_EQ(store.GetEntry(0)->GetWindows().size(), 1u);
}

TEST_F(ChartStoreTest, RemovalMovesLaterChartsDownAndDeleteAllEmptiesTheStore) {
    Add(u"A");
    Add(u"B");
    Add(u"C");
    // C moves from index 2 to 1, so D is appended at 2.
    EXPECT_TRUE(store.RemoveAt(1));
    ASSERT_EQ(store.GetCount(), 2);
    EXPECT_EQ(ToStd(store.GetEntry(1)->GetName()), "C");
    EXPECT_EQ(Add(u"D"), 2);

    store.DeleteAllCharts();
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_FALSE(store.HasList());
    // Without a list, the title is "ERROR" for any index.
    EXPECT_EQ(ToStd(store.ChartWindowTitle(0, -1)), "ERROR");
    // An emptied store hands out indexes from 0 again.
    EXPECT_EQ(Add(u"E"), 0);
}

TEST_F(ChartStoreTest, AssignCopiesChartPathFlagAndWindows) {
    Add(u"Source", 1);
    store.GetEntry(0)->SetPath(TextString(u"/a/source.xml"));
    store.AttachChartWindow(0, kWindowA, ChartWindowKind::Wheel);
    Add(u"Target");
    store.AttachChartWindow(1, kWindowB, ChartWindowKind::Results);

    // Entry 1 takes entry 0's chart, path, flag and windows; its own reference to B is replaced,
    // not kept.
    store.GetEntry(1)->Assign(*store.GetEntry(0));
    const ChartStoreEntry* target = store.GetEntry(1);
    EXPECT_EQ(ToStd(target->GetName()), "Source");
    EXPECT_EQ(ToStd(target->GetPath()), "/a/source.xml");
    EXPECT_EQ(target->GetModified(), 1);
    EXPECT_EQ(target->GetWindows(),
              (std::vector<ChartWindowRef>{{kWindowA, ChartWindowKind::Wheel}}));
    // The records are distinct objects: Assign copied the chart rather than sharing it.
    EXPECT_NE(&target->Chart(), &store.GetEntry(0)->Chart());
}

}  // namespace
}  // namespace kv
