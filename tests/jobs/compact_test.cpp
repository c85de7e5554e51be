// Compaction of the job, setup and settings databases.
#include "jobs/compact.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "jobs/job_store.h"
#include "platform/recordset.h"
#include "support/faulty_disk.h"
#include "support/template_data.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

struct Compaction : test::TemplateData {
  // Fills a table and deletes most of it again, leaving free pages behind.
  void bloat(const std::string& name, const std::string& table) {
    auto database = db::Database::open(file(name));
    database->execute("CREATE TABLE " + table + " (payload TEXT)");
    database->execute("BEGIN");
    for (int i = 0; i < 400; ++i)
      database->execute("INSERT INTO " + table + " VALUES (?1)", {std::string(1000, 'x')});
    database->execute("COMMIT");
    database->execute("DELETE FROM " + table + " WHERE rowid > 1");
  }
  uintmax_t size(const std::string& name) { return fs::file_size(file(name)); }
  // A database that opens but fails its integrity check.
  std::string damagedDatabase() {
    const std::string path = file("damaged.tmp");
    {
      auto database = db::Database::create(path);
      database->execute("CREATE TABLE t (payload TEXT)");
      for (int i = 0; i < 40; ++i)
        database->execute("INSERT INTO t VALUES (?1)", {std::string(900, 'y')});
    }
    std::string bytes = test::readFile(path);
    fs::remove(path);
    std::fill(bytes.begin() + 4096, bytes.begin() + 12288, '\xff');
    return bytes;
  }
  long rows(const std::string& name, const std::string& table) {
    auto database = db::Database::open(file(name), db::Database::Mode::ReadOnly);
    return database->openRecordset("select * from " + table).recordCount();
  }
};

TEST_F(Compaction, ReplacesEachFileWithItsCompactedCopy) {
  bloat("job.mdb", "scratch");
  bloat("setup.mdb", "scratch");
  bloat("settings.mdb", "scratch");
  const auto job = size("job.mdb"), setup = size("setup.mdb"), settings = size("settings.mdb");
  const auto info = test::readFile(file("info.mdb"));

  EXPECT_TRUE(DBCompact(app));
  EXPECT_LT(size("job.mdb"), job);
  EXPECT_LT(size("setup.mdb"), setup);
  EXPECT_LT(size("settings.mdb"), settings);
  EXPECT_EQ(rows("job.mdb", "scratch"), 1);
  EXPECT_EQ(rows("setup.mdb", "setup"), 1);
  EXPECT_EQ(test::readFile(file("info.mdb")), info) << "info.mdb is not compacted";
  for (auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("-compacted"), std::string::npos) << e.path();
  EXPECT_TRUE(ports.messages.empty());
  EXPECT_EQ(errorLog(), "");
}

// A sound copy beside a sound database is one whose rename a kill stopped:
// it goes aside once, dated, with a message, and the run goes on. Beside a
// database that fails its own check it may be the only good copy, and every
// run fails on it without touching either file.
TEST_F(Compaction, SoundLeftoverCopyGoesAsideUnlessTheDatabaseIsDamaged) {
  bloat("job.mdb", "scratch");
  fs::copy_file(file("setup.mdb"), file("job-compacted.mdb"));  // an earlier run's copy
  const auto leftover = test::readFile(file("job-compacted.mdb"));
  const auto job = size("job.mdb");
  const std::string aside = "job-compacted.mdb.leftover-20260115-103000";

  EXPECT_TRUE(DBCompact(app));
  EXPECT_LT(size("job.mdb"), job);
  EXPECT_EQ(rows("job.mdb", "scratch"), 1);
  EXPECT_FALSE(fs::exists(file("job-compacted.mdb")));
  EXPECT_TRUE(test::readFile(file(aside)) == leftover) << "the leftover was changed";
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_NE(ports.messages[0].text.find(aside), std::string::npos) << ports.messages[0].text;
  EXPECT_NE(ports.messages[0].text.find(file("job.mdb")), std::string::npos);
  EXPECT_EQ(errorLog(), "");
  // Once aside, it is out of the way for good.
  EXPECT_TRUE(DBCompact(app));
  EXPECT_EQ(ports.messages.size(), 1u);

  // The database itself damaged: the copy may be all that is left of it.
  fs::copy_file(file("setup.mdb"), file("setup-compacted.mdb"));
  const std::string damaged = damagedDatabase();
  { std::ofstream(file("setup.mdb"), std::ios::binary | std::ios::trunc) << damaged; }
  const auto copy = test::readFile(file("setup-compacted.mdb"));
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_FALSE(DBCompact(app));
    EXPECT_TRUE(test::readFile(file("setup.mdb")) == damaged);
    EXPECT_EQ(test::readFile(file("setup-compacted.mdb")), copy);
    const std::string log = errorLog();
    EXPECT_EQ(test::countLines(log), static_cast<size_t>(run));
    EXPECT_NE(log.find(" - Form: modMain - Procedure: DBCompact() - Errnum: 3204"),
              std::string::npos)
        << log;
  }
}

