// Two copies of the program on one data folder: one saves systems while the
// other compacts, backs up and restores, and a third compacts as well. Every
// save reported done must be in the file at the end, and neither compaction
// may take the other's copy for a damaged leftover.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "backup/backup_fixture.h"
#include "backup/data_archive.h"
#include "jobs/compact.h"
#include "jobs/job_store.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

struct TwoPrograms : test::BackupData {
  // Runs work() in a child process; its exit code is the result.
  pid_t spawn(const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
      int rc = 99;
      try {
        rc = work();
      } catch (...) {
      }
      _exit(rc);
    }
    return pid;
  }
  static bool finished(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == pid; }
};

TEST_F(TwoPrograms, EverySaveReportedDoneIsStored) {
  constexpr int kSaves = 120;
  constexpr int kCompactions = 12;
  const std::string archive = elsewhere.file("setup.adk");
  backup::writeArchive(dir.str(), backup::partFiles(true, false), archive, "");

  // The saving program keeps its connection open between saves, as the main
  // window does, and writes down each save the store reported done.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t saver = spawn([&] {
    close(fds[0]);
    auto store = jobs::JobStore::open(file("job.mdb"));
    for (int i = 0; i < kSaves; ++i) {
      const std::string id = std::to_string(i);
      jobs::Job job;
      job.jobno = "Job " + std::to_string(i % 7);
      try {
        store.saveSystem({{"jobno", job.jobno}, {"id", id}, {"comment", std::string(2000, 'c')}},
                         job);
      } catch (const std::exception&) {
        continue;  // a failure the user is told of is no loss
      }
      const std::string line = id + "\n";
      if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    }
    return 0;
  });
  close(fds[1]);
  // A second program that compacts too; its exit code counts its failures.
  const pid_t compactor = spawn([&] {
    int failed = 0;
    for (int i = 0; i < kCompactions; ++i)
      if (!DBCompact(app)) ++failed;
    return failed;
  });

  int saverStatus = 0, compactorStatus = 0;
  bool saverDone = false, compactorDone = false;
  int rounds = 0, failures = 0;
  while (!saverDone || !compactorDone) {
    ++rounds;
    if (!DBCompact(app)) ++failures;
    try {
      backup::writeArchive(dir.str(), backup::partFiles(true, true), elsewhere.file("all.adk"), "");
      backup::restoreArchive(app, archive, backup::partFiles(true, false), "");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "backup or restore failed: " << e.what();
    }
    saverDone = saverDone || finished(saver, saverStatus);
    compactorDone = compactorDone || finished(compactor, compactorStatus);
  }

  std::set<std::string> reported;
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fds[0]);
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    reported.insert(text.substr(start, end - start));

  EXPECT_TRUE(WIFEXITED(saverStatus) && WEXITSTATUS(saverStatus) == 0) << saverStatus;
  ASSERT_TRUE(WIFEXITED(compactorStatus)) << compactorStatus;
  failures += WEXITSTATUS(compactorStatus);
  // A compaction may find the file in use and say so; it never fails on a
  // copy of the other program's, nor for any other reason.
  const std::string log = errorLog();
  EXPECT_EQ(test::countLines(log), static_cast<size_t>(failures)) << log;
  for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_NE(log.substr(start, end - start).find("Errnum: 3260"), std::string::npos) << log;
  EXPECT_LT(failures, rounds + kCompactions) << "no compaction got through";
  EXPECT_FALSE(reported.empty());

  std::set<std::string> stored;
  auto database = db::Database::open(file("job.mdb"), db::Database::Mode::ReadOnly);
  for (auto rs = database->openRecordset("select id from sys"); !rs.eof(); rs.moveNext())
    stored.insert(rs.text("id"));
  std::vector<std::string> lost;
  for (const std::string& id : reported)
    if (!stored.count(id)) lost.push_back(id);
  EXPECT_TRUE(lost.empty()) << lost.size() << " of " << reported.size()
                            << " saves reported done are not stored, the first " << lost.front();

  for (auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("-compacted"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tubrix
