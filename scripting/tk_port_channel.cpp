/*
 * Sends dialog requests from one process to another over two file descriptors and returns the
 * answers. ForwardingPorts encodes each request with PayloadWriter, and Exchange writes it to
 * requestFd_ as a frame, then reads the answer frame from answerFd_. ServeRequests, on the serving
 * side, reads frames, decodes them in Serve, shows them through the installed platform ports and
 * writes back an answer of the same kind. A frame is two uint32 values, the kind and the payload
 * size, followed by the payload. Numbers are copied as raw native bytes; texts are a uint32 unit
 * count followed by UTF-16 units. Every decoder requires the payload to be used up exactly.
 */
#include "scripting/tk_port_channel.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scripting/script_output.h"

namespace kv::tk_ports {
namespace {

using platform::DialogStatus;
using platform::FileDialogRequest;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Blocks SIGPIPE on the calling thread for its lifetime; a SIGPIPE raised meanwhile is consumed
// before the mask comes back. Held only around writes: a program started from the thread would
// inherit the mask.
class SigpipeBlock {
  public:
    // Saves the thread's previous mask in old_ so the destructor can restore it.
    SigpipeBlock() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeBlock() {
        const timespec now{};
        // A zero timeout makes sigtimedwait only poll. Each pending SIGPIPE is taken here, so
        // unblocking cannot deliver it; its default action would end the process.
        while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

  private:
    // A set holding only SIGPIPE, used both for blocking and for taking pending signals.
    sigset_t pipe_;
    sigset_t old_;
};

// False at the end of the stream (*ended set) or on an error; *got tells how much arrived.
bool ReadAll(int fd, void* data, size_t size, size_t* got, bool* ended) {
    auto* bytes = static_cast<uint8_t*>(data);
    *got = 0;
    *ended = false;
    // Keeps reading through short reads, and retries a read interrupted by a signal. For example,
    // if the peer closes after 3 of 8 header bytes, got is 3 and ended is true.
    while (*got < size) {
        const ssize_t n = read(fd, bytes + *got, size - *got);
        if (n < 0 && errno == EINTR) continue;
        *ended = n == 0;
        if (n <= 0) return false;
        *got += static_cast<size_t>(n);
    }
    return true;
}

// An enumeration value read from the stream, refused beyond its last member.
template <typename Enum>
bool ReadEnum(PayloadReader& reader, Enum last, Enum* out) {
    uint32_t value = 0;
    // Values above last are refused before the cast; for MessageAnswer the bound is No.
    if (!reader.Number(&value) || value > static_cast<uint32_t>(last)) return false;
    *out = static_cast<Enum>(value);
    return true;
}

void WriteFont(PayloadWriter& writer, const platform::FontChoice& choice) {
    // The LogicalFont is sent as raw bytes, so both processes must share its layout.
    writer.Raw(&choice.font, sizeof choice.font);
    writer.Number(choice.colour);
    writer.Text(choice.styleName);
}

bool ReadFont(PayloadReader& reader, platform::FontChoice* choice) {
    platform::LogicalFont font;
    if (!reader.Raw(&font, sizeof font)) return false;
    // The face name ends inside its field, whatever the other side sent.
    font.faceName[std::size(font.faceName) - 1] = 0;
    choice->font = font;
    return reader.Number(&choice->colour) && reader.Text(&choice->styleName);
}

// One request shown through the installed ports; false when it is damaged.
bool Serve(RequestKind kind, PayloadReader& in, PayloadWriter& out, platform::OwnerHandle owner,
           const OptionsRecord* options) {
    // Each case reads fields in the order the matching ForwardingPorts method writes them. It
    // checks AtEnd so trailing bytes count as damage, then writes the answer in the order that
    // method reads it.
    switch (kind) {
        case RequestKind::Message: {
            platform::MessageRequest request;
            request.owner = owner;
            if (!in.Text(&request.text) || !in.Text(&request.caption) ||
                !ReadEnum(in, MessageIcon::Question, &request.icon) ||
                !ReadEnum(in, MessageButtons::YesNoCancel, &request.buttons) || !in.AtEnd())
                return false;
            out.Number(static_cast<uint32_t>(platform::GetMessagePort().Show(request)));
            return true;
        }
        case RequestKind::FileDialog: {
            FileDialogRequest request;
            request.owner = owner;
            // The count comes from the stream. A large count still ends the loop once Text runs
            // out of bytes, because each filter needs at least two 4-byte counts.
            uint32_t filters = 0;
            if (!ReadEnum(in, FileDialogRequest::Kind::Save, &request.kind) ||
                !in.Text(&request.title) || !in.Number(&filters))
                return false;
            for (uint32_t i = 0; i < filters; ++i) {
                platform::FileFilter filter;
                if (!in.Text(&filter.description) || !in.Text(&filter.pattern)) return false;
                request.filters.push_back(std::move(filter));
            }
            uint32_t mustExist = 0;
            uint32_t confirmOverwrite = 0;
            if (!in.Text(&request.initialFolder) || !in.Text(&request.initialPath) ||
                !in.Number(&mustExist) || !in.Number(&confirmOverwrite) || !in.AtEnd())
                return false;
            request.mustExist = mustExist != 0;
            request.confirmOverwrite = confirmOverwrite != 0;
            const platform::FileDialogResult result =
                platform::GetDialogPort().ShowFileDialog(request);
            out.Number(static_cast<uint32_t>(result.status));
            out.Number(static_cast<uint32_t>(result.paths.size()));
            for (const std::u16string& path : result.paths) out.Text(path);
            out.Number(static_cast<uint32_t>(result.filterIndex));
            return true;
        }
        case RequestKind::Folder: {
            std::u16string title;
            if (!in.Text(&title) || !in.AtEnd()) return false;
            const platform::FolderDialogResult result =
                platform::GetDialogPort().BrowseForFolder(owner, title);
            out.Number(static_cast<uint32_t>(result.status));
            out.Text(result.folder);
            return true;
        }
        case RequestKind::Font: {
            platform::FontChoice choice;
            if (!ReadFont(in, &choice) || !in.AtEnd()) return false;
            const bool chosen = platform::GetDialogPort().ChooseFont(owner, choice);
            // The choice is written back even when nothing was chosen. The client ignores it in
            // that case.
            out.Number(chosen ? 1 : 0);
            WriteFont(out, choice);
            return true;
        }
        case RequestKind::ScriptResult: {
            std::u16string text;
            if (!in.Text(&text) || !in.AtEnd()) return false;
            out.Number(kv::ShowScriptResult(options, text, owner) ? 1 : 0);
            return true;
        }
    }
    // Reached for a kind that matches no case, since ServeRequests casts any uint32 it receives.
    // Returning false ends the serve loop.
    return false;
}

}  // namespace

void PayloadWriter::Number(uint32_t value) {
    Raw(&value, sizeof value);
}

void PayloadWriter::Text(std::u16string_view text) {
    // The count is in UTF-16 units, not bytes. For example, a 5-unit text takes 4 + 10 bytes.
    Number(static_cast<uint32_t>(text.size()));
    Raw(text.data(), text.size() * sizeof(char16_t));
}

void PayloadWriter::Raw(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
}

bool PayloadReader::Number(uint32_t* value) {
    return Raw(value, sizeof *value);
}

bool PayloadReader::Text(std::u16string* text) {
    uint32_t units = 0;
    if (!Number(&units)) return false;
    // Checked before resize, so a count larger than the rest of the payload fails without
    // allocating for it. With 6 bytes left, a count of 4 fails because 4 > 3.
    if (units > (bytes_.size() - position_) / sizeof(char16_t)) {
        position_ = bytes_.size() + 1;  // every later read fails too
        return false;
    }
    text->resize(units);
    return Raw(text->data(), units * sizeof(char16_t));
}

bool PayloadReader::Raw(void* data, size_t size) {
    // position_ beyond the size marks an earlier failure. The remaining size is compared by
    // subtraction, so size + position_ cannot overflow.
    if (position_ > bytes_.size() || size > bytes_.size() - position_) {
        position_ = bytes_.size() + 1;
        return false;
    }
    // Zero-size reads, such as the units of an empty text, copy nothing.
    if (size > 0) std::memcpy(data, bytes_.data() + position_, size);
    position_ += size;
    return true;
}

bool WriteBytes(int fd, const void* data, size_t size) {
    // With SIGPIPE blocked, writing to a pipe whose reader has closed fails with EPIPE instead of
    // raising the signal, so this returns false.
    SigpipeBlock block;
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteFrame(int fd, uint32_t kind, const std::vector<uint8_t>& payload) {
    // Refused before the cast to uint32. The reader applies the same kMaxPayload limit.
    if (payload.size() > kMaxPayload) return false;
    std::vector<uint8_t> frame(sizeof(uint32_t) * 2);
    const uint32_t header[2] = {kind, static_cast<uint32_t>(payload.size())};
    std::memcpy(frame.data(), header, sizeof header);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return WriteBytes(fd, frame.data(), frame.size());
}

FrameRead ReadFrame(int fd, uint32_t* kind, std::vector<uint8_t>* payload) {
    uint32_t header[2] = {};
    size_t got = 0;
    bool ended = false;
    if (!ReadAll(fd, header, sizeof header, &got, &ended))
        return got == 0 && ended ? FrameRead::End : FrameRead::Damaged;
    // The size is checked before resize, so the allocation is bounded by kMaxPayload.
    if (header[1] > kMaxPayload) return FrameRead::Damaged;
    *kind = header[0];
    payload->resize(header[1]);
    return ReadAll(fd, payload->data(), payload->size(), &got, &ended) ? FrameRead::Frame
                                                                : FrameRead::Damaged;
}

bool ForwardingPorts::Exchange(RequestKind kind, const PayloadWriter& request,
                               std::vector<uint8_t>* answer) {
    // One exchange at a time, so a thread cannot read the answer meant for another thread's
    // request.
    std::lock_guard lock(mutex_);
    if (broken_) return false;
    uint32_t answerKind = 0;
    // Short-circuits: a failed write skips the read. The answer must carry the request's kind.
    // Once set, broken_ stays set and every later call returns its fallback without touching the
    // descriptors.
    broken_ = !WriteFrame(requestFd_, static_cast<uint32_t>(kind), request.Bytes()) ||
              ReadFrame(answerFd_, &answerKind, answer) != FrameRead::Frame ||
              answerKind != static_cast<uint32_t>(kind);
    return !broken_;
}

platform::MessageAnswer ForwardingPorts::Show(const platform::MessageRequest& request) {
    PayloadWriter out;
    out.Text(request.text);
    out.Text(request.caption);
    out.Number(static_cast<uint32_t>(request.icon));
    out.Number(static_cast<uint32_t>(request.buttons));
    std::vector<uint8_t> bytes;
    MessageAnswer answer = MessageAnswer::Ok;
    if (Exchange(RequestKind::Message, out, &bytes)) {
        PayloadReader in(bytes);
        if (ReadEnum(in, MessageAnswer::No, &answer) && in.AtEnd()) return answer;
    }
    // Fallback when the exchange or the decoding fails: Yes for the two yes/no button sets,
    // otherwise Ok.
    const bool yesFirst = request.buttons == MessageButtons::YesNo ||
                          request.buttons == MessageButtons::YesNoCancel;
    return yesFirst ? MessageAnswer::Yes : MessageAnswer::Ok;
}

platform::FileDialogResult ForwardingPorts::ShowFileDialog(const FileDialogRequest& request) {
    PayloadWriter out;
    out.Number(static_cast<uint32_t>(request.kind));
    out.Text(request.title);
    out.Number(static_cast<uint32_t>(request.filters.size()));
    for (const platform::FileFilter& filter : request.filters) {
        out.Text(filter.description);
        out.Text(filter.pattern);
    }
    out.Text(request.initialFolder);
    out.Text(request.initialPath);
    out.Number(request.mustExist ? 1 : 0);
    out.Number(request.confirmOverwrite ? 1 : 0);
    std::vector<uint8_t> bytes;
    // A value-initialised result is the answer whenever the exchange or the decoding fails.
    if (!Exchange(RequestKind::FileDialog, out, &bytes)) return {};
    PayloadReader in(bytes);
    platform::FileDialogResult result;
    uint32_t paths = 0;
    if (!ReadEnum(in, DialogStatus::Error, &result.status) || !in.Number(&paths)) return {};
    for (uint32_t i = 0; i < paths; ++i) {
        std::u16string path;
        if (!in.Text(&path)) return {};
        result.paths.push_back(std::move(path));
    }
    uint32_t filterIndex = 0;
    if (!in.Number(&filterIndex) || !in.AtEnd()) return {};
    result.filterIndex = static_cast<int>(filterIndex);
    return result;
}

// The owner is not sent; the serving side uses the owner given to ServeRequests.
platform::FolderDialogResult ForwardingPorts::BrowseForFolder(platform::OwnerHandle,
                                                              const std::u16string& title) {
    PayloadWriter out;
    out.Text(title);
    std::vector<uint8_t> bytes;
    if (!Exchange(RequestKind::Folder, out, &bytes)) return {};
    PayloadReader in(bytes);
    platform::FolderDialogResult result;
    if (!ReadEnum(in, DialogStatus::Error, &result.status) || !in.Text(&result.folder) ||
        !in.AtEnd())
        return {};
    return result;
}

bool ForwardingPorts::ChooseFont(platform::OwnerHandle, platform::FontChoice& choice) {
    PayloadWriter out;
    WriteFont(out, choice);
    std::vector<uint8_t> bytes;
    if (!Exchange(RequestKind::Font, out, &bytes)) return false;
    PayloadReader in(bytes);
    uint32_t chosen = 0;
    platform::FontChoice answer;
    // A nonzero flag and a well-formed font are both required before choice is overwritten;
    // otherwise choice is left as the caller passed it.
    if (!in.Number(&chosen) || !ReadFont(in, &answer) || !in.AtEnd() || chosen == 0)
        return false;
    choice = answer;
    return true;
}

bool ForwardingPorts::ShowScriptResult(std::u16string_view text) {
    PayloadWriter out;
    out.Text(text);
    std::vector<uint8_t> bytes;
    if (!Exchange(RequestKind::ScriptResult, out, &bytes)) return false;
    PayloadReader in(bytes);
    uint32_t shown = 0;
    return in.Number(&shown) && in.AtEnd() && shown != 0;
}

// Answers each request frame in turn, one answer per request, with the request's kind. Returns
// true when the request stream ends cleanly. Returns false on a damaged frame, a request Serve
// refuses, or a failed answer write.
bool ServeRequests(int requestFd, int answerFd, platform::OwnerHandle owner,
                   const OptionsRecord* options) {
    uint32_t kind = 0;
    std::vector<uint8_t> payload;
    for (;;) {
        switch (ReadFrame(requestFd, &kind, &payload)) {
            case FrameRead::End: return true;
            case FrameRead::Damaged: return false;
            case FrameRead::Frame: break;
        }
        PayloadReader in(payload);
        PayloadWriter out;
        if (!Serve(static_cast<RequestKind>(kind), in, out, owner, options)) return false;
        if (!WriteFrame(answerFd, kind, out.Bytes())) return false;
    }
}

}  // namespace kv::tk_ports
