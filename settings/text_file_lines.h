#pragma once

// Small helpers for the settings' text files: UTF-8 lines split at any run of CR and LF,
// blank trimming, and whole-file writes that never leave a half-written file behind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/text_string.h"

namespace kv::text_file {

// The path as the system takes it.
std::string PathBytes(const TextString& path);
std::string PathBytes(const char16_t* path);

// The whole file; nullopt when it cannot be opened or read, is no regular file or holds
// more than maxBytes.
[[nodiscard]] std::optional<std::string> ReadAll(const TextString& path, size_t maxBytes);

// The lines of a text, without their ends: any run of CR and LF ends a line, so no line
// is empty.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// Without the blanks (U+0020) at both ends.
std::u16string_view TrimBlanks(std::u16string_view text);

// Replaces the file atomically (temporary file in the same folder, then rename). A missing
// folder is not made: the save fails.
[[nodiscard]] bool Replace(const TextString& path, std::string_view bytes);
// Creates the file with bytes only when no file of that name exists; the file appears
// whole or not at all. False when it exists or cannot be written.
[[nodiscard]] bool CreateNew(const TextString& path, std::string_view bytes);

}  // namespace kv::text_file
