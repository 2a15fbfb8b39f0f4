#pragma once

// Whole-file reads with a size cap: what is not a regular file (a folder, a FIFO, a device)
// is refused without blocking, and so is a file above the cap, before anything is read into
// memory. Paths are UTF-8.

#include <cstddef>
#include <string>

namespace kv {

enum class FileRead {
    Read,        // the whole file is in the output
    Missing,     // no file of that name
    CannotOpen,  // the system refused to open or read it
    NotRegular,  // a folder, a FIFO, a device, a socket
    TooLarge,    // more than the cap
};

// Reads the whole regular file at `path`, at most maxBytes; *out holds the bytes only after
// FileRead::Read and is left unchanged otherwise.
[[nodiscard]] FileRead ReadRegularFile(const std::string& path, size_t maxBytes,
                                       std::string* out);

// Caps of the readers, generous for each format.
inline constexpr size_t kChartFileCap = size_t{1} << 20;         // a chart is about 1 KB
inline constexpr size_t kSettingsFileCap = size_t{4} << 20;      // settings and lists
inline constexpr size_t kTextDocumentCap = size_t{64} << 20;     // interpretation texts, scripts

}  // namespace kv
