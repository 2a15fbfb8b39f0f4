#pragma once

#include <cstdint>

#include "platform/owner_handle.h"

class wxWindow;

namespace kv::platform {

inline OwnerHandle OwnerOf(const wxWindow* window) {
    return OwnerHandle(reinterpret_cast<std::uintptr_t>(window));
}

// The window of an owner handle made by OwnerOf; null for a handle that names none.
inline wxWindow* WindowOf(OwnerHandle owner) {
    return reinterpret_cast<wxWindow*>(owner.Value());
}

}  // namespace kv::platform
