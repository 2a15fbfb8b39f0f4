#pragma once

// The frame's menus, accelerators and toolbar as tables: menu 50000 with its eight popups, the
// popup an active MDI child adds after "&Fichier" (104 results, 105 dasa timeline, 11000
// wheel), the accelerator table and the toolbar's buttons. The commands' handlers are the
// frame's dispatcher; every command's status-bar hint and tooltip is the string-table entry
// with the command's id.

#include <wx/accel.h>
#include <wx/menu.h>

#include <span>

namespace kv {

enum class MenuEntryKind { Command, Separator, Submenu };

struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Command;
    int id = 0;                          // the command; the submenu's own id, or 0
    const char16_t* text = nullptr;      // the item's text, or the submenu's title
    std::span<const MenuEntry> submenu;  // a submenu's items
};

struct MenuPopup {
    int id = 0;  // the child popups' menu ids; 0 for the frame menu's popups
    const char16_t* title = nullptr;
    std::span<const MenuEntry> items;
};

// The popups of menu 50000, in order: "&Fichier", "&Interprétation", "&Outils", "&Données",
// "&Configuration", "Op&tions", "&Fenêtres", "&Aide".
std::span<const MenuPopup> FrameMenuPopups();
// An MDI child's popup by its menu id (menu::kResultsPopup, kDasaPopup, kWheelPopup); null
// for any other id.
const MenuPopup* ChildPopup(int menuId);

// A popup's menu; each command's help string is its hint.
wxMenu* BuildMenu(std::span<const MenuEntry> items);
wxMenuBar* BuildFrameMenuBar();

struct Accelerator {
    int keyCode;  // a wxKeyCode, no modifier
    int command;
};
// F1 the help for the active window, F2 the chart for now.
std::span<const Accelerator> FrameAccelerators();
wxAcceleratorTable BuildFrameAccelerators();

enum class ToolKind { Command, TwoState, Separator };

struct ToolbarEntry {
    ToolKind kind = ToolKind::Separator;
    int command = 0;
    const char* image = nullptr;  // the embedded image's name (app/resources/<name>.png)
};
// The toolbar's buttons and separators, left to right.
std::span<const ToolbarEntry> FrameToolbar();

}  // namespace kv
