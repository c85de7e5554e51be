// The model database readers over the test data set.
#include "modeldata/model_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "platform/recordset.h"
#include "support/temp_dir.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix::modeldata {
namespace {

using Strings = std::vector<std::string>;

class ModelDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { test::buildDatabase(path, test::modelFixtureSql()); }
  ModelDatabase velmar() const { return ModelDatabase(path, "Velmar"); }
  ModelDatabase ostrel() const { return ModelDatabase(path, "Ostrel"); }
  test::TempDir dir;
  std::string path = dir.file("modelmatrix.mdb");
};

TEST_F(ModelDatabaseTest, FamilyListsFollowTheBrandAndSkipWhatItDoesNotSell) {
  // The distinct query also returns "N/A" (a family sold only by the other
  // brand); the list leaves it out.
  EXPECT_EQ(velmar().families("AC"), (Strings{"Aria", "Cirrus", "Titan"}));
  EXPECT_EQ(velmar().families("HP"), (Strings{"Breeze"}));
  EXPECT_EQ(ostrel().families("AC"), (Strings{"Titan", "Zephyr"}));
  // Rows exist but only "N/A" for this brand: an empty list, not "no rows".
  EXPECT_EQ(ostrel().families("HP"), Strings{});
  // A brand that is neither lists nothing from the rows it finds.
  EXPECT_EQ(ModelDatabase(path, "Acme").families("AC"), Strings{});
  EXPECT_FALSE(velmar().families("XX").has_value());
}

TEST_F(ModelDatabaseTest, ModelListInQueryOrderWithoutUnsoldModels) {
  EXPECT_EQ(velmar().modelsOfFamily("Aria", "AC"),
            (Strings{"VA18S1", "VA24S1", "VA30R1", "VA36M2", "VA42X2", "VA48S2", "VA60T1"}));
  EXPECT_EQ(ostrel().modelsOfFamily("Zephyr", "AC"), (Strings{"OZ18S1", "OZ24S1"}));
  EXPECT_EQ(velmar().modelsOfFamily("Aria", "HP"), Strings{});
}

TEST_F(ModelDatabaseTest, ModelLookupReadsColumnsWhateverTheirCase) {
  auto row = velmar().findModel("VA36M2");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text("Nominal_capacity"), "36000");
  EXPECT_EQ(row->text("NOMINAL_CAPACITY"), "36000");
  EXPECT_EQ(row->text("Min_Liq_od"), "1/4");
  EXPECT_EQ(row->text("max_liq_od"), "3/8");
  EXPECT_TRUE(row->isNull("min_vapor_OD_Length"));
  EXPECT_EQ(row->text("min_vapor_OD_Length"), "");
  EXPECT_EQ(row->number("max_vapor_OD_Length"), 80);
  EXPECT_THROW(row->text("no_such_column"), db::DbError);

  auto other = ostrel().findModel("OT120D");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->text("Velmar_Outdoor_Model"), "VT120D");
  EXPECT_FALSE(ostrel().findModel("VT120D"));  // the other brand's number
}

TEST_F(ModelDatabaseTest, UserTextIsOnlyEverAValue) {
  for (const char* text :
       {"VA24S1\" or \"1\"=\"1", "x' or '1'='1", "VA24S1; drop table model", "\"", ""}) {
    EXPECT_FALSE(velmar().findModel(text)) << text;
    EXPECT_EQ(velmar().modelsOfFamily(text, "AC"), Strings{}) << text;
  }
  EXPECT_TRUE(velmar().findModel("VA24S1"));  // the table is still there
}

TEST_F(ModelDatabaseTest, VariableSpeedLimitsTakeTheLastRow) {
  auto limits = velmar().variableSpeedLimits("VC48V1");
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->ratedMaxLength, "120");
  EXPECT_EQ(limits->ratedMaxVertical, "60");
  EXPECT_FALSE(velmar().variableSpeedLimits("VA24S1"));
  // The options and charge lookup takes the first row.
  auto row = velmar().variableRow("VC48V1");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->number("indoor coil adder"), 0.5);
  EXPECT_EQ(row->text("Vapor line option 2 diameter"), "7/8");
}

