// A backup of the old program (its job.mdb and setup.mdb are Access files)
// chosen in the restore window: offered for import, the data here kept.
#include <gtest/gtest.h>

#include "backup/backup_fixture.h"
#include "backup/frmrestore.h"
#include "platform/archive.h"
#include "support/jet_writer.h"

namespace tubrix {
namespace {

namespace jet = test::jet;

// Fixture that builds an old-program backup archive in `elsewhere` and leaves the restore window
// open with that archive chosen and its password typed. The data here already holds job 'Here'
// with one system, id '1'.
struct OldBackupRestore : test::BackupData {
  FrmRestore* w = nullptr;
  std::string archive;

  void SetUp() override {
    BackupData::SetUp();
    // Seeds a job named 'Here' here, so the backup's job of the same name collides with it and the
    // tests can check which rows survive.
    setValue("job.mdb", "insert into build (jobno) values ('Here')");
    setValue("job.mdb", "insert into sys (jobno, id) values ('Here', '1')");
    const std::string job = elsewhere.file("job.mdb");
    const std::string setup = elsewhere.file("setup.mdb");
    // The backup's job.mdb has two jobs, each with one system: 'Ålesund Marina' is new here, while
    // 'Here' clashes with ours and has its system id 'old'.
    jet::writeFile(job, {jet::Table{"build",
                                    {{"jobno", jet::Type::Text}},
                                    {{std::string("Ålesund Marina")}, {std::string("Here")}}},
                         jet::Table{"sys",
                                    {{"jobno", jet::Type::Text}, {"id", jet::Type::Text}},
                                    {{std::string("Ålesund Marina"), std::string("Dock")},
                                     {std::string("Here"), std::string("old")}}}});
    jet::writeFile(
        setup, {jet::Table{"setup", {{"name", jet::Type::Text}}, {{std::string("Nordic Air")}}}});
    archive = elsewhere.file("Nordic Air.adk");
    zip::ArchiveWriter writer(archive, "pw");
    writer.addFile("\\JOB.MDB", job);
    writer.addFile("\\SETUP.MDB", setup);
    writer.commit();
    w = dynamic_cast<FrmRestore*>(&open("frmRestore"));
    // The file is queued before the click on button 4, so that click has the archive to take.
    ports.files.push_back(archive);
    w->vbtexport[4].userClick();
    w->txtPWBox.userType("pw");
    // Clears earlier messages so that texts() holds only what the tested click produces.
    ports.messages.clear();
  }
  // Reads the first value of the query as a number; std::stol throws on an empty or non-numeric
  // value.
  long count(const std::string& sql) { return std::stol(value("job.mdb", sql)); }
};

TEST_F(OldBackupRestore, ImportsItsJobsAndCompanyInsteadOfReplacingOurs) {
  // Answers are used in order: the first goes to the import question, the second to the question
  // about the clashing job.
  ports.answers = {Answer::Yes, Answer::No};  // import; skip the job whose name is taken
  w->vbtexport[0].userClick();
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0],
            "This backup was made by the old program: its files cannot replace the data of "
            "Tubrix. Import its jobs and company details instead? The data here is kept; the "
            "import adds to it.");
  // A position of 0 from rfind(…, 0) checks only that the text starts with this prefix.
  EXPECT_EQ(t[1].rfind("A job of this file already exists here: Here.", 0), 0u);
  EXPECT_EQ(t[2],
            "Imported 1 job with 1 system. Skipped 1 job that already exists: Here. The company "
            "details were taken from the setup file.");
  EXPECT_EQ(count("select count(*) from build"), 2);
  // A count of 1 means only our system id '1' remains for 'Here'; the backup's 'old' system was
  // skipped with its job.
  EXPECT_EQ(count("select count(*) from sys where jobno = 'Here'"), 1);
  EXPECT_EQ(value("job.mdb", "select id from sys where jobno = 'Ålesund Marina'"), "Dock");
  EXPECT_EQ(value("setup.mdb", "select name from setup"), "Nordic Air");
  EXPECT_EQ(app.design().company.name, "Nordic Air");
}

TEST_F(OldBackupRestore, DecliningChangesNothing) {
  ports.answers = {Answer::No};
  w->vbtexport[0].userClick();
  // Declining the first question leaves only our one job and an empty company name in setup.mdb.
  EXPECT_EQ(texts().back(), "Aborted.");
  EXPECT_EQ(count("select count(*) from build"), 1);
  EXPECT_EQ(value("setup.mdb", "select name from setup"), "");
}

}  // namespace
}  // namespace tubrix
