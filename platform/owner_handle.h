#pragma once

#include <cstddef>
#include <cstdint>

namespace kv::platform {

// The window a box, dialog or help page belongs to. Below the GUI layer it is an opaque value
// that only travels; the wx layer makes it from a window and turns it back
// (platform/wx/wx_owner.h). The default handle, or nullptr, names no window.
class OwnerHandle {
public:
    constexpr OwnerHandle() noexcept = default;
    constexpr OwnerHandle(std::nullptr_t) noexcept {}
    constexpr explicit OwnerHandle(std::uintptr_t value) noexcept : value_(value) {}

    constexpr std::uintptr_t Value() const noexcept { return value_; }
    constexpr bool IsNone() const noexcept { return value_ == 0; }
    friend constexpr bool operator==(OwnerHandle, OwnerHandle) noexcept = default;

private:
    std::uintptr_t value_ = 0;
};

}  // namespace kv::platform
