#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> IndianCommands() {
    return {};
}

}  // namespace kv
