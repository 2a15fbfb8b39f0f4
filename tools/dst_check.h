#pragma once

#include <cstdint>
#include <cstdio>

namespace kv {

// The basic check of a daylight-saving table read from the stream's position: a file length
// that is a whole number of 616-byte periods (0 passes), then for each period an end not
// before its start, a correction from -14 to 12 hours (legal times from UTC-12 to UTC+14)
// unless it is local mean time (7777 hours), and a start equal to the previous period's end. *count receives the number
// of periods that passed, which is the position of the faulty one. With showBoxes, a faulty
// period is reported in an error box owned by the tools' main window, captioned with its
// position; a file of the wrong length fails without a box.
[[nodiscard]] bool CheckDstCorrectionFile(std::FILE* stream, long* count, bool showBoxes);

}  // namespace kv
