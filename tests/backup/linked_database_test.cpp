// A job.mdb that is a symbolic link to a file elsewhere (a shared drive, a
// synced folder): backup and restore work on the file it points at and leave
// the link as it is, so every later save still reaches that file.
#include <gtest/gtest.h>

#include "backup/backup_fixture.h"
#include "backup/data_archive.h"
#include "jobs/compact.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

struct LinkedJobs : test::BackupData {
  test::TempDir shared;
  std::string real = shared.file("Office Jobs.db");
  void SetUp() override {
    BackupData::SetUp();
    fs::rename(file("job.mdb"), real);
    fs::create_symlink(real, file("job.mdb"));
  }
  void mark(const std::string& v) {
    setValue("job.mdb", "CREATE TABLE IF NOT EXISTS marker(v TEXT)");
    setValue("job.mdb", "DELETE FROM marker");
    setValue("job.mdb", "INSERT INTO marker VALUES ('" + v + "')");
  }
};

TEST_F(LinkedJobs, BackupAndRestoreKeepTheLink) {
  mark("backed up");
  ASSERT_TRUE(DBCompact(app)) << errorLog();
  const std::string archive = elsewhere.file("jobs.adk");
  backup::writeArchive(dir.str(), backup::partFiles(false, true), archive, "");
  mark("changed");

  EXPECT_EQ(backup::restoreArchive(app, archive, backup::partFiles(false, true), ""),
            std::vector<std::string>{"job.mdb"});
  EXPECT_TRUE(fs::is_symlink(file("job.mdb")));
  EXPECT_EQ(fs::read_symlink(file("job.mdb")), real);
  EXPECT_EQ(value("job.mdb", "select v from marker"), "backed up");
  for (auto& e : fs::directory_iterator(shared.path()))
    EXPECT_EQ(e.path().filename(), "Office Jobs.db") << "left beside the file";
  // What is saved afterwards lands in the linked file.
  mark("after");
  auto linked = db::Database::open(real, db::Database::Mode::ReadOnly);
  EXPECT_EQ(linked->openRecordset("select v from marker").text("v"), "after");
}

}  // namespace
}  // namespace tubrix
