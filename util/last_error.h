#pragma once

// The text of the calling thread's last failure where errno says too little: dlopen and dlsym
// set no errno, so a failed load records the loader's own text here, with an errno code, for
// the error box to show. The text counts only while errno still holds its code.

#include <string>

namespace kv {

// Sets errno to code and keeps text (UTF-8) as that failure's description.
void RecordLastError(int code, std::string text);
// The recorded text when errno still holds the code recorded with it; empty otherwise.
std::string RecordedLastErrorText();
// Sets errno to 0 and forgets the recorded text.
void ClearLastError();

}  // namespace kv
