/*
 * Tests that each request from ForwardingPorts crosses two real pipes to ServeRequests, which the
 * fixture runs on an async task as kelvora's run thread would. The recording and scripted ports
 * held as fixture fields are where the served requests are checked to arrive, with the owner the
 * server was given. Hand-built frames check that each kind of damage ends the serving with false
 * and shows nothing. A third test closes the program's end and checks that the ports fall back to
 * default answers.
 */
#include "scripting/tk_port_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "platform/recording_message_port.h"
#include "platform/recording_window_message_port.h"
#include "platform/scripted_dialog_port.h"

namespace kv::tk_ports {
namespace {

using platform::DialogStatus;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// A value distinct from the empty owner the caller passes, so the checks show that the served box
// and dialogs take the server's owner.
constexpr platform::OwnerHandle kClient{77};

struct Pipe {
    // EXPECT rather than ASSERT, since a constructor cannot return early; on failure both ends
    // stay -1.
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    // -1 marks an end as closed, so the destructor never closes a descriptor twice.
    void CloseRead() {
        if (fds[0] >= 0) close(fds[0]);
        fds[0] = -1;
    }
    void CloseWrite() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

// kelvora's run thread on one side, kelvora-tk's ports on the other.
class TkPortChannelTest : public ::testing::Test {
  protected:
    // ServeRequests blocks on the request pipe until end of stream, so it needs its own thread;
    // with a null options record no options reach ShowScriptResult.
    void StartServing() {
        served = std::async(std::launch::async, [this] {
            return ServeRequests(requests.fds[0], answers.fds[1], kClient, nullptr);
        });
    }
    // The run thread's verdict once kelvora-tk's end is closed.
    bool EndOfRun() {
        // Closing the only write end gives the server a clean end between frames; without it get()
        // would block forever.
        requests.CloseWrite();
        return served.get();
    }

    platform::RecordingMessagePort boxes;
    platform::ScriptedDialogPort dialogs;
    platform::RecordingWindowMessagePort windows;
    Pipe requests;
    Pipe answers;
    // Declared after both pipes, so their descriptors are already open when this initialiser runs.
    ForwardingPorts ports{requests.fds[1], answers.fds[0]};
    std::future<bool> served;
};

TEST_F(TkPortChannelTest, EachRequestReachesTheProgramsPortsOwnedByTheClientAndGetsItsAnswer) {
    StartServing();

    // Queued before Show, because Show waits for the served answer and the scripted answer must
    // already be waiting.
    boxes.QueueAnswer(MessageAnswer::No);
    platform::MessageRequest box;
    box.text = u"Fichier « café.tcl » introuvable";
    box.caption = u"Erreur";
    box.icon = MessageIcon::Warning;
    box.buttons = MessageButtons::YesNo;
    EXPECT_EQ(ports.Show(box), MessageAnswer::No);

    dialogs.QueueFile({DialogStatus::Ok, {u"/données/a.xml", u"/b.xml"}, 2});
    platform::FileDialogRequest open;
    open.kind = platform::FileDialogRequest::Kind::OpenMultiple;
    open.title = u"Ouvrir";
    open.filters = {{u"XML", u"*.xml"}, {u"Tous", u"*"}};
    open.initialFolder = u"/horoscopes";
    open.initialPath = u"x.xml";
    open.mustExist = true;
    const platform::FileDialogResult chosen = ports.ShowFileDialog(open);
    EXPECT_EQ(chosen.status, DialogStatus::Ok);
    EXPECT_EQ(chosen.paths, (std::vector<std::u16string>{u"/données/a.xml", u"/b.xml"}));
    // The filter index travels back over the answer pipe with the status and the paths.
    EXPECT_EQ(chosen.filterIndex, 2);

    dialogs.QueueFolder({DialogStatus::Ok, u"/dossier"});
    const platform::FolderDialogResult folder = ports.BrowseForFolder({}, u"Choisir");
    EXPECT_EQ(folder.status, DialogStatus::Ok);
    EXPECT_EQ(folder.folder, u"/dossier");

    platform::FontChoice font;
    EXPECT_FALSE(ports.ChooseFont({}, font));  // the scripted port cancels

    EXPECT_TRUE(ports.ShowScriptResult(u"/s/a.tk\nboom\n"));
    EXPECT_TRUE(EndOfRun());

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const platform::MessageRequest shown = boxes.Boxes()[0];
    EXPECT_EQ(shown.owner, kClient);
    EXPECT_EQ(shown.text, box.text);
    EXPECT_EQ(shown.caption, box.caption);
    EXPECT_EQ(shown.icon, MessageIcon::Warning);
    EXPECT_EQ(shown.buttons, MessageButtons::YesNo);

    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    const platform::FileDialogRequest asked = dialogs.FileRequests()[0];
    EXPECT_EQ(asked.owner, kClient);
    EXPECT_EQ(asked.kind, open.kind);
    EXPECT_EQ(asked.title, open.title);
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[1].description, u"Tous");
    EXPECT_EQ(asked.filters[1].pattern, u"*");
    EXPECT_EQ(asked.initialFolder, open.initialFolder);
    EXPECT_EQ(asked.initialPath, open.initialPath);
    EXPECT_TRUE(asked.mustExist);
    // The unset field arrives false, so a flag that was not sent is not turned on by the transfer.
    EXPECT_FALSE(asked.confirmOverwrite);
    EXPECT_EQ(dialogs.FolderTitles(), std::vector<std::u16string>{u"Choisir"});

