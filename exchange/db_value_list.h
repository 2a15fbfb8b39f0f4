#pragma once

// The value list of one chart: the 1,011 named values a database mapping can send to a
// column, in a fixed order with fixed English names, taken from a computed chart and the
// options (ayanamsa zero date, house system).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/horoscope_record.h"
#include "exchange/db_value.h"
#include "settings/options_record.h"

namespace kv {

inline constexpr int kDbValueCount = 1011;

// The names of the list in list order (built once, shared by every list).
const std::vector<std::u16string>& DbValueNames();

class DbValueList {
  public:
    int Count() const { return static_cast<int>(values_.size()); }
    DbValue& At(int position) { return values_[position]; }
    const DbValue& At(int position) const { return values_[position]; }

    // The first value whose name equals `name` exactly (units and case); null for none.
    // The names are indexed once for all lists.
    DbValue* Find(std::u16string_view name);

  private:
    friend std::unique_ptr<DbValueList> BuildDbValueList(const HoroscopeRecord&,
                                                         const OptionsRecord&);
    std::vector<DbValue> values_;
};

// Every value of the chart, in list order. Doubles that are undefined or missing are plus
// infinity (bound as NULL); null only when memory runs out.
[[nodiscard]] std::unique_ptr<DbValueList> BuildDbValueList(const HoroscopeRecord& chart,
                                                            const OptionsRecord& options);

}  // namespace kv
