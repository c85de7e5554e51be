// The main window's menu bar: captions, order and the tool name each entry
// sends to the main window model.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QMenuBar;

namespace tubrix::gui {

struct MenuEntry {
  const char* caption;
  const char* tool;
  std::vector<MenuEntry> items;  // a submenu when not empty
};

// Left to right; submenus top to bottom.
const std::vector<MenuEntry>& mainMenu();

// Fills the bar; every command entry calls `command` with its tool name.
// Actions are named after their tools (submenus after their bands).
void buildMenuBar(QMenuBar& bar, const std::function<void(const std::string&)>& command);

}  // namespace tubrix::gui
