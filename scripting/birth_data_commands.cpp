#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> BirthDataCommands() {
    return {};
}

}  // namespace kv
