/*
 * Runs the restore window. Browse picks an archive, and its entries decide which of the two parts
 * can be chosen and whether the password box is needed. Restore then either offers an old
 * program's backup for import or restores the chosen database files with a progress layer. browse
 * sets archive_ and readContents sets passwordRequired_ from it; runRestore reads both, so
 * readContents has to run before a restore. Failures go to the error log under the button's
 * procedure name, and the last folder is remembered as a settings row of this window.
 */
#include "backup/frmrestore.h"

#include <cmath>
#include <filesystem>

#include "app/error_log.h"
#include "backup/data_archive.h"
#include "backup/old_backup.h"
#include "backup/settings_rows.h"
#include "platform/archive.h"
#include "platform/recordset.h"
#include "ui/frmstyle.h"
#include "ui/import_jobs.h"
#include "ui/job_tab.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

// Background of the password box while it is empty and a password is needed; passwordKeyUp and
// readContents switch between it and the system window colour.
constexpr Colour kPasswordMissing = Colour::rgbOf(192, 0, 0);

// Logs an exception with the code it carries: a database error or an archive error gives its own
// code, and any other exception gives the general database error code.
void logFailure(Application& app, const std::exception& e, const std::string& form,
                const std::string& procedure) {
  if (auto* d = dynamic_cast<const db::DbError*>(&e))
    logError(app, std::to_string(d->code()), e.what(), "Tubrix", form, procedure);
  else if (auto* z = dynamic_cast<const zip::ArchiveError*>(&e))
    logError(app, std::to_string(z->code()), e.what(), "Tubrix", form, procedure);
  else
    logError(app, std::to_string(db::kGeneralError), e.what(), "Tubrix", form, procedure);
}

}  // namespace

// Starts in a fixed state: nothing can be restored until an archive has been read, so the restore
// frame, its note, the first three buttons and the password frame start disabled, and only Browse
// and Close act.
FrmRestore::FrmRestore(Application& app)
    : Window(app, "frmRestore", "Tubrix - Restore"),
      lblheading(add("lblheading", ControlKind::Label)),
      frasource(add("frasource", ControlKind::Frame)),
      lblsource(add("lblsource", ControlKind::Label)),
      frarestore(add("frarestore", ControlKind::Frame)),
      lblnote(add("lblnote", ControlKind::Label)),
      frapw(add("frapw", ControlKind::Frame)),
      lblpwstatus(add("lblpwstatus", ControlKind::Label)),
      lblpw(add("lblpw", ControlKind::Label)),
      txtPWBox(add("txtPWBox", ControlKind::TextBox)),
      fraprogress(add("fraprogress", ControlKind::Frame)),
      pbprogress(add("pbprogress", ControlKind::ProgressBar)) {
  setModal(true);
  lblheading.setCaption("Restore");
  frasource.setCaption("Source File");
  lblsource.setCaption("Click Browse... to select a source file.");
  lblsource.setEnabled(false);
  frarestore.setCaption("Restore the following:");
  lblnote.setCaption("(only options selected when the backup was made will be available)");
  add(chkinclude, 0, ControlKind::CheckBox).setCaption("Customer Files");
  add(chkinclude, 1, ControlKind::CheckBox).setCaption("Program Setup Files");
  chkinclude[1].setToolTip(
      "Includes the company setup file, settings file, markup/discount codes, and the "
      "presentation settings.");
  frapw.setCaption("Password Protection");
  lblpwstatus.setCaption("File is not password protected.");
  lblpw.setCaption("Password:");
  setBuddyLabel(txtPWBox, "Password:");
  txtPWBox.setPasswordChar("*");
  txtPWBox.setBack(Colour::systemWindow());
  // Every change of the password text recolours the box, so it turns back to the warning colour
  // when it is emptied.
  txtPWBox.onChange = [this] { passwordKeyUp(); };

  const char* buttons[] = {"&Restore", "Select &All", "Select &None", "&Close", "&Browse..."};
  for (int i = 0; i < 5; ++i) add(vbtexport, i, ControlKind::Button).setCaption(buttons[i]);
  // Disables Restore, Select All and Select None along with the frame until readContents succeeds.
  setReadable(false);
  for (Control* c : {&frapw, &lblpwstatus, &lblpw, &txtPWBox}) c->setEnabled(false);

  fraprogress.setCaption("");
  add(lblprogress, 0, ControlKind::Label).setCaption("Restore in progress... please wait.");
  add(lblprogress, 1, ControlKind::Label).setCaption("Processing file:");
  add(lblprogress, 2, ControlKind::Label);
  add(lblprogress, 3, ControlKind::Label);
  showProgress(false);

  vbtexport[0].onClick = [this] { restore(); };
  // Select All checks only the parts the archive was found to hold; a disabled box stays
  // unchecked.
  vbtexport[1].onClick = [this] {
    for (int i = 0; i < 2; ++i)
      if (chkinclude[i].enabled()) chkinclude[i].setChecked(true);
  };
  vbtexport[2].onClick = [this] {
    chkinclude[0].setChecked(false);
    chkinclude[1].setChecked(false);
  };
  vbtexport[3].onClick = [this] { this->app().close(name()); };
  vbtexport[4].onClick = [this] { browse(); };
}

