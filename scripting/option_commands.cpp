#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> OptionCommands() {
    return {};
}

}  // namespace kv
