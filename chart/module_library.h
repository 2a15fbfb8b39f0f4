#pragma once

// A shared library loaded by absolute path (dlopen, RTLD_NOW | RTLD_LOCAL), released by the
// destructor. Failures append fixed English texts to the error text, as the module loader
// reports them.

#include "util/text_string.h"

namespace kv {

// The folder of the running executable, without a trailing "/"; empty when unknown.
TextString ExecutableFolder();

class ModuleLibrary {
public:
    explicit ModuleLibrary(const TextString& path) : path_(path), errorText_(u"") {}
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // Refuses a relative path: the system's library search must never choose the module.
    // On failure appends "LoadLibrary failed for " and the path.
    bool Load();
    // Null, with "Cannot find function " and the name appended, when missing.
    void* GetFunction(const char16_t* name);
    TextString GetError() const { return errorText_; }

private:
    TextString path_;
    TextString errorText_;
    void* handle_ = nullptr;
};

}  // namespace kv
