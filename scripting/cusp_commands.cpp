#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> CuspCommands() {
    return {};
}

}  // namespace kv
