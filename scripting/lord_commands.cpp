#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> LordCommands() {
    return {};
}

}  // namespace kv
