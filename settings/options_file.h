#pragma once

#include <memory>

#include "platform/owner_handle.h"
#include "settings/options_record.h"
#include "util/shared.h"
#include "util/text_string.h"

namespace kv {

inline constexpr char16_t kOptionsFileName[] = u"options.kvr";

// Reads options.kvr from the private folder. A missing file is created with the defaults; a
// damaged one is reported, moved aside as "options.kvr.bad-<date>" and replaced by the
// defaults. Failures that leave no usable record end the process after their box.
[[nodiscard]] std::unique_ptr<OptionsRecord> LoadOptionsFile(platform::OwnerHandle owner);

// The path of options.kvr in the private folder; empty when the folder is not known.
TextString OptionsFilePath(platform::OwnerHandle owner);

// Writes the record to options.kvr atomically; the password goes to the credential store.
// True only when the password was stored and the whole record written and the file
// replaced; otherwise the old file stays. Shows nothing: callers report the failure.
[[nodiscard]] bool SaveOptionsFile(platform::OwnerHandle owner, const OptionsRecord* options);

// Checks that the configured folders and files exist, showing a warning box for each one
// that does not. False at once for a missing holder or record.
[[nodiscard]] bool CheckConfiguredPaths(Shared<OptionsRecord> holder);

// The credential-store key of a database password: data source and login.
std::u16string DatabasePasswordKey(const DatabaseSettings& database);

}  // namespace kv
