// The start-up upgrade of job files written by older releases.
#include "jobs/schema.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/recordset.h"
#include "support/template_data.h"

namespace tubrix {
namespace {

const std::vector<std::string> kAddedColumns = {
    "modelnu",      "family",     "liqconn",      "vaporconn",  "undergrd",
    "nprchg",       "totalrchg",  "npcchg",       "totalcchg",  "nprchgopt",
    "totalrchgopt", "npcchgopt",  "totalcchgopt", "commercial", "ext4",
    "ext3",         "optliqlist", "optsuctlist",  "summertemp", "outdoorsummertemp"};

struct JobUpgrade : test::TemplateData {
  // Replaces job.mdb with one whose sys table has the base columns and extra.
  void writeJobFile(const std::vector<std::string>& extra, int oldRecords = 0) {
    std::filesystem::remove(file("job.mdb"));
    auto database = db::Database::create(file("job.mdb"));
    database->execute("CREATE TABLE build (jobno TEXT, buildname TEXT)");
    std::string columns = "jobno TEXT, id TEXT, Lang INTEGER, unit TEXT";
    for (auto& c : extra) columns += ", " + c + " TEXT";
    database->execute("CREATE TABLE sys (" + columns + ")");
    for (int i = 0; i < oldRecords; ++i)
      database->execute("INSERT INTO sys (jobno, id) VALUES (?1, ?2)",
                        {std::string("Job"), std::to_string(i + 1)});
  }
  std::vector<std::string> sysColumns() {
    auto database = db::Database::open(file("job.mdb"), db::Database::Mode::ReadOnly);
    return database->columns("sys");
  }
  bool has(const std::string& column) {
    auto database = db::Database::open(file("job.mdb"), db::Database::Mode::ReadOnly);
    return FieldExists(*database, "sys", column);
  }
};

TEST_F(JobUpgrade, OldestFileGetsEveryColumnAndOldSystemsBecomeManual) {
  writeJobFile({}, 2);
  upgradeJobDatabase(app);
  for (auto& c : kAddedColumns) EXPECT_TRUE(has(c)) << c;
  auto database = db::Database::open(file("job.mdb"));
  auto rs = database->openRecordset("select * from sys");
  for (int n = 0; n < 2; ++n, rs.moveNext()) {
    EXPECT_EQ(rs.text("modelnu"), "NA");
    EXPECT_EQ(rs.text("family"), "NA");
    EXPECT_TRUE(rs.isNull("liqconn"));
    EXPECT_EQ(rs.text("undergrd"), "");
    EXPECT_TRUE(rs.isNull("summertemp"));
  }
  EXPECT_EQ(errorLog(), "");
  EXPECT_TRUE(ports.messages.empty());
  // The second start finds everything in place.
  auto before = sysColumns();
  upgradeJobDatabase(app);
  EXPECT_EQ(sysColumns(), before);
}

// A file of the first A2L release has the room check's columns: the start
// adds the ducted opening and the leak-detection check in one group, and the
// saved room check stays as it was.
TEST_F(JobUpgrade, FirstA2lFileGetsTheLeakDetectionColumns) {
  const std::vector<std::string> firstA2l = {"refrig", "roomarea", "mount", "factory", "roomcheck"};
  std::vector<std::string> columns = kAddedColumns;
  columns.insert(columns.end(), firstA2l.begin(), firstA2l.end());
  writeJobFile(columns);
  {
    auto database = db::Database::open(file("job.mdb"));
    database->execute(
        "INSERT INTO sys (jobno, id, refrig, mount, roomcheck) VALUES ('Job', '1', 'R-454B', "
        "'Ceiling', 'Max. charge for this room: 9.9 lbs.')");
  }
  upgradeJobDatabase(app);
  const std::vector<std::string> added = {"opening", "house0", "house1", "house2",
                                          "perlb0",  "perlb1", "perlb2", "mitigcheck"};
  for (auto& c : added) EXPECT_TRUE(has(c)) << c;
  auto database = db::Database::open(file("job.mdb"));
  auto rs = database->openRecordset("select * from sys");
  EXPECT_EQ(rs.text("mount"), "Ceiling");
  EXPECT_EQ(rs.text("roomcheck"), "Max. charge for this room: 9.9 lbs.");
  EXPECT_TRUE(rs.isNull("opening"));
  EXPECT_TRUE(rs.isNull("mitigcheck"));
  EXPECT_EQ(errorLog(), "");
}

TEST_F(JobUpgrade, CurrentFileIsLeftAlone) {
  const auto before = sysColumns();  // the template's job.mdb
  upgradeJobDatabase(app);
  EXPECT_EQ(sysColumns(), before);
  EXPECT_EQ(errorLog(), "");
  EXPECT_TRUE(ports.messages.empty());
}

// A file an older release left half upgraded (it had no transaction): the
// first column of a group there, later ones missing, old rows still null.
TEST_F(JobUpgrade, HalfDoneGroupIsFinishedOnTheNextStart) {
  writeJobFile({"modelnu", "ext4"}, 1);
  {
    auto database = db::Database::open(file("job.mdb"));
    database->execute("INSERT INTO sys (jobno, id, modelnu) VALUES ('Job', '9', 'XR-36')");
  }
  upgradeJobDatabase(app);
  for (auto& c : kAddedColumns) EXPECT_TRUE(has(c)) << c;
  auto database = db::Database::open(file("job.mdb"));
  auto rs = database->openRecordset("select * from sys order by id");
  EXPECT_EQ(rs.text("modelnu"), "NA");
  EXPECT_EQ(rs.text("family"), "NA");
  rs.moveNext();
  EXPECT_EQ(rs.text("modelnu"), "XR-36") << "a value already there stays";
  EXPECT_EQ(errorLog(), "");
}

// A failure after the first column of a group (here the fill of the old rows,
// as on a full disk) leaves the group as it was; the next start does it whole.
TEST_F(JobUpgrade, GroupInterruptedHalfWayIsRolledBackAndDoneWholeNextStart) {
  writeJobFile({}, 2);
  {
    auto database = db::Database::open(file("job.mdb"));
    database->execute(
        "CREATE TRIGGER full_disk BEFORE UPDATE ON sys BEGIN SELECT RAISE(ABORT, 'disk is "
        "full'); END");
  }
  upgradeJobDatabase(app);
  EXPECT_EQ(test::countLines(errorLog()), 1u);
  EXPECT_FALSE(has("modelnu")) << "the group is rolled back";
  EXPECT_FALSE(has("nprchg")) << "the upgrade stops at the failure";

  db::Database::open(file("job.mdb"))->execute("DROP TRIGGER full_disk");
  upgradeJobDatabase(app);
  for (auto& c : kAddedColumns) EXPECT_TRUE(has(c)) << c;
  auto database = db::Database::open(file("job.mdb"));
  auto rs = database->openRecordset("select * from sys");
  for (int n = 0; n < 2; ++n, rs.moveNext()) {
    EXPECT_EQ(rs.text("modelnu"), "NA");
    EXPECT_EQ(rs.text("family"), "NA");
  }
  EXPECT_EQ(test::countLines(errorLog()), 1u);
}

TEST_F(JobUpgrade, AColumnThatExistsMidGroupIsPassedOver) {
  // liqconn is there already although modelnu is not: the group goes on.
  writeJobFile({"liqconn"});
  upgradeJobDatabase(app);
  for (auto& c : kAddedColumns) EXPECT_TRUE(has(c)) << c;
  EXPECT_EQ(errorLog(), "");
}

TEST_F(JobUpgrade, FailureIsLoggedOnceAndStopsTheUpgrade) {
  struct Case {
    const char* name;
    std::function<void(JobUpgrade&)> prepare;
  };
  const Case cases[] = {
      {"missing file", [](JobUpgrade& t) { std::filesystem::remove(t.file("job.mdb")); }},
      {"not a database",
       [](JobUpgrade& t) {
         std::ofstream(t.file("job.mdb"), std::ios::binary | std::ios::trunc) << "garbage";
       }},
      {"no sys table",
       [](JobUpgrade& t) {
         std::filesystem::remove(t.file("job.mdb"));
         db::Database::create(t.file("job.mdb"))->execute("CREATE TABLE build (jobno TEXT)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file("error.log"));
    ports.messages.clear();
    c.prepare(*this);
    upgradeJobDatabase(app);
    std::string log = errorLog();
    EXPECT_EQ(test::countLines(log), 1u) << log;
    EXPECT_NE(log.find(" - Form: Check Tables - Procedure: MDIForm_Load() - Errnum: "),
              std::string::npos)
        << log;
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_EQ(ports.messages[0].title, "Error");
  }
}

int userVersion(const std::string& path) {
  auto database = db::Database::open(path, db::Database::Mode::ReadOnly);
  return static_cast<int>(std::get<int64_t>(database->selectRows("pragma user_version")[0][0]));
}

// The upgrade marks a finished file, and a marked file is still mended when a
// column went missing (a copy put back by hand, another tool): the mark alone
// never hides a missing column.
TEST_F(JobUpgrade, FinishedFileIsMarkedAndAMarkedFileMissingAColumnIsMended) {
  writeJobFile({}, 1);
  ASSERT_EQ(userVersion(file("job.mdb")), 0);
  upgradeJobDatabase(app);
  const int version = userVersion(file("job.mdb"));
  EXPECT_GT(version, 0);

  // A second start on a marked, complete file changes nothing.
  auto before = sysColumns();
  upgradeJobDatabase(app);
  EXPECT_EQ(sysColumns(), before);
  EXPECT_EQ(userVersion(file("job.mdb")), version);

  db::Database::open(file("job.mdb"))->execute("ALTER TABLE sys DROP COLUMN mitigcheck");
  ASSERT_FALSE(has("mitigcheck"));
  upgradeJobDatabase(app);
  EXPECT_TRUE(has("mitigcheck"));
  EXPECT_EQ(userVersion(file("job.mdb")), version);
  EXPECT_EQ(errorLog(), "");
}

// A failed upgrade leaves no mark, so the next start tries again.
TEST_F(JobUpgrade, FailedUpgradeLeavesTheFileUnmarked) {
  writeJobFile({}, 2);
  db::Database::open(file("job.mdb"))
      ->execute(
          "CREATE TRIGGER full_disk BEFORE UPDATE ON sys BEGIN SELECT RAISE(ABORT, 'disk is "
          "full'); END");
  upgradeJobDatabase(app);
  EXPECT_EQ(test::countLines(errorLog()), 1u);
  EXPECT_EQ(userVersion(file("job.mdb")), 0);
}

TEST_F(JobUpgrade, AnOlderFileGetsTheIndexesThatKeepFindingQuick) {
  writeJobFile({}, 3);
  upgradeJobDatabase(app);
  auto database = db::Database::open(file("job.mdb"), db::Database::Mode::ReadOnly);
  auto rows =
      database->selectRows("select name from sqlite_master where type = 'index' order by name");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(db::valueText(rows[0][0]), "build_jobno");
  EXPECT_EQ(db::valueText(rows[1][0]), "sys_jobno_id");
  // The plan for a job's systems uses its index.
  auto plan =
      database->selectRows("explain query plan select * from sys where jobno = ?1 and id = ?2",
                           {std::string("Job"), std::string("1")});
  ASSERT_FALSE(plan.empty());
  EXPECT_NE(db::valueText(plan[0].back()).find("sys_jobno_id"), std::string::npos);
  EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace tubrix
