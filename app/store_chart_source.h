#pragma once

// The application's chart store as the charts a drawing reads. It looks the store up at each
// call, so a view or printout holding it sees charts added or removed meanwhile.

#include "drawing/chart_source.h"
#include "store/chart_store.h"

namespace kv {

class StoreChartSource final : public ChartSource {
  public:
    bool HasChartList() const override {
        const ChartStore* store = GetApplicationChartStore();
        return store != nullptr && store->HasList();
    }
    int Count() const override {
        const ChartStore* store = GetApplicationChartStore();
        return store != nullptr ? store->GetCount() : 0;
    }
    const HoroscopeRecord& ChartAt(int index) const override {
        return GetApplicationChartStore()->GetEntry(index)->Chart();
    }
};

}  // namespace kv
