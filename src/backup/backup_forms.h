// The backup and restore windows, registered beside the program's others by
// the runner and the desktop program.
#pragma once

namespace tubrix {

class Application;

void registerBackupForms(Application& app);

}  // namespace tubrix
