// The job store: names with quotes, what a save writes and keeps, the lists
// the reports read, deleting, and a save on a full disk.
#include "jobs/job_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/recordset.h"
#include "support/faulty_disk.h"
#include "support/template_data.h"

namespace tubrix {
namespace {

using Strings = std::vector<std::string>;

// Fixture over the template job.mdb, with helpers that build a job and the column values of a
// system.
struct JobStoreTest : test::TemplateData {
  // Each call opens a new store on the file, so a later store sees only what reached the disk.
  jobs::JobStore store() { return jobs::JobStore::open(file("job.mdb")); }
  static jobs::Job job(const std::string& name) {
    jobs::Job j;
    j.jobno = name;
    j.buildname = name + " building";
    return j;
  }
  static jobs::SysValues system(const std::string& job, const std::string& id,
                                jobs::SysValues more = {}) {
    // jobno and id come first; any extra columns are appended after them.
    jobs::SysValues v = {{"jobno", job}, {"id", id}};
    v.insert(v.end(), more.begin(), more.end());
    return v;
  }
};

TEST_F(JobStoreTest, NamesWithQuotesSaveFindAndDelete) {
  auto s = store();
  const Strings names = {"O'Brien", "The \"Annex\"", "a' or '1'='1", "x\" or \"1\"=\"1"};
  for (auto& n : names) {
    // Each name is saved twice, giving Added and then Updated. So the lookup by jobno and id
    // matches names holding quotes or SQL-like text exactly.
    EXPECT_EQ(s.saveSystem(system(n, n + " 'id\""), job(n)), jobs::SaveOutcome::Added);
    EXPECT_EQ(s.saveSystem(system(n, n + " 'id\""), job(n)), jobs::SaveOutcome::Updated);
  }
  EXPECT_EQ(s.jobNames(), names);
  for (auto& n : names) {
    ASSERT_TRUE(s.findJob(n)) << n;
    EXPECT_TRUE(s.systemExists(n, n + " 'id\""));
    auto rs = s.openSystems(n);
    EXPECT_EQ(rs.recordCount(), 1) << n;
  }
  // A result of 1 shows that only the job with exactly this name went, not every row as the text
  // inside it would suggest.
  EXPECT_EQ(s.deleteJob("a' or '1'='1"), 1);
  EXPECT_TRUE(s.deleteSystem("O'Brien", "O'Brien 'id\""));
  EXPECT_FALSE(s.deleteSystem("O'Brien", "O'Brien 'id\""));
  // 'O'Brien' is still listed after its only system is deleted, so deleteSystem leaves the job
  // itself in place.
  EXPECT_EQ(s.jobNames(), (Strings{"O'Brien", "The \"Annex\"", "x\" or \"1\"=\"1"}));
  EXPECT_EQ(s.jobCount(), 3);
}

TEST_F(JobStoreTest, AnUpdateKeepsTheColumnsItDoesNotWrite) {
  auto s = store();
  // The first save writes rchg and rliq, and the second writes rliq and ext2. rchg must keep "1.5
  // lbs." while rliq takes the new value.
  s.saveSystem(system("J", "1", {{"rchg", "1.5 lbs."}, {"rliq", "3/8 in"}}), job("J"));
  // Saved again as commercial equipment: no residential charge written.
  s.saveSystem(system("J", "1", {{"rliq", "1/2 in"}, {"ext2", "900"}}), job("J"));
  auto rows = s.systemsOfJob("J");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].system.text("rchg"), "1.5 lbs.");
  EXPECT_EQ(rows[0].system.text("rliq"), "1/2 in");
  EXPECT_EQ(rows[0].system.text("ext2"), "900");
  EXPECT_EQ(rows[0].job.buildname, "J building");
}

TEST_F(JobStoreTest, ListsForTheReports) {
  auto s = store();
  // saveJob alone adds jobs with no systems; 'Cedar' stays without one.
  for (const char* n : {"Mill", "Alder", "Cedar"}) s.saveJob(job(n));
  s.saveSystem(system("Mill", "b"), job("Mill"));
  s.saveSystem(system("Mill", "a"), job("Mill"));
  s.saveSystem(system("Alder", "x"), job("Alder"));
  Strings byName;
  for (auto& j : s.jobsByName()) byName.push_back(j.jobno);
  EXPECT_EQ(byName, (Strings{"Alder", "Cedar", "Mill"}));
  auto mill = s.systemsOfJob("Mill");
  ASSERT_EQ(mill.size(), 2u);
  // Systems come back in the order they were saved, not sorted by id: 'b' before 'a'.
  EXPECT_EQ(mill[0].system.text("id"), "b");  // in the order they were saved
  EXPECT_EQ(mill[1].job.jobno, "Mill");
  EXPECT_TRUE(s.systemsOfJob("Cedar").empty());
}

TEST_F(JobStoreTest, EveryColumnOfTheTableIsInTheFileAndOnce) {
  auto database = db::Database::open(file("job.mdb"));
  Strings seen;
  for (const auto& c : jobs::sysColumns()) {
    EXPECT_TRUE(database->columnExists("sys", c.column)) << c.column;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c.column), 0) << c.column;
    seen.push_back(c.column);
  }
  // Together with the per-column checks, an equal count proves that the list and the table hold
  // the same set of columns.
  EXPECT_EQ(seen.size(), database->columns("sys").size());
}

TEST_F(JobStoreTest, ASaveOnAFullDiskChangesNothing) {
  auto s = store();
  s.saveSystem(system("Kept", "1"), job("Kept"));
  const auto size = std::filesystem::file_size(file("job.mdb"));
  {
    // The limit is the file size after the first save, so the 200000-character comment cannot fit.
    test::FaultyDisk disk(test::FaultyDisk::Fault::Full, "job.mdb",
                          static_cast<sqlite3_int64>(size));
    // The store is opened inside the scope, so it writes while the faulty disk is active.
    auto full = store();
    jobs::SysValues big = system("New", "1", {{"comment", std::string(200000, 'x')}});
    EXPECT_THROW(full.saveSystem(big, job("New")), db::DbError);
  }
  auto after = store();
  EXPECT_EQ(after.jobNames(), Strings{"Kept"});
  EXPECT_FALSE(after.systemExists("New", "1"));
  // After the failed save, the file still passes SQLite's integrity check and holds only 'Kept'.
  auto check = after.database().selectRows("pragma integrity_check");
  EXPECT_EQ(db::valueText(check.at(0).at(0)), "ok");
}

}  // namespace
}  // namespace tubrix
