#pragma once

// A file built into the program (cmake/KvEmbed.cmake): its base name and bytes.

#include <cstddef>
#include <span>
#include <string_view>

namespace kv {

struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// The file of that name in the list; null when there is none.
inline const EmbeddedFile* FindEmbeddedFile(std::span<const EmbeddedFile> files,
                                            std::string_view name) {
    for (const EmbeddedFile& file : files) {
        if (name == file.name) return &file;
    }
    return nullptr;
}

}  // namespace kv
