// The setup window: the dealer's company details and the default selections
// the main window starts with, both kept in the one record of setup.mdb.
//
// Controls: frames "Company Setup" and "Default Settings"; text boxes
// txtname "Company Name:", txtaddress1 "Address:", txtaddress2, txtcity
// "City:", txtstate "State:", txtzip "Zip:", txtcontact "Contact:", txtphone
// "Phone:", txtfax "Fax:", txtemail "Email:"; option pairs optdefault(0..9),
// two per frame: (0) "I-P" (1) "S-I" in "Language", (2) "Air Conditioner"
// (3) "Heat Pump" in "Unit Type", (4) "R22" (5) "R410" in "Refrigerant
// Type", (6) "Reciprocating" (7) "Scroll" in "Compressor Type", (8) "One"
// (9) "Two" in "# of Compressors"; buttons vbtupdate "Update Changes" and
// vbtexit "Exit".
//
// A default is written the moment its button is picked; the company boxes
// only with "Update Changes". The database stays open while the window is.
#pragma once

#include <memory>

#include "app/application.h"
#include "platform/recordset.h"
#include "ui/controls.h"

namespace tubrix {

class FrmSetup : public Window, public DatabaseHolder {
 public:
  explicit FrmSetup(Application& app);
  ~FrmSetup() override;
  void load() override;
  void unload() override;

  void releaseDatabases() override;
  void reopenDatabases() override;

  ControlArray fradefault{"fradefault"};  // (0) "Language" ... (4) "# of Compressors"
  ControlArray optdefault{"optdefault"};

  Control& fracompany;
  Control& txtname;
  Control& txtaddress1;
  Control& txtaddress2;
  Control& txtcity;
  Control& txtstate;
  Control& txtzip;
  Control& txtcontact;
  Control& txtphone;
  Control& txtfax;
  Control& txtemail;
  Control& fradefaults;
  Control& vbtupdate;
  Control& vbtexit;

 private:
  bool openRecord();
  void writeDefault(int pair, int value);
  void updateChanges();
  void saveFailed(const std::exception& e);

  std::shared_ptr<db::Database> db_;
  db::Recordset rs_;
};

}  // namespace tubrix
