// The databases a new data folder starts with: their tables and columns are
// what the program reads and writes, and texts must stay texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/data_dir.h"
#include "platform/recordset.h"
#include "support/temp_dir.h"

namespace tubrix::db {
namespace {

// Joins templateDir() and the file name with a slash.
std::string templateFile(const std::string& name) { return templateDir() + "/" + name; }

// One template table: the file that holds it, its name, how many records it ships with and the
// complete list of its column names.
struct TableCase {
  const char* file;
  const char* table;
  // The count returned by a full select on the untouched template; setup is the one table here
  // that starts with a record.
  long records;
  std::vector<std::string> columns;
};

// The columns of sys in job.mdb, shared by the column check and by the write-and-read test so that
// both cover the same set.
std::vector<std::string> sysColumns() {
  std::vector<std::string> c = {"jobno",
                                "id",
                                "date",
                                "apart",
                                "floor",
                                "Lang",
                                "unit",
                                "nom",
                                "type",
                                "comp",
                                "mcomp",
                                "mani",
                                "ttz",
                                "modelnu",
                                "family",
                                "liqconn",
                                "vaporconn",
                                "summertemp",
                                "outdoorsummertemp",
                                "refrig",
                                "roomarea",
                                "mount",
                                "factory",
                                "roomcheck",
                                "opening",
                                "perlb0",
                                "perlb1",
                                "perlb2",
                                "house0",
                                "house1",
                                "house2",
                                "mitigcheck",
                                "commercial",
                                "locate",
                                "linear",
                                "vert",
                                "sr",
                                "lr",
                                "undergrd",
                                "rliq",
                                "rsuc",
                                "rlpsi",
                                "rspsi",
                                "rchg",
                                "nprchg",
                                "totalrchg",
                                "rnet",
                                "rcomment",
                                "ext2",
                                "ext3",
                                "ext4",
                                "fliq",
                                "fsuct",
                                "flpsi",
                                "fspsi",
                                "fchg",
                                "nprchgopt",
                                "totalrchgopt",
                                "fnet",
                                "ocomment",
                                "comment",
                                "option",
                                "lblcap",
                                "lbloptcap",
                                "txtcomment",
                                "txtoptcomment",
                                "npcchg",
                                "totalcchg",
                                "npcchgopt",
                                "totalcchgopt",
                                "optliqlist",
                                "optsuctlist",
                                "system"};
  // Adds the ten columns color5 through color14 after the named ones.
  for (int i = 5; i <= 14; ++i) c.push_back("color" + std::to_string(i));
  return c;
}

class TemplateTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(TemplateTable, HasEveryColumnAndItsStartingRecords) {
  const auto& c = GetParam();
  // Read-only, so a check can never alter the template shipped to new data folders.
  auto db = Database::open(templateFile(c.file), Database::Mode::ReadOnly);
  ASSERT_TRUE(db->tableExists(c.table));
  auto actual = db->columns(c.table);
  for (const auto& column : c.columns) {
    // Exact spelling: readers name them so, and reports show them so.
    EXPECT_NE(std::find(actual.begin(), actual.end(), column), actual.end()) << column;
  }
  // Every listed name was found above, so an equal count means the table has no column that is not
  // in the list.
  EXPECT_EQ(actual.size(), c.columns.size());
  // Counts the records through a full select rather than a table property, the same way the
  // program reads them.
  EXPECT_EQ(db->openRecordset(std::string("select * from ") + c.table).recordCount(), c.records);
}

// Each test is named after its table; every table appears only once, so the names stay unique.
INSTANTIATE_TEST_SUITE_P(
    Databases, TemplateTable,
    ::testing::Values(TableCase{"info.mdb", "ckinstall", 0, {"Brand", "firtstime", "dealer"}},
                      TableCase{"settings.mdb", "settings", 0, {"Form", "Option", "value1"}},
                      TableCase{"setup.mdb",
                                "setup",
                                1,
                                {"name", "address1", "address2", "city", "state", "zip", "contact",
                                 "phone", "fax", "email", "default1", "default2", "default3",
                                 "default4", "default5"}},
                      TableCase{"job.mdb",
                                "build",
                                0,
                                {"jobno", "buildname", "location", "architect", "phone", "engineer",
                                 "fax", "contact", "cphone"}},
                      TableCase{"job.mdb", "sys", 0, sysColumns()}),
    [](const auto& info) { return std::string(info.param.table); });

// The single record of setup.mdb has each of default1 to default5 set to "1" and an empty name.
TEST(TemplateDatabases, SetupStartsWithOneRecordOfFirstChoices) {
  auto rs = Database::open(templateFile("setup.mdb"), Database::Mode::ReadOnly)
                ->openRecordset("select * from setup");
  // Stops before any field is read if the recordset has no record.
  ASSERT_FALSE(rs.eof());
  for (const char* d : {"default1", "default2", "default3", "default4", "default5"})
    EXPECT_EQ(rs.text(d), "1") << d;
  EXPECT_EQ(rs.text("name"), "");
}

// Works on a copy in a temporary folder, opened without the read-only mode, so writing never
// touches the template.
TEST(TemplateDatabases, FiguresWrittenAsTextReadBackUnchanged) {
  test::TempDir dir;
  const std::string copy = dir.file("job.mdb");
  std::filesystem::copy_file(templateFile("job.mdb"), copy);
  auto db = Database::open(copy);
  auto rs = db->openRecordset("select * from sys");
  rs.addNew();
  // Texts that a numeric column would change: a padded figure, a trailing zero.
  for (const auto& column : sysColumns()) {
    // These five columns are given the integer 2 instead of text, and the check below expects them
    // to read back as "2".
    if (column == "Lang" || column == "mcomp" || column == "mani" || column == "ttz" ||
        column == "summertemp")
      rs.set(column, int64_t{2});
    else
      rs.set(column, std::string("007.50"));
  }
  // Set after the loop, so it replaces the "007.50" the loop gave this column; the read-back loop
  // skips it and it is checked on its own below.
  rs.set("commercial", int64_t{-1});  // a boolean saved into a text column
  // Commits the new record; the recordset reopened below reads what was stored, not what is held
  // in rs.
  rs.update();
  // The template's sys table starts with no records, so the first record of this recordset is the
  // one just added.
  auto back = db->openRecordset("select * from sys");
  for (const auto& column : sysColumns()) {
    if (column == "commercial") continue;
    EXPECT_EQ(back.text(column), column == "Lang" || column == "mcomp" || column == "mani" ||
                                         column == "ttz" || column == "summertemp"
                                     ? "2"
                                     : "007.50")
        << column;
  }
  // A column that stores text returns the boolean's -1 as the string "-1", not as a number.
  EXPECT_EQ(back.value("commercial"), Value(std::string("-1")));
  // Lang keeps its integer type: value() gives the integer 2, while text() above gave "2".
  EXPECT_EQ(back.value("Lang"), Value(int64_t{2}));
}

}  // namespace
}  // namespace tubrix::db
