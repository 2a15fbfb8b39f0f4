#pragma once

#include <string>
#include <string_view>

#include "platform/owner_handle.h"

namespace kv::platform {

// A message box as the core asks for it; the GUI program shows it, tests record it.
enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };
// The button that has the focus and answers Return, counted in the order of MessageButtons.
enum class MessageDefault { First, Second, Third };

struct MessageRequest {
    OwnerHandle owner;  // the window the box belongs to; none by default
    std::u16string text;
    std::u16string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageDefault defaultButton = MessageDefault::First;
};

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // Shows the box and waits for the answer. May be called from any thread.
    virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

// The installed port; the default one writes the box to standard error and answers
// with the first button (Ok or Yes).
MessagePort& GetMessagePort();
// Installs a port (not owned); null restores the default one.
void SetMessagePort(MessagePort* port);

MessageAnswer ShowMessage(OwnerHandle owner, std::u16string_view text, std::u16string_view caption,
                          MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          MessageDefault defaultButton = MessageDefault::First);

}  // namespace kv::platform
