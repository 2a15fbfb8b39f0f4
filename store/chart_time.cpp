/*
 * Moves a stored chart's universal and local dates together by a number of minutes, or restores
 * the chart's initial dates, then recomputes the chart on the process's thread table and updates
 * the entry's modified flag.
 */
#include "runtime/thread_table.h"
#include "store/chart_store.h"

namespace kv {

// Both dates are checked before either changes, so that an invalid one changes nothing.

bool ChartStore::MoveChartTime(int index, platform::OwnerHandle owner, double minutes) {
    ChartStoreEntry* entry = GetEntry(index);
    if (!entry) return false;
    // Zero minutes succeeds at once: there is no recompute, and the flag keeps its value.
    if (minutes == 0.0) return true;
    HoroscopeRecord& chart = entry->Chart();
    DateTime ut = chart.GetDateUt();
    DateTime local = chart.GetDateLocal();
    if (!ut.IsValid() || !local.IsValid()) return false;
    // Dates add in days, so 90 minutes give 0.0625.
    const double days = minutes / 1440.0;
    ut += days;
    local += days;
    chart.SetDateUt(ut);
    chart.SetDateLocal(local);
    if (!chart.Compute(owner, GetProcessThreadTable())) return false;
    entry->SetModified(ChartStoreEntry::kModified);
    return true;
}

bool ChartStore::ResetChartTime(int index, platform::OwnerHandle owner) {
    ChartStoreEntry* entry = GetEntry(index);
    if (!entry) return false;
    HoroscopeRecord& chart = entry->Chart();
    if (!chart.GetDateUt().IsValid() || !chart.GetDateLocal().IsValid()) return false;
    chart.SetDateUt(chart.GetInitialDateUt());
    chart.SetDateLocal(chart.GetInitialDateLocal());
    if (!chart.Compute(owner, GetProcessThreadTable())) return false;
    // Only an entry with a path is marked unmodified; one without a path keeps its flag.
    if (!entry->GetPath().IsNullOrBlank()) entry->SetModified(0);
    return true;
}

}  // namespace kv
