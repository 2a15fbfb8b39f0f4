/*
 * Implements the module's common C exports over the single ModuleState returned by State().
 * LoadEphemeris opens the JPL file and sizes the position list to kBodyCount records,
 * ComputePositionList fills that list, and getPosition copies one record out by body name. Whether
 * the list exists serves as the module's loaded flag: without it, the count, id and name queries
 * answer as empty or not found. Unload resets every part of the state, and LoadEphemeris calls it
 * first, so a failed open never leaves an earlier file half in place.
 */
#include "ephemeris/jpl/strelon_exports.h"

#include <cstring>
#include <string>

#include "ephemeris/jpl/strelon_positions.h"
#include "ephemeris/jpl/strelon_state.h"
#include "ephemeris/module_common.h"
#include "util/code_page.h"

namespace {

using namespace kv;
using namespace kv::strelon;
using kv::ephemeris::CopyToBuffer;

void Unload(ModuleState& state) {
    state.file.Close();
    state.positions.reset();
    state.jplPath.clear();
    state.secondPath.clear();
}

std::u16string Title(int line) {
    // The header is read even after Close, so the titles of the last file opened are still
    // returned after an unload.
    const char* raw = State().file.Header().titles[line];
    // Title fields are fixed-width, so strnlen caps the read at jpl::kTitleLength in case there is
    // no terminating NUL, and the text is then converted from the ANSI code page.
    const std::size_t length = strnlen(raw, jpl::kTitleLength);
    return AnsiToUtf16(std::string_view(raw, length));
}

// Shared by the filtered and unfiltered getters, so both read the same list.
bool CopyRecord(const char16_t* name, PlanetPosition* out) {
    const ModuleState& state = State();
    if (!state.positions || out == nullptr || name == nullptr) return false;
    const int32_t index = BodyIndex(name);
    // Indexes below zero or past the end of the list are rejected before indexing.
    if (index < 0 || index >= int32_t(state.positions->size())) return false;
    *out = (*state.positions)[std::size_t(index)];
    return true;
}

}  // namespace

extern "C" {

// A failed load leaves the module unloaded: no file, no lists, no paths.
bool LoadEphemeris(const char16_t* jplFile, const char16_t* secondFile) {
    ModuleState& state = State();
    // The state is cleared before the path is checked, so even an empty path unloads the previous
    // file.
    Unload(state);
    if (jplFile == nullptr || *jplFile == u'\0') return false;
    std::string error;
    if (!state.file.Open(Utf16ToUtf8(jplFile), error)) return false;
    state.jplPath = jplFile;
    state.secondPath = secondFile != nullptr ? secondFile : u"";
    // Builds kBodyCount default records; from here on the module counts as loaded.
    state.positions.emplace(std::size_t(kBodyCount));
    return true;
}

void FreeEphemeris() { Unload(State()); }

bool getInfos(char16_t* info1, int32_t capacity1, char16_t* info2, int32_t capacity2,
              char16_t* info3, int32_t capacity3) {
    CopyToBuffer(Title(0), info1, capacity1);
    CopyToBuffer(Title(1), info2, capacity2);
    CopyToBuffer(Title(2), info3, capacity3);
    return true;
}

int32_t getPlanetCount() { return State().positions ? kBodyCount : 0; }

int32_t getPlanetId(const char16_t* name) {
    if (!State().positions || name == nullptr) return kBodyNotFound;
    return BodyIndex(name);
}

bool getPlanetName(int32_t index, char16_t* buffer, int32_t capacity) {
    const char16_t* name = State().positions ? BodyName(index) : nullptr;
    CopyToBuffer(name != nullptr ? name : u"NOT FOUND", buffer, capacity);
    return name != nullptr;
}

bool computePositions(double jd, double jdEquinox) {
    return ComputePositionList(jd, jdEquinox, nullptr);
}

bool computePositionsFilter(double jd, double jdEquinox, const char16_t* filter) {
    const ephemeris::BodyFilter bodies(filter);
    return ComputePositionList(jd, jdEquinox, &bodies);
}

bool getPosition(const char16_t* name, PlanetPosition* out) { return CopyRecord(name, out); }

bool getPositionFilter(const char16_t* name, PlanetPosition* out) { return CopyRecord(name, out); }

}  // extern "C"
