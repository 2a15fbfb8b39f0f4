#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> LunationCommands() {
    return {};
}

}  // namespace kv
