#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> StarCommands() {
    return {};
}

}  // namespace kv
