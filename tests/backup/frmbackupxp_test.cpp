// The backup window: its option rules, saved defaults and the archives it writes.
#include "backup/frmbackupxp.h"

#include <gtest/gtest.h>

#include <fstream>

#include "backup/backup_fixture.h"
#include "backup/data_archive.h"
#include "backup/settings_rows.h"
#include "platform/archive.h"
#include "platform/recordset.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// Each test gets a backup window opened on the template data folder; w is that window cast to its
// concrete type so the tests can reach its controls.
struct Backup : test::BackupData {
  FrmBackupXP* w = nullptr;
  void SetUp() override {
    BackupData::SetUp();
    w = dynamic_cast<FrmBackupXP*>(&open("frmBackupXP"));
  }
  // Closes the window and flushes closed forms before opening it again, so the test sees the
  // window as it starts from the stored settings.
  void reopen() {
    app.close("frmBackupXP");
    app.flushClosed();
    w = dynamic_cast<FrmBackupXP*>(&open("frmBackupXP"));
  }
  // Queues a Yes for the question that ticking the password box asks, then types the same text
  // into both boxes so they match.
  void enablePassword(const std::string& pw) {
    ports.answers.push_back(Answer::Yes);
    w->chkPW.userClick();
    w->txtPW[0].userType(pw);
    w->txtPW[1].userType(pw);
  }
  // Lists entry names in stored order, with " (encrypted)" appended to encrypted ones, so one
  // comparison checks both the names and their protection.
  std::vector<std::string> entryNames(const std::string& path) {
    std::vector<std::string> names;
    zip::ArchiveReader r(path);
    for (auto& e : r.entries()) names.push_back(e.name + (e.encrypted ? " (encrypted)" : ""));
    return names;
  }
  // Counts the rows saved for one backup option in settings.mdb, opened read-only; used to show
  // that saving twice does not add a second row.
  long rows(const std::string& option) {
    auto d = db::Database::open(file("settings.mdb"), db::Database::Mode::ReadOnly);
    return d->openRecordset("select * from settings where form='backup' and option=?1", {option})
        .recordCount();
  }
};

// With no saved settings: both parts, spanning and verification are on, the password is off, and
// both password boxes are greyed and show the word "disabled" unmasked.
TEST_F(Backup, OpensWithoutSettingsOnSafeDefaults) {
  EXPECT_TRUE(w->chkinclude[0].checked());
  EXPECT_TRUE(w->chkinclude[1].checked());
  EXPECT_TRUE(w->chkspan.checked());
  EXPECT_TRUE(w->chkverify.checked());
  EXPECT_FALSE(w->chkPW.checked());
  EXPECT_TRUE(w->optSave[0].checked());
  EXPECT_FALSE(w->optSave[1].enabled()) << "no CD burning on this system";
  EXPECT_FALSE(w->fraoptions.visible());
  EXPECT_FALSE(w->fraprogress.visible());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(w->txtPW[i].text(), "disabled");
    EXPECT_FALSE(w->txtPW[i].enabled());
    EXPECT_EQ(w->txtPW[i].passwordChar(), "");
  }
  EXPECT_NE(w->chkspan.toolTip().find("one file"), std::string::npos);
}

TEST_F(Backup, SuggestedNameCleansTheCompanyName) {
  app.design().company.name = "A/B Heating: Co*?\"<>|\\";
  EXPECT_EQ(w->suggestedName(), "ABHeatingCo-01152026-103000");
}

