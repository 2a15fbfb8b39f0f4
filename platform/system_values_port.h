#pragma once

#include <cstdint>

namespace kv::platform {

struct ScreenRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the program reads of the display: the work area of the screen, the pixels per inch of
// the screen, the system colours (0x00BBGGRR, by the system colour index).
class SystemValuesPort {
public:
    virtual ~SystemValuesPort() = default;
    virtual ScreenRect WorkArea() = 0;
    virtual int PixelsPerInchY() = 0;
    virtual uint32_t SystemColour(int index) = 0;
};

// The installed port; the default one gives fixed values (a 1280 x 1024 work area, 96 pixels
// per inch, the classic system colours), which is what tests see.
SystemValuesPort& GetSystemValuesPort();
void SetSystemValuesPort(SystemValuesPort* port);

}  // namespace kv::platform
