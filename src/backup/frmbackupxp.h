// The backup window: packs the job database ("Customer Files") and the setup
// and settings databases ("Program Setup Files") into one archive, optionally
// with a password, and tests it after writing. The databases are compacted
// first. Its options can be saved as the defaults the window opens with.
//
// Controls: lblheading "Backup"; frame frainclude "Include:" with check boxes
// chkinclude(0) "Customer Files" and chkinclude(1) "Program Setup Files";
// frame fraoptions "Options" (hidden until opened) with chkPW "Password
// protect backup", lblPW(0) "Password:" txtPW(0), lblPW(1) "Confirm
// Password:" txtPW(1), chkspan, chkverify, lblloc "Backup location:",
// optSave(0) (the save dialog) and optSave(1) (CD burning), vbtsavedefault
// "Save Default"; buttons vbtexport(0) "&Backup", (1) "Select &All",
// (2) "Select &None", (4) "&Close" and the toggle vbtexport(3) "&Options";
// progress layer fraprogress with lblprogress(0) title, (1) step line,
// (2) count line, (3) file name and the bar pbprogress.
#pragma once

#include <string>

#include "app/application.h"
#include "ui/controls.h"

namespace tubrix {

class FrmBackupXP : public Window {
 public:
  explicit FrmBackupXP(Application& app);
  void load() override;

  ControlArray chkinclude{"chkinclude"};
  ControlArray lblPW{"lblPW"};
  ControlArray txtPW{"txtPW"};
  ControlArray optSave{"optSave"};
  ControlArray vbtexport{"vbtexport"};
  ControlArray lblprogress{"lblprogress"};

  Control& lblheading;
  Control& frainclude;
  Control& fraoptions;
  Control& chkPW;
  Control& chkspan;
  Control& chkverify;
  Control& lblloc;
  Control& vbtsavedefault;
  Control& fraprogress;
  Control& pbprogress;

  // The archive name offered in the save dialog: the company name without
  // the characters a file name cannot hold and without blanks, then
  // "-mmddyyyy-HhNnSs".
  std::string suggestedName() const;

 private:
  void formLoad();
  void applyPasswordOff();
  void passwordClicked();
  void passwordTyped(int box);
  void passwordLeft(int box);
  void optionsToggled();
  void showOptions(bool on);
  void saveDefault();
  void saveToClicked();
  void backup();
  void runBackup();
  void showProgress(bool on);
  void setStep(const std::string& step);
  bool progressed(const std::string& file, size_t done, size_t files, double fraction);
  bool passwordsUsable();

  std::string typedBefore_[2];
  bool togglingOptions_ = false;
};

// Removes / \ : * ? " < > | and blanks.
std::string sanitizeFilename(const std::string& name);

// Key of the default backup password in the secret store, one per data folder.
std::string backupPasswordKey(Application& app);

}  // namespace tubrix
