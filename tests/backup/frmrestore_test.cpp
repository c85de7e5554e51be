// The restore window: contents reading, password box, and restores that
// replace whole files or nothing.
#include "backup/frmrestore.h"

#include <gtest/gtest.h>

#include "backup/backup_fixture.h"
#include "backup/data_archive.h"
#include "platform/archive.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// Each test restores into a data folder whose three databases carry the marker "backed up", with
// the restore window open.
struct Restore : test::BackupData {
  FrmRestore* w = nullptr;
  void SetUp() override {
    BackupData::SetUp();
    // Marked before the window opens, so any archive made during a test holds the "backed up"
    // copies.
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) mark(f, "backed up");
    w = dynamic_cast<FrmRestore*>(&open("frmRestore"));
  }
  // Each data file carries a marker row so a test can tell which copy it holds.
  void mark(const std::string& f, const std::string& v) {
    // Each statement goes through setValue, which opens, runs and closes the database, so each
    // step is written before the next runs.
    setValue(f, "CREATE TABLE IF NOT EXISTS marker(v TEXT)");
    setValue(f, "DELETE FROM marker");
    setValue(f, "INSERT INTO marker VALUES ('" + v + "')");
  }
  std::string marker(const std::string& f) { return value(f, "select v from marker"); }
  // Writes an archive of both parts from the data folder as it stands, with the given password (""
  // for none).
  std::string archive(const std::string& password, const std::string& name = "all.adk") {
    const std::string path = elsewhere.file(name);
    backup::writeArchive(dir.str(), backup::partFiles(true, true), path, password);
    return path;
  }
  // Queues the path for the file dialog, then clicks the browse button.
  void browse(const std::string& path) {
    ports.files.push_back(path);
    w->vbtexport[4].userClick();
  }
  // Queues Yes for the confirmation, then starts the restore.
  void restore() {
    ports.answers.push_back(Answer::Yes);
    w->vbtexport[0].userClick();
  }
  // Names of "-restoring" copies in the data folder; a finished or failed restore must leave none.
  std::vector<std::string> leftovers() {
    std::vector<std::string> found;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find("-restoring") != std::string::npos)
        found.push_back(e.path().filename().string());
    return found;
  }
};

TEST_F(Restore, RestoresTheChosenPartsOnly) {
  const std::string path = archive("pw");
  struct Case {
    bool customer, setup;
  };
  // Before each case the data is re-marked "changed", so each file's marker shows whether that
  // case restored it.
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.customer) + std::to_string(c.setup));
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) mark(f, "changed");
    browse(path);
    EXPECT_TRUE(w->passwordRequired());
    w->txtPWBox.userType("pw");
    // Both boxes are ticked after browsing, so a click unticks a part the case does not want.
    if (!c.customer) w->chkinclude[0].userClick();
    if (!c.setup) w->chkinclude[1].userClick();
    ports.messages.clear();
    restore();
    EXPECT_EQ(texts().back(), "Restore completed!");
    EXPECT_EQ(marker("job.mdb"), c.customer ? "backed up" : "changed");
    EXPECT_EQ(marker("setup.mdb"), c.setup ? "backed up" : "changed");
    // settings.mdb belongs to the setup part, so it follows c.setup.
    EXPECT_EQ(marker("settings.mdb"), c.setup ? "backed up" : "changed");
    EXPECT_TRUE(leftovers().empty());
    EXPECT_FALSE(w->fraprogress.visible());
  }
}

// An archive holding only a job entry, named with a leading backslash and in capitals, still
// counts as the customer part.
TEST_F(Restore, ContentsDecideBoxesAndPasswordFrame) {
  const std::string jobOnly = elsewhere.file("Smith & Sons.adk");
  {
    zip::ArchiveWriter writer(jobOnly);
    writer.addFile("\\JOB.MDB", file("job.mdb"));
    writer.commit();
  }
  browse(jobOnly);
  EXPECT_EQ(w->lblsource.caption(), "Smith & Sons.adk");  // shown as it is
  EXPECT_TRUE(w->chkinclude[0].enabled() && w->chkinclude[0].checked());
  EXPECT_FALSE(w->chkinclude[1].enabled());
  // Select none and then select all: a part the archive lacks stays unticked.
  w->vbtexport[2].userClick();
  w->vbtexport[1].userClick();
  EXPECT_TRUE(w->chkinclude[0].checked());
  EXPECT_FALSE(w->chkinclude[1].checked()) << "a part the archive lacks stays clear";
  EXPECT_FALSE(w->frapw.enabled());
  EXPECT_EQ(w->lblpwstatus.caption(), "File is not password protected.");
  // Without a password the box keeps the normal window colour; with one it turns red while empty
  // and goes back once text is typed.
  EXPECT_TRUE(w->txtPWBox.back() == Colour::systemWindow());

  browse(archive("pw"));
  EXPECT_TRUE(w->frapw.enabled());
  EXPECT_EQ(w->lblpwstatus.caption(), "File is password protected.");
  EXPECT_TRUE(w->txtPWBox.back() == Colour::rgbOf(192, 0, 0));
  w->txtPWBox.userType("x");
  EXPECT_TRUE(w->txtPWBox.back() == Colour::systemWindow());
  w->txtPWBox.userType("");
  EXPECT_TRUE(w->txtPWBox.back() == Colour::rgbOf(192, 0, 0));
}

