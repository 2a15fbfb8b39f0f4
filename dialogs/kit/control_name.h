#pragma once

// The naming rule of the controls of every dialog template: a control's XRC name is "ID_" and
// its number, which is also its help context.

#include <string>

namespace kv::dialogs::control {

// "ID_" and the number.
inline std::string Name(int number) {
    return "ID_" + std::to_string(number);
}

}  // namespace kv::dialogs::control