// Another copy of the program is in the middle of a save when the compaction
// starts: the compaction waits for it, and the save is in the compacted file.
TEST_F(Compaction, SaveOfAnotherProgramDuringTheCopyIsKept) {
  bloat("job.mdb", "scratch");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int rc = 1;
    try {
      auto database = db::Database::open(file("job.mdb"));
      db::Transaction tx(*database);
      database->execute("INSERT INTO build (jobno) VALUES ('Saved meanwhile')");
      if (write(fds[1], "x", 1) != 1) _exit(4);
      // Long enough for a compaction that does not wait to finish first.
      usleep(400000);
      tx.commit();
      rc = 0;
    } catch (...) {
    }
    _exit(rc);
  }
  close(fds[1]);
  char c;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  close(fds[0]);
  EXPECT_TRUE(DBCompact(app));
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed: " << status;
  EXPECT_EQ(rows("job.mdb", "build"), 1) << "a save reported done was lost";
  EXPECT_EQ(rows("job.mdb", "scratch"), 1);
}

// A connection opened before another program compacted the file: its next
// save goes to the file now under the name, not to the replaced one.
TEST_F(Compaction, ConnectionOpenedBeforeSavesIntoTheNewFile) {
  auto store = jobs::JobStore::open(file("job.mdb"));
  EXPECT_EQ(store.jobCount(), 0);
  EXPECT_TRUE(DBCompact(app));
  jobs::Job job;
  job.jobno = "After";
  EXPECT_EQ(store.saveSystem({{"jobno", "After"}, {"id", "1"}}, job), jobs::SaveOutcome::Added);
  EXPECT_EQ(rows("job.mdb", "sys"), 1);
  EXPECT_EQ(rows("job.mdb", "build"), 1);
}

TEST_F(Compaction, MissingSettingsFailsAfterTheOtherTwo) {
  bloat("job.mdb", "scratch");
  bloat("setup.mdb", "scratch");
  const auto job = size("job.mdb"), setup = size("setup.mdb");
  fs::remove(file("settings.mdb"));
  EXPECT_FALSE(DBCompact(app));
  EXPECT_LT(size("job.mdb"), job);
  EXPECT_LT(size("setup.mdb"), setup);
  EXPECT_FALSE(fs::exists(file("job-compacted.mdb")));
  EXPECT_FALSE(fs::exists(file("settings.mdb")));
  EXPECT_EQ(test::countLines(errorLog()), 1u);
  EXPECT_NE(errorLog().find("Errnum: 3024"), std::string::npos) << errorLog();
}

TEST_F(Compaction, DamagedFileIsReportedAndKept) {
  { std::ofstream(file("setup.mdb"), std::ios::trunc) << "not a database at all"; }
  EXPECT_FALSE(DBCompact(app));
  EXPECT_EQ(test::readFile(file("setup.mdb")), "not a database at all");
  EXPECT_EQ(test::countLines(errorLog()), 1u);
}

