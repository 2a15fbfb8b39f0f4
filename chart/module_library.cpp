/*
 * Loads a shared library by absolute path and looks up its functions, appending an English text to
 * the error for each failure. ExecutableFolder finds the running program's directory from
 * /proc/self/exe.
 */
#include "chart/module_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace kv {

TextString ExecutableFolder() {
    std::string buffer(4096, '\0');
    // readlink adds no terminator and returns the length written. One byte is kept free, and
    // failure or a zero length gives an empty folder.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return TextString(u"");
    buffer.resize(static_cast<size_t>(n));
    const size_t slash = buffer.rfind('/');
    if (slash == std::string::npos) return TextString(u"");
    // A program at the root, such as "/prog", gives "/" rather than an empty folder.
    buffer.resize(slash == 0 ? 1 : slash);
    return TextString::FromUtf8(buffer);
}

ModuleLibrary::~ModuleLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

bool ModuleLibrary::Load() {
    // A later call reuses a handle that is already open. A relative path never reaches dlopen, so
    // it fails with the message.
    if (handle_ == nullptr && path_.IsAbsolutePath()) {
        handle_ = dlopen(path_.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle_ != nullptr) return true;
    errorText_.Append(u"LoadLibrary failed for ");
    errorText_ += path_;
    return false;
}

void* ModuleLibrary::GetFunction(const char16_t* name) {
    void* address = handle_ != nullptr ? dlsym(handle_, TextString(name).ToUtf8().c_str()) : nullptr;
    if (address == nullptr) {
        errorText_.Append(u"Cannot find function ");
        errorText_.Append(name);
    }
    return address;
}

}  // namespace kv
