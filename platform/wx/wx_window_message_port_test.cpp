/*
 * Tests WxWindowMessagePort with real wx windows placed under a throwaway frame. The tests cover
 * registration and handles, sends and their results, deferred posts, calls made from a worker
 * thread, and broadcasts and frame requests through a stub host. Receiver records every message it
 * gets and answers message + wParam + lParam, so a test can check both delivery and the returned
 * value. Host answers fixed values. Each test builds a new frame in SetUp and destroys it in
 * TearDown, pumping events so that queued posts and deletions finish.
 */
#include "platform/wx/wx_window_message_port.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/thread.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_owner.h"

namespace kv::platform {
namespace {

struct Received {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool onGuiThread;
};

// A window that records what reaches it and answers message + wParam + lParam.
class Receiver : public wxWindow {
  public:
    explicit Receiver(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
        Bind(EVT_WINDOW_MESSAGE, [this](WindowMessageEvent& e) {
            // onGuiThread records whether the handler ran on the main thread, which the worker
            // test checks.
            received.push_back({e.Message(), e.WParam(), e.LParam(), wxThread::IsMain() != 0});
            if (order != nullptr) order->push_back(this);
            // Example: WM_VIEW_ZOOM with wParam 2 and lParam -5 answers WM_VIEW_ZOOM + 2 - 5, that
            // is WM_VIEW_ZOOM - 3.
            e.SetResult(static_cast<intptr_t>(e.Message()) + static_cast<intptr_t>(e.WParam()) +
                        e.LParam());
        });
    }
    std::vector<Received> received;
    // Shared by several receivers, so a broadcast test can read the order in which they were
    // reached.
    std::vector<const Receiver*>* order = nullptr;  // the windows reached, in turn
};

class Host : public WindowHost {
  public:
    std::vector<WindowHandle> children;
    std::vector<WindowHandle> ChildWindows() override { return children; }
    ActiveChild GetActiveChild() override {
        // The last listed child counts as active, with kind Wheel and the fixed values 3 and 4, so
        // a test can tell a host answer from the empty default.
        return {children.empty() ? kNoWindow : children.back(), ChartWindowKind::Wheel, 3, 4};
    }
    WindowHandle OpenResultsWindow(int32_t) override { return kNoWindow; }
    WindowHandle OpenWheelWindow(int32_t internal, int32_t) override {
        // Adding 1000 shows that the internal argument reached the host: 7 gives 1007.
        return static_cast<WindowHandle>(1000 + internal);
    }
    WindowHandle OpenDirectionsWindow(std::shared_ptr<const PrimaryDirectionList>,
                                      const std::u16string&) override {
        return kNoWindow;
    }
    WindowHandle OpenScriptResultWindow(const std::u16string&) override { return kNoWindow; }
};

class WxWindowMessagePortTest : public ::testing::Test {
  protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "port"); }
    void TearDown() override {
        // Destroy defers deleting a top-level window, so the pump lets wx delete the frame and its
        // receivers before the next test.
        frame->Destroy();
        gui_test::Pump();
    }
    wxFrame* frame = nullptr;
    WxWindowMessagePort port;
};

TEST_F(WxWindowMessagePortTest, SendAnswersWithTheReceiversResultAndAGoneWindowGetsNothing) {
    auto* a = new Receiver(frame);
    auto* b = new Receiver(frame);
    const WindowHandle ha = port.Register(a);
    const WindowHandle hb = port.Register(b);
    EXPECT_NE(ha, kNoWindow);
    EXPECT_NE(ha, hb);
    // The second Register of the same window must return its first handle.
    EXPECT_EQ(port.Register(a), ha);
    EXPECT_EQ(port.HandleOf(b), hb);

    EXPECT_EQ(port.Send(ha, WM_VIEW_ZOOM, 2, -5), static_cast<intptr_t>(WM_VIEW_ZOOM) - 3);
    ASSERT_EQ(a->received.size(), 1u);
    EXPECT_EQ(a->received[0].wParam, 2u);
    EXPECT_EQ(a->received[0].lParam, -5);
    EXPECT_TRUE(b->received.empty());
    EXPECT_EQ(port.Send(kNoWindow, WM_VIEW_ZOOM, 0, 0), 0);
    // 999 was never registered, so the send answers 0.
    EXPECT_EQ(port.Send(static_cast<WindowHandle>(999), WM_VIEW_ZOOM, 0, 0), 0);
    EXPECT_EQ(port.OwnerOf(ha), OwnerOf(a));

    a->Destroy();
    // After the window is destroyed, its handle resolves to nothing, and sends and OwnerOf answer
    // their empty values.
    EXPECT_EQ(port.Send(ha, WM_VIEW_ZOOM, 0, 0), 0);
    EXPECT_EQ(port.WindowFor(ha), nullptr);
    EXPECT_EQ(port.OwnerOf(ha), OwnerHandle{});
    // A handle is never handed out again, also after its window is gone.
    const WindowHandle hc = port.Register(new Receiver(frame));
    EXPECT_NE(hc, ha);
    EXPECT_NE(hc, hb);
}

