#pragma once

// What a chart is computed from, besides the options: who, where and when.

#include "chart/person.h"
#include "settings/birth_place.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

struct ChartInputs {
    Person person;
    BirthPlace place;
    TextString state, country;  // kept up to 254 units, cut on a character boundary
    DateTime universal, local;
    RoddenRating rodden;
};

// What setting new inputs does to a chart's initial dates: they become the new dates, or
// they are kept when valid.
enum class InitialDates { kKeep, kReplace };

}  // namespace kv
