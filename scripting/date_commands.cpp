#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> DateCommands() {
    return {};
}

}  // namespace kv
