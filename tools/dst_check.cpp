/*
 * Checks a stream of daylight-saving periods stored as raw fixed-size records. The file's size
 * must first be a whole number of records; then each record is read in turn and checked for order,
 * correction range and continuity with the one before. The first failing record stops the walk.
 * Fail can show a box captioned with that record's position, and it returns false in every case.
 */
#include "tools/dst_check.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>

#include "runtime/message_texts.h"
#include "settings/dst_correction.h"
#include "tools/tools_commands.h"
#include "util/text_string.h"

namespace kv {
namespace {

bool Fail(StringId error, long position, bool showBoxes) {
    if (showBoxes) {
        TextString caption;
        caption.Format(LoadResString(kStrRecordNumberError), position);
        platform::ShowMessage(tools::MainFrame(), LoadResString(error), caption.View(),
                              platform::MessageIcon::Error);
    }
    return false;
}

}  // namespace

bool CheckDstCorrectionFile(std::FILE* stream, long* count, bool showBoxes) {
    if (stream == nullptr) return false;
    long counted = 0;
    if (count != nullptr) *count = 0;
    struct stat st {};
    // fstat gives the size of the whole file behind the stream, not only the part after the
    // stream's current position.
    if (fstat(fileno(stream), &st) != 0 || st.st_size % sizeof(DstCorrection) != 0) return false;

    DstCorrection previous;
    unsigned char bytes[sizeof(DstCorrection)];
    for (;;) {
        // A read that ends cleanly at end of file passes the check, and a read error fails it. An
        // empty file passes with a count of 0.
        if (std::fread(bytes, 1, sizeof bytes, stream) != sizeof bytes) return std::ferror(stream) == 0;
        DstCorrection period;
        std::memcpy(static_cast<void*>(&period), bytes, sizeof bytes);
        double hours = 0.0;
        // Only this exact marker value of hours skips the range test below.
        const bool localMeanTime = period.correction.GetHoursTo(&hours) &&
                                   hours == DstCorrection::kLocalMeanTime;
        const double correction = period.correction.GetHours();  // plus infinity when undefined
        // A faulty period is reported with counted, the number of periods that passed before it.
        // For example, a third period that fails gives position 2.
        if (period.start > period.end) return Fail(kStrEndBeforeStart, counted, showBoxes);
        // Legal times run from 12 hours behind universal time to 14 ahead (Kiribati's UTC+14):
        // the corrections, their opposites, from -14 to 12 hours.
        if ((correction > 12.0 || correction < -14.0 || std::isnan(correction)) && !localMeanTime)
            return Fail(kStrBadTimeCorrection, counted, showBoxes);
        // previous is read only after one period has been accepted, so its default value never
        // matters.
        if (counted > 0 && !(period.start == previous.end))
            return Fail(kStrStartEndMismatch, counted, showBoxes);
        previous = period;
        ++counted;
        if (count != nullptr) *count = counted;
    }
}

}  // namespace kv
