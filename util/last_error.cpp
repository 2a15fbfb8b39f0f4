/*
 * Keeps one code and text per thread and copies the code into errno; the text is returned only
 * while errno still equals that nonzero code.
 */
#include "util/last_error.h"

#include <cerrno>
#include <utility>

namespace kv {
namespace {

struct Recorded {
    int code = 0;
    std::string text;
};
thread_local Recorded t_recorded;

}  // namespace

void RecordLastError(int code, std::string text) {
    t_recorded = {code, std::move(text)};
    errno = code;
}

std::string RecordedLastErrorText() {
    if (t_recorded.code == 0 || errno != t_recorded.code) return {};
    return t_recorded.text;
}

void ClearLastError() {
    t_recorded = {};
    errno = 0;
}

}  // namespace kv
