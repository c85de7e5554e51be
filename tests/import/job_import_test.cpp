// The import of the old program's job files into the job database: what is
// written, names already taken, and files refused with nothing written.
#include "import/job_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_dir.h"
#include "jobs/job_store.h"
#include "support/jet_writer.h"
#include "support/temp_dir.h"

namespace tubrix::import {
namespace {

namespace jet = test::jet;
using jet::Type;
using Strings = std::vector<std::string>;

// The build columns of an old job file. notes has no counterpart here and is reported as
// "build.notes".
const std::vector<jet::Column> kBuildColumns = {{"jobno", Type::Text},    {"buildname", Type::Text},
                                                {"location", Type::Text}, {"architect", Type::Text},
                                                {"phone", Type::Text},    {"engineer", Type::Text},
                                                {"fax", Type::Text},      {"contact", Type::Text},
                                                {"cphone", Type::Text},   {"notes", Type::Text}};

// Pads each row with nulls to the ten build columns, so callers give only the leading values. For
// example, {"Old"} becomes jobno "Old" followed by nine nulls.
jet::Table build(const std::vector<std::vector<jet::Value>>& rows) {
  jet::Table t{"build", kBuildColumns, {}};
  for (auto r : rows) {
    r.resize(kBuildColumns.size());
    t.rows.push_back(r);
  }
  return t;
}

// The columns of sys in an old job file: numbers and Yes/No as Access
// typed them, and one column this program never had.
const std::vector<jet::Column> kSysColumns = {
    {"jobno", Type::Text},  {"id", Type::Text},         {"date", Type::DateTime},
    {"floor", Type::Text},  {"Lang", Type::Int},        {"unit", Type::Text},
    {"nom", Type::Text},    {"type", Type::Text},       {"comp", Type::Text},
    {"mcomp", Type::Long},  {"mani", Type::Int},        {"ttz", Type::Int},
    {"locate", Type::Text}, {"linear", Type::Text},     {"vert", Type::Text},
    {"rliq", Type::Text},   {"comment", Type::Memo},    {"modelnu", Type::Text},
    {"family", Type::Text}, {"commercial", Type::Bool}, {"summertemp", Type::Int},
    {"ext2", Type::Text},   {"pricecode", Type::Double}};

// One sys row in kSysColumns order. Index 2 is date serial 39000, read back as 10/10/2006. Index
// 17 is modelnu, and index 18 is family: "NA" for model "NA", else "Titan". ext2 is set only for
// commercial systems. pricecode, index 22, is the column this program lacks.
std::vector<jet::Value> system(const std::string& job, const std::string& id, int lang,
                               const std::string& nom, bool commercial, const std::string& model) {
  return {job,
          id,
          39000.0,
          {},
          int64_t{lang},
          std::string("AC"),
          nom,
          std::string("22"),
          std::string("R"),
          int64_t{1},
          int64_t{0},
          int64_t{0},
          std::string("Below"),
          std::string("50"),
          std::string("10"),
          std::string("3/8"),
          std::string("1. Add 2 oz of oil.\n2. Sump heat"),
          model,
          model == "NA" ? std::string("NA") : std::string("Titan"),
          commercial,
          {},
          commercial ? jet::Value{std::string("4.2 %")} : jet::Value{},
          12.75};
}

class JobImportTest : public ::testing::Test {
 protected:
  // Each test starts from a data dir prepared from the templates; its job.mdb is where the import
  // writes.
  void SetUp() override {
    auto prepared = prepareDataDir(dataDir(), templateDir());
    ASSERT_TRUE(prepared.ok) << prepared.message;
  }
  std::string dataDir() const { return dir.file("data"); }
  std::string jobFile() const { return dataDir() + "/job.mdb"; }
  // A job store over the data dir's job.mdb, the database that count() also queries.
  jobs::JobStore store() { return jobs::JobStore::open(jobFile()); }

  std::string write(const std::string& name, const std::vector<jet::Table>& tables) {
    const std::string path = dir.file(name);
    jet::writeFile(path, tables);
    return path;
  }