// What a failed run leaves: nothing of its own copy, the original as it was,
// and the error reported once the space is free again. The next run, on a
// sound disk, is not blocked.
TEST_F(Compaction, FailedCopyIsDeletedBeforeTheErrorIsReported) {
  using Fault = test::FaultyDisk::Fault;
  for (Fault fault : {Fault::Full, Fault::Dropped, Fault::Vanished}) {
    SCOPED_TRACE(static_cast<int>(fault));
    bloat("job.mdb", "scratch" + std::to_string(static_cast<int>(fault)));
    const auto job = test::readFile(file("job.mdb"));
    fs::remove(file("error.log"));
    ports.messages.clear();
    std::vector<std::string> leftAtBox;
    ports.onMessage = [&](const MessageRequest&) {
      for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find("-compacted") != std::string::npos)
          leftAtBox.push_back(e.path().filename().string());
    };
    {
      test::FaultyDisk disk(fault, "job-compacted.mdb", 4096);
      EXPECT_FALSE(DBCompact(app));
    }
    ports.onMessage = nullptr;
    EXPECT_TRUE(test::readFile(file("job.mdb")) == job) << "job.mdb changed";
    EXPECT_EQ(leftAtBox, std::vector<std::string>{});
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_EQ(ports.messages[0].title, "Error");
    const std::string log = errorLog();
    EXPECT_EQ(test::countLines(log), 1u);
    EXPECT_NE(log.find(" - Form: modMain - Procedure: DBCompact() - Errnum: "), std::string::npos)
        << log;

    EXPECT_TRUE(DBCompact(app));
    EXPECT_LT(fs::file_size(file("job.mdb")), job.size());
  }
}

// A leftover that is no sound database would block every run: it is moved
// aside under a dated name, with a message, and the run goes on.
TEST_F(Compaction, DamagedLeftoverIsMovedAsideAndTheRunGoesOn) {
  const std::vector<std::pair<const char*, std::string>> leftovers = {
      {"text", "an earlier run's copy"},
      {"empty", ""},
      {"cut short", test::readFile(file("job.mdb")).substr(0, 100)},
      {"fails its check", damagedDatabase()}};
  int round = 0;
  for (const auto& [what, bytes] : leftovers) {
    SCOPED_TRACE(what);
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) fs::remove(e.path());
    ports.messages.clear();
    std::ofstream(file("job-compacted.mdb"), std::ios::binary) << bytes;
    bloat("job.mdb", "scratch" + std::to_string(round++));
    const auto job = fs::file_size(file("job.mdb"));

    EXPECT_TRUE(DBCompact(app));
    EXPECT_LT(fs::file_size(file("job.mdb")), job);
    EXPECT_FALSE(fs::exists(file("job-compacted.mdb")));
    const std::string aside = "job-compacted.mdb.damaged-20260115-103000";
    EXPECT_TRUE(test::readFile(file(aside)) == bytes) << "the leftover was changed";
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_NE(ports.messages[0].text.find(aside), std::string::npos) << ports.messages[0].text;
    EXPECT_EQ(errorLog(), "");
  }

  // A journal without its copy would be played into the next run's copy.
  fs::remove(file("job-compacted.mdb.damaged-20260115-103000"));
  ports.messages.clear();
  std::ofstream(file("job-compacted.mdb-journal")) << "an unfinished run's journal";
  EXPECT_TRUE(DBCompact(app));
  EXPECT_EQ(test::readFile(file("job-compacted.mdb.damaged-20260115-103000-journal")),
            "an unfinished run's journal");
  EXPECT_FALSE(fs::exists(file("job-compacted.mdb-journal")));
  EXPECT_EQ(ports.messages.size(), 1u);
}

// A window that keeps job.mdb open, as the main window does with its recordsets.
struct JobHolder : DatabaseHolder {
  std::string path;
  std::shared_ptr<db::Database> database;
  std::vector<std::string> calls;
  void releaseDatabases() override {
    calls.push_back("release");
    database.reset();
  }
  void reopenDatabases() override {
    calls.push_back("reopen");
    database = db::Database::open(path);
  }
};