    // The script result reaches the window port as a ScriptResult window, not the message-box
    // port.
    ASSERT_EQ(windows.Opened().size(), 1u);
    EXPECT_EQ(windows.Opened()[0].kind, platform::ChartWindowKind::ScriptResult);
    EXPECT_EQ(windows.Opened()[0].text, u"/s/a.tk\nboom\n");
}

// Raw frames as a damaged or hostile process could send them.
// A frame whose header gives `length`, by default the payload's own.
std::vector<uint8_t> Frame(uint32_t kind, const std::vector<uint8_t>& payload, int64_t length = -1) {
    // A negative length means the payload's own; the cases pass a larger length to make the header
    // disagree with the bytes sent.
    if (length < 0) length = static_cast<int64_t>(payload.size());
    std::vector<uint8_t> bytes(8 + payload.size());
    const auto declared = static_cast<uint32_t>(length);
    std::memcpy(bytes.data(), &kind, 4);
    std::memcpy(bytes.data() + 4, &declared, 4);
    std::copy(payload.begin(), payload.end(), bytes.begin() + 8);
    return bytes;
}

std::vector<uint8_t> MessagePayload(uint32_t icon, uint32_t buttons, bool extra = false) {
    PayloadWriter writer;
    writer.Text(u"t");
    writer.Text(u"c");
    writer.Number(icon);
    writer.Number(buttons);
    if (extra) writer.Number(0);
    return writer.Bytes();
}

TEST_F(TkPortChannelTest, ADamagedRequestEndsTheServingAndShowsNothing) {
    const std::vector<uint8_t> good = MessagePayload(1, 0);
    PayloadWriter longText;
    // A unit count with no units after it; the reader has to fail instead of reading past the
    // payload.
    longText.Number(0x7FFFFFFF);  // a text longer than its frame
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"unknown kind", Frame(99, {})},
        {"icon out of range", Frame(1, MessagePayload(9, 0))},
        {"trailing bytes", Frame(1, MessagePayload(1, 0, true))},
        {"text beyond the frame", Frame(1, longText.Bytes())},
        {"length beyond the limit", Frame(1, good, int64_t{kMaxPayload} + 1)},
        {"frame cut short", Frame(1, good, static_cast<int64_t>(good.size()) + 8)},
        {"header cut short", {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pipe in;
        Pipe out;
        // The frames are small enough to fit in the pipe's buffer, so each is written whole and
        // its end closed before the server reads.
        ASSERT_TRUE(WriteBytes(in.fds[1], c.bytes.data(), c.bytes.size()));
        in.CloseWrite();
        // In every case the server stops at the first frame with false: an unknown kind, a value
        // out of range, bytes left over, a text past the end, a length over kMaxPayload (16 MiB),
        // a stream that ends inside the frame, or a header under 8 bytes.
        EXPECT_FALSE(ServeRequests(in.fds[0], out.fds[1], kClient, nullptr));
    }
    // No damaged frame reached the box port, not even the ones whose header was read whole.
    EXPECT_TRUE(boxes.Boxes().empty());

    // The good payload is served, and an end between frames is clean.
    Pipe in;
    Pipe out;
    const std::vector<uint8_t> frame = Frame(1, good);
    ASSERT_TRUE(WriteBytes(in.fds[1], frame.data(), frame.size()));
    in.CloseWrite();
    // One good frame and then end of stream between frames gives true.
    EXPECT_TRUE(ServeRequests(in.fds[0], out.fds[1], kClient, nullptr));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(TkPortChannelTest, WithoutTheProgramThePortsAnswerAsTheDefaultOnesAndNothingIsRaised) {
    requests.CloseRead();  // a write now fails with EPIPE, not SIGPIPE
    platform::MessageRequest box;
    box.buttons = MessageButtons::YesNoCancel;
    // With the pipe broken, each box takes its first button: Yes for YesNoCancel, Ok for OkCancel.
    EXPECT_EQ(ports.Show(box), MessageAnswer::Yes);
    box.buttons = MessageButtons::OkCancel;
    EXPECT_EQ(ports.Show(box), MessageAnswer::Ok);
    EXPECT_EQ(ports.ShowFileDialog({}).status, DialogStatus::Cancelled);
    EXPECT_EQ(ports.BrowseForFolder({}, u"x").status, DialogStatus::Cancelled);
    EXPECT_FALSE(ports.ShowScriptResult(u"x"));
}

}  // namespace
}  // namespace kv::tk_ports