  // The old file of the tests below.
  std::string oldJobs() {
    // Two jobs: O'Brien has two systems, one with model NA and one commercial with model VT120D,
    // and Riverside has one. The Riverside build row puts "Köln" in location, its third column.
    return write(
        "job.mdb",
        {build({{std::string("O'Brien \"North\" Hall"),
                 std::string("Main St."),
                 {},
                 std::string("Zoë Łódź")},
                {std::string("Riverside"), {}, std::string("Köln")}}),
         jet::Table{"sys",
                    kSysColumns,
                    {system("O'Brien \"North\" Hall", "Unit 1", 1, "36000", false, "NA"),
                     system("O'Brien \"North\" Hall", "Roof", 2, "10.5444", true, "VT120D"),
                     system("Riverside", "A", 1, "24000", false, "NA")}}});
  }

  // Opens its own connection for each query, so it sees what the import wrote. Returns the first
  // cell of the first row, which must be an int64, as count(*) gives.
  long count(const std::string& sql) {
    auto database = db::Database::open(jobFile());
    auto rows = database->selectRows(sql);
    return static_cast<long>(std::get<int64_t>(rows.at(0).at(0)));
  }

  // The temp root holding both the data dir and the old files the tests write.
  test::TempDir dir;
};

TEST_F(JobImportTest, JobsAndSystemsLandWithTheValuesOurColumnsHold) {
  auto s = store();
  ImportOptions options;
  std::vector<std::pair<std::string, long>> progress;
  // Records each step's name and done count, and checks that done never passes total.
  options.progress = [&](const char* what, long done, long total) {
    progress.emplace_back(what, done);
    EXPECT_LE(done, total);
  };
  const auto summary = importJobs(s, oldJobs(), options);
  EXPECT_EQ(summary.jobs, 2);
  EXPECT_EQ(summary.systems, 3);
  // Unknown columns are named as table.column, build first.
  EXPECT_EQ(summary.ignoredColumns, (Strings{"build.notes", "sys.pricecode"}));
  EXPECT_EQ(summary.message(),
            "Imported 2 jobs with 3 systems. Columns this program does not know were left out: "
            "build.notes, sys.pricecode.");
  EXPECT_FALSE(progress.empty());

  auto job = s.findJob("O'Brien \"North\" Hall");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->buildname, "Main St.");
  EXPECT_EQ(job->architect, "Zoë Łódź");
  // A null location in the file reads back as an empty string through the Job field.
  EXPECT_EQ(job->location, "");

