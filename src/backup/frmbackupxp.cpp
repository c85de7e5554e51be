/*
 * The backup window: it builds its controls, loads saved defaults from the "backup" settings rows
 * and the secret store, keeps the two password boxes in step with the password check box, and runs
 * a backup. A backup checks the selection and the passwords, asks for a destination through a save
 * dialog, remembers its folder, compacts the databases, then writes the archive through
 * backup::writeArchive and, if asked, checks it with verifyArchive. Progress is shown by
 * progressed. The text kDisabled in the password boxes marks password protection as off, and
 * passwordClicked tests for it. Failures from loading and from a backup go to logError.
 */
#include "backup/frmbackupxp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/data_dir.h"
#include "app/error_log.h"
#include "backup/data_archive.h"
#include "backup/settings_rows.h"
#include "jobs/compact.h"
#include "platform/archive.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIncludeTip =
    "Includes the company setup file, settings file, markup/discount codes, and the presentation "
    "settings.";
constexpr const char* kSpanTip =
    "This system has no removable disks to spread a backup over: the backup is always written as "
    "one file.";
// Shown in plain text in both boxes while protection is off; passwordClicked compares box 0 with
// it to tell a first enable from re-checking a box that already holds a password.
constexpr const char* kDisabled = "disabled";
constexpr const char* kWarnRequired =
    "Warning: this option will set a password that will be REQUIRED to restore from this backup.";
constexpr const char* kAskEnable = "Are you sure you wish to enable password protection?";
constexpr const char* kMismatch =
    "Error: supplied passwords do not match. Please correct them or disable password protection.";

// Zero-pads to at least two digits (7 gives "07", 12 gives "12"); larger values print in full, and
// 16 bytes hold any int.
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

std::string sanitizeFilename(const std::string& name) {
  std::string out;
  for (char c : name)
    if (std::string_view("/\\:*?\"<>| ").find(c) == std::string_view::npos) out += c;
  return out;
}

// The secret-store key for the data folder's backup password. If weakly_canonical reports an
// error, lexical normalisation is used instead, so the key is still built from a tidied path.
std::string backupPasswordKey(Application& app) {
  std::error_code ec;
  fs::path dir = fs::weakly_canonical(app.design().dataDir, ec);
  if (ec) dir = fs::path(app.design().dataDir).lexically_normal();
  return "backup password " + dir.string();
}

