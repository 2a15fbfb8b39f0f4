#include "util/dynamic_library.h"

#include <dlfcn.h>

namespace kv {

void DynamicLibrary::Release() {
    if (handle != nullptr) ::dlclose(handle);
    handle = nullptr;
}

bool DynamicLibrary::Load() {
    Release();
    if (!path.IsNullOrEmpty()) handle = ::dlopen(path.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        errorText.Append(u"LoadLibrary failed for ");
        errorText += path;
        return false;
    }
    return true;
}

void* DynamicLibrary::GetFunction(const char16_t* name) {
    void* address = nullptr;
    if (handle != nullptr && name != nullptr) {
        address = ::dlsym(handle, Utf16ToUtf8(name).c_str());
    }
    if (address == nullptr) {
        errorText.Append(u"Cannot find function ");
        errorText.Append(name);
    }
    return address;
}

}  // namespace kv