// Answering No to the question shown on ticking the password box leaves it unticked and greyed,
// and shows one critical message.
TEST_F(Backup, PasswordBoxQuestionsAndMasking) {
  ports.answers.push_back(Answer::No);
  w->chkPW.userClick();
  EXPECT_FALSE(w->chkPW.checked());
  EXPECT_FALSE(w->txtPW[0].enabled());
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].icon, MsgIcon::Critical);

  enablePassword("abc");
  EXPECT_TRUE(w->chkPW.checked());
  EXPECT_TRUE(w->txtPW[0].enabled());
  // Neither box ever shows the password, also while it is typed.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(w->txtPW[i].passwordChar(), "*") << i;
  w->txtPW[1].userType("ab");
  EXPECT_EQ(w->txtPW[1].passwordChar(), "*");
  w->txtPW[0].userLeave();
  EXPECT_EQ(w->txtPW[0].passwordChar(), "*");

  // The options cannot be closed while the boxes differ.
  w->vbtexport[3].userClick();
  // The options button toggles: opening the frame changes its caption to "&Close".
  EXPECT_TRUE(w->fraoptions.visible());
  EXPECT_EQ(w->vbtexport[3].caption(), "&Close");
  // With differing passwords the Close click is refused: the button stays pressed, the frame stays
  // open and the mismatch message is shown.
  w->txtPW[1].userType("abd");
  w->vbtexport[3].userClick();
  EXPECT_TRUE(w->vbtexport[3].checked());
  EXPECT_TRUE(w->fraoptions.visible());
  EXPECT_EQ(ports.messages.back().text,
            "Error: passwords do not match. Please correct or disable them.");
  // Once the boxes match again, the same click closes the frame and brings back the "&Options"
  // caption.
  w->txtPW[1].userType("abc");
  w->vbtexport[3].userClick();
  EXPECT_FALSE(w->fraoptions.visible());
  EXPECT_EQ(w->vbtexport[3].caption(), "&Options");
}