// References are bound to single controls in the initialiser list; indexed controls are added in
// the body. Note that chkinclude[0] is Customer Files and chkinclude[1] is Program Setup Files,
// the reverse of partFiles' argument order.
FrmBackupXP::FrmBackupXP(Application& app)
    : Window(app, "frmBackupXP", "Tubrix Backup"),
      lblheading(add("lblheading", ControlKind::Label)),
      frainclude(add("frainclude", ControlKind::Frame)),
      fraoptions(add("fraoptions", ControlKind::Frame)),
      chkPW(add("chkPW", ControlKind::CheckBox)),
      chkspan(add("chkspan", ControlKind::CheckBox)),
      chkverify(add("chkverify", ControlKind::CheckBox)),
      lblloc(add("lblloc", ControlKind::Label)),
      vbtsavedefault(add("vbtsavedefault", ControlKind::Button)),
      fraprogress(add("fraprogress", ControlKind::Frame)),
      pbprogress(add("pbprogress", ControlKind::ProgressBar)) {
  setModal(true);
  lblheading.setCaption("Backup");
  frainclude.setCaption("Include:");
  add(chkinclude, 0, ControlKind::CheckBox).setCaption("Customer Files");
  add(chkinclude, 1, ControlKind::CheckBox).setCaption("Program Setup Files");
  chkinclude[1].setToolTip(kIncludeTip);
  chkinclude[0].initChecked(true);
  chkinclude[1].initChecked(true);

  fraoptions.setCaption("Options");
  chkPW.setCaption("Password protect backup");
  for (int i = 0; i < 2; ++i) {
    add(lblPW, i, ControlKind::Label).setCaption(i == 0 ? "Password:" : "Confirm Password:");
    add(txtPW, i, ControlKind::TextBox);
    setBuddyLabel(txtPW[i], lblPW[i].caption());
    txtPW[i].onChange = [this, i] { passwordTyped(i); };
    txtPW[i].onLostFocus = [this, i] { passwordLeft(i); };
  }
  chkspan.setCaption("Automatically use multiple disks if necessary");
  chkspan.setToolTip(kSpanTip);
  chkspan.initChecked(true);
  chkverify.setCaption("Verify backup after writing (warning: very slow on floppy disks)");
  chkverify.initChecked(true);
  lblloc.setCaption("Backup location:");
  add(optSave, 0, ControlKind::OptionButton, "saveto").setCaption("Show \"Save\" dialog");
  add(optSave, 1, ControlKind::OptionButton, "saveto").setCaption("Windows XP CD Burning");
  optSave[0].initChecked(true);
  optSave[0].onClick = [this] { saveToClicked(); };
  optSave[1].onClick = [this] { saveToClicked(); };
  vbtsavedefault.setCaption("Save Default");

  // Options (index 3) is a check box so it can act as a toggle, and optionsToggled reads its
  // checked state.
  const char* buttons[] = {"&Backup", "Select &All", "Select &None", "&Options", "&Close"};
  for (int i = 0; i < 5; ++i)
    add(vbtexport, i, i == 3 ? ControlKind::CheckBox : ControlKind::Button).setCaption(buttons[i]);

  fraprogress.setCaption("");
  add(lblprogress, 0, ControlKind::Label).setCaption("Backup in progress... please wait.");
  add(lblprogress, 1, ControlKind::Label).setCaption("Processing file:");
  add(lblprogress, 2, ControlKind::Label);
  add(lblprogress, 3, ControlKind::Label);
  showProgress(false);
  showOptions(false);

  // Handlers are attached only after every control exists, because they reach across controls.
  chkPW.onClick = [this] { passwordClicked(); };
  vbtsavedefault.onClick = [this] { saveDefault(); };
  vbtexport[0].onClick = [this] { backup(); };
  vbtexport[1].onClick = [this] {
    chkinclude[0].setChecked(true);
    chkinclude[1].setChecked(true);
  };
  vbtexport[2].onClick = [this] {
    chkinclude[0].setChecked(false);
    chkinclude[1].setChecked(false);
  };
  vbtexport[3].onClick = [this] { optionsToggled(); };
  vbtexport[4].onClick = [this] { this->app().close(name()); };
}

// A failure is logged with the database's error code, or kGeneralError for any other exception;
// the window then keeps the constructor's defaults.
void FrmBackupXP::load() {
  try {
    formLoad();
  } catch (const db::DbError& e) {
    logError(app(), std::to_string(e.code()), e.what(), "Tubrix", name(), "Form_Load()");
  } catch (const std::exception& e) {
    logError(app(), std::to_string(db::kGeneralError), e.what(), "Tubrix", name(), "Form_Load()");
  }
}

void FrmBackupXP::formLoad() {
  // The CD option needs the shell's CD burning, which this system does not
  // have: it stays off and disabled whatever the settings say.
  optSave[1].setEnabled(false);
  const auto rows = backup::readSettings(app(), "backup");
  // With no saved rows, protection is switched off and span and verify stay as the constructor set
  // them.
  if (rows.empty()) {
    applyPasswordOff();
    return;
  }
  std::optional<std::string> password;
  // The settings row only flags that a password exists; the password itself is read from the
  // secret store. A flagged row whose store entry is missing or empty leaves protection off.
  if (auto it = rows.find("password"); it != rows.end() && !it->second.empty())
    password = app().secrets().read(backupPasswordKey(app()));
  if (password && !password->empty()) {
    // Both boxes get the same stored password, so the match checks in passwordsUsable and
    // optionsToggled pass.
    for (int i = 0; i < 2; ++i) {
      txtPW[i].setTextQuiet(*password);
      txtPW[i].setPasswordChar("*");
      typedBefore_[i] = *password;
    }
    chkPW.initChecked(true);
    for (int i = 0; i < 2; ++i) {
      lblPW[i].setEnabled(true);
      txtPW[i].setEnabled(true);
    }
  } else {
    chkPW.initChecked(false);
    applyPasswordOff();
  }
  // Parsed as a number: "1" or "1.0" counts as checked, while "0" or text that is not numeric
  // gives 0.0 and counts as unchecked.
  auto flag = [](const std::string& v) { return std::strtod(v.c_str(), nullptr) != 0.0; };
  if (auto it = rows.find("span"); it != rows.end()) chkspan.initChecked(flag(it->second));
  if (auto it = rows.find("verify"); it != rows.end()) chkverify.initChecked(flag(it->second));
  // Only "saveas" selects an option here; any other value leaves the constructor's choice, and the
  // CD option stays disabled.
  if (auto it = rows.find("saveto"); it != rows.end() && it->second == "saveas")
    optSave[0].setChecked(true);
}

