#pragma once

// For the tests of the MDI children: a frame with the wx window-message port, the
// low-precision module bound, and computed charts of the test inputs in the application store.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/application_objects.h"
#include "app/child_views.h"
#include "app/main_frame.h"
#include "app/mdi_kelvora_child.h"
#include "app/shell_test_folder.h"
#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "platform/wx/gui_test/gui_test.h"
#include "store/chart_store.h"

namespace kv::testing_support {

using platform::ChartWindowKind;

class ChildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Ready());
        app = std::make_unique<ApplicationObjects>();
        app->Start(folder.ProgramFolder());
        EphemerisSettings module;
        module.SetModuleKind(static_cast<int16_t>(EphemerisModuleKind::LowPrecision));
        char16_t error[kModuleErrorUnits] = {};
        ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error));
        frame = new MDIFPCadre(wxS("Kelvora"), *app, windows);
        frame->Show();
        gui_test::Pump(100);
        gui_test::Messages().Clear();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        gui_test::Pump();
    }

    ChartStore& Store() { return *app->Store(); }
    // A computed chart of the test inputs under that last name; its index.
    int AddChart(const char16_t* lastName, int modified = 0, const char16_t* firstName = u"") {
        auto chart = HoroscopeRecord::Create();
        Person person = inputs.person;
        person.SetLastName(lastName);
        person.SetFirstName(firstName);
        inputs.person = person;
        EXPECT_TRUE(inputs.SetAndCompute(*chart, app->Threads()));
        return Store().AddChart(*chart, modified, TextString(u""));
    }
    // The child's recording view. A kind with a view of its own has it replaced by a
    // stand-in, so that the test reads the messages the child passes on.
    static StandInView* ViewOf(TMDIKelvoraChild* child) {
        if (auto* view = dynamic_cast<StandInView*>(child->View())) return view;
        ChildViewRequest request;
        request.kind = child->Kind();
        request.internal = child->InternalChart();
        request.external = child->ExternalChart();
        wxWindow* own = child->View();
        auto* standIn = new StandInView(child, request);
        child->SetView(standIn);
        if (own != nullptr) own->Destroy();
        return standIn;
    }
    std::vector<ChartWindowRef> RefsOf(int index) { return Store().GetEntry(index)->GetWindows(); }

    ShellTestFolder folder;
    testing::ChartInputs inputs;
    platform::WxWindowMessagePort windows;
    gui_test::ScopedWindowMessagePort installed{&windows};
    std::unique_ptr<ApplicationObjects> app;
    wxWeakRef<MDIFPCadre> frame;
};

}  // namespace kv::testing_support
