#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> AspectCommands() {
    return {};
}

}  // namespace kv
