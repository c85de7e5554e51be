// The main window's menu commands and the application-frame routines they
// share: opening a document of the data directory, the help link, and ending
// the program with its safety copies of the databases.
#pragma once

#include <cstdint>
#include <string>

namespace tubrix {

class Application;
class Window;
struct SystemDesign;

// Runs the menu tool of that name. mainWindow is the window the menu belongs
// to (owner of the boxes and dialogs). True for every tool of the menu bar,
// also those that do nothing; false for a name the menu bar has no tool for.
// Errors are shown with the "Menu Bar" error box and do not escape.
bool runMenuCommand(Application& app, Window& mainWindow, const std::string& tool);

// Opens a file of the data directory ("\resappguide410.pdf") with the
// desktop's application for it. A missing file does nothing and says nothing;
// an Internet shortcut (.url) opens its web address in the browser.
void openDataDocument(Application& app, const std::string& fileName);

// Ends the program: every window but the main window is closed, then the main
// window, whose unload handling makes the database copies.
void exitApplication(Application& app);

// What the main window does when it unloads (any way it is closed): releases
// the help file, closes the other windows, copies the four databases into
// Backup/ and ends the program. The main window's unload() calls it.
void mainWindowUnload(Application& app);

// Copies job.mdb, info.mdb, settings.mdb and setup.mdb into the data
// directory's Backup folder, replacing older copies. Failures are passed over
// file by file: a missing database only skips its own copy.
void copyDatabasesToBackup(Application& app);

// Help link. The help is the brand's PDF in the data directory, shown by the
// desktop's viewer; topics open the same document.
std::string helpDocument(const SystemDesign& design);  // "\Velmar-Help.pdf" / "\OsTrl-Help.pdf"
void initHelp(Application& app, std::intptr_t ownerWindow);
void showHelpTopic(Application& app, int contextId);
void quitHelp(Application& app);

}  // namespace tubrix
