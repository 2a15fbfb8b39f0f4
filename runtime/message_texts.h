#pragma once

#include <string_view>

#include "platform/message_port.h"
#include "platform/owner_handle.h"
#include "runtime/string_ids.h"

namespace kv {

// Text of string-table entry id (at most 298 units), in one of two buffers of the calling
// thread used in turn, so that a message text and then its caption stay valid together for
// one message box. An id the table lacks gives the empty text.
const char16_t* LoadResString(int id);

// Loads entry id into out (at most capacity - 2 units and the terminator); nothing for a
// null out or a capacity below 1.
void LoadResStringInto(int id, char16_t* out, int capacity);

// Shows a box through the message port, its text and caption from the string table; the
// second form takes a text of the caller's (a path, a worker's error). The calling thread's
// string buffers are left alone.
platform::MessageAnswer ShowBox(
    platform::OwnerHandle owner, StringId text, StringId caption, platform::MessageIcon icon,
    platform::MessageButtons buttons = platform::MessageButtons::Ok,
    platform::MessageDefault defaultButton = platform::MessageDefault::First);
platform::MessageAnswer ShowBox(
    platform::OwnerHandle owner, std::u16string_view text, StringId caption,
    platform::MessageIcon icon, platform::MessageButtons buttons = platform::MessageButtons::Ok,
    platform::MessageDefault defaultButton = platform::MessageDefault::First);

// When the calling thread's last system error (errno) is not 0: shows its text in an error box
// captioned "GetLastError" (": " and name appended when given), clears it and returns true.
// Returns false and shows nothing when it is 0.
bool ShowLastError(const char16_t* name);

}  // namespace kv
