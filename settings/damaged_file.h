#pragma once

// Damaged settings files are kept: renamed "<path>.bad-YYYYMMDD-HHMMSS" before the defaults
// take their place.

#include "platform/owner_handle.h"
#include "util/text_string.h"

namespace kv {

// Renames the file aside; its new path in *movedTo. False when it could not be renamed.
[[nodiscard]] bool MoveDamagedFileAside(const TextString& path, TextString* movedTo = nullptr);

// For a list file that exists but gave no record: moves it aside and says so (a warning with
// the new path). True when there is nothing left in the way of the defaults (no file, an
// empty one, or one moved aside); false when a damaged file could not be moved, or the name
// is no regular file, which the defaults then must not replace.
[[nodiscard]] bool SetDamagedListFileAside(const TextString& path, platform::OwnerHandle owner);

}  // namespace kv