// Indices 0 to 2 are Restore, Select All and Select None; Close and Browse stay usable whatever
// the archive.
void FrmRestore::setReadable(bool on) {
  frarestore.setEnabled(on);
  lblnote.setEnabled(on);
  for (int i = 0; i < 3; ++i) vbtexport[i].setEnabled(on);
}

void FrmRestore::showProgress(bool on) {
  fraprogress.setVisible(on);
  for (int i = 0; i < 4; ++i) lblprogress[i].setVisible(on);
  pbprogress.setVisible(on);
  // A new run starts with an empty count line, no file name and an empty bar.
  if (on) {
    lblprogress[2].setCaption("");
    lblprogress[3].setCaption("");
    pbprogress.setValue(0);
  }
}

void FrmRestore::passwordKeyUp() {
  txtPWBox.setBack(txtPWBox.text().empty() ? kPasswordMissing : Colour::systemWindow());
}

// Asks for an archive and remembers its folder between sessions. The last folder is read from this
// window's settings rows, and the chosen one is written back with a trailing slash: choosing
// /home/u/bak/a.adk stores /home/u/bak/.
void FrmRestore::browse() {
  std::string lastloc;
  try {
    const auto rows = backup::readSettings(app(), "restore");
    if (auto it = rows.find("lastloc"); it != rows.end()) lastloc = it->second;
  } catch (const db::DbError&) {
    // Without the settings file the dialog starts in its own folder.
  }
  std::string path;
  // Reopens the dialog until an existing regular file is chosen; cancelling or an empty answer
  // leaves the window and the current archive as they were.
  for (;;) {
    FileDialogRequest req;
    req.title = "Select restore file location";
    req.filter = "Backup Files (*.adk)|*.adk|All Files (*.*)|*.*";
    req.initialDir = lastloc;
    auto chosen = ports().fileDialog(req);
    if (!chosen || chosen->empty()) return;
    std::error_code ec;
    if (fs::is_regular_file(*chosen, ec)) {
      path = *chosen;
      break;
    }
  }
  // A failure to remember the folder is logged but does not stop the archive from being read.
  try {
    std::string folder = fs::path(path).parent_path().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    backup::writeSettings(app(), "restore", {{"lastloc", db::Value(folder)}});
  } catch (const db::DbError& e) {
    logFailure(app(), e, name(), "vbtexport_Click(4)");
  }
  archive_ = path;
  readContents();
}

// Both parts are cleared and disabled first, so a part missing from the new archive cannot stay
// checked from an earlier one.
void FrmRestore::readContents() {
  passwordRequired_ = false;
  for (int i = 0; i < 2; ++i) {
    chkinclude[i].setChecked(false);
    chkinclude[i].setEnabled(false);
  }
  // The label shows its text as it is: an "&" in a file name is no access key.
  lblsource.setCaption(fs::path(archive_).filename().string());
  lblsource.setEnabled(true);

  // Scans only the entry list: one encrypted entry is enough to require a password, and setup.mdb
  // or job.mdb each enable and check their own part.
  BusyCursor busy(ports());
  try {
    zip::ArchiveReader reader(archive_);
    for (const zip::Entry& e : reader.entries()) {
      if (e.encrypted) passwordRequired_ = true;
      const std::string plain = zip::plainEntryName(e.name);
      if (plain == "setup.mdb") {
        chkinclude[1].setEnabled(true);
        chkinclude[1].setChecked(true);
      } else if (plain == "job.mdb") {
        chkinclude[0].setEnabled(true);
        chkinclude[0].setChecked(true);
      }
    }
  } catch (const std::exception& e) {
    // Not an archive, or a damaged one: nothing of it can be restored.
    setReadable(false);
    logFailure(app(), e, name(), "vbtexport_Click(4)");
    return;
  }
  // The password controls follow passwordRequired_; the box starts in the warning colour because
  // it is still empty.
  for (Control* c : {&frapw, &lblpwstatus, &lblpw, &txtPWBox}) c->setEnabled(passwordRequired_);
  if (passwordRequired_) {
    txtPWBox.setBack(kPasswordMissing);
    lblpwstatus.setCaption("File is password protected.");
  } else {
    txtPWBox.setBack(Colour::systemWindow());
    lblpwstatus.setCaption("File is not password protected.");
  }
  setReadable(true);
}