TEST_F(WxWindowMessagePortTest, PostIsDeliveredLaterAndNotToAWindowClosedMeanwhile) {
    auto* kept = new Receiver(frame);
    auto* closed = new Receiver(frame);
    const WindowHandle hk = port.Register(kept);
    const WindowHandle hc = port.Register(closed);
    port.Post(hk, WM_TOOLBAR_MOVED, 0, 0);
    port.Post(hc, WM_TOOLBAR_MOVED, 0, 0);
    // A post only queues the event; nothing arrives until events are pumped.
    EXPECT_TRUE(kept->received.empty());
    // The closed window is destroyed before the pump, so its queued post is dropped and only kept
    // receives a message.
    closed->Destroy();
    gui_test::Pump();
    ASSERT_EQ(kept->received.size(), 1u);
    EXPECT_EQ(kept->received[0].message, WM_TOOLBAR_MOVED);
    // No new message is queued here, so kept's count stays at one after the second pump.
    port.Post(hc, WM_TOOLBAR_MOVED, 0, 0);  // to a handle whose window is gone: nothing
    gui_test::Pump();
    EXPECT_EQ(kept->received.size(), 1u);
}

TEST_F(WxWindowMessagePortTest, CallsFromAWorkerRunOnTheGuiThread) {
    auto* r = new Receiver(frame);
    const WindowHandle h = port.Register(r);
    std::atomic<intptr_t> sent{-1};
    std::thread worker([&] {
        sent = port.Send(h, WM_VIEW_REFRESH, 8, 1);
        port.Post(h, WM_VIEW_REDRAW_CHILDREN, 0, 0);
    });
    // The main thread pumps events until both messages have arrived, so the worker's calls can run
    // on the GUI thread; only then is the worker joined.
    ASSERT_TRUE(gui_test::PumpUntil([&] { return r->received.size() == 2; }));
    worker.join();
    // 8 + 1 is added to the message number, following the receiver's rule.
    EXPECT_EQ(sent.load(), static_cast<intptr_t>(WM_VIEW_REFRESH) + 9);
    EXPECT_EQ(r->received[0].message, WM_VIEW_REFRESH);
    EXPECT_EQ(r->received[1].message, WM_VIEW_REDRAW_CHILDREN);
    EXPECT_TRUE(r->received[0].onGuiThread);
    EXPECT_TRUE(r->received[1].onGuiThread);
}

TEST_F(WxWindowMessagePortTest, BroadcastAndTheFrameRequestsGoThroughTheHost) {
    auto* first = new Receiver(frame);
    auto* second = new Receiver(frame);
    auto* outside = new Receiver(frame);
    port.Register(outside);
    // Before SetHost, a broadcast reaches no window and the frame requests answer their empty
    // defaults.
    port.Broadcast(WM_COLOURS_CHANGED, 0, 0);  // no host yet: nothing
    EXPECT_EQ(port.GetActiveChild().kind, ChartWindowKind::None);
    EXPECT_EQ(port.OpenWheelWindow(1, -1), kNoWindow);

    Host host;
    // second is listed before first, the reverse of the order in which they were created, so the
    // check shows that Broadcast follows the host's list.
    host.children = {port.Register(second), port.Register(first)};
    port.SetHost(&host);
    std::vector<const Receiver*> order;
    first->order = second->order = outside->order = &order;
    port.Broadcast(WM_COLOURS_CHANGED, 0, 0);
    EXPECT_EQ(order, (std::vector<const Receiver*>{second, first}));
    // outside is registered but is not a host child, so the broadcast skips it.
    EXPECT_TRUE(outside->received.empty());
    EXPECT_EQ(port.GetActiveChild().window, host.children.back());
    EXPECT_EQ(port.GetActiveChild().internal, 3);
    EXPECT_EQ(port.OpenWheelWindow(7, -1), static_cast<WindowHandle>(1007));
    // The host is cleared before it goes out of scope, so the fixture's port keeps no dangling
    // pointer.
    port.SetHost(nullptr);
}

}  // namespace
}  // namespace kv::platform
