#pragma once

#include <wx/font.h>

#include <string>

#include "platform/logical_font.h"

namespace kv::platform {

// The one mapping of a logical font onto the system's fonts, for measuring and drawing alike.
// The face is fontconfig's nearest installed face to the record's face name, family bits,
// weight and slant. The size is the record's height taken as the character height in pixels
// of a device of pixelsPerInch (so -12 at 96 is 9 points); a height of 0 gives 12 points.
// Weight 0 is normal; italic, underline and strike-out carry over.
wxFont ToWxFont(const LogicalFont& font, double pixelsPerInch);

// The face that ToWxFont uses: fontconfig's nearest match (UTF-8).
std::string NearestFace(const LogicalFont& font);

}  // namespace kv::platform
