#pragma once

// For the shell's GUI tests: a settings folder with private and horoscopes folders, a
// program folder of its own (for libtessil.so) and an interpretation base holding the three
// default interpretation files.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/application_objects.h"
#include "settings/settings_test_folder.h"

namespace kv::testing_support {

class ShellTestFolder : public SettingsTestFolder {
  public:
    ShellTestFolder() {
        AddFolderSetting("horoscopes", kHoroscopesDirValue);
        std::filesystem::create_directories(Root() / "program");
        for (int id = 1; id <= 3; ++id) {
            Write(InterpretationFile(id), "<a name=\"x\">x</a>\n");
        }
        setenv("OWLNEXT_KELVORA", (Root() / "base").c_str(), 1);
    }
    ~ShellTestFolder() { unsetenv("OWLNEXT_KELVORA"); }

    static std::string InterpretationFile(int id) {
        return "base/txtinterpretation/fr/inter_fr" + std::to_string(id) + ".txt";
    }
    TextString ProgramFolder() const { return Text("program"); }
    // The colour-square library as built.
    void InstallColourSquareLibrary() const {
        std::filesystem::copy_file(KV_TESSIL_LIBRARY, Root() / "program" / "libtessil.so",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path OptionsFile() const { return Root() / "private" / "options.kvr"; }
};

}  // namespace kv::testing_support