TEST_F(ModelDatabaseTest, ChargeAndOilLookups) {
  auto adjustment = velmar().chargeAdjustment("1/2", "3/8");
  ASSERT_TRUE(adjustment);
  EXPECT_EQ(adjustment->number("charge_adj_100_feet"), 1.5);
  EXPECT_FALSE(velmar().chargeAdjustment("3/8", "1/2"));
  auto perFoot = velmar().chargePerFoot("1/2");
  ASSERT_TRUE(perFoot);
  EXPECT_EQ(perFoot->number("pounds_per_ft"), 0.08);
  EXPECT_FALSE(velmar().chargePerFoot("5/8"));
  EXPECT_EQ(velmar().oil(50), 2);
  EXPECT_EQ(velmar().oil(100), 4);
  EXPECT_EQ(velmar().oil(75), 0);  // no row: no oil advice
}

TEST_F(ModelDatabaseTest, MissingOrBrokenFileIsAnErrorOfTheRead) {
  ModelDatabase missing(dir.file("absent.mdb"), "Velmar");
  try {
    missing.findModel("VA24S1");
    FAIL() << "no error";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::kFileNotFound);
  }
  // Read only: a read never creates the file.
  EXPECT_FALSE(std::filesystem::exists(dir.file("absent.mdb")));

  std::ofstream(dir.file("garbage.mdb")) << "this is not a database";
  EXPECT_THROW(ModelDatabase(dir.file("garbage.mdb"), "Velmar").families("AC"), db::DbError);
}

// Open descriptors of the process that name the file.
int openHandles(const std::string& path) {
  int n = 0;
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    auto target = std::filesystem::read_symlink(fd.path(), linkError);
    if (!linkError && target == std::filesystem::path(path)) ++n;
  }
  return n;
}

// The application keeps the model database open and the small tables' rows
// it read; a file written to or put in place between two reads is read anew,
// and releasing the application's databases lets go of the file.
TEST_F(ModelDatabaseTest, KeptReadsFollowTheFileOnDisk) {
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  app.design().dataDir = dir.str();
  app.design().brand = "Velmar";
  auto models = [&] { return ModelDatabase::of(app); };
  ASSERT_EQ(models().oil(100), 4);
  ASSERT_EQ(models().chargePerFoot("1/2")->number("pounds_per_ft"), 0.08);
  EXPECT_EQ(openHandles(path), 1);

  // Written in place within the time stamp's tick: size and time as before.
  const auto stamped = std::filesystem::last_write_time(path);
  const auto size = std::filesystem::file_size(path);
  db::Database::open(path)->execute(
      "update AddOil set Additional_Oil = 5 where Line_Length = 100;"
      "update Variable_charge set pounds_per_ft = 0.09 where liquid_line_size = '1/2'");
  std::filesystem::last_write_time(path, stamped);
  ASSERT_EQ(std::filesystem::file_size(path), size);
  EXPECT_EQ(models().oil(100), 5);
  EXPECT_EQ(models().chargePerFoot("1/2")->number("pounds_per_ft"), 0.09);

  // Another file put in its place.
  const std::string next = dir.file("next.mdb");
  test::buildDatabase(next, test::modelFixtureSql() +
                                "update AddOil set Additional_Oil = 7 where Line_Length = 100;");
  std::filesystem::rename(next, path);
  EXPECT_EQ(models().oil(100), 7);
  EXPECT_EQ(models().chargePerFoot("1/2")->number("pounds_per_ft"), 0.08);

  app.releaseDatabases();
  EXPECT_EQ(openHandles(path), 0);
  EXPECT_EQ(models().oil(100), 7);
  EXPECT_EQ(openHandles(path), 1);
}

}  // namespace
}  // namespace tubrix::modeldata
