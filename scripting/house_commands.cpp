#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> HouseCommands() {
    return {};
}

}  // namespace kv
