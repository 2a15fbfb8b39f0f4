#pragma once

// The set-up the store tests share: settings in a temporary folder, recording message and
// window ports, and an application store.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/chart_test_inputs.h"
#include "platform/recording_message_port.h"
#include "platform/recording_window_message_port.h"
#include "store/chart_store.h"

namespace kv::testing {

class StoreTest : public ::testing::Test {
  protected:
    StoreTest() { SetApplicationChartStore(&store); }
    ~StoreTest() override {
        SetApplicationChartStore(nullptr);
        RefuseChartStoreAllocationsForTesting(0);
    }

    // A chart with the test inputs (not computed) and the given names.
    std::unique_ptr<HoroscopeRecord> Chart(const char16_t* lastName,
                                           const char16_t* firstName = u"") {
        auto chart = HoroscopeRecord::Create();
        EXPECT_TRUE(inputs.Set(*chart));
        Person person = chart->GetPerson();
        person.SetLastName(lastName);
        person.SetFirstName(firstName);
        chart->SetPerson(person);
        return chart;
    }
    int Add(const char16_t* lastName, int modified = 0, const char16_t* firstName = u"") {
        return store.AddChart(*Chart(lastName, firstName), modified, TextString(u""));
    }
    static std::string ToStd(const TextString& t) { return t.IsNull() ? "<null>" : t.ToUtf8(); }
    static std::string ToStd(std::u16string_view t) {
        return TextString(std::u16string(t).c_str()).ToUtf8();
    }

    ChartTestSettings settings;
    ChartInputs inputs;
    platform::RecordingMessagePort boxes;
    platform::RecordingWindowMessagePort windows;
    ChartStore store;
};

}  // namespace kv::testing
