#include "platform/message_port.h"

#include <atomic>
#include <cstdio>

namespace kv::platform {
namespace {

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class StderrMessagePort final : public MessagePort {
public:
    MessageAnswer Show(const MessageRequest& r) override {
        std::fprintf(stderr, "[%s] %s\n", ToUtf8(r.caption).c_str(), ToUtf8(r.text).c_str());
        switch (r.buttons) {
            case MessageButtons::YesNo:
            case MessageButtons::YesNoCancel:
                return MessageAnswer::Yes;
            default:
                return MessageAnswer::Ok;
        }
    }
};

StderrMessagePort g_default_port;
std::atomic<MessagePort*> g_port{nullptr};

}  // namespace

MessagePort& GetMessagePort() {
    MessagePort* p = g_port.load();
    return p ? *p : g_default_port;
}

void SetMessagePort(MessagePort* port) { g_port.store(port); }

MessageAnswer ShowMessage(const void* owner, std::u16string_view text, std::u16string_view caption,
                          MessageIcon icon, MessageButtons buttons) {
    MessageRequest r;
    r.owner = owner;
    r.text.assign(text);
    r.caption.assign(caption);
    r.icon = icon;
    r.buttons = buttons;
    return GetMessagePort().Show(r);
}

}  // namespace kv::platform
