// The File menu's "Import Jobs from the Old Program...": the old program's
// Access job file chosen in a file dialog, its jobs added to ours, and its
// company setup offered when one lies beside it.
#pragma once

#include <string>

namespace tubrix {

class Application;
class Window;

// The whole command, from the file dialog to the summary box.
void importOldJobs(Application& app, Window& mainWindow);

// The import of a chosen file (also the restore of an old backup): asks what
// to do with names taken here, shows progress and the summary, takes the
// company details of setupFile when it is not empty (asking first when
// askSetup), and brings the main window's job list up to date. An empty
// jobFile takes the company details alone. The boxes belong to owner. False
// when the file was refused or nothing was imported.
bool importOldJobFile(Application& app, Window& owner, const std::string& jobFile,
                      const std::string& setupFile, bool askSetup = true);

}  // namespace tubrix
