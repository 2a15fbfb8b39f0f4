#pragma once

#include "platform/system_values_port.h"

namespace kv::platform {

// A system-values port for tests that change a few of the display's answers: every call goes
// to the port installed before it unless a subclass overrides it. Installs itself for its
// lifetime and puts the earlier port back.
class ScopedSystemValues : public SystemValuesPort {
public:
    ScopedSystemValues() : base_(GetSystemValuesPort()) { SetSystemValuesPort(this); }
    ~ScopedSystemValues() override { SetSystemValuesPort(&base_); }
    ScopedSystemValues(const ScopedSystemValues&) = delete;
    ScopedSystemValues& operator=(const ScopedSystemValues&) = delete;

    ScreenRect WorkArea() override { return base_.WorkArea(); }
    uint32_t SystemColour(int index) override { return base_.SystemColour(index); }
    int PixelsPerInchX() override { return base_.PixelsPerInchX(); }
    int PixelsPerInchY() override { return base_.PixelsPerInchY(); }
    bool TextExtent(const LogicalFont& font, std::u16string_view text, TextSize& extent) override {
        return base_.TextExtent(font, text, extent);
    }

private:
    SystemValuesPort& base_;
};

}  // namespace kv::platform
