#pragma once

// The recently opened chart files, oldest first and most recent last, kept in
// "last_files.ini" in the private folder (UTF-8, one path a line, CR LF). One list exists per
// process; the frame adds each chart file it opens and writes the list back. The recent-files
// menu shows the entries newest first.

#include <memory>

#include "util/file_name_list.h"
#include "util/text_string.h"

namespace kv {

inline constexpr char16_t kRecentFilesFileName[] = u"last_files.ini";

class DerniersFic {
  public:
    static constexpr int kDefaultMaximum = 5;

    explicit DerniersFic(int maximum = kDefaultMaximum);
    virtual ~DerniersFic();
    DerniersFic(const DerniersFic&) = delete;
    DerniersFic& operator=(const DerniersFic&) = delete;

    // Puts path at the most recent place: every entry equal to it without regard to the
    // case of A-Z goes first; a full list loses its oldest entry. False when the list does
    // not exist.
    bool Add(const TextString& path);
    // Replaces the list by the lines of the file that name an existing file (blanks trimmed;
    // the maximum is not applied here). False, the list unchanged, when the file cannot be
    // read.
    [[nodiscard]] bool Load(const TextString& path);
    // Writes the entries that name an existing file to the private folder's last_files.ini,
    // atomically. False when the file cannot be written whole.
    [[nodiscard]] bool Save() const;
    // The same to a given path.
    [[nodiscard]] bool SaveTo(const TextString& path) const;

    int GetCount() const { return files_ ? files_->GetCount() : 0; }
    int GetMaximum() const { return maximum_; }
    // Entry i in list order (0 the oldest).
    const TextString& GetAt(int i) const { return files_->GetAt(i); }
    // Entry i of the menu, 0 being the most recent; the null string outside the list.
    TextString GetNewestFirst(int i) const;

  private:
    std::unique_ptr<FileNameList> files_;
    int maximum_;
};

}  // namespace kv