void FrmBackupXP::applyPasswordOff() {
  for (int i = 0; i < 2; ++i) {
    lblPW[i].setEnabled(false);
    txtPW[i].setEnabled(false);
    txtPW[i].setPasswordChar("");
    txtPW[i].setTextQuiet(kDisabled);
    typedBefore_[i] = kDisabled;
  }
}

// Unchecking clears the boxes; the first check asks for confirmation and empties them; re-checking
// with a loaded password only re-enables them.
void FrmBackupXP::passwordClicked() {
  if (!chkPW.checked()) {
    applyPasswordOff();
    return;
  }
  if (txtPW[0].text() == kDisabled) {
    const Answer a = message(std::string(kWarnRequired) + "\r\n" + kAskEnable, MsgIcon::Critical,
                             MsgButtons::YesNo);
    if (a != Answer::Yes) {
      // Unchecking the box runs the off rule through its click handler.
      chkPW.setChecked(false);  // runs the off rule
      return;
    }
    // A password is never shown on the screen, not even while it is typed.
    for (int i = 0; i < 2; ++i) {
      lblPW[i].setEnabled(true);
      txtPW[i].setEnabled(true);
      txtPW[i].setPasswordChar("*");
      txtPW[i].setTextQuiet("");
      typedBefore_[i].clear();
    }
    return;
  }
  for (int i = 0; i < 2; ++i) {
    lblPW[i].setEnabled(true);
    txtPW[i].setEnabled(true);
  }
}

// Any typing masks the box and records its text.
void FrmBackupXP::passwordTyped(int box) {
  txtPW[box].setPasswordChar("*");
  typedBefore_[box] = txtPW[box].text();
}

// An empty box keeps its current mask state; a box that holds text is always masked on leaving.
void FrmBackupXP::passwordLeft(int box) {
  if (!txtPW[box].text().empty()) txtPW[box].setPasswordChar("*");
}

void FrmBackupXP::showOptions(bool on) {
  fraoptions.setVisible(on);
  for (Control* c : {&chkPW, &lblPW[0], &txtPW[0], &lblPW[1], &txtPW[1], &chkspan, &chkverify,
                     &lblloc, &optSave[0], &optSave[1], &vbtsavedefault})
    c->setVisible(on);
}

// Closing the options panel is refused while the password boxes differ. The toggle is put back to
// checked under togglingOptions_, so the click that setChecked fires returns early instead of
// re-entering this check.
void FrmBackupXP::optionsToggled() {
  if (togglingOptions_) return;
  Control& toggle = vbtexport[3];
  if (toggle.checked()) {
    showOptions(true);
    toggle.setCaption("&Close");
    return;
  }
  if (chkPW.checked() && txtPW[0].text() != txtPW[1].text()) {
    togglingOptions_ = true;
    toggle.setChecked(true);
    togglingOptions_ = false;
    message("Error: passwords do not match. Please correct or disable them.", MsgIcon::Exclamation);
    return;
  }
  showOptions(false);
  toggle.setCaption("&Options");
}

// Choosing CD burning unchecks and disables spanning; choosing the save dialog turns it back on.
void FrmBackupXP::saveToClicked() {
  if (optSave[1].checked()) {
    chkspan.setChecked(false);
    chkspan.setEnabled(false);
  } else {
    chkspan.setChecked(true);
    chkspan.setEnabled(true);
  }
}

