/*
 * Keeps a fixed table of worker slots, each with a thread, its id, and shared stop and done
 * events, all guarded by one mutex, together with an atomic process-wide pointer to the table.
 * StartWorkerThread takes the lowest free slot under the lock and starts a thread that first takes
 * the same lock, so the slot is filled in before the worker runs. A worker sets its done event
 * when its procedure returns. WaitAndRelease waits on that event, empties the slot under the lock,
 * then joins the thread once the lock is dropped.
 */
#include "runtime/thread_table.h"

#include <atomic>
#include <system_error>

namespace kv {
namespace {
// Null until SetProcessThreadTable is called; atomic so that any thread may read it without the
// table's lock.
std::atomic<ThreadTable*> g_table{nullptr};
}

ThreadTable* GetProcessThreadTable() { return g_table.load(); }
void SetProcessThreadTable(ThreadTable* table) { g_table.store(table); }

ThreadTable::~ThreadTable() {
    for (auto& t : threads_) {
        // A joinable std::thread destroyed without join or detach calls std::terminate.
        if (t && t->joinable()) t->detach();
    }
}

// The caller must hold mutex_ and pass a slot in range.
bool ThreadTable::IsSlotFreeLocked(int slot) const {
    const auto& done = doneEvents_[slot];
    return !done || done->IsSet();
}

bool ThreadTable::IsSlotFree(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return false;
    std::lock_guard lock(mutex_);
    return IsSlotFreeLocked(slot);
}

bool ThreadTable::AnyBusy() const {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kSlotCount; ++i) {
        if (!IsSlotFreeLocked(i)) return true;
    }
    return false;
}

int ThreadTable::FindOwnSlot() const {
    const auto self = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kSlotCount; ++i) {
        if (threadIds_[i] == self) return i;
    }
    return -1;
}

std::shared_ptr<ManualResetEvent> ThreadTable::StopEvent(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    std::lock_guard lock(mutex_);
    return stopEvents_[slot];
}

std::shared_ptr<ManualResetEvent> ThreadTable::DoneEvent(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    std::lock_guard lock(mutex_);
    return doneEvents_[slot];
}

void ThreadTable::RequestStop(int slot) const {
    if (auto stop = StopEvent(slot)) stop->Set();
}

void ThreadTable::WaitAndRelease(int slot) { WaitAndRelease(slot, DoneEvent(slot)); }

void ThreadTable::WaitAndRelease(int slot, const std::shared_ptr<ManualResetEvent>& done) {
    if (slot < 0 || slot >= kSlotCount) return;
    // Waits without the lock, because the table's other calls and each new worker's start need it.
    if (done) done->Wait();
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard lock(mutex_);
        if (doneEvents_[slot] != done) return;  // reused: its old thread was detached then
        // Moved out so that the join below happens after the lock is dropped.
        thread = std::move(threads_[slot]);
        doneEvents_[slot].reset();
        stopEvents_[slot].reset();
    }
    if (thread && thread->joinable()) {
        if (thread->get_id() == std::this_thread::get_id()) {
            // A worker releasing its own slot cannot join itself, since std::thread::join would
            // throw.
            thread->detach();
        } else {
            thread->join();
        }
    }
}

int StartWorkerThread(ThreadTable* table, WorkerProc proc, void* parameter,
                      std::shared_ptr<ManualResetEvent>* doneOut) {
    // Cleared first, so every failure leaves the caller without an event.
    if (doneOut) doneOut->reset();
    if (!table || !proc) return -1;
    std::lock_guard lock(table->mutex_);
    int slot = -1;
    // The lowest free slot wins: with slots 0 and 1 busy and slot 2 finished, slot 2 is taken.
    for (int i = 0; i < ThreadTable::kSlotCount; ++i) {
        if (table->IsSlotFreeLocked(i)) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return -1;

    // New events on each start, so a done event held for an earlier worker never matches this one.
    auto stop = std::make_shared<ManualResetEvent>();
    auto done = std::make_shared<ManualResetEvent>();
    std::unique_ptr<std::thread> thread;
    try {
        // The worker takes the table's lock before it runs, so it starts only once its
        // slot is filled in below.
        thread = std::make_unique<std::thread>([table, proc, parameter, done] {
            { std::lock_guard gate(table->mutex_); }
            proc(parameter);
            done->Set();
        });
    } catch (const std::system_error&) {
        // The slot is left as it was.
        return -1;
    }
    // A finished worker that has not been released still holds its thread, which is detached
    // before being replaced.
    if (auto& old = table->threads_[slot]; old && old->joinable()) old->detach();
    table->threadIds_[slot] = thread->get_id();
    table->threads_[slot] = std::move(thread);
    table->stopEvents_[slot] = std::move(stop);
    // Copied before the move below leaves done empty.
    if (doneOut) *doneOut = done;
    table->doneEvents_[slot] = std::move(done);
    return slot;
}

}  // namespace kv
