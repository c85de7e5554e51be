// The restore window: reads a backup archive, shows which parts it holds and
// whether it needs a password, and puts the chosen parts back into the data
// folder, replacing the files there whole or not at all.
//
// Controls: lblheading "Restore"; frame frasource "Source File" with
// lblsource and vbtexport(4) "&Browse..."; frame frarestore "Restore the
// following:" with lblnote, chkinclude(0) "Customer Files" and chkinclude(1)
// "Program Setup Files"; frame frapw "Password Protection" with lblpwstatus,
// lblpw "Password:" and txtPWBox; buttons vbtexport(0) "&Restore",
// (1) "Select &All", (2) "Select &None", (3) "&Close"; progress layer
// fraprogress with lblprogress(0..3) and pbprogress.
#pragma once

#include <string>

#include "app/application.h"
#include "ui/controls.h"

namespace tubrix {

class FrmRestore : public Window {
 public:
  explicit FrmRestore(Application& app);

  ControlArray chkinclude{"chkinclude"};
  ControlArray vbtexport{"vbtexport"};
  ControlArray lblprogress{"lblprogress"};

  Control& lblheading;
  Control& frasource;
  Control& lblsource;
  Control& frarestore;
  Control& lblnote;
  Control& frapw;
  Control& lblpwstatus;
  Control& lblpw;
  Control& txtPWBox;
  Control& fraprogress;
  Control& pbprogress;

  const std::string& chosenArchive() const { return archive_; }
  bool passwordRequired() const { return passwordRequired_; }

 private:
  void browse();
  void readContents();
  void setReadable(bool on);
  void passwordKeyUp();
  void restore();
  void runRestore();
  bool offerOldBackup();
  void showProgress(bool on);

  std::string archive_;
  bool passwordRequired_ = false;
};

}  // namespace tubrix
