// Program entry and the application context that start-up sets.
#pragma once

#include <string>

namespace tubrix {

class Application;

// Program entry: unit type not chosen yet, then the start window. False when
// the start window is not part of this build.
bool programEntry(Application& app);

// When all databases are gone from the data folder but Backup/ holds the
// copies made at the last exit, asks whether to bring the copies back (each
// must pass a database check first). Declined, or for a copy that fails the
// check, the copies are moved into a dated folder under Backup/ so that the
// exit copies of new databases cannot replace them. Then every database still
// missing is made from the template. False when the program has to end
// because a good copy could not be kept safe.
bool recoverDatabases(Application& app);

// Reads the stored brand and dealer answer from info.mdb into the design and
// picks the brand's logo files, as the start window does when it loads.
void loadStoredBrand(Application& app);

// Brand-dependent logo file ("\Velmar1.bmp" / "\ostrl1.bmp") for the current brand.
void applyBrandFiles(Application& app);

// The program's version, major.minor.revision ("5.9.7").
std::string programVersion();

// Opens a window as its opener would: the main window as after "Continue".
// False for a name no window has.
bool openForm(Application& app, const std::string& formName);

}  // namespace tubrix