// A wrong password is reported, focus moves to the password box, and job.mdb keeps its exact
// bytes.
TEST_F(Restore, WrongPasswordAbortsAndChangesNothing) {
  const std::string path = archive("right");
  mark("job.mdb", "changed");
  const std::string before = test::readFile(file("job.mdb"));
  browse(path);
  w->txtPWBox.userType("wrong");
  ports.messages.clear();
  restore();
  EXPECT_EQ(texts().back(), "Error: the password provided is not correct. Aborting restore.");
  EXPECT_EQ(w->focused(), &w->txtPWBox);
  EXPECT_EQ(test::readFile(file("job.mdb")), before);
  EXPECT_TRUE(leftovers().empty());
}

// The non-archive leaves both part boxes and the restore button disabled, and the failure is
// written to the error log under the browse handler.
TEST_F(Restore, NonArchiveIsLoggedAndLeavesBoxesDisabled) {
  const std::string notZip = elsewhere.file("notes.adk");
  std::ofstream(notZip) << "not an archive";
  // A name that does not exist brings the dialog back.
  ports.files.push_back(elsewhere.file("missing.adk"));
  browse(notZip);
  EXPECT_FALSE(w->chkinclude[0].enabled());
  EXPECT_FALSE(w->chkinclude[1].enabled());
  EXPECT_FALSE(w->vbtexport[0].enabled());
  EXPECT_NE(errorLog().find("Procedure: vbtexport_Click(4)"), std::string::npos) << errorLog();
  // Both queued paths must have been used.
  EXPECT_TRUE(ports.files.empty());
}

// Answering No aborts; after select none the restore is refused; job.mdb keeps "changed" through
// both.
TEST_F(Restore, NoAnswerAbortsAndNothingSelectedIsRefused) {
  browse(archive(""));
  mark("job.mdb", "changed");
  ports.answers.push_back(Answer::No);
  w->vbtexport[0].userClick();
  EXPECT_EQ(texts().back(), "Aborted.");
  w->vbtexport[2].userClick();
  w->vbtexport[0].userClick();
  EXPECT_EQ(texts().back(), "You must select at least one item to restore!");
  EXPECT_EQ(marker("job.mdb"), "changed");
}

// Entries with a parent path, a subfolder or an unknown name must not be written: info.mdb keeps
// its bytes, and nothing appears beside or beneath the data folder, while job.mdb still gets a
// "backed up" copy.
TEST_F(Restore, OnlyKnownPlainEntriesAreWritten) {
  const std::string path = elsewhere.file("crafted.adk");
  {
    zip::ArchiveWriter writer(path);
    writer.addFile("../outside.mdb", file("job.mdb"));
    writer.addFile("sub/job.mdb", file("setup.mdb"));
    writer.addFile("info.mdb", file("setup.mdb"));
    writer.addFile("/job.mdb", file("job.mdb"));
    writer.commit();
  }
  const std::string info = test::readFile(file("info.mdb"));
  mark("job.mdb", "changed");
  browse(path);
  restore();
  EXPECT_EQ(texts().back(), "Restore completed!");
  EXPECT_EQ(marker("job.mdb"), "backed up");
  EXPECT_EQ(test::readFile(file("info.mdb")), info);
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.mdb"));
  EXPECT_FALSE(fs::exists(dir.path() / "sub"));
}

// settings.mdb in the archive is 5000 bytes of junk; the restore fails with error 3343, and
// setup.mdb, though valid in the archive, is not replaced either.
TEST_F(Restore, EntryThatIsNoDatabaseLeavesOldData) {
  const std::string path = elsewhere.file("broken.adk");
  std::ofstream(elsewhere.file("junk")) << std::string(5000, 'j');
  {
    zip::ArchiveWriter writer(path);
    writer.addFile("setup.mdb", file("setup.mdb"));
    writer.addFile("settings.mdb", elsewhere.file("junk"));
    writer.commit();
  }
  mark("setup.mdb", "changed");
  browse(path);
  restore();
  EXPECT_EQ(texts().back().rfind("Restore error.\r\nError number: 3343", 0), 0u) << texts().back();
  EXPECT_EQ(marker("setup.mdb"), "changed") << "no file is replaced when one copy is bad";
  EXPECT_TRUE(leftovers().empty());
}

// An archive made by the command-line zip tool with its traditional password; the test is skipped
// where the tool is missing.
TEST_F(Restore, ArchiveOfTheStandardToolWithTraditionalPassword) {
  if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "zip is not installed";
  const std::string path = elsewhere.file("tool.zip");
  ASSERT_EQ(std::system(("cd " + dir.str() + " && zip -q -P oldpw " + path +
                         " job.mdb setup.mdb settings.mdb >/dev/null")
                            .c_str()),
            0);
  mark("job.mdb", "changed");
  browse(path);
  EXPECT_TRUE(w->passwordRequired());
  w->txtPWBox.userType("oldpw");
  restore();
  EXPECT_EQ(texts().back(), "Restore completed!");
  EXPECT_EQ(marker("job.mdb"), "backed up");
}

}  // namespace
}  // namespace tubrix
