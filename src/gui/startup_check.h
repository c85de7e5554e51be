// What the desktop program checks before any window opens: a data folder it
// can set up from the template and write to.
#pragma once

#include <string>

namespace tubrix::gui {

// Sets up the data folder from the template (nothing there is overwritten)
// and makes sure the program can write its databases. Empty when all is well,
// otherwise the text to show the user.
std::string prepareDataFolder(const std::string& dataDir, const std::string& templateDir);

}  // namespace tubrix::gui
