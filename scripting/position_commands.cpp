#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> PositionCommands() {
    return {};
}

}  // namespace kv