TEST_F(Compaction, OpenHandlesAreReleasedAndReopenedOnTheNewFile) {
  bloat("job.mdb", "scratch");
  JobHolder holder;
  holder.path = file("job.mdb");
  holder.database = db::Database::open(holder.path);
  app.addHolder(&holder);

  EXPECT_TRUE(DBCompact(app));
  EXPECT_EQ(holder.calls, (std::vector<std::string>{"release", "reopen"}));
  // What the holder writes after the compaction lands in the file on disk.
  holder.database->execute("INSERT INTO build (jobno) VALUES ('After')");
  auto check = db::Database::open(file("job.mdb"), db::Database::Mode::ReadOnly);
  EXPECT_EQ(check->openRecordset("select * from build").recordCount(), 1);

  // Also after a failed run the holder gets its handles back.
  holder.calls.clear();
  { std::ofstream(file("settings.mdb"), std::ios::trunc) << "not a database"; }
  EXPECT_FALSE(DBCompact(app));
  EXPECT_EQ(holder.calls, (std::vector<std::string>{"release", "reopen"}));
  app.removeHolder(&holder);
}

// A holder that cannot let go of its file: the run fails like any other
// failure, and the busy pointer does not stay on.
TEST_F(Compaction, HolderThatFailsToReleaseIsReportedAndTheBusyPointerEnds) {
  struct Stuck : DatabaseHolder {
    int reopened = 0;
    void releaseDatabases() override { throw db::DbError(db::kObjectInvalid, "stuck"); }
    void reopenDatabases() override { ++reopened; }
  } holder;
  app.addHolder(&holder);
  const auto job = test::readFile(file("job.mdb"));
  EXPECT_FALSE(DBCompact(app));
  EXPECT_FALSE(ports.busy);
  EXPECT_EQ(holder.reopened, 1);
  EXPECT_EQ(test::readFile(file("job.mdb")), job);
  EXPECT_EQ(ports.messages.size(), 1u);
  EXPECT_NE(errorLog().find("Errnum: 3420"), std::string::npos) << errorLog();
  app.removeHolder(&holder);
}

// A job.mdb that is a symbolic link to a file elsewhere: the file it points at
// is compacted where it is, and the link stays, so later saves still reach it.
TEST_F(Compaction, SymbolicLinkIsCompactedWhereItPoints) {
  test::TempDir elsewhere;
  const std::string real = elsewhere.file("Jobs.db");
  fs::rename(file("job.mdb"), real);
  fs::create_symlink(real, file("job.mdb"));
  bloat("job.mdb", "scratch");
  const auto before = fs::file_size(real);

  EXPECT_TRUE(DBCompact(app));
  EXPECT_TRUE(fs::is_symlink(file("job.mdb")));
  EXPECT_EQ(fs::read_symlink(file("job.mdb")), real);
  EXPECT_LT(fs::file_size(real), before);
  EXPECT_EQ(rows("job.mdb", "scratch"), 1);
  EXPECT_FALSE(fs::exists(elsewhere.file("jobs.db-compacted.mdb")));
  EXPECT_TRUE(ports.messages.empty());
  EXPECT_EQ(errorLog(), "");
}

TEST(CompactedName, LowerCaseWithSuffix) {
  EXPECT_EQ(compactedName("job.mdb"), "job-compacted.mdb");
  EXPECT_EQ(compactedName("Settings.MDB"), "settings-compacted.mdb");
}

TEST_F(Compaction, ReadOnlyDataFolderFailsWithTheErrorBox) {
  const auto job = test::readFile(file("job.mdb"));
  if (!makeDataFolderReadOnly())
    GTEST_SKIP() << "permissions do not stop root, and no other user can be had";
  EXPECT_FALSE(DBCompact(app));
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].title, "Error");
  EXPECT_NE(ports.messages[0].text.find("Error in procedure DBCompact()."), std::string::npos)
      << ports.messages[0].text;
  EXPECT_EQ(test::readFile(file("job.mdb")), job);
}

}  // namespace
}  // namespace tubrix
