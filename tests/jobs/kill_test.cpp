// The program killed outright while it writes the job database (a save) or
// replaces it (a compaction): the file must stay sound and keep every record
// that was committed before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "jobs/compact.h"
#include "jobs/job_store.h"
#include "platform/recordset.h"
#include "support/template_data.h"

namespace tubrix {
namespace {

using namespace std::chrono_literals;

jobs::SysValues systemValues(const std::string& job, const std::string& id) {
  jobs::SysValues v = {{"jobno", job}, {"id", id}, {"Lang", int64_t{1}}, {"nom", "24000"}};
  // Long accessory texts make each save touch several pages.
  v.emplace_back("comment", std::string(3000, 'c') + id);
  v.emplace_back("option", std::string(3000, 'o') + id);
  return v;
}

struct KillTest : test::TemplateData {
  // Runs work() in a child process that reports each finished step on a pipe,
  // and kills it with SIGKILL after `steps` reports plus a short wait. Returns
  // the steps the child reported finished before it died.
  int runAndKill(const std::function<void(int step)>& work, int steps,
                 std::chrono::microseconds delay) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (int step = 0;; ++step) {
        try {
          work(step);
        } catch (...) {
          _exit(3);
        }
        if (write(fds[1], "x", 1) != 1) _exit(4);
      }
    }
    close(fds[1]);
    int done = 0;
    char c;
    while (done < steps && read(fds[0], &c, 1) == 1) ++done;
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    while (read(fds[0], &c, 1) == 1) ++done;  // reported before it died
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    return done;
  }

  // Opened for writing, as the next start opens it: a kill in the middle of a
  // save leaves a journal that only a writer can roll back (a read-only
  // connection then fails with "attempt to write a readonly database").
  void expectSound(const std::string& path) {
    auto database = db::Database::open(path);
    auto rs = database->openRecordset("PRAGMA integrity_check");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(rs.columnNames()[0]), "ok") << path;
  }

  std::vector<std::string> ids(const std::string& job) {
    auto store = jobs::JobStore::open(file("job.mdb"));
    std::vector<std::string> out;
    for (auto rs = store.openSystems(job); !rs.eof(); rs.moveNext()) out.push_back(rs.text("id"));
    return out;
  }
};

TEST_F(KillTest, KilledDuringSavesTheFileKeepsEverySaveThatReturned) {
  const std::string path = file("job.mdb");
  int total = 0;
  for (int round = 0; round < 6; ++round) {
    const std::string job = "Round " + std::to_string(round) + " O'Neil";
    int done = runAndKill(
        [&](int step) {
          auto store = jobs::JobStore::open(path);
          jobs::Job j;
          j.jobno = job;
          j.buildname = std::to_string(step);
          store.saveSystem(systemValues(job, std::to_string(step)), j);
        },
        5 + round * 3, std::chrono::microseconds(round * 150));
    expectSound(path);
    auto saved = ids(job);
    ASSERT_GE(saved.size(), static_cast<size_t>(done)) << "a save that returned was lost";
    for (int i = 0; i < done; ++i) EXPECT_EQ(saved[static_cast<size_t>(i)], std::to_string(i));
    // A save is whole or absent: its job row came with it.
    auto store = jobs::JobStore::open(path);
    EXPECT_TRUE(saved.empty() || store.findJob(job).has_value());
    total += done;
  }
  EXPECT_GT(total, 0);
}

TEST_F(KillTest, KilledDuringCompactionTheFileKeepsEveryRecord) {
  const std::string path = file("job.mdb");
  {
    auto database = db::Database::open(path);
    db::Transaction tx(*database);
    for (int i = 0; i < 1500; ++i)
      database->execute("insert into sys (jobno, id, comment) values ('Big', ?1, ?2)",
                        {std::to_string(i), std::string(3000, 'c')});
    // Free pages for the compaction to drop.
    database->execute("delete from sys where cast(id as integer) % 3 = 0");
    tx.commit();
  }
  const size_t kept = ids("Big").size();
  for (int round = 0; round < 6; ++round) {
    runAndKill(
        [&](int) {
          if (!DBCompact(app)) throw std::runtime_error("compaction failed");
        },
        round % 2, std::chrono::microseconds(round * 2000));
    expectSound(path);
    EXPECT_EQ(ids("Big").size(), kept);
    for (const char* other : {"setup.mdb", "settings.mdb"}) expectSound(file(other));
    // Whatever copy the kill left, the next run gets past it: a finished or
    // damaged copy goes aside, and at most one such copy of each is kept.
    EXPECT_TRUE(DBCompact(app)) << errorLog();
    std::map<std::string, int> aside;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      for (const char* mark : {".damaged-", ".leftover-"})
        if (name.find(mark) != std::string::npos && name.find("-journal") == std::string::npos)
          ++aside[name.substr(0, name.find(mark))];
    }
    for (const auto& [copy, count] : aside) EXPECT_LE(count, 1) << copy;
  }
}

}  // namespace
}  // namespace tubrix