// Mismatched boxes save nothing. Answering No to the warning unchecks the box, which runs the off
// rule, and the defaults are then saved without a password.
void FrmBackupXP::saveDefault() {
  if (chkPW.checked()) {
    if (txtPW[0].text() != txtPW[1].text()) {
      message(kMismatch, MsgIcon::Critical);
      return;
    }
    const Answer a = message(std::string(kWarnRequired) +
                                 "\r\nYou are saving this password as default. It will apply to "
                                 "all future backups until it is disabled, and there will be no "
                                 "more warnings.\r\n" +
                                 kAskEnable,
                             MsgIcon::Critical, MsgButtons::YesNo);
    if (a != Answer::Yes) chkPW.setChecked(false);
  }
  try {
    const std::string key = backupPasswordKey(app());
    std::optional<db::Value> passwordRow;
    // An empty password is never stored, so passwordRow stays empty and the row records no
    // password.
    if (chkPW.checked() && !txtPW[0].text().empty()) {
      // The password goes to the secret store before the row that points
      // at it, so the row never promises a password that is not there.
      // The settings row says only that there is one, and where it is.
      passwordRow = db::Value(app().secrets().write(key, txtPW[0].text()));
    }
    backup::writeSettings(
        app(), "backup",
        {{"password", passwordRow},
         {"span", db::Value(int64_t(chkspan.checked() ? 1 : 0))},
         {"verify", db::Value(int64_t(chkverify.checked() ? 1 : 0))},
         {"saveto", db::Value(std::string(optSave[1].checked() ? "xpcdburn" : "saveas"))}});
    // The secret is erased only after the row stops pointing at it, so the row never refers to a
    // removed secret.
    if (!passwordRow) app().secrets().erase(key);
  } catch (const std::exception& e) {
    message("The defaults could not be saved.\r\n" + std::string(e.what()), MsgIcon::Exclamation);
    return;
  }
  message("Saved.", MsgIcon::Information);
}

// Builds the company name, then month, day and year, then hour, minute and second; tm_mon counts
// from 0 and tm_year from 1900, and 9:05:07 becomes "090507".
std::string FrmBackupXP::suggestedName() const {
  const std::tm t = app().clock().now();
  return sanitizeFilename(design().company.name) + "-" + twoDigits(t.tm_mon + 1) +
         twoDigits(t.tm_mday) + std::to_string(t.tm_year + 1900) + "-" + twoDigits(t.tm_hour) +
         twoDigits(t.tm_min) + twoDigits(t.tm_sec);
}

// Showing the progress area resets the captions and the bar, so nothing is left over from an
// earlier run.
void FrmBackupXP::showProgress(bool on) {
  fraprogress.setVisible(on);
  for (int i = 0; i < 4; ++i) lblprogress[i].setVisible(on);
  pbprogress.setVisible(on);
  if (on) {
    lblprogress[1].setCaption("Processing file:");
    lblprogress[2].setCaption("");
    lblprogress[3].setCaption("");
    pbprogress.setValue(0);
  }
}

// pumpEvents lets the label repaint before the long blocking work that follows.
void FrmBackupXP::setStep(const std::string& step) {
  lblprogress[1].setCaption(step);
  lblprogress[2].setCaption("");
  lblprogress[3].setCaption("");
  pbprogress.setValue(0);
  ports().pumpEvents();
}

// A fraction of 0.456 sets the bar to 46. It always returns true, so the window itself never
// cancels a run.
bool FrmBackupXP::progressed(const std::string& file, size_t done, size_t files, double fraction) {
  lblprogress[3].setCaption(file);
  lblprogress[2].setCaption(std::to_string(done) + " of " + std::to_string(files) + " completed.");
  pbprogress.setValue(static_cast<int>(std::lround(fraction * 100.0)));
  ports().pumpEvents();
  return true;
}

// A password that protects: the two boxes agree and are not empty.
bool FrmBackupXP::passwordsUsable() {
  // With protection off, no password is needed.
  if (!chkPW.checked()) return true;
  if (txtPW[0].text() != txtPW[1].text()) {
    message(kMismatch, MsgIcon::Critical);
    return false;
  }
  if (txtPW[0].text().empty()) {
    message("Please enter a password, or disable password protection.", MsgIcon::Exclamation);
    return false;
  }
  return true;
}

// ScriptError is re-thrown after the progress area is hidden; every other failure is logged under
// the button's handler name.
void FrmBackupXP::backup() {
  try {
    runBackup();
  } catch (const ScriptError&) {
    showProgress(false);
    throw;
  } catch (const db::DbError& e) {
    showProgress(false);
    logError(app(), std::to_string(e.code()), e.what(), "Tubrix", name(), "vbtexport_Click(0)");
  } catch (const std::exception& e) {
    showProgress(false);
    logError(app(), std::to_string(db::kGeneralError), e.what(), "Tubrix", name(),
             "vbtexport_Click(0)");
  }
}

