#pragma once

namespace kv {

// Text of string-table entry id (at most 298 units), in one of two buffers of the calling
// thread used in turn, so that a message text and then its caption stay valid together for
// one message box. An id the table lacks gives the empty text.
const char16_t* LoadResString(int id);

// Loads entry id into out (at most capacity - 2 units and the terminator); nothing for a
// null out or a capacity below 1.
void LoadResStringInto(int id, char16_t* out, int capacity);

// When the calling thread's last system error (errno) is not 0: shows its text in an error box
// captioned "GetLastError" (": " and name appended when given), clears it and returns true.
// Returns false and shows nothing when it is 0.
bool ShowLastError(const char16_t* name);

}  // namespace kv