  auto rows = s.systemsOfJob("O'Brien \"North\" Hall");
  ASSERT_EQ(rows.size(), 2u);
  // rows[0] is "Unit 1", the first system of this job in the file.
  const auto& manual = rows[0].system;
  EXPECT_EQ(manual.text("id"), "Unit 1");
  // Serial 39000 is stored as M/D/YYYY text.
  EXPECT_EQ(manual.text("date"), "10/10/2006");
  EXPECT_EQ(manual.value("Lang"), db::Value(int64_t{1}));  // a whole number, as saving writes it
  EXPECT_EQ(manual.value("mcomp"), db::Value(int64_t{1}));
  EXPECT_EQ(manual.text("commercial"), "0");
  EXPECT_EQ(manual.text("modelnu"), "NA");
  // A null in the file stays null rather than becoming empty text.
  EXPECT_EQ(manual.value("floor"), db::Value{});
  EXPECT_EQ(manual.text("comment"), "1. Add 2 oz of oil.\n2. Sump heat");
  // Columns the old file lacks stay as an old record's would.
  EXPECT_EQ(manual.value("liqconn"), db::Value{});
  EXPECT_EQ(manual.value("outdoorsummertemp"), db::Value{});
  const auto& commercial = rows[1].system;
  // Yes/No lands as "-1"/"0" text, the form the job columns hold.
  EXPECT_EQ(commercial.text("commercial"), "-1");
  EXPECT_EQ(commercial.text("nom"), "10.5444");
  EXPECT_EQ(commercial.text("modelnu"), "VT120D");
  EXPECT_EQ(commercial.text("ext2"), "4.2 %");
}

// The old file's sys lacks modelnu and family. Imported systems get "NA" in both, but a system
// already in the database keeps its null modelnu, so the fill touches only imported rows.
TEST_F(JobImportTest, AFileFromBeforeTheModelColumnsGetsTheUpgradesFill) {
  std::vector<jet::Column> columns;
  for (const auto& c : kSysColumns)
    if (c.name != "modelnu" && c.name != "family") columns.push_back(c);
  jet::Table sys{"sys", columns, {}};
  auto row = system("Old", "1", 1, "24000", false, "NA");
  // Indexes 17 and 18 are modelnu and family; erasing them keeps the row aligned with the
  // shortened columns.
  row.erase(row.begin() + 17, row.begin() + 19);
  sys.rows.push_back(row);
  auto s = store();
  // A system saved here earlier, whose model must stay as it is.
  {
    auto database = db::Database::open(jobFile());
    // Inserted by plain SQL, so its modelnu is null.
    database->execute("insert into sys (jobno, id) values ('Here', 'x')");
  }
  importJobs(s, write("old.mdb", {build({{std::string("Old")}}), sys}), {});
  EXPECT_EQ(s.systemsOfJob("Old").at(0).system.text("modelnu"), "NA");
  EXPECT_EQ(s.systemsOfJob("Old").at(0).system.text("family"), "NA");
  EXPECT_EQ(count("select count(*) from sys where jobno = 'Here' and modelnu is null"), 1);
}

TEST_F(JobImportTest, NamesTakenAreAskedOnceAndSkippedOrRenamedNeverMerged) {
  struct Case {
    const char* name;
    std::optional<Existing> answer;
    long jobs, systems;
    Strings skipped;
    std::vector<std::pair<std::string, std::string>> renamed;
  };
  // skip imports only Riverside: 1 job and 1 system. rename imports everything, but "(imported)"
  // is already taken by a saved job, so the name gets "(imported 2)". cancel answers nullopt and
  // nothing is written.
  const std::vector<Case> cases = {
      {"skip", Existing::Skip, 1, 1, {"O'Brien \"North\" Hall"}, {}},
      {"rename",
       Existing::Rename,
       2,
       3,
       {},
       {{"O'Brien \"North\" Hall", "O'Brien \"North\" Hall (imported 2)"}}},
      {"cancel", std::nullopt, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the data dir, so it never sees the jobs of an earlier case.
    std::filesystem::remove_all(dataDir());
    ASSERT_TRUE(prepareDataDir(dataDir(), templateDir()).ok);
    auto s = store();
    jobs::Job here, imported;
    here.jobno = "O'Brien \"North\" Hall";
    here.buildname = "kept here";
    // Occupying the plain "(imported)" name makes the rename go on to the next suffix.
    imported.jobno = "O'Brien \"North\" Hall (imported)";
    s.saveJob(here);
    s.saveJob(imported);
    const long systemsBefore = count("select count(*) from sys");
    int asked = 0;
    ImportOptions options;
    // Only taken names are passed: Riverside is free, so it is not in the list.
    options.ask = [&](const Strings& taken) {
      ++asked;
      EXPECT_EQ(taken, Strings{"O'Brien \"North\" Hall"});
      return c.answer;
    };
    const auto summary = importJobs(s, oldJobs(), options);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(summary.cancelled, !c.answer);
    EXPECT_EQ(summary.jobs, c.jobs);
    EXPECT_EQ(summary.systems, c.systems);
    EXPECT_EQ(summary.skipped, c.skipped);
    EXPECT_EQ(summary.renamed, c.renamed);
    EXPECT_EQ(count("select count(*) from sys") - systemsBefore, c.systems);
    // The job that was here keeps its own record and no system of the file.
    EXPECT_EQ(s.findJob("O'Brien \"North\" Hall")->buildname, "kept here");
    // Never merged: the job that was already here gains no systems from the file.
    EXPECT_TRUE(s.systemsOfJob("O'Brien \"North\" Hall").empty());
  }
  // Told beforehand, nothing is asked.
  auto s = store();
  ImportOptions options;
  // With the choice preset, ask must never be called.
  options.existing = Existing::Skip;
  options.ask = [](const Strings&) -> std::optional<Existing> {
    ADD_FAILURE() << "asked";
    return std::nullopt;
  };
  EXPECT_EQ(importJobs(s, oldJobs(), options).skipped, Strings{"O'Brien \"North\" Hall"});
}

TEST_F(JobImportTest, ARefusedFileWritesNothing) {
  const auto good = oldJobs();
  jet::Table sys{"sys", kSysColumns, {}};
  for (int i = 0; i < 150; ++i)
    sys.rows.push_back(system("Riverside", "S" + std::to_string(i), 1, "24000", false, "NA"));
  std::vector<jet::Placed> placed;
  auto bytes = jet::write({build({{std::string("Riverside")}}), sys}, {}, &placed);
  // The last data page of sys spoilt: the jobs are read first, then the
  // systems fail part way.
  const size_t page = placed[1].firstDataPage + placed[1].dataPages - 1;
  // The page keeps its first 20 bytes, its first byte is set, and the rest is zeroed.
  std::fill(bytes.begin() + page * jet::kPageSize + 20, bytes.begin() + (page + 1) * jet::kPageSize,
            0);
  bytes[page * jet::kPageSize] = 0x07;
  const std::string damaged = dir.file("damaged.mdb");
  std::ofstream(damaged, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  struct Case {
    const char* name;
    std::string path;
    const char* message;
  };
  // Each refusal must carry its reason; the missing file is never created.
  const std::vector<Case> cases = {
      {"no sys", write("nosys.mdb", {build({{std::string("A")}})}), "has no table sys"},
      {"no build", write("nobuild.mdb", {sys}), "has no table build"},
      {"damaged", damaged, "is damaged"},
      {"missing", dir.file("nothere.mdb"), "cannot be found"},
  };
  // One store serves all cases, and the data dir starts with no jobs, so any partial write would
  // show in the counts after each refusal.
  auto s = store();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      importJobs(s, c.path, {});
      ADD_FAILURE() << "imported";
    } catch (const ImportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(count("select count(*) from build"), 0);
    EXPECT_EQ(count("select count(*) from sys"), 0);
  }
  (void)good;
}

TEST_F(JobImportTest, CompanyDetailsOfAnOldSetupFile) {
  const std::string setup = write(
      "setup.mdb",
      {jet::Table{
          "setup",
          {{"name", Type::Text},
           {"city", Type::Text},
           {"email", Type::Text},
           {"default1", Type::Int}},
          {{std::string("Hôtel & Söhne \"HVAC\""), std::string("Montréal"), {}, int64_t{2}}}}});
  // The details come back as ten name/value pairs: "name" first, and the city value at index 3.
  auto details = readCompanySetup(setup);
  ASSERT_EQ(details.size(), 10u);
  EXPECT_EQ(details[0], (std::pair<std::string, std::string>{"name", "Hôtel & Söhne \"HVAC\""}));
  EXPECT_EQ(details[3].second, "Montréal");
  // The email that was null reads back as "". default1 stays "1" although the file held 2.
  writeCompanySetup(dataDir() + "/setup.mdb", details);
  auto database = db::Database::open(dataDir() + "/setup.mdb");
  auto rows = database->selectRows("select name, city, email, default1 from setup");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(db::valueText(rows[0][0]), "Hôtel & Söhne \"HVAC\"");
  EXPECT_EQ(db::valueText(rows[0][1]), "Montréal");
  EXPECT_EQ(db::valueText(rows[0][2]), "");
  EXPECT_EQ(db::valueText(rows[0][3]), "1");  // the defaults stay ours
  // A job file has no setup table, so reading company details from it throws ImportError.
  EXPECT_THROW(readCompanySetup(oldJobs()), ImportError);
}

}  // namespace
}  // namespace tubrix::import
