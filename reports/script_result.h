#pragma once

namespace kv {

class TextBuffer;

// Rebuilds a finished script's output for the script-result view: the same text as plain
// text in a fresh buffer (100,000 bytes, growth 5,000) with one style range {0, end, 0} over
// all of it in the global text font; the ranges the script recorded are dropped. False, the
// buffer as it was, for a null buffer or when memory runs out.
bool PrepareResultText(TextBuffer* buffer);

}  // namespace kv
