#pragma once

#include <memory>

#include "settings/fixed_star.h"
#include "settings/record_list.h"
#include "util/shared.h"

namespace kv {

class OptionsRecord;

// The star catalogue, owned by the application while it runs.
class StarList : public RecordList<FixedStar> {};

// The catalogue at path, loaded as RecordList::Load does; null when the path is null or
// empty, or the file is missing, wrongly sized or empty. Shows nothing: the program then
// runs without stars.
[[nodiscard]] std::unique_ptr<StarList> LoadStarsFile(const char16_t* path);
// The same for the star-file path of the options; null also when the holder or its record
// is missing.
[[nodiscard]] std::unique_ptr<StarList> LoadStarsFile(Shared<OptionsRecord> holder);

}  // namespace kv