void FrmBackupXP::runBackup() {
  if (!chkinclude[0].checked() && !chkinclude[1].checked()) {
    message("You must select at least one item to back up!", MsgIcon::Exclamation);
    return;
  }
  if (!passwordsUsable()) return;
  // The CD destination is refused before any file dialog opens.
  if (optSave[1].checked()) {
    message("Error: No Recordable Drive found.", MsgIcon::Exclamation);
    return;
  }

  // Destination through the save dialog.
  std::string lastloc;
  // If the settings cannot be read, lastloc stays empty.
  try {
    const auto rows = backup::readSettings(app(), "backup");
    if (auto it = rows.find("lastloc"); it != rows.end()) lastloc = it->second;
  } catch (const db::DbError&) {
    // Without the settings file the dialog starts in its own folder.
  }
  std::string path;
  // The dialog opens again after a No to overwriting; Cancel, a closed dialog or an empty path
  // ends the backup without writing.
  for (;;) {
    FileDialogRequest req;
    req.save = true;
    req.title = "Select backup file location";
    req.filter = "Backup Files (*.adk)|*.adk";
    req.windowAsksOverwrite = true;
    req.initialDir = lastloc;
    req.fileName = suggestedName();
    auto chosen = ports().fileDialog(req);
    if (!chosen || chosen->empty()) return;
    path = *chosen;
    // Writing over a program database is refused, and the backup ends.
    if (isProgramDatabase(app().design().dataDir, path)) {
      message("\"" + path +
                  "\" is one of Tubrix's own databases (or its safety copy); a backup written "
                  "there would destroy it. Choose another file for the backup.",
              MsgIcon::Exclamation);
      return;
    }
    std::error_code ec;
    // If the existence check fails, the path is treated as free.
    if (!fs::exists(path, ec)) break;
    // The old file is replaced only once the new archive is complete.
    const Answer a = message("Would you like to overwrite the existing file?", MsgIcon::Question,
                             MsgButtons::YesNoCancel);
    if (a == Answer::Yes) break;
    if (a == Answer::Cancel) return;
  }
  // The folder is stored with a trailing slash; parent_path of "/x.adk" is "/", which gets no
  // second slash.
  std::string folder = fs::path(path).parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  backup::writeSettings(app(), "backup", {{"lastloc", db::Value(folder)}});

  showProgress(true);
  setStep("Compacting databases...");
  // Compaction runs first, so the archive holds the compacted files.
  if (!DBCompact(app())) {
    message("Error compacting databases! Call technical support.");
    showProgress(false);
    return;
  }

  setStep("Backing up file:");
  const auto files = backup::partFiles(chkinclude[1].checked(), chkinclude[0].checked());
  if (files.empty()) {
    message("No files selected to backup!", MsgIcon::Exclamation);
    showProgress(false);
    return;
  }
  // With protection off, the password is empty and the archive is written unencrypted.
  const std::string password = chkPW.checked() ? txtPW[0].text() : std::string();
  auto progress = [this](const std::string& f, size_t done, size_t n, double fraction) {
    return progressed(f, done, n, fraction);
  };
  try {
    backup::writeArchive(app().design().dataDir, files, path, password, progress);
  } catch (const zip::ArchiveError& e) {
    showProgress(false);
    // A cancelled write closes quietly, without an error message.
    if (e.cancelled()) return;
    message("Backup creation error.\r\nError number: " + std::to_string(e.code()) +
                "\r\nError description: " + e.description(),
            MsgIcon::Exclamation);
    return;
  }

  if (chkverify.checked()) {
    std::error_code ec;
    // Verification runs only on a file that exists after the write.
    if (fs::exists(path, ec)) {
      setStep("Verifying file:");
      bool sound = true;
      try {
        backup::verifyArchive(path, password, progress);
      } catch (const zip::ArchiveError&) {
        sound = false;
      }
      if (sound)
        message("Backup completed and verified successfully!", MsgIcon::Information);
      else
        message("Error: file could not be successfully verified!", MsgIcon::Exclamation);
    } else {
      message("Error: backup file not present!", MsgIcon::Exclamation);
    }
  } else {
    message("Backup completed successfully!", MsgIcon::Information);
  }
  showProgress(false);
}

}  // namespace tubrix
