/*
 * Keeps one process-wide handle on a dynamically loaded ephemeris module and its six exported
 * functions, all behind one mutex. Loading first releases any module held, then builds an absolute
 * path from a folder and the configured kind's file name. It then loads the library, binds every
 * export and calls the module's LoadEphemeris, and any failure clears all pointers and reports the
 * text through Fail. EphemerisSession takes the same mutex in its constructor, so its calls read
 * the pointers without locking again. Loading and unloading wait until no session is open.
 */
#include "chart/ephemeris_binding.h"

#include <memory>

#include "util/code_page.h"
#include "util/directory_listing.h"
#include "util/dynamic_library.h"

namespace kv {
namespace {

// Outside the lock the six pointers are either all set or all null, and each session call tests
// its own pointer.
struct Binding {
    std::mutex mutex;
    std::unique_ptr<DynamicLibrary> library;
    LoadEphemerisFn loadEphemeris = nullptr;
    FreeEphemerisFn freeEphemeris = nullptr;
    ComputePositionsFn computePositions = nullptr;
    ComputePositionsFilterFn computePositionsFilter = nullptr;
    GetPositionFn getPosition = nullptr;
    GetPositionFilterFn getPositionFilter = nullptr;

    // Caller holds the mutex.
    void Clear() {
        loadEphemeris = nullptr;
        freeEphemeris = nullptr;
        computePositions = nullptr;
        computePositionsFilter = nullptr;
        getPosition = nullptr;
        getPositionFilter = nullptr;
        library.reset();
    }

    void Release() {
        // FreeEphemeris runs only for a module whose exports were bound; after a failed load the
        // pointers are already null, so Release only clears.
        if (library && freeEphemeris != nullptr) freeEphemeris();
        Clear();
    }

    bool IsBound() const { return library != nullptr; }
};

// Never destroyed: a module must not be unloaded behind threads still running at exit.
Binding& TheBinding() {
    static Binding* binding = new Binding;
    return *binding;
}

// Copies at most kModuleErrorUnits units into the caller's buffer when there is one. It always
// returns false, so callers can return its result directly.
bool Fail(char16_t* error, const TextString& text) {
    if (error != nullptr) CopyBounded(error, text.GetBuffer(), kModuleErrorUnits);
    return false;
}

// Looks the export up by name and casts it to the expected signature; the pointer is stored even
// when the lookup returns null.
template <typename Fn>
bool Bind(DynamicLibrary& library, const char16_t* name, Fn* out) {
    *out = reinterpret_cast<Fn>(library.GetFunction(name));
    return *out != nullptr;
}

}  // namespace

const char16_t* EphemerisModuleFileName(int16_t kind) {
    switch (static_cast<EphemerisModuleKind>(kind)) {
        case EphemerisModuleKind::LowPrecision: return u"libdunvale.so";
        case EphemerisModuleKind::Series: return u"libquiralt.so";
        case EphemerisModuleKind::JplFiles: return u"libstrelon.so";
        default: return nullptr;
    }
}

bool LoadEphemerisModule(const EphemerisSettings& settings, char16_t* error) {
    return LoadEphemerisModuleFrom(GetProgramFolder(), settings, error);
}

bool LoadEphemerisModuleFrom(const TextString& folder, const EphemerisSettings& settings,
                             char16_t* error) {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    // The lock is held for the whole load, so no session sees a half-bound module. Releasing first
    // means a failure below leaves nothing bound rather than the previous module.
    b.Release();

    const int16_t kind = settings.GetModuleKind();
    const char16_t* fileName = EphemerisModuleFileName(kind);
    if (fileName == nullptr) return Fail(error, TextString(u"FATAL ERROR: Unknown ephemeris type!"));

    TextString path(folder);
    path.AppendWithSeparator(fileName, u"/");
    // A relative path would resolve against the current folder, which scripts may change:
    // only an absolute one is handed to the loader.
    if (!path.IsAbsolutePath()) {
        TextString text(u"LoadLibrary failed for ");
        text += path;
        return Fail(error, text);
    }
    b.library = std::make_unique<DynamicLibrary>(path.GetBuffer());
    if (!b.library->Load()) {
        const TextString text = b.library->GetError();
        b.Clear();
        return Fail(error, text);
    }
    DynamicLibrary& lib = *b.library;
    // The chain stops at the first missing export, and the library's error text then names that
    // export.
    if (!Bind(lib, u"LoadEphemeris", &b.loadEphemeris) ||
        !Bind(lib, u"FreeEphemeris", &b.freeEphemeris) ||
        !Bind(lib, u"computePositions", &b.computePositions) ||
        !Bind(lib, u"computePositionsFilter", &b.computePositionsFilter) ||
        !Bind(lib, u"getPosition", &b.getPosition) ||
        !Bind(lib, u"getPositionFilter", &b.getPositionFilter)) {
        const TextString text = lib.GetError();
        b.Clear();
        return Fail(error, text);
    }

    const TextString jplFile = settings.GetJplFile();
    const bool jpl = kind == static_cast<int16_t>(EphemerisModuleKind::JplFiles);
    // Only the JPL kind receives a data file path; the other kinds get null for both arguments.
    const bool loaded = jpl ? b.loadEphemeris(jplFile.GetBuffer(), nullptr)
                            : b.loadEphemeris(nullptr, nullptr);
    if (!loaded) {
        b.Clear();
        return Fail(error, TextString(jpl ? u"Error loading strelon.dll"
                                          : u"Error loading ephemeris dll"));
    }
    return true;
}

bool UnloadEphemerisModule() {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    b.Release();
    return true;
}

// Blocks until no load, unload or other session holds the mutex. std::mutex is not recursive, so a
// thread holding a session must not load or unload.
EphemerisSession::EphemerisSession() : lock_(TheBinding().mutex) {}

bool EphemerisSession::IsBound() const { return TheBinding().IsBound(); }

bool EphemerisSession::ComputePositions(double jd, double jdEquinox) {
    const Binding& b = TheBinding();
    // The pointer check makes an unbound module return false instead of calling through null.
    return b.computePositions != nullptr && b.computePositions(jd, jdEquinox);
}

bool EphemerisSession::GetPosition(const char16_t* name, PlanetPosition* out) {
    const Binding& b = TheBinding();
    return b.getPosition != nullptr && b.getPosition(name, out);
}

bool EphemerisSession::ComputePositionsFilter(double jd, double jdEquinox,
                                              const char16_t* filter) {
    const Binding& b = TheBinding();
    return b.computePositionsFilter != nullptr && b.computePositionsFilter(jd, jdEquinox, filter);
}

bool EphemerisSession::GetPositionFilter(const char16_t* name, PlanetPosition* out) {
    const Binding& b = TheBinding();
    return b.getPositionFilter != nullptr && b.getPositionFilter(name, out);
}

}  // namespace kv
