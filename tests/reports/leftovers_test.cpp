// What a killed export or backup left beside its file goes at the next
// export or backup; what another running program is writing stays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/archive.h"
#include "reports/export.h"
#include "support/temp_dir.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t deadProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(KilledRunLeftovers, ExportRemovesTheTemporaryFilesOfDeadExports) {
  test::TempDir dir;
  const std::string dead = std::to_string(deadProcess());
  const std::string ours[] = {".jobs.csv.part" + dead, ".Other Name.xlsx.part" + dead};
  // pid 1 runs as long as the system does: its file is in use.
  const std::string notOurs[] = {".jobs.csv.part1", "jobs.csv.part" + dead, ".jobs.csv.partx",
                                 ".jobs.csv.part", "notes.txt"};
  for (const auto& f : ours) writeFile(dir.path() / f, "killed export");
  for (const auto& f : notOurs) writeFile(dir.path() / f, "user's");

  report::Grid g;
  g.addRow({"Job Name", "A"});
  report::saveGrid(g, dir.file("jobs.csv"), report::GridFormat::Csv);

  for (const auto& f : ours) EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
  for (const auto& f : notOurs) EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
  EXPECT_TRUE(fs::exists(dir.file("jobs.csv")));
}

TEST(KilledRunLeftovers, BackupRemovesTheTemporaryFileOfAKilledBackup) {
  test::TempDir dir;
  const std::string ours[] = {"Acme-1.adk.a1B2c3", "Acme-1.adk.ZZZZZZ"};
  const std::string notOurs[] = {"Acme-1.adk.a1B2c", "Acme-1.adk.a1B2c3d", "Acme-1.adk.a1_2c3",
                                 "Other.adk.a1B2c3", "Acme-1.adk"};
  for (const auto& f : ours) writeFile(dir.path() / f, "killed backup");
  for (const auto& f : notOurs) writeFile(dir.path() / f, "user's");
  writeFile(dir.path() / "job.mdb", "data");

  zip::ArchiveWriter w(dir.file("Acme-1.adk"));
  w.addFile("job.mdb", dir.file("job.mdb"));
  w.commit();

  for (const auto& f : ours) EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
  for (const auto& f : notOurs) {
    if (f != "Acme-1.adk") {
      EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
    }
  }
  zip::ArchiveReader check(dir.file("Acme-1.adk"));
  EXPECT_EQ(check.entries().size(), 1u);
}

}  // namespace
}  // namespace tubrix
