// A data directory from the build's template with the test model database,
// and the main window opened over it as start-up opens it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/data_dir.h"
#include "platform/recordset.h"
#include "source_paths.h"
#include "support/temp_dir.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace tubrix::test {

// Reads the file as raw bytes. A path that cannot be opened gives an empty string rather than an
// error.
inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string modelFixtureSql() {
  // The model fixture is located relative to the test scripts directory.
  return readText(std::string(TUBRIX_TEST_SCRIPTS_DIR) + "/../modeldata/modelmatrix_fixture.sql");
}

// Builds a SQLite file from SQL text.
inline void buildDatabase(const std::string& path, const std::string& sql) {
  // The old file is removed first, so sqlite3_open creates a fresh database instead of adding to
  // an old one.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  // A failed ASSERT returns only from this helper, and the calling SetUp goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // sqlite3_exec runs every statement in the text. The error message is allocated by SQLite, so it
  // is copied before sqlite3_free.
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  // The result is checked only after sqlite3_close, so the handle is closed even when the script
  // failed.
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class MainWindowTest : public ::testing::Test {
 protected:
  // Order matters: the template fills the data directory first, then the model database and
  // warn1.rtf are put over it.
  void SetUp() override {
    auto prepared = prepareDataDir(dataDir(), templateDir());
    ASSERT_TRUE(prepared.ok) << prepared.message;
    buildDatabase(dataFile("modelmatrix.mdb"), modelFixtureSql());
    std::ofstream(dataFile("warn1.rtf"))
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 This model needs a factory review.\\par}";
  }

  std::string dataDir() const { return dir.file("data"); }
  std::string dataFile(const std::string& name) const { return dataDir() + "/" + name; }

  // The setup defaults default1..default5 (1 = first choice, 2 = second).
  void setDefaults(int d1, int d2, int d3, int d4, int d5) {
    // The UPDATE has no WHERE clause, so every setup row gets the five values.
    auto db = db::Database::open(dataFile("setup.mdb"));
    db->execute(
        "update setup set default1 = ?, default2 = ?, default3 = ?, default4 = ?, "
        "default5 = ?",
        {int64_t{d1}, int64_t{d2}, int64_t{d3}, int64_t{d4}, int64_t{d5}});
  }

  FrmStyle& open(const std::string& brand = "Velmar") {
    // Each call builds a new Application, which drops the previous one together with its windows
    // and open databases.
    app = std::make_unique<Application>(ports, clock);
    registerStandardForms(*app);
    app->design().dataDir = dataDir();
    app->design().brand = brand;
    // unitType starts as "NOSEL", so the tests can see that opening the window sets it.
    app->design().unitType = "NOSEL";
    WindowBase* w = app->open("frmstyle");
    EXPECT_NE(w, nullptr);
    return static_cast<FrmStyle&>(*w);
  }

  SystemDesign& design() { return app->design(); }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (auto& m : ports.messages) out.push_back(m.text);
    return out;
  }
  void forgetMessages() { ports.messages.clear(); }

  // Picks a model as the user does: unit type, family, model.
  void chooseModel(FrmStyle& f, const std::string& family, const std::string& model) {
    f.cmbpipe[1].userChoose(f.cmbpipe[1].findItem(family));
    // The model list is filled by the family choice, so the model is looked up only after that
    // choice.
    int i = f.cmbpipe[0].findItem(model);
    ASSERT_GE(i, 0) << model << " not listed in " << family;
    f.cmbpipe[0].userChoose(i);
  }

  TempDir dir;
  ScriptedPorts ports;
  // A fixed clock keeps the date box the same on every run.
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<Application> app;
};

}  // namespace tubrix::test
