#pragma once

// Menu 2100 of the tools program, in its order: the popups and their items. The hint of an
// item is the string-table entry of its command number.

#include <span>

#include "tools/tools_ids.h"

namespace kv::tools {

struct MenuItem {
    Command command;
    const char16_t* text;
};

struct MenuPopup {
    const char16_t* title;
    std::span<const MenuItem> items;
};

std::span<const MenuPopup> ToolsMenu();

}  // namespace kv::tools
