// A data folder whose databases are gone while Backup/ still holds the copies
// made at the last exit: start-up offers them back, never seeds new databases
// over them, and the exit copies never replace a good copy with a bad file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/startup.h"
#include "platform/recordset.h"
#include "support/template_data.h"
#include "ui/menu.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

struct LostDatabases : test::TemplateData {
  // A job of the user's in job.mdb, the exit copies made, then the databases lost.
  void SetUp() override {
    TemplateData::SetUp();
    mark(file("job.mdb"));
    fs::create_directory(file("Backup"));
    for (const char* name : kDatabaseNames) {
      fs::copy_file(file(name), file(std::string("Backup/") + name));
      fs::remove(file(name));
    }
    ASSERT_TRUE(prepareDataDir(dir.str(), templateDir()).ok);
  }
  static void mark(const std::string& path) {
    db::Database::open(path)->execute("create table users_work (x)");
  }
  static bool marked(const std::string& path) {
    return db::Database::open(path, db::Database::Mode::ReadOnly)->tableExists("users_work");
  }
  fs::path keptFolder() {
    for (const auto& e : fs::directory_iterator(file("Backup")))
      if (e.is_directory()) return e.path();
    return {};
  }
};

TEST_F(LostDatabases, StartUpAsksFirstAndBringsTheCopiesBack) {
  for (const char* name : kDatabaseNames) EXPECT_FALSE(fs::exists(file(name))) << name;
  ports.answers.push_back(Answer::Yes);
  ASSERT_TRUE(programEntry(app));
  ASSERT_FALSE(ports.messages.empty());
  EXPECT_NE(ports.messages[0].text.find("Backup"), std::string::npos);
  EXPECT_EQ(ports.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(marked(file("job.mdb")));
  for (const char* name : kDatabaseNames) EXPECT_TRUE(db::isSoundDatabase(file(name))) << name;
  EXPECT_NE(app.find("frmregister"), nullptr);
}

TEST_F(LostDatabases, DeclinedCopiesAreKeptAsideBeforeTheExitCopies) {
  ports.answers.push_back(Answer::No);
  ASSERT_TRUE(programEntry(app));
  EXPECT_FALSE(marked(file("job.mdb"))) << "new databases from the template";
  const fs::path kept = keptFolder();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.filename(), "Kept 2026-01-15 103000");
  EXPECT_TRUE(marked((kept / "job.mdb").string()));
  copyDatabasesToBackup(app);
  EXPECT_TRUE(marked((kept / "job.mdb").string()));
}

TEST_F(LostDatabases, ACopyThatIsNoDatabaseIsMovedAsideNotBroughtBack) {
  std::ofstream(file("Backup/setup.mdb"), std::ios::trunc) << "not a database at all";
  ports.answers.push_back(Answer::Yes);
  ASSERT_TRUE(programEntry(app));
  ASSERT_EQ(ports.messages.size(), 2u);
  EXPECT_NE(ports.messages[1].text.find("setup.mdb"), std::string::npos);
  EXPECT_TRUE(marked(file("job.mdb")));
  EXPECT_TRUE(db::isSoundDatabase(file("setup.mdb"))) << "made from the template";
  EXPECT_TRUE(fs::exists(keptFolder() / "setup.mdb"));
  EXPECT_FALSE(fs::exists(file("Backup/setup.mdb")));
}

TEST_F(LostDatabases, ExitCopyNeverReplacesAGoodCopyWithABadFile) {
  ports.answers.push_back(Answer::Yes);
  ASSERT_TRUE(programEntry(app));
  for (const char* bad : {"", "garbage that is no database"}) {
    SCOPED_TRACE(bad);
    std::ofstream(file("job.mdb"), std::ios::trunc) << bad;
    copyDatabasesToBackup(app);
    EXPECT_TRUE(marked(file("Backup/job.mdb")));
  }
}

// The exit copies ask nobody (the program is closing), but a copy that fails
// leaves its reason in the error log, one line per file, and the others are
// still made.
using ExitCopies = test::TemplateData;

TEST_F(ExitCopies, EachFailedCopyIsLoggedWithoutABox) {
  struct Case {
    std::string inTheWay;  // a folder where that copy goes; empty: a file named Backup
    std::vector<std::string> failing;
  } cases[] = {
      {"", {std::begin(kDatabaseNames), std::end(kDatabaseNames)}},
      {"info.mdb", {"info.mdb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inTheWay);
    fs::remove_all(file("Backup"));
    fs::remove(file("error.log"));
    if (c.inTheWay.empty())
      std::ofstream(file("Backup")) << "a file, not a folder";
    else
      fs::create_directories(file("Backup/" + c.inTheWay + "/keep"));
    copyDatabasesToBackup(app);
    EXPECT_TRUE(ports.messages.empty());
    const std::string log = errorLog();
    EXPECT_EQ(test::countLines(log), c.failing.size()) << log;
    EXPECT_NE(log.find(" - Form: frmstyle - Procedure: Form_Unload() - Errnum: "),
              std::string::npos)
        << log;
    for (const char* name : kDatabaseNames) {
      const bool fails = std::find(c.failing.begin(), c.failing.end(), name) != c.failing.end();
      EXPECT_EQ(log.find(std::string(name) + " was not copied to Backup: ") != std::string::npos,
                fails)
          << name << "\n"
          << log;
      if (!fails) {
        EXPECT_TRUE(db::isSoundDatabase(file(std::string("Backup/") + name))) << name;
      }
    }
  }
}

TEST(DataFolder, NewFolderWithoutCopiesIsSeededAsBefore) {
  test::TempDir dir;
  ASSERT_TRUE(prepareDataDir(dir.str(), templateDir()).ok);
  for (const char* name : kDatabaseNames) EXPECT_TRUE(fs::exists(dir.file(name))) << name;
}

}  // namespace
}  // namespace tubrix
