#pragma once

// Interpretation texts: UTF-8 files divided into paragraphs, each opened by an anchor
// <a name=...>title</a> (or id=...). The list of files lives in "interlist.kvr" in the
// private folder; each file has an index "index<id>.kvr" there, one 408-byte entry per anchor
// with the byte offsets of the anchor, rebuilt whenever the text file has changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "settings/record_list.h"
#include "util/shared.h"
#include "util/text_string.h"

namespace kv {

inline constexpr char16_t kInterpretationListFileName[] = u"interlist.kvr";

// The status of a text file when its index was built (48 bytes). Only the size, the
// modification time and the creation time are compared; the other fields are informative.
// The creation time is the birth time where the file system records one, else the change
// time.
struct FileStatusSnapshot {
    uint32_t device = 0;
    uint16_t inode = 0;
    uint16_t mode = 0;
    int16_t links = 0;
    int16_t user = 0;
    int16_t group = 0;
    uint8_t reserved[2] = {};
    uint32_t deviceNumber = 0;
    int32_t size = 0;
    int64_t accessTime = 0;
    int64_t modificationTime = 0;
    int64_t creationTime = 0;

    // False when the file's status cannot be read, or when the file is too large for the
    // 32-bit size and offsets of the index.
    [[nodiscard]] bool Read(const TextString& path);
    bool SameContentAs(const FileStatusSnapshot& other) const {
        return size == other.size && modificationTime == other.modificationTime &&
               creationTime == other.creationTime;
    }
};
static_assert(sizeof(FileStatusSnapshot) == 48);
static_assert(offsetof(FileStatusSnapshot, device) == 0);
static_assert(offsetof(FileStatusSnapshot, inode) == 4);
static_assert(offsetof(FileStatusSnapshot, mode) == 6);
static_assert(offsetof(FileStatusSnapshot, links) == 8);
static_assert(offsetof(FileStatusSnapshot, user) == 10);
static_assert(offsetof(FileStatusSnapshot, group) == 12);
static_assert(offsetof(FileStatusSnapshot, deviceNumber) == 16);
static_assert(offsetof(FileStatusSnapshot, size) == 20);
static_assert(offsetof(FileStatusSnapshot, accessTime) == 24);
static_assert(offsetof(FileStatusSnapshot, modificationTime) == 32);
static_assert(offsetof(FileStatusSnapshot, creationTime) == 40);

// State bits of an interpretation file; 0 means its index is up to date.
namespace interpretation_state {
inline constexpr int32_t kTextMissing = 1;
inline constexpr int32_t kNoIndexPath = 2;
inline constexpr int32_t kNoStatus = 4;
inline constexpr int32_t kIndexNeeded = 8;
}  // namespace interpretation_state

// One file of interlist.kvr (584 bytes).
struct InterpretationFile {
    static constexpr int kPathUnits = 260;

    int32_t id = 0;
    // Empty when the file was missing when the entry was made.
    char16_t path[kPathUnits] = {};
    uint8_t reserved1[4] = {};
    FileStatusSnapshot status;
    int32_t state = 0;
    uint8_t reserved2[4] = {};

    void AfterRead() { path[kPathUnits - 1] = 0; }
    void BeforeWrite();
};
static_assert(sizeof(InterpretationFile) == 584);
static_assert(offsetof(InterpretationFile, id) == 0);
static_assert(offsetof(InterpretationFile, path) == 4);
static_assert(offsetof(InterpretationFile, reserved1) == 524);
static_assert(offsetof(InterpretationFile, status) == 528);
static_assert(offsetof(InterpretationFile, state) == 576);
static_assert(offsetof(InterpretationFile, reserved2) == 580);
static_assert(std::is_trivially_copyable_v<InterpretationFile>);

// One anchor of an index file (408 bytes).
struct InterpretationIndexEntry {
    static constexpr int kTextBytes = 200;

    // The value after "=", blanks trimmed, quotes kept; bytes of the text file.
    char name[kTextBytes] = {};
    // The text between the anchor's tags, blanks trimmed; the unquoted name when empty.
    char title[kTextBytes] = {};
    // Offset of the anchor's "<" and offset just after the end tag's ">".
    int32_t start = 0;
    int32_t end = 0;
};
static_assert(sizeof(InterpretationIndexEntry) == 408);
static_assert(offsetof(InterpretationIndexEntry, name) == 0);
static_assert(offsetof(InterpretationIndexEntry, title) == 200);
static_assert(offsetof(InterpretationIndexEntry, start) == 400);
static_assert(offsetof(InterpretationIndexEntry, end) == 404);
static_assert(std::is_trivially_copyable_v<InterpretationIndexEntry>);

// The list of interpretation files, sorted by id.
class InterpretationFileList : public RecordList<InterpretationFile> {
  public:
    void SortById();
    // Replaces entry index with a record of the same id: the order by id is kept.
    bool StoreBack(int index, const InterpretationFile& file);
    // Position of the file with that id: a binary search when the list is sorted, else a
    // scan in list order.
    bool FindById(int id, int* index) const;
};

using InterpretationFileHolder = std::unique_ptr<InterpretationFileList>;

// Loads interlist.kvr from the private folder; when it gives no record, the three default
// files (ids 1-3, "txtinterpretation/fr/inter_fr<id>.txt" under InterpretationBaseFolder())
// are listed and saved. Sorts by id and rebuilds the indexes; a failed rebuild shows an error
// box with the list's path.
InterpretationFileHolder LoadInterpretationList();
// The same with the private folder given (no registry lookup).
InterpretationFileHolder LoadInterpretationList(const TextString& privateFolder);

// Rebuilds every index whose text file changed, records each file's state and saves the list
// when an index was rebuilt. False for a missing or empty list and when an index path could
// not be built.
[[nodiscard]] bool RebuildInterpretationIndexes(Shared<InterpretationFileList> holder);
[[nodiscard]] bool RebuildInterpretationIndexes(Shared<InterpretationFileList> holder,
                                                const TextString& privateFolder);

// The private folder joined with "index<id>.kvr". False for a null buffer and when the path
// does not fit whole into capacity units (out is then empty: a cut path is never used).
[[nodiscard]] bool InterpretationIndexPath(int id, char16_t* out, int capacity);
[[nodiscard]] bool InterpretationIndexPath(const TextString& privateFolder, int id, char16_t* out,
                                           int capacity);

// What a paragraph read gives, in this order: the anchor name, the title, the paragraph's
// bytes; comments "<!-- ... -->" (nested ones counted) are cut out unless kept.
struct InterpretationParts {
    bool name = false;
    bool title = true;
    bool text = true;
    bool keepComments = false;
};

// Paragraph number (from 1) of file id, with the parts asked for. False, with error set
// (English), when the file or its index cannot be used; false without a message when no
// file has the id.
[[nodiscard]] bool GetInterpretationByNumber(int id, int number,
                                             Shared<const InterpretationFileList> holder,
                                             InterpretationParts parts, std::string* text,
                                             TextString* error);

// The zero-based position of the first index entry whose name matches anchor, both compared
// without blanks, trailing points, surrounding double quotes (of the entry) and case.
[[nodiscard]] bool FindInterpretationById(int id, const char* anchor,
                                          Shared<const InterpretationFileList> holder, int* index,
                                          bool* found, TextString* error);

// Cuts every comment from "<!--" to its matching "-->" (nested openings counted); a comment
// still open at the end stays.
void RemoveComments(std::string& text);

}  // namespace kv
