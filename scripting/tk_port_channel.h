#pragma once

// The pipe between a Tk script's process (kelvora-tk) and the run thread that started it in
// kelvora. The process's message and dialog ports, and the error text of a failed evaluation,
// become requests written to one pipe; the run thread shows each through the program's own
// ports, owned by the MDI client, and writes the answer to the other pipe. Every box and dialog
// of a Tk run thus belongs to the frame, and no window is made outside the GUI thread.
//
// A frame is a 32-bit kind, a 32-bit payload length and the payload: 32-bit numbers and texts
// (a 32-bit count of UTF-16 units, then the units), in the machine's byte order (both ends run
// on one machine). Requests and answers alternate: one answer per request.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_port.h"
#include "platform/message_port.h"

namespace kv {

struct OptionsRecord;

namespace tk_ports {

enum class RequestKind : uint32_t {
    Message = 1,
    FileDialog = 2,
    Folder = 3,
    Font = 4,
    ScriptResult = 5,
};

// No frame is longer: a larger length is a damaged stream.
inline constexpr uint32_t kMaxPayload = 16u << 20;

// Builds a payload.
class PayloadWriter {
  public:
    void Number(uint32_t value);
    void Text(std::u16string_view text);
    void Raw(const void* data, size_t size);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

// Reads a payload; every read fails once the payload is short or a text too long.
class PayloadReader {
  public:
    explicit PayloadReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    [[nodiscard]] bool Number(uint32_t* value);
    [[nodiscard]] bool Text(std::u16string* text);
    [[nodiscard]] bool Raw(void* data, size_t size);
    bool AtEnd() const { return position_ == bytes_.size(); }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
};

// Writes all the bytes; false when the pipe is closed or broken. A write to a pipe whose reader
// is gone fails with EPIPE instead of raising SIGPIPE.
[[nodiscard]] bool WriteBytes(int fd, const void* data, size_t size);
// Writes a whole frame; false when the pipe is closed or broken.
[[nodiscard]] bool WriteFrame(int fd, uint32_t kind, const std::vector<uint8_t>& payload);
// Reads a whole frame. End: the stream ended between frames; Damaged: it ended inside one, failed
// or gave a length beyond kMaxPayload.
enum class FrameRead { Frame, End, Damaged };
FrameRead ReadFrame(int fd, uint32_t* kind, std::vector<uint8_t>* payload);

// The ports of kelvora-tk: each request goes over the pipe and waits for its answer. Once the
// pipe fails they answer as the default ports do (first button, Cancelled).
class ForwardingPorts final : public platform::MessagePort, public platform::DialogPort {
  public:
    ForwardingPorts(int requestFd, int answerFd) : requestFd_(requestFd), answerFd_(answerFd) {}

    platform::MessageAnswer Show(const platform::MessageRequest& request) override;
    platform::FileDialogResult ShowFileDialog(const platform::FileDialogRequest& request) override;
    platform::FolderDialogResult BrowseForFolder(platform::OwnerHandle owner,
                                                 const std::u16string& title) override;
    bool ChooseFont(platform::OwnerHandle owner, platform::FontChoice& choice) override;
    // A failed evaluation's error text, shown by the run thread as a script's output; true
    // when it was shown.
    [[nodiscard]] bool ShowScriptResult(std::u16string_view text);

  private:
    // Sends a request and reads its answer; false once the pipe has failed.
    [[nodiscard]] bool Exchange(RequestKind kind, const PayloadWriter& request,
                                std::vector<uint8_t>* answer);

    std::mutex mutex_;
    int requestFd_;
    int answerFd_;
    bool broken_ = false;
};

// The run thread's side: serves requests until the process closes its end. Boxes and dialogs go
// to the installed ports with `owner`; a script result to ShowScriptResult with `options`. False
// when a request was damaged or an answer could not be written (the process is then beyond
// serving), true at a clean end of the stream.
[[nodiscard]] bool ServeRequests(int requestFd, int answerFd, platform::OwnerHandle owner,
                                 const OptionsRecord* options);

}  // namespace tk_ports
}  // namespace kv
