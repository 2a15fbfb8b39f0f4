#pragma once

// "Convertir en...": the active results window's report written to a file the user names, in
// RTF, HTML or text; a wheel or dasa window saves its drawing as an image instead.

#include <cstdint>
#include <string>

#include "platform/window_message_port.h"
#include "reports/output_layer.h"

namespace kv {

class ApplicationObjects;
class TMDIKelvoraChild;

struct ConvertTarget {
    std::u16string path;
    OutputKind kind = OutputKind::Rtf;
    bool operator==(const ConvertTarget&) const = default;
};

// The file and output kind for a name chosen with the dialog's filter (1 to 6). A file name
// without extension takes the filter's (".rtf", ".html" or ".txt"); the extension, in any
// case, then gives the kind, the filter choosing between the RTF and between the text kinds.
ConvertTarget ChooseConvertTarget(std::u16string path, int filterIndex);

// The command on the active child, of the kind and internal chart the frame passes (None and
// -1 without one). Always false, as the command's own result.
bool ConvertWindowContent(int32_t chart, platform::ChartWindowKind kind,
                          TMDIKelvoraChild* active, ApplicationObjects& app);

}  // namespace kv
