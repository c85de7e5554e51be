/*
 * Edits the one record of setup.mdb: ten company text boxes and five pairs of option buttons, each
 * pair holding one stored default. The constructor builds the pairs from kDefaults and wires each
 * button to writeDefault. load opens the record through openRecord (adding a blank one to an empty
 * table), registers the window as a database holder, fills the boxes, then ticks the stored
 * defaults. A default is written on its click, while the company text is written only by
 * updateChanges, which also copies it into design().company. Writes reopen the database themselves
 * when releaseDatabases or a failed reopen has dropped it, and report failures through saveFailed.
 */
#include "ui/frmsetup.h"

#include <cstdlib>
#include <string>

#include "app/error_log.h"

namespace tubrix {

namespace {

// One row per default: the frame caption, the setup column that stores the choice, and the
// captions of its first and second option buttons.
struct DefaultPair {
  const char* frame;
  const char* column;
  const char* first;
  const char* second;
};
// Row order fixes the button indices: row n owns optdefault[2n] and optdefault[2n+1], so
// "Refrigerant Type" (row 2) owns buttons 4 and 5 and column default3.
constexpr DefaultPair kDefaults[5] = {
    {"Language", "default1", "I-P", "S-I"},
    {"Unit Type", "default2", "Air Conditioner", "Heat Pump"},
    {"Refrigerant Type", "default3", "R22", "R410"},
    {"Compressor Type", "default4", "Reciprocating", "Scroll"},
    {"# of Compressors", "default5", "One", "Two"},
};

// A stored default picks its first choice only when it is 1; anything else,
// null included, picks the second.
bool isFirstChoice(const db::Value& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i == 1;
  if (auto* d = std::get_if<double>(&v)) return *d == 1.0;
  // strtod reads only a leading number, so "1" or "1.0" pick the first choice, while "2", an empty
  // string or text without a number give 2 or 0 and pick the second.
  if (auto* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr) == 1.0;
  return false;
}

}  // namespace

FrmSetup::FrmSetup(Application& app)
    : Window(app, "frmsetup", "Tubrix - Setup Information"),
      fracompany(add("fracompany", ControlKind::Frame)),
      txtname(add("txtname", ControlKind::TextBox)),
      txtaddress1(add("txtaddress1", ControlKind::TextBox)),
      txtaddress2(add("txtaddress2", ControlKind::TextBox)),
      txtcity(add("txtcity", ControlKind::TextBox)),
      txtstate(add("txtstate", ControlKind::TextBox)),
      txtzip(add("txtzip", ControlKind::TextBox)),
      txtcontact(add("txtcontact", ControlKind::TextBox)),
      txtphone(add("txtphone", ControlKind::TextBox)),
      txtfax(add("txtfax", ControlKind::TextBox)),
      txtemail(add("txtemail", ControlKind::TextBox)),
      fradefaults(add("fradefaults", ControlKind::Frame)),
      vbtupdate(add("vbtupdate", ControlKind::Button)),
      vbtexit(add("vbtexit", ControlKind::Button)) {
  setModal(true);
  fracompany.setCaption("Company Setup");
  fradefaults.setCaption("Default Settings");
  setBuddyLabel(txtname, "Company Name:");
  setBuddyLabel(txtaddress1, "Address:");
  setBuddyLabel(txtcity, "City:");
  setBuddyLabel(txtstate, "State:");
  setBuddyLabel(txtzip, "Zip:");
  setBuddyLabel(txtcontact, "Contact:");
  setBuddyLabel(txtphone, "Phone:");
  setBuddyLabel(txtfax, "Fax:");
  setBuddyLabel(txtemail, "Email:");
  for (int pair = 0; pair < 5; ++pair) {
    const DefaultPair& p = kDefaults[pair];
    // fradefault is indexed by pair, 0 to 4, in the order of kDefaults.
    add(fradefault, pair, ControlKind::Frame).setCaption(p.frame);
    const std::string group = p.column;
    // The group is the column name, so each pair's two buttons exclude only each other and the
    // five pairs tick independently.
    add(optdefault, pair * 2, ControlKind::OptionButton, group).setCaption(p.first);
    add(optdefault, pair * 2 + 1, ControlKind::OptionButton, group).setCaption(p.second);
    // pair is captured by value, so each lambda writes its own column: the buttons of pair 3 write
    // 1 or 2 to default4.
    optdefault[pair * 2].onClick = [this, pair] { writeDefault(pair, 1); };
    optdefault[pair * 2 + 1].onClick = [this, pair] { writeDefault(pair, 2); };
  }
  vbtupdate.setCaption("Update Changes");
  vbtexit.setCaption("Exit");
  vbtupdate.onClick = [this] { updateChanges(); };
  vbtexit.onClick = [this] { this->app().close(name()); };
}

FrmSetup::~FrmSetup() { app().removeHolder(this); }

bool FrmSetup::openRecord() {
  // Open failures throw; load and reopenDatabases catch them here, while writeDefault and
  // updateChanges report them through saveFailed.
  db_ = db::Database::open(app().dataFile("setup.mdb"));
  rs_ = db_->openRecordset("select * from setup");
  // addNew followed by update stores a blank record, and the recordset is opened again so that it
  // stands on that record.
  if (rs_.eof()) {
    // A file without its record still gets one, so the window can work.
    rs_.addNew();
    rs_.update();
    rs_ = db_->openRecordset("select * from setup");
  }
  // False only when the table is still empty after the insert.
  return !rs_.eof();
}

void FrmSetup::load() {
  try {
    // An empty table is turned into an exception so it reaches the same message and close path as
    // a failed open.
    if (!openRecord()) throw std::runtime_error("The setup table holds no record.");
  } catch (const std::exception& e) {
    message("Tubrix could not open its setup file\r\n" + app().dataFile("setup.mdb") + "\r\n\r\n" +
                e.what(),
            MsgIcon::Exclamation);
    // The recordset is closed before the database is dropped; once close has run nothing of this
    // object may be touched, hence the return right after it.
    rs_.close();
    db_.reset();
    app().close(name());  // this window is gone after this line
    return;
  }
  // Registration happens only after a successful open, so release and reopen calls reach only a
  // window that has a live record.
  app().addHolder(this);

  txtname.setTextQuiet(rs_.text("name"));
  txtaddress1.setTextQuiet(rs_.text("address1"));
  txtaddress2.setTextQuiet(rs_.text("address2"));
  txtcity.setTextQuiet(rs_.text("city"));
  txtstate.setTextQuiet(rs_.text("state"));
  txtzip.setTextQuiet(rs_.text("zip"));
  txtcontact.setTextQuiet(rs_.text("contact"));
  txtphone.setTextQuiet(rs_.text("phone"));
  txtfax.setTextQuiet(rs_.text("fax"));
  txtemail.setTextQuiet(rs_.text("email"));

  // Picking the button from here runs its click rule, which writes the
  // choice back as 1 or 2 (a null or odd value becomes 2).
  for (int pair = 0; pair < 5; ++pair) {
    // Example: default3 stored as 1 ticks optdefault[4] "R22"; stored as 2, null or "x" it ticks
    // optdefault[5] "R410".
    const bool first = isFirstChoice(rs_.value(kDefaults[pair].column));
    optdefault[pair * 2 + (first ? 0 : 1)].setChecked(true);
  }
}

void FrmSetup::unload() {
  releaseDatabases();
  app().removeHolder(this);
}

void FrmSetup::releaseDatabases() {
  // Clearing db_ as well as closing it is what makes the next write take the reopening branch.
  rs_.close();
  if (db_) db_->close();
  db_.reset();
}

void FrmSetup::reopenDatabases() {
  try {
    openRecord();
  } catch (const std::exception&) {
    // The next write reports the failure.
    rs_.close();
    // With db_ cleared, the next writeDefault or updateChanges calls openRecord again, and that
    // call's exception is the one reported to the user.
    db_.reset();
  }
}

// A write that failed: drop the pending edit, then tell the user.
void FrmSetup::saveFailed(const std::exception& e) {
  try {
    // Cancelling drops an edit begun by rs_.edit() so the recordset is not left in edit mode; a
    // failure before edit leaves nothing to cancel.
    rs_.cancelUpdate();
  } catch (const std::exception&) {
    // No edit was pending.
  }
  message("Tubrix could not save to its setup file\r\n" + app().dataFile("setup.mdb") + "\r\n\r\n" +
              e.what(),
          MsgIcon::Exclamation);
}

void FrmSetup::writeDefault(int pair, int value) {
  try {
    // Reopens lazily after a release; if the table is still empty after openRecord, the click
    // writes nothing and says nothing.
    if (!db_ && !openRecord()) return;
    // Writing back the value that is stored changes nothing; skipping it
    // keeps the window quiet on a folder that cannot be written.
    const db::Value old = rs_.value(kDefaults[pair].column);
    // Only a stored integer is compared: a stored 2 with value 2 returns here, while a double or a
    // string holding 2 is rewritten as the integer 2.
    if (auto* i = std::get_if<int64_t>(&old); i && *i == value) return;
    rs_.edit();
    // The cast stores the choice as an integer, which is the form the comparison above recognises.
    rs_.set(kDefaults[pair].column, static_cast<int64_t>(value));
    rs_.update();
  } catch (const std::exception& e) {
    saveFailed(e);
  }
}

void FrmSetup::updateChanges() {
  try {
    if (!db_ && !openRecord()) return;
    // All ten fields are set inside one edit, so a failed update cancels them together.
    rs_.edit();
    rs_.set("name", txtname.text());
    rs_.set("address1", txtaddress1.text());
    rs_.set("address2", txtaddress2.text());
    rs_.set("city", txtcity.text());
    rs_.set("contact", txtcontact.text());
    rs_.set("state", txtstate.text());
    rs_.set("zip", txtzip.text());
    rs_.set("phone", txtphone.text());
    rs_.set("fax", txtfax.text());
    rs_.set("email", txtemail.text());
    rs_.update();
  } catch (const std::exception& e) {
    saveFailed(e);
    return;
  }
  // The in-memory company copy changes only after the file accepted the write, so the two stay
  // equal.
  CompanyInfo& c = design().company;
  c.name = txtname.text();
  c.address1 = txtaddress1.text();
  c.address2 = txtaddress2.text();
  c.city = txtcity.text();
  c.state = txtstate.text();
  c.zip = txtzip.text();
  c.contact = txtcontact.text();
  c.phone = txtphone.text();
  c.fax = txtfax.text();
  c.email = txtemail.text();
  message("Update Completed");
}

}  // namespace tubrix