// Saving defaults twice must update rows rather than add them; the password goes to the secret
// store, never into settings.mdb, and the store file is readable and writable by its owner alone.
TEST_F(Backup, SaveDefaultTwiceKeepsOneRowEachAndNoPasswordInTheClear) {
  enablePassword("Tr0ub4dor");
  w->chkverify.userClick();  // off
  // Each save asks for confirmation, so a Yes is queued before each click.
  ports.answers.push_back(Answer::Yes);
  w->vbtsavedefault.userClick();
  w->chkspan.userClick();  // off
  ports.answers.push_back(Answer::Yes);
  w->vbtsavedefault.userClick();
  EXPECT_EQ(texts().back(), "Saved.");
  for (const char* option : {"password", "span", "verify", "saveto"})
    EXPECT_EQ(rows(option), 1) << option;
  auto stored = backup::readSettings(app, "backup");
  EXPECT_EQ(stored["span"], "0");
  EXPECT_EQ(stored["verify"], "0");
  EXPECT_EQ(stored["saveto"], "saveas");
  // The whole file is searched, not just the settings table, so the password may appear in no part
  // of it.
  EXPECT_EQ(test::readFile(file("settings.mdb")).find("Tr0ub4dor"), std::string::npos);
  EXPECT_EQ(secrets.read(backupPasswordKey(app)), "Tr0ub4dor");
  // Masking with perms::all keeps only the permission bits, so owner read and write must be the
  // only ones set.
  EXPECT_EQ(fs::status(secrets.path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // After reopening, the password comes back from the secret store into the boxes, still masked.
  reopen();
  EXPECT_TRUE(w->chkPW.checked());
  EXPECT_EQ(w->txtPW[1].text(), "Tr0ub4dor");
  EXPECT_EQ(w->txtPW[0].passwordChar(), "*");
  EXPECT_FALSE(w->chkspan.checked());
  EXPECT_FALSE(w->chkverify.checked());

  // Saving with the protection turned off forgets the password.
  w->chkPW.userClick();
  w->vbtsavedefault.userClick();
  EXPECT_EQ(rows("password"), 0);
  EXPECT_EQ(secrets.read(backupPasswordKey(app)), std::nullopt);
  reopen();
  EXPECT_FALSE(w->chkPW.checked());
}

// With a password, all three databases are written encrypted in the order setup, settings, job;
// the last location is saved with a trailing slash, and no ".backup-" file is left in the data
// folder.
TEST_F(Backup, BothPartsWithPasswordAreWrittenAndVerified) {
  enablePassword("pw");
  // Drops the messages from enabling the password so only the backup's own message is compared.
  ports.messages.clear();
  const std::string archive = elsewhere.file("both.adk");
  // Each path in ports.files answers one save dialog, in order.
  ports.files.push_back(archive);
  w->vbtexport[0].userClick();
  EXPECT_EQ(texts(), std::vector<std::string>{"Backup completed and verified successfully!"});
  EXPECT_EQ(entryNames(archive),
            (std::vector<std::string>{"setup.mdb (encrypted)", "settings.mdb (encrypted)",
                                      "job.mdb (encrypted)"}));
  EXPECT_FALSE(w->fraprogress.visible());
  EXPECT_EQ(backup::readSettings(app, "backup")["lastloc"], elsewhere.str() + "/");
  EXPECT_NO_THROW(backup::verifyArchive(archive, "pw"));
  for (auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".backup-"), std::string::npos) << e.path();
}

// Unticking the setup part leaves only job.mdb in the archive, and without verification the
// message drops "and verified".
TEST_F(Backup, CustomerFilesAloneWithoutPasswordOrVerification) {
  w->chkinclude[1].userClick();
  w->chkverify.userClick();
  const std::string archive = elsewhere.file("jobs.adk");
  ports.files.push_back(archive);
  w->vbtexport[0].userClick();
  EXPECT_EQ(texts(), std::vector<std::string>{"Backup completed successfully!"});
  EXPECT_EQ(entryNames(archive), std::vector<std::string>{"job.mdb"});
}

// When the chosen file exists, No shows the save dialog again and Cancel stops at once, both
// leaving the old file untouched; Yes overwrites it with a full archive.
TEST_F(Backup, ExistingFileQuestions) {
  const std::string archive = elsewhere.file("old.adk");
  std::ofstream(archive) << "old backup";
  // No asks again; a cancelled dialog then ends quietly. Cancel ends at once.
  ports.files = {archive, std::nullopt};
  ports.answers = {Answer::No};
  w->vbtexport[0].userClick();
  ports.files = {archive};
  ports.answers = {Answer::Cancel};
  w->vbtexport[0].userClick();
  EXPECT_EQ(test::readFile(archive), "old backup");
  // Every queued dialog answer must have been used, which shows that No did bring the dialog back.
  EXPECT_TRUE(ports.files.empty());
  // Yes replaces it.
  ports.files = {archive};
  ports.answers = {Answer::Yes};
  w->vbtexport[0].userClick();
  EXPECT_EQ(texts().back(), "Backup completed and verified successfully!");
  EXPECT_EQ(entryNames(archive).size(), 3u);
}

// Damages the archive between writing and verifying, so only the verification step can report the
// fault.
TEST_F(Backup, DamagedArchiveFailsVerification) {
  const std::string archive = elsewhere.file("bad.adk");
  // Spoil the written archive just before it is tested.
  ports.onPump = [&] {
    if (w->lblprogress[1].caption() != "Verifying file:" || !fs::exists(archive)) return;
    ports.onPump = nullptr;
    std::string bytes = test::readFile(archive);
    // Flips every 97th byte from offset 100 up to half the file, leaving the second half as
    // written.
    for (size_t i = 100; i < bytes.size() / 2; i += 97) bytes[i] ^= 0x55;
    std::ofstream(archive, std::ios::binary) << bytes;
  };
  ports.files.push_back(archive);
  w->vbtexport[0].userClick();
  EXPECT_EQ(texts(), std::vector<std::string>{"Error: file could not be successfully verified!"});
}

// Three refusals: nothing selected, mismatched passwords, and a job.mdb that cannot be compacted;
// each must show its message, leave no archive and hide the progress frame.
TEST_F(Backup, RefusedBackupsWriteNothing) {
  struct Case {
    std::function<void()> arrange;
    std::string message;
  };
  const std::string archive = elsewhere.file("none.adk");
  std::vector<Case> cases = {
      {[&] { w->vbtexport[2].userClick(); }, "You must select at least one item to back up!"},
      {[&] {
         enablePassword("one");
         w->txtPW[1].userType("two");
       },
       "Error: supplied passwords do not match. Please correct them or disable password "
       "protection."},
      {[&] {
         std::ofstream(file("job.mdb"), std::ios::trunc) << "no database";  // uncompactable
         ports.files.push_back(archive);
       },
       "Error compacting databases! Call technical support."},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Reopening gives each case a fresh window, so ticks and passwords from the previous case do
    // not carry over.
    reopen();
    ports.messages.clear();
    c.arrange();
    w->vbtexport[0].userClick();
    ASSERT_FALSE(ports.messages.empty());
    EXPECT_EQ(ports.messages.back().text, c.message);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_FALSE(w->fraprogress.visible());
  }
}

}  // namespace
}  // namespace tubrix
