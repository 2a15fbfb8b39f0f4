#pragma once

#include <cstdint>
#include <string_view>

#include "platform/logical_font.h"

namespace kv::platform {

struct ScreenRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TextSize {
    int32_t width = 0, height = 0;
};

// What text measures on a device: its pixels per inch across and down, and the extent of a
// text set in a logical font (the width of the text and the height of a line, in pixels).
class DeviceMetrics {
public:
    virtual ~DeviceMetrics() = default;
    virtual int PixelsPerInchX() = 0;
    virtual int PixelsPerInchY() = 0;
    // False, the extent untouched, when the font cannot be made or the text not measured.
    virtual bool TextExtent(const LogicalFont& font, std::u16string_view text,
                            TextSize& extent) = 0;
};

// What the program reads of the display: the work area of the screen, its metrics, the system
// colours (0x00BBGGRR, by the system colour index).
class SystemValuesPort : public DeviceMetrics {
public:
    virtual ScreenRect WorkArea() = 0;
    virtual uint32_t SystemColour(int index) = 0;
};

// The installed port. The default one gives fixed values, which is what tests see: a
// 1280 x 1024 work area, 96 pixels per inch both ways, the classic system colours, and fixed
// text metrics: a line is h = |font height| pixels high (16, 12 points, for height 0) and every
// UTF-16 unit h / 2 pixels wide (the width truncated once for the whole text).
SystemValuesPort& GetSystemValuesPort();
void SetSystemValuesPort(SystemValuesPort* port);

}  // namespace kv::platform
