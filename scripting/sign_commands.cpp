#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> SignCommands() {
    return {};
}

}  // namespace kv
