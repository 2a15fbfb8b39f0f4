/*
 * Exercises ThreadTable through StartWorkerThread, with workers that either block on a Gate until
 * the test opens it or probe their own slot from inside. The tests cover slot choice from the
 * lowest index, the -1 result when all slots are full, stop requests, and release keyed by a done
 * event, which leaves a reused slot alone.
 */
#include "runtime/thread_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace kv {
namespace {

struct Gate {
    ManualResetEvent open;
    // Counts the workers that have reached the gate.
    std::atomic<int> started{0};
};

void BlockUntilOpen(void* p) {
    auto* gate = static_cast<Gate*>(p);
    ++gate->started;
    gate->open.Wait();
}

struct SlotProbe {
    ThreadTable* table;
    // -2 marks "not yet run", distinct from the -1 that FindOwnSlot returns for no slot.
    std::atomic<int> slotSeen{-2};
    std::atomic<bool> hadEvents{false};
};

void RecordOwnSlot(void* p) {
    auto* probe = static_cast<SlotProbe*>(p);
    int slot = probe->table->FindOwnSlot();
    // Read from inside the worker, so the events must already be in place when proc starts.
    probe->hadEvents = slot >= 0 && probe->table->StopEvent(slot) && probe->table->DoneEvent(slot);
    probe->slotSeen = slot;
}

TEST(ThreadTable, WorkerFindsItsSlotAndEventsAtOnce) {
    ThreadTable table;
    SlotProbe probe{&table};
    int slot = StartWorkerThread(&table, RecordOwnSlot, &probe);
    // An empty table gives slot 0.
    ASSERT_EQ(slot, 0);
    table.WaitAndRelease(slot);
    EXPECT_EQ(probe.slotSeen.load(), 0);
    EXPECT_TRUE(probe.hadEvents.load());
    EXPECT_TRUE(table.IsSlotFree(0));
    EXPECT_EQ(table.DoneEvent(0), nullptr);
    EXPECT_FALSE(table.AnyBusy());
}

TEST(ThreadTable, AllSlotsBusyGivesMinusOneAndFinishedSlotsAreReused) {
    ThreadTable table;
    Gate gate;
    for (int i = 0; i < ThreadTable::kSlotCount; ++i) {
        ASSERT_EQ(StartWorkerThread(&table, BlockUntilOpen, &gate), i);
    }
    // One worker more than kSlotCount: the last finds no slot.
    EXPECT_EQ(StartWorkerThread(&table, BlockUntilOpen, &gate), -1);
    EXPECT_TRUE(table.AnyBusy());

    gate.open.Set();
    // Waiting on the done events, without releasing the slots, is enough for them to count as
    // free.
    for (int i = 0; i < ThreadTable::kSlotCount; ++i) table.DoneEvent(i)->Wait();
    EXPECT_FALSE(table.AnyBusy());

    // The lowest finished slot is taken first.
    Gate second;
    EXPECT_EQ(StartWorkerThread(&table, BlockUntilOpen, &second), 0);
    EXPECT_EQ(StartWorkerThread(&table, BlockUntilOpen, &second), 1);
    second.open.Set();
    // Releases the reused slots, whose new workers the open gate lets end, and the finished slots
    // alike.
    for (int i = 0; i < ThreadTable::kSlotCount; ++i) table.WaitAndRelease(i);
}

TEST(ThreadTable, StopRequestReachesTheWorker) {
    ThreadTable table;
    struct Ctx {
        ThreadTable* table;
        std::atomic<bool> stopped{false};
    } ctx{&table};
    int slot = StartWorkerThread(
        &table,
        [](void* p) {
            auto* c = static_cast<Ctx*>(p);
            auto stop = c->table->StopEvent(c->table->FindOwnSlot());
            stop->Wait();
            c->stopped = true;
        },
        &ctx);
    ASSERT_GE(slot, 0);
    table.RequestStop(slot);
    table.WaitAndRelease(slot);
    EXPECT_TRUE(ctx.stopped.load());
}

TEST(ThreadTable, OwnerNeverReleasesALaterWorkerOfItsSlot) {
    ThreadTable table;
    Gate first, second;
    std::shared_ptr<ManualResetEvent> firstDone, secondDone;
    first.open.Set();  // the first worker ends at once
    ASSERT_EQ(StartWorkerThread(&table, BlockUntilOpen, &first, &firstDone), 0);
    ASSERT_TRUE(firstDone);
    firstDone->Wait();
    // Before its owner releases it, the finished slot is taken by another worker.
    ASSERT_EQ(StartWorkerThread(&table, BlockUntilOpen, &second, &secondDone), 0);
    // firstDone no longer matches slot 0, so the second worker's entries stay.
    table.WaitAndRelease(0, firstDone);
    EXPECT_EQ(table.DoneEvent(0), secondDone);
    EXPECT_FALSE(table.IsSlotFree(0));
    second.open.Set();
    table.WaitAndRelease(0, secondDone);
    EXPECT_EQ(table.DoneEvent(0), nullptr);
}

TEST(ThreadTable, ThreadWithoutSlotFindsNone) {
    ThreadTable table;
    // The test thread was not started through the table.
    EXPECT_EQ(table.FindOwnSlot(), -1);
    // A null table yields -1 before any slot is sought.
    EXPECT_EQ(StartWorkerThread(nullptr, BlockUntilOpen, nullptr), -1);
}

}  // namespace
}  // namespace kv
