// The setup window: defaults written at once, company details on "Update
// Changes", and the setup database held open while the window is shown.
#include "ui/frmsetup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "jobs/compact.h"
#include "platform/recordset.h"
#include "support/template_data.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// Fixture over test::TemplateData, whose app, ports and file() the helpers use. Each helper opens
// its own connection to setup.mdb, so a check reads what is on disk rather than what the window
// holds.
struct Setup : test::TemplateData {
  FrmSetup& open() {
    // The dynamic_cast gives null both when app.open returns nothing and when it returns a window
    // of another type. Throwing then fails the test at this point instead of dereferencing null.
    auto* w = dynamic_cast<FrmSetup*>(app.open("frmsetup"));
    if (!w) throw std::runtime_error("setup window not open");
    return *w;
  }
  db::Value stored(const std::string& column) {
    // A fresh read-only connection on each call shows the file's current value, including writes
    // the window has just made through its own open handle.
    auto database = db::Database::open(file("setup.mdb"), db::Database::Mode::ReadOnly);
    auto rs = database->openRecordset("select * from setup");
    // Reads the column from the row the recordset starts on. The setup table is expected to hold
    // one record, so this is that record.
    return rs.value(column);
  }
  // Writes values[0..4] into default1..default5 with one UPDATE per column, so the vector must
  // hold at least five values. There is no WHERE clause, so every row gets the values.
  void storeDefaults(const std::vector<db::Value>& values) {
    auto database = db::Database::open(file("setup.mdb"));
    for (int i = 0; i < 5; ++i)
      database->execute("UPDATE setup SET default" + std::to_string(i + 1) + " = ?1",
                        {values[static_cast<size_t>(i)]});
  }
};

// The five stored values are 1, 2, null, 7 and the text "1". Only a value that reads as 1 checks
// the first button of its pair, and anything else checks the second. Every value that is neither 1
// nor 2 is written back as 2, so null and 7 come back as "2".
TEST_F(Setup, OpeningSelectsTheStoredDefaultsAndWritesOddOnesBackAsTwo) {
  storeDefaults({int64_t{1}, int64_t{2}, std::monostate{}, int64_t{7}, std::string("1")});
  FrmSetup& f = open();
  EXPECT_EQ(f.caption(), "Tubrix - Setup Information");
  // One entry per default, true where the first button of the pair should be checked.
  const bool firstChecked[5] = {true, false, false, false, true};
  for (int pair = 0; pair < 5; ++pair) {
    SCOPED_TRACE(pair);
    // Pair n uses buttons 2n and 2n+1. For example, default3 is shown by optdefault[4] and
    // optdefault[5].
    EXPECT_EQ(f.optdefault[pair * 2].checked(), firstChecked[pair]);
    EXPECT_EQ(f.optdefault[pair * 2 + 1].checked(), !firstChecked[pair]);
    EXPECT_EQ(db::valueText(stored("default" + std::to_string(pair + 1))),
              firstChecked[pair] ? "1" : "2");
  }
  // Button 5 is the second choice of default3.
  EXPECT_EQ(f.optdefault[5].text(), "R410");
  // Writing back the odd values is silent: no message is raised.
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(Setup, ADefaultIsWrittenTheMomentItIsPicked) {
  FrmSetup& f = open();
  f.get("Heat Pump").userClick();
  // This is read before any other click, so the pick alone must have reached the file.
  EXPECT_EQ(db::valueText(stored("default2")), "2") << "written before any other step";
  f.get("S-I").userClick();
  f.get("Two").userClick();
  f.get("Exit").userClick();
  // The values below are checked after Exit has closed the window. Each was stored when it was
  // picked, and closing neither undoes them nor is needed to store them. default3 was never picked
  // and keeps its "1".
  EXPECT_EQ(app.find("frmsetup"), nullptr);
  EXPECT_EQ(db::valueText(stored("default1")), "2");
  EXPECT_EQ(db::valueText(stored("default2")), "2");
  EXPECT_EQ(db::valueText(stored("default5")), "2");
  EXPECT_EQ(db::valueText(stored("default3")), "1");
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(Setup, CompanyDetailsNeedUpdateChanges) {
  {
    FrmSetup& f = open();
    f.get("Company Name:").userType("Cool Air Ltd");
    f.get("Exit").userClick();
  }
  // Exit without "Update Changes" drops the typed name from both the file and the in-memory
  // design.
  EXPECT_EQ(db::valueText(stored("name")), "");
  EXPECT_EQ(app.design().company.name, "");

  FrmSetup& f = open();
  // The reopened window loads the stored, still empty, name and not the dropped text.
  EXPECT_EQ(f.txtname.text(), "");
  // Ties each box to its column and to its CompanyInfo member, so one loop checks the file and the
  // in-memory copy together.
  struct Box {
    Control& box;
    const char* column;
    // A pointer to member, applied at the check below with .* to read the matching field of
    // app.design().company.
    std::string CompanyInfo::*field;
    const char* text;
  };
  // The name holds an apostrophe and double quotes, so the round trip checks that quoting
  // characters are stored and loaded unchanged.
  const Box boxes[] = {
      {f.txtname, "name", &CompanyInfo::name, "O'Brien \"Cool\" Air"},
      {f.txtaddress1, "address1", &CompanyInfo::address1, "12 Main St"},
      {f.txtaddress2, "address2", &CompanyInfo::address2, "Suite 4"},
      {f.txtcity, "city", &CompanyInfo::city, "Springfield"},
      {f.txtstate, "state", &CompanyInfo::state, "IL"},
      {f.txtzip, "zip", &CompanyInfo::zip, "62701"},
      {f.txtcontact, "contact", &CompanyInfo::contact, "Pat Doe"},
      {f.txtphone, "phone", &CompanyInfo::phone, "555-0100"},
      {f.txtfax, "fax", &CompanyInfo::fax, "555-0101"},
      {f.txtemail, "email", &CompanyInfo::email, "pat@example.com"},
  };
  for (const Box& b : boxes) b.box.userType(b.text);
  f.get("Update Changes").userClick();
  // A successful update raises exactly one message.
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].text, "Update Completed");
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.column);
    EXPECT_EQ(db::valueText(stored(b.column)), b.text);
    // The update also refreshes the company details that the rest of the application reads, not
    // just the file.
    EXPECT_EQ(app.design().company.*b.field, b.text);
  }
  // Closing and reopening shows that the boxes are filled from the stored record.
  app.close("frmsetup");
  FrmSetup& again = open();
  EXPECT_EQ(again.txtname.text(), "O'Brien \"Cool\" Air");
  EXPECT_EQ(again.txtaddress2.text(), "Suite 4");
}

