// A restore killed at any moment leaves each database whole: the old copy or
// the restored one, never a torn file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "app/data_dir.h"
#include "backup/backup_fixture.h"
#include "backup/data_archive.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

struct KilledRestore : test::BackupData {
  void fill(const std::string& tag) {
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) {
      setValue(f, "CREATE TABLE IF NOT EXISTS marker(v TEXT, pad BLOB)");
      setValue(f, "DELETE FROM marker");
      // Enough data that extracting and renaming take a while.
      setValue(f,
               "INSERT INTO marker WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM "
               "n WHERE i < 300) SELECT '" +
                   tag + "', randomblob(8000) FROM n");
    }
  }
  std::string make(const std::string& tag) {
    fill(tag);
    const std::string path = elsewhere.file(tag + ".adk");
    backup::writeArchive(dir.str(), backup::partFiles(true, true), path, "pw");
    return path;
  }
};

TEST_F(KilledRestore, EveryDatabaseIsOldOrNewAndSound) {
  const std::string a = make("A"), b = make("B");
  int kills = 0;
  for (int delayMs : {3, 10, 25, 50, 90, 140}) {
    SCOPED_TRACE(delayMs);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Restores the two archives in turn until it is killed.
      for (int i = 0;; ++i) {
        try {
          backup::restoreArchive(app, i % 2 ? a : b, backup::partFiles(true, true), "pw");
        } catch (...) {
          _exit(3);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the restoring process failed on its own";
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) {
      EXPECT_EQ(backup::integrityCheck(file(f)), "ok") << f;
      const std::string tag = value(f, "select v from marker limit 1");
      EXPECT_TRUE(tag == "A" || tag == "B") << f << ": " << tag;
      EXPECT_EQ(value(f, "select count(*) from marker where v <> '" + tag + "'"), "0") << f;
    }
    // Every other time start-up tidies up after the killed run: its copies
    // go, the databases stay as they were.
    if (++kills % 2) {
      std::map<std::string, std::string> tags;
      for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"})
        tags[f] = value(f, "select v from marker limit 1");
      EXPECT_TRUE(sweepLeftovers(dir.str()).empty());
      for (const auto& e : fs::directory_iterator(dir.str())) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("-restoring"), std::string::npos) << name;
        EXPECT_NE(name.rfind(".backup-", 0), 0u) << name;
      }
      for (const auto& [f, tag] : tags) {
        EXPECT_EQ(backup::integrityCheck(file(f)), "ok") << f;
        EXPECT_EQ(value(f, "select v from marker limit 1"), tag) << f;
      }
    }
  }
  // Copies a killed run left behind do not stand in the way of the next restore.
  backup::restoreArchive(app, a, backup::partFiles(true, true), "pw");
  EXPECT_EQ(value("job.mdb", "select v from marker limit 1"), "A");
}

}  // namespace
}  // namespace tubrix
