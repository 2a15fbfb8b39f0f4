#include "scripting/command_table.h"

namespace kv {

std::span<const CommandRow> ChartStoreCommands() {
    return {};
}

}  // namespace kv
