// The reports and the export over a real job database.
#include <gtest/gtest.h>

#include "jobs/job_store.h"
#include "reports/export.h"
#include "reports/frmprint.h"
#include "reports/job_records.h"
#include "support/template_data.h"

namespace tubrix::test {

// `addSystem` inserts a "sys" row straight into the job database, with Lang 1, mani 0 and mcomp 2
// fixed. Job, id and system are bound as ?1 to ?3, so quotes in names need no escaping.
struct StoreRecords : TemplateData {
  void addSystem(jobs::JobStore& store, const std::string& job, const std::string& id,
                 const std::string& system) {
    store.database().execute(
        "insert into sys (jobno, id, \"system\", Lang, mani, mcomp) values (?1, ?2, ?3, 1, 0, 2)",
        {job, id, system});
  }
};

TEST_F(StoreRecords, JobsInNameOrderAndSystemsByTheirSortKey) {
  {
    auto store = jobs::JobStore::open(file("job.mdb"));
    for (const char* name : {"Zed", "Alpha \"A\"", "Mid's"}) {
      jobs::Job j;
      j.jobno = name;
      j.location = std::string("at ") + name;
      store.saveJob(j);
    }
    addSystem(store, "Alpha \"A\"", "second", "2");
    addSystem(store, "Alpha \"A\"", "first", "1");
    addSystem(store, "Zed", "other", "1");
  }
  auto* print = dynamic_cast<FrmPrint*>(app.open("frmprint"));
  ASSERT_NE(print, nullptr);
  // The names come back sorted ("Alpha", then "Mid's", then "Zed"), not in the order they were
  // saved.
  EXPECT_EQ(print->cmbjob.items(), (std::vector<std::string>{"Alpha \"A\"", "Mid's", "Zed"}));

  auto records = report::openJobRecords(app);
  auto grid = report::exportGrid(records->jobRows("Alpha \"A\""),
                                 records->systemsBySystem("Alpha \"A\""), "Velmar");
  ASSERT_GE(grid.rows.size(), 7u);
  EXPECT_EQ(grid.rows[0][1], "Alpha \"A\"");
  EXPECT_EQ(grid.rows[2][1], "at Alpha \"A\"");
  // Systems follow their "system" key, so "first" (1) comes before "second" (2) even though
  // "second" was inserted first.
  EXPECT_EQ(grid.rows[5][0], "first");
  EXPECT_EQ(grid.rows[6][0], "second");
  EXPECT_EQ(grid.rows[5][6], "2");

  auto rows = records->systemsWithJob("Alpha \"A\"");
  ASSERT_EQ(rows.size(), 2u);
  // Rows from `systemsWithJob` also carry the job's own columns, such as location.
  EXPECT_EQ(report::field(rows[0], "location"), "at Alpha \"A\"");
  EXPECT_EQ(report::field(rows[0], "Lang"), "1");
  // A job saved without systems yields no rows.
  EXPECT_TRUE(records->systemsWithJob("Mid's").empty());
}

// Rows read together share their column names; a column set on one row (as
// the tests and the export's callers do) stays with that row.
TEST_F(StoreRecords, RowsShareTheirColumnsAndAColumnAddedToOneStaysThere) {
  {
    auto store = jobs::JobStore::open(file("job.mdb"));
    jobs::Job j;
    j.jobno = "J";
    store.saveJob(j);
    addSystem(store, "J", "a", "1");
    addSystem(store, "J", "b", "2");
  }
  auto rows = report::openJobRecords(app)->systemsBySystem("J");
  ASSERT_EQ(rows.size(), 2u);
  // Both rows read back with one identical column list.
  EXPECT_EQ(rows[0].columns(), rows[1].columns());
  EXPECT_EQ(report::field(rows[0], "id"), "a");
  EXPECT_EQ(report::field(rows[1], "mcomp"), "2") << "a whole number reads as its text";
  EXPECT_EQ(report::field(rows[1], "modelnu"), "") << "null reads as empty";
  EXPECT_EQ(report::field(rows[1], "no such column"), "");

  // Adding a column to one row, or changing a value, must not leak into the other row.
  rows[0]["note"] = "only here";
  rows[1]["id"] = "b2";
  EXPECT_EQ(report::field(rows[0], "note"), "only here");
  // `find` returns null for a column only the other row holds.
  EXPECT_EQ(rows[1].find("note"), nullptr);
  EXPECT_EQ(report::field(rows[0], "id"), "a");
  EXPECT_EQ(report::field(rows[1], "id"), "b2");
  EXPECT_EQ(report::field(rows[0], "mcomp"), "2") << "the row keeps its other values";
}

}  // namespace tubrix::test
