#pragma once

// A temporary folder for the settings tests, with the per-user settings store redirected
// into it and the private folder set to its "private" sub-folder.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/folder_settings.h"
#include "util/text_string.h"

namespace kv::testing_support {

class SettingsTestFolder {
  public:
    SettingsTestFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kv_settings_XXXXXX").string();
        root_ = mkdtemp(tmpl.data());
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        AddFolderSetting("private", kPrivateDirValue);
    }
    ~SettingsTestFolder() {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root_);
    }
    SettingsTestFolder(const SettingsTestFolder&) = delete;
    SettingsTestFolder& operator=(const SettingsTestFolder&) = delete;

    // False when a folder setting could not be stored.
    bool Ready() const { return ready_; }
    const std::filesystem::path& Root() const { return root_; }
    std::u16string Path(const std::string& relative) const {
        return (root_ / relative).u16string();
    }
    TextString Text(const std::string& relative) const {
        return TextString(Path(relative).c_str());
    }
    TextString PrivateFolder() const { return Text("private"); }

    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

  protected:
    // Creates the sub-folder and stores it as the folder setting `valueName`.
    void AddFolderSetting(const std::string& relative, const char16_t* valueName) {
        std::filesystem::create_directories(root_ / relative);
        ready_ = WriteFolderSetting(Path(relative).c_str(), valueName) && ready_;
    }

  private:
    std::filesystem::path root_;
    bool ready_ = true;
};

}  // namespace kv::testing_support