// A ScriptError is rethrown after the progress layer is hidden, so it reaches the caller; any
// other exception is logged instead of shown.
void FrmRestore::restore() {
  try {
    runRestore();
  } catch (const ScriptError&) {
    showProgress(false);
    throw;
  } catch (const std::exception& e) {
    showProgress(false);
    logFailure(app(), e, name(), "vbtexport_Click(0)");
  }
}

// A backup of the old program holds Access databases, which cannot replace
// ours; its jobs (and company details) can be imported instead, keeping the
// data that is here. True when the archive was such a backup.
bool FrmRestore::offerOldBackup() {
  // The typed password is passed only when readContents found encrypted entries.
  const std::string password = passwordRequired_ ? txtPWBox.text() : std::string();
  std::unique_ptr<backup::OldBackup> old;
  {
    BusyCursor busy(ports());
    try {
      old = backup::OldBackup::extract(app(), archive_, password, chkinclude[0].checked(),
                                       chkinclude[1].checked());
    } catch (const std::exception&) {
      return false;  // the restore itself reports what is wrong with the archive
    }
  }
  // nullptr means the chosen parts are this program's own files, so the normal restore goes on.
  if (!old) return false;
  // For example, a backup from which only job.mdb was chosen asks to import its jobs.
  const std::string what = !old->jobFile().empty() && !old->setupFile().empty()
                               ? "its jobs and company details"
                           : !old->jobFile().empty() ? "its jobs"
                                                     : "its company details";
  if (message("This backup was made by the old program: its files cannot replace the data of "
              "Tubrix. Import " +
                  what + " instead? The data here is kept; the import adds to it.",
              MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes) {
    // Declining still returns true, so an old backup is never restored as files.
    message("Aborted.", MsgIcon::Exclamation);
    return true;
  }
  importOldJobFile(app(), *this, old->jobFile(), old->setupFile(), false);
  return true;
}

void FrmRestore::runRestore() {
  if (!chkinclude[0].checked() && !chkinclude[1].checked()) {
    message("You must select at least one item to restore!", MsgIcon::Exclamation);
    return;
  }
  // An old program's backup ends the run here, whether it was imported or declined.
  if (offerOldBackup()) return;
  if (message("Are you sure you wish to begin the restore? This will replace all selected data "
              "with the backup.",
              MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes) {
    message("Aborted.", MsgIcon::Exclamation);
    return;
  }
  showProgress(true);
  // Lets the progress layer paint before the restore blocks.
  ports().pumpEvents();
  std::vector<std::string> files;
  // Program Setup Files stand for two databases, settings.mdb and setup.mdb, which are listed
  // before job.mdb.
  if (chkinclude[1].checked()) files.insert(files.end(), {"settings.mdb", "setup.mdb"});
  if (chkinclude[0].checked()) files.push_back("job.mdb");
  const std::string password = passwordRequired_ ? txtPWBox.text() : std::string();
  // Progress callback: a fraction of 0.456 shows as 46 on the bar. It always answers true, so the
  // window never asks the restore to stop.
  auto progress = [this](const std::string& f, size_t done, size_t n, double fraction) {
    lblprogress[3].setCaption(f);
    lblprogress[2].setCaption(std::to_string(done) + " of " + std::to_string(n) + " completed.");
    pbprogress.setValue(static_cast<int>(std::lround(fraction * 100.0)));
    ports().pumpEvents();
    return true;
  };
  try {
    backup::restoreArchive(app(), archive_, files, password, progress);
    message("Restore completed!", MsgIcon::Information);
    // The main window shows the restored jobs at once, not after a restart.
    if (chkinclude[0].checked())
      if (auto* main = dynamic_cast<FrmStyle*>(app().find("frmstyle"))) {
        main->jobTab().reloadFromFile();
        main->updateTitle();
      }
  } catch (const zip::ArchiveError& e) {
    // A wrong password puts the focus back in the box for another try; a cancelled archive
    // operation ends without a message.
    if (e.wrongPassword()) {
      message("Error: the password provided is not correct. Aborting restore.",
              MsgIcon::Exclamation);
      txtPWBox.setFocus();
    } else if (!e.cancelled()) {
      message("Restore error.\r\nError number: " + std::to_string(e.code()) +
                  "\r\nError description: " + e.description(),
              MsgIcon::Exclamation);
    }
  } catch (const backup::RestoreError& e) {
    message("Restore error.\r\nError number: " + std::to_string(e.code()) +
                "\r\nError description: " + e.what(),
            MsgIcon::Exclamation);
  }
  // Reached after a handled failure too; other exceptions leave through restore(), which hides the
  // layer itself.
  showProgress(false);
}

}  // namespace tubrix