// The window keeps setup.mdb open. Compaction must still succeed, and the window must still write
// to the file afterwards.
TEST_F(Setup, StaysUsableAcrossACompactionWhileOpen) {
  FrmSetup& f = open();
  ASSERT_TRUE(DBCompact(app));
  f.get("Heat Pump").userClick();
  f.txtname.userType("After Compaction Inc");
  f.vbtupdate.userClick();
  EXPECT_EQ(db::valueText(stored("default2")), "2");
  EXPECT_EQ(db::valueText(stored("name")), "After Compaction Inc");
}

// With no record, the defaults read as null, and the update must insert one row rather than update
// none.
TEST_F(Setup, AnEmptyTableGetsItsRecord) {
  db::Database::open(file("setup.mdb"))->execute("DELETE FROM setup");
  FrmSetup& f = open();
  EXPECT_TRUE(f.optdefault[1].checked()) << "a null default picks the second choice";
  f.txtcity.userType("Dover");
  f.vbtupdate.userClick();
  auto database = db::Database::open(file("setup.mdb"), db::Database::Mode::ReadOnly);
  auto rs = database->openRecordset("select * from setup");
  // Exactly one row shows that the update added a record instead of adding one per click or none.
  EXPECT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.text("city"), "Dover");
}

// Runs twice, once with setup.mdb missing and once with a file that is not a database. Each case
// must give one message naming the path and leave no window open.
TEST_F(Setup, UnusableSetupFileIsToldAndTheWindowDoesNotOpen) {
  for (bool garbage : {false, true}) {
    SCOPED_TRACE(garbage ? "not a database" : "missing");
    fs::remove(file("setup.mdb"));
    if (garbage) std::ofstream(file("setup.mdb")) << "garbage";
    // Cleared on each pass, so every case counts only its own message.
    ports.messages.clear();
    EXPECT_EQ(app.open("frmsetup"), nullptr);
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_NE(ports.messages[0].text.find(file("setup.mdb")), std::string::npos);
    EXPECT_TRUE(app.windows().empty());
  }
}

// The data folder is made read-only so that every write fails. The test is skipped where that
// cannot take effect.
TEST_F(Setup, ChangesThatCannotBeStoredAreReported) {
  if (!makeDataFolderReadOnly())
    GTEST_SKIP() << "permissions do not stop root, and no other user can be had";
  FrmSetup& f = open();
  // Opening writes only odd defaults. The template's defaults need none, so the read-only folder
  // raises nothing yet.
  EXPECT_TRUE(ports.messages.empty()) << "the stored defaults need no writing";
  f.get("Heat Pump").userClick();
  // The failed write of a picked default raises one message naming the file.
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_NE(ports.messages[0].text.find(file("setup.mdb")), std::string::npos);
  f.txtname.userType("Lost Ltd");
  f.vbtupdate.userClick();
  ASSERT_EQ(ports.messages.size(), 2u);
  EXPECT_NE(ports.messages[1].text, "Update Completed");
  // After the failed update, the in-memory company name stays empty, matching the unchanged file.
  EXPECT_EQ(app.design().company.name, "") << "nothing was stored, so nothing is in use";
  // The picked default never reached the file, so the template's "1" remains.
  EXPECT_EQ(db::valueText(stored("default2")), "1");
}

}  // namespace
}  // namespace tubrix
