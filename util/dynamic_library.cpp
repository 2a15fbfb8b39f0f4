/*
 * Loads a shared library, looks up its exports and releases it through dlopen, dlsym and dlclose;
 * each failure records a last error and appends a fixed text to errorText.
 */
#include "util/dynamic_library.h"

#include <dlfcn.h>

#include <cerrno>

#include "util/last_error.h"

namespace kv {

void DynamicLibrary::Release() {
    // handle is reset even when it was already null, so Release can run any number of times, the
    // destructor included.
    if (handle != nullptr) ::dlclose(handle);
    handle = nullptr;
}

bool DynamicLibrary::Load() {
    Release();
    const int flags = RTLD_NOW | RTLD_LOCAL | (keepLoaded ? RTLD_NODELETE : 0);
    const char* loader = nullptr;
    if (!path.IsNullOrEmpty()) {
        handle = ::dlopen(path.ToUtf8().c_str(), flags);
        // The loader's text is read at once, because the next dl call would replace it.
        if (handle == nullptr) loader = ::dlerror();
    }
    if (handle == nullptr) {
        RecordLastError(ELIBACC, loader ? loader : "no library path");
        errorText.Append(u"LoadLibrary failed for ");
        errorText += path;
        return false;
    }
    return true;
}

void* DynamicLibrary::GetFunction(const char16_t* name) {
    void* address = nullptr;
    if (handle != nullptr && name != nullptr) {
        ::dlerror();
        address = ::dlsym(handle, Utf16ToUtf8(name).c_str());
    }
    if (address == nullptr) {
        const char* loader = handle != nullptr ? ::dlerror() : nullptr;
        RecordLastError(ELIBACC, loader ? loader : "no library loaded");
        errorText.Append(u"Cannot find function ");
        errorText.Append(name);
    }
    return address;
}

}  // namespace kv
