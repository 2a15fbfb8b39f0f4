#pragma once

#include "platform/message_port.h"

namespace kv::platform {

// Shows message boxes with wx's generic message dialog (icon, buttons, default button) on the
// GUI thread; a call from another thread is handed to the GUI thread and waits for the answer.
class WxMessagePort final : public MessagePort {
public:
    MessageAnswer Show(const MessageRequest& request) override;
};

}  // namespace kv::platform
