#pragma once

// The option forms' tests: a settings folder whose private and horoscopes folders are set (so
// that a default record asks for nothing), a live record, and the check of a refused field.

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/common/option_form.h"
#include "platform/recording_message_port.h"
#include "settings/settings_test_folder.h"

namespace kv::dialogs::testing_support {

class FormTestFolder : public kv::testing_support::SettingsTestFolder {
  public:
    FormTestFolder() { AddFolderSetting("horoscopes", kHoroscopesDirValue); }
};

class OptionFormTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.Ready()); }

    FormTestFolder folder;
    platform::RecordingMessagePort messages;
    std::unique_ptr<OptionsRecord> record = std::make_unique<OptionsRecord>();
    OptionsRecord* live = record.get();
};

inline void ExpectRefused(const StoreResult& result, StringId text, int control) {
    EXPECT_FALSE(result.stored);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->text, text);
    EXPECT_EQ(result.error->control, control);
}

}  // namespace kv::dialogs::testing_support
