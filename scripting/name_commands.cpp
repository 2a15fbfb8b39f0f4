#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> NameCommands() {
    return {};
}

}  // namespace kv
