#pragma once

// The two small period reports: the primary directions of a chart as DOS text, and a list of
// dasa periods as RTF.

#include "chart/dasa_period.h"
#include "chart/primary_directions.h"
#include "platform/system_values_port.h"
#include "settings/aspect_list.h"
#include "util/shared.h"

namespace kv {

class TextBuffer;
struct OptionsRecord;

// Clears the buffer and writes the title (when given) in the title style range, then under a
// year header for each new year one line a direction: the two bodies, the aspect, the arc and
// the date, tab-separated and filled with blanks in columns; then the count. False, the
// buffer left empty, without an aspect list, a direction list or an options record; false
// also when an append failed (the writer still goes to the end).
bool CreateDirectionsReport(const char16_t* title, const AspectList* aspects,
                            const PrimaryDirectionList* directions, Shared<OptionsRecord> options,
                            TextBuffer* buffer, platform::DeviceMetrics& dc);

// Clears the buffer and writes, as RTF, the title (when given) and for each period its dates
// and length in days in bold, then the lords of its three levels. False, the buffer left
// empty, without a period or without an options record; false also when an append failed.
bool CreateDasaReport(const DasaPeriodList* periods, Shared<OptionsRecord> options,
                      const char16_t* title, TextBuffer* buffer, platform::DeviceMetrics& dc);

}  // namespace kv
