/*
 * Implements EphemerisForm over a private copy of the module settings: Fill reads the live record,
 * Store checks the fields and writes them only into `working_`, and BindWorkingModule loads the
 * working module from the module folder, copying it into the live record only on success. The
 * module folder is kept in a global guarded by a mutex so a test can point binding at another
 * folder. JplTitles reads the three title lines straight from a file's JPL header without binding
 * anything.
 */
#include "dialogs/settings/ephemeris_form.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <span>
#include <vector>

#include "chart/ephemeris_binding.h"
#include "dialogs/settings/control_numbers.h"
#include "ephemeris/jpl/jpl_header.h"
#include "util/code_page.h"
#include "util/directory_listing.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

// Guards g_moduleFolder, read by EphemerisModuleFolder and written by
// SetEphemerisModuleFolderForTesting.
std::mutex g_folderMutex;
TextString g_moduleFolder;

// FieldText with the form's 259-unit limit unless another is given.
std::u16string Text(const TextString& text, size_t limit = EphemerisForm::kTextUnits) {
    return FieldText(text.View(), limit);
}

}  // namespace

TextString EphemerisModuleFolder() {
    std::lock_guard lock(g_folderMutex);
    // A null or empty folder means none was set, so the program folder is used; the copy is made
    // under the lock.
    return g_moduleFolder.IsNullOrEmpty() ? GetProgramFolder() : g_moduleFolder;
}

void SetEphemerisModuleFolderForTesting(const TextString& folder) {
    std::lock_guard lock(g_folderMutex);
    g_moduleFolder = folder;
}

EphemerisForm::Fields EphemerisForm::Fill() const {
    const EphemerisSettings& live = Live()->ephemeris;
    const int16_t kind = live.GetModuleKind();
    // A stored kind outside 0..2, say 5, becomes -1 so no module is checked.
    return {kind >= 0 && kind <= 2 ? kind : -1, Text(live.GetJplFile()),
            {Text(live.GetInfo1()), Text(live.GetInfo2()), Text(live.GetInfo3())}};
}

StoreResult EphemerisForm::Store(const Fields& fields) {
    // Unlike Fill, an out-of-range kind, including -1 when no radio is checked, is stored as 0.
    const int16_t kind = fields.kind >= 0 && fields.kind <= 2 ? static_cast<int16_t>(fields.kind) : 0;
    const std::u16string path = FieldText(fields.jplFile, kTextUnits);
    // Only the JPL kind needs a file; an empty path is refused before the file system is asked.
    if (kind == static_cast<int16_t>(EphemerisModuleKind::JplFiles) &&
        (path.empty() || !IsRegularFilePath(path.c_str()))) {
        return StoreResult::Refused(kStrFileNotFound, control::kJplPath);
    }
    working_.SetModuleKind(kind);
    working_.SetJplFile(path.c_str());
    const std::u16string info1 = FieldText(fields.infos[0], kTextUnits);
    const std::u16string info2 = FieldText(fields.infos[1], kTextUnits);
    const std::u16string info3 = FieldText(fields.infos[2], kTextUnits);
    working_.SetInfos(info1.c_str(), info2.c_str(), info3.c_str());
    return StoreResult::Stored();
}

bool EphemerisForm::BindWorkingModule(std::u16string* error) {
    OptionsRecord* live = Live();
    if (live == nullptr) return false;
    const TextString folder = EphemerisModuleFolder();
    // Zero-initialised so the text reads as empty if the loader writes no message.
    char16_t text[kModuleErrorUnits] = {};
    if (LoadEphemerisModuleFrom(folder, working_, text)) {
        live->ephemeris.Assign(working_);
        return true;
    }
    if (error != nullptr) *error = text;
    // The module that was in use serves the charts again; when it cannot, none is bound, as
    // before the dialog's OK.
    static_cast<void>(LoadEphemerisModuleFrom(folder, live->ephemeris, nullptr));
    return false;
}

std::array<std::u16string, 3> EphemerisForm::JplTitles(const TextString& path) {
    std::array<std::u16string, 3> titles;
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    // Reads at most the size of a full header; gcount shrinks the buffer to what a shorter file
    // held.
    std::vector<unsigned char> bytes(sizeof(jpl::JplHeader));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the header's fixed part gives three empty titles.
    if (bytes.size() < jpl::kHeaderFixedBytes) return titles;
    jpl::JplHeader header{};
    bool swapped = false;
    std::string reason;
    if (!jpl::DecodeJplHeader(std::span<const unsigned char>(bytes), header, swapped, reason)) return titles;
    for (int line = 0; line < 3; ++line) {
        const char* raw = header.titles[line];
        // strnlen bounds each title to kTitleLength because a title that fills its field has no
        // terminating zero; the bytes are read as the ANSI code page and cut to 259 units.
        titles[static_cast<size_t>(line)] =
            FieldText(AnsiToUtf16(std::string_view(raw, strnlen(raw, jpl::kTitleLength))), kTextUnits);
    }
    return titles;
}

}  // namespace kv::dialogs
