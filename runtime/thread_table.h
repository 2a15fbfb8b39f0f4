#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <thread>

#include "runtime/manual_reset_event.h"

namespace kv {

using WorkerProc = void (*)(void* parameter);

// The process-wide table of worker slots. A slot is free when its done event is absent or
// signalled. Every worker of the program is started through it, finds its own slot by its
// thread id, polls its stop event and has its done event set when its procedure returns.
class ThreadTable {
public:
    static constexpr int kSlotCount = 255;

    ThreadTable() = default;
    ThreadTable(const ThreadTable&) = delete;
    ThreadTable& operator=(const ThreadTable&) = delete;
    // Running workers are not waited for.
    ~ThreadTable();

    // The slot of the calling thread, -1 when it has none.
    int FindOwnSlot() const;
    // The slot's events; null when the slot has none.
    std::shared_ptr<ManualResetEvent> StopEvent(int slot) const;
    std::shared_ptr<ManualResetEvent> DoneEvent(int slot) const;
    bool IsSlotFree(int slot) const;
    // True while any slot holds a worker whose done event is not signalled.
    bool AnyBusy() const;
    // Asks the slot's worker to stop.
    void RequestStop(int slot) const;
    // Waits for the slot's worker to end, then empties the slot's handle and event entries.
    void WaitAndRelease(int slot);
    // The same for the worker whose done event is given: once that worker has ended, the slot is
    // emptied only if it still belongs to it (a finished slot may already have been reused).
    void WaitAndRelease(int slot, const std::shared_ptr<ManualResetEvent>& done);

private:
    friend int StartWorkerThread(ThreadTable* table, WorkerProc proc, void* parameter,
                                 std::shared_ptr<ManualResetEvent>* done);
    bool IsSlotFreeLocked(int slot) const;

    mutable std::mutex mutex_;
    std::array<std::thread::id, kSlotCount> threadIds_{};
    std::array<std::unique_ptr<std::thread>, kSlotCount> threads_{};
    std::array<std::shared_ptr<ManualResetEvent>, kSlotCount> stopEvents_{};
    std::array<std::shared_ptr<ManualResetEvent>, kSlotCount> doneEvents_{};
};

// Starts proc(parameter) on a new thread in the first free slot. Returns the slot, or -1 when
// every slot is busy or the thread could not be created. The slot's id and events are in
// place before proc runs. done, when given, receives the worker's done event, taken with the
// slot, so that an owner who waits for the worker never mistakes a later worker of the slot
// for its own.
int StartWorkerThread(ThreadTable* table, WorkerProc proc, void* parameter,
                      std::shared_ptr<ManualResetEvent>* done = nullptr);

// The table of the process, set by the application object.
ThreadTable* GetProcessThreadTable();
void SetProcessThreadTable(ThreadTable* table);

}  // namespace kv
