#pragma once

#include "settings/birth_place.h"
#include "settings/record_list.h"

namespace kv {

// The cities of one country or state folder.
class CityFile : public RecordList<BirthPlace> {
  public:
    static constexpr const char16_t* kFileName = u"lonlat.kvr";
};

}  // namespace kv
