#pragma once

// The "A propos..." box: the program's name, release and build date.

#include <string>

#include "platform/owner_handle.h"

namespace kv {

// The box's text; the build date in the compiler's "Mmm dd yyyy" form.
std::u16string AboutText();
void ShowAboutBox(platform::OwnerHandle owner);

}  // namespace kv
