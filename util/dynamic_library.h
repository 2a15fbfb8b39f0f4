#pragma once

// Owner of one loaded shared library (dlopen with RTLD_NOW | RTLD_LOCAL). Failures are
// collected as fixed English texts in the error text, back to back, never cleared; each also
// records the loader's own text as the thread's last error (util/last_error.h).

#include "util/text_string.h"

namespace kv {

class DynamicLibrary {
  public:
    // keepLoaded: the library stays mapped after its release (RTLD_NODELETE), for a library
    // that registers what cannot be unregistered.
    explicit DynamicLibrary(const char16_t* path, bool keepLoaded = false)
        : path(path), errorText(u""), keepLoaded(keepLoaded) {}
    ~DynamicLibrary() { Release(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads by path (a name without "/" goes through the system's library search). A
    // library already loaded by this object is released first. On failure appends
    // "LoadLibrary failed for " and the path.
    [[nodiscard]] bool Load();
    // The export's address, valid while this object lives; null (and "Cannot find
    // function " and the name appended) when missing or not loaded.
    void* GetFunction(const char16_t* name);
    TextString GetError() const { return errorText; }
    bool IsLoaded() const { return handle != nullptr; }

  private:
    void Release();

    TextString path;
    TextString errorText;
    bool keepLoaded;
    void* handle = nullptr;
};

}  // namespace kv
