/*
 * Holds the main menu bar as a static table of captions and tool names, and builds the Qt menu bar
 * from it. A top entry with no items becomes a plain action on the bar, any other becomes a menu
 * of actions; each action calls the given command with its tool name. Every caption has its '&'
 * doubled, and top titles then get an access key letter from a fixed table.
 */
#include "main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <utility>

namespace tubrix::gui {

// Built on the first call and kept for the program's life, so the returned reference never
// dangles. The Help band and its first item both use the tool name "mnuhelp".
const std::vector<MenuEntry>& mainMenu() {
  static const std::vector<MenuEntry> menu = {
      {"File",
       "bndfile",
       {{"Backup Files", "mnubackup", {}},
        {"Restore Files", "mnurestore", {}},
        {"Compact All Databases", "mnucompact", {}}}},
      {"Setup", "mnusetup", {}},
      {"Print", "mnuprint", {}},
      {"General", "mnugeneral", {}},
      {"Application Guide",
       "tlguide",
       {{"Residential Application Guide", "mnuguide", {}},
        {"Residential Communicating Guide", "mnucommresguide", {}},
        {"6 - 20 Ton Application Guide", "mnucomguide", {}},
        {"Install Adobe Reader", "mnureader", {}}}},
      {"Help",
       "mnuhelp",
       {{"Help", "mnuhelp", {}},
        {"Check for Web Updates", "mnuweb", {}},
        {"About", "mnuabout", {}}}},
      {"Exit", "mnuexit", {}},
  };
  return menu;
}

// Captions are shown as they are: an '&' in them is no access key.
static QString shown(const char* caption) { return QString::fromUtf8(caption).replace("&", "&&"); }

// The menu titles open with Alt and a letter of their own (Alt+F "File",
// Alt+X "Exit"); the letter is underlined.
static QString title(const MenuEntry& top) {
  // The first occurrence of the letter in the shown caption gets the '&', and the search is
  // case-sensitive: 'x' turns "Exit" into "E&xit", and a caption without the letter gets no access
  // key.
  static const std::pair<const char*, char> kKeys[] = {
      {"bndfile", 'F'}, {"mnusetup", 'S'}, {"mnuprint", 'P'}, {"mnugeneral", 'G'},
      {"tlguide", 'A'}, {"mnuhelp", 'H'},  {"mnuexit", 'x'}};
  QString text = shown(top.caption);
  for (const auto& [tool, key] : kKeys) {
    if (std::string(tool) != top.tool) continue;
    const qsizetype at = text.indexOf(QChar(key));
    if (at >= 0) text.insert(at, '&');
  }
  return text;
}

void buildMenuBar(QMenuBar& bar, const std::function<void(const std::string&)>& command) {
  for (const MenuEntry& top : mainMenu()) {
    if (top.items.empty()) {
      QAction* a = bar.addAction(title(top));
      a->setObjectName(top.tool);
      std::string tool = top.tool;
      // Both the tool name and the command are copied into the slot, since the reference parameter
      // `command` need not outlive this call.
      QObject::connect(a, &QAction::triggered, &bar, [command, tool] { command(tool); });
      continue;
    }
    QMenu* menu = bar.addMenu(title(top));
    menu->setObjectName(top.tool);
    // The suffix keeps the menu's action name apart from the menu's own object name.
    menu->menuAction()->setObjectName(QString(top.tool) + "_menu");
    for (const MenuEntry& item : top.items) {
      QAction* a = menu->addAction(shown(item.caption));
      a->setObjectName(item.tool);
      std::string tool = item.tool;
      QObject::connect(a, &QAction::triggered, menu, [command, tool] { command(tool); });
    }
  }
}

}  // namespace tubrix::gui
