/*
 * Routes message boxes to a replaceable port. ShowMessage packs its arguments into a request and
 * hands it to whatever GetMessagePort returns. That is the installed port or, while none is set, a
 * fallback that prints caption and text to stderr. SetMessagePort swaps the pointer atomically and
 * never deletes it.
 */
#include "platform/message_port.h"

#include "platform/utf.h"

#include <atomic>
#include <cstdio>

namespace kv::platform {
namespace {

class StderrMessagePort final : public MessagePort {
public:
    MessageAnswer Show(const MessageRequest& r) override {
        std::fprintf(stderr, "[%s] %s\n", ToUtf8(r.caption).c_str(), ToUtf8(r.text).c_str());
        // With no user to ask, Yes/No questions get Yes and every other box gets Ok, so callers
        // take their affirmative path.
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

MessageAnswer ShowMessage(OwnerHandle owner, std::u16string_view text, std::u16string_view caption,
                          MessageIcon icon, MessageButtons buttons, MessageDefault defaultButton) {
    MessageRequest r;
    r.owner = owner;
    r.text.assign(text);
    r.caption.assign(caption);
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return GetMessagePort().Show(r);
}

}  // namespace kv::platform
