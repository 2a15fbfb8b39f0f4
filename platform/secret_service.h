#pragma once

// The desktop's secret service (the freedesktop Secret Service over the session bus, through
// libsecret): secrets kept by the user's keyring, each under a name of ours.

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform::secret_service {

// True when a session bus is advertised (DBUS_SESSION_BUS_ADDRESS) and a secret service owns,
// or can be started for, its name there. Nothing is started to find out but the service.
bool Answers();

// The outcome of a look-up: the service failed (locked and not unlocked, gone), found
// nothing, or found the secret.
struct Lookup {
    bool failed = false;
    std::optional<std::u16string> secret;
};
Lookup Read(std::u16string_view name);
// Stores the secret in the default collection; an empty secret removes the stored one.
[[nodiscard]] bool Write(std::u16string_view name, std::u16string_view secret);

}  // namespace kv::platform::secret_service
