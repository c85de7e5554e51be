/*
 * Checks error reporting. logError appends one quoted line per call to error.log in the
 * application's data folder and shows a critical box through the scripted ports, while
 * showErrorMessage only shows a box. The fixture pins the clock so the logged time is fixed, and
 * points dataDir at a temporary folder.
 */
#include "app/error_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/application.h"
#include "support/temp_dir.h"

namespace tubrix {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct ErrorLog : ::testing::Test {
  test::TempDir dir;
  ScriptedPorts ports;
  FixedClock clock{*FixedClock::parse("2026-01-15T14:05:09")};
  // Declared after ports and clock, which it refers to, so those are constructed first.
  Application app{ports, clock};
  void SetUp() override { app.design().dataDir = dir.str(); }
};

TEST_F(ErrorLog, AppendsQuotedLinesAcrossRunsAndShowsTheErrorBox) {
  {
    // The earlier content ends in CRLF; the new lines must follow it, not replace it.
    std::ofstream earlier(dir.file("error.log"), std::ios::binary);
    earlier << "\"an entry of an earlier run\"\r\n";
  }
  logError(app, "3021", "No current record.", "DAO.Recordset", "modMain", "DBCompact()");
  // An empty description and an empty source still appear as empty fields, both in the line and in
  // the box.
  logError(app, "-2147467259", "", "", "frmBackupXP", "Form_Load()");
  // Each line is wrapped in double quotes and ends in CRLF. The time shows month and day without
  // leading zeros and a 12-hour clock with AM or PM.
  EXPECT_EQ(readFile(dir.file("error.log")),
            "\"an entry of an earlier run\"\r\n"
            "\"1/15/2026 2:05:09 PM - Form: modMain - Procedure: DBCompact() - Errnum: 3021 - "
            "Errdesc: No current record. - Source: DAO.Recordset\"\r\n"
            "\"1/15/2026 2:05:09 PM - Form: frmBackupXP - Procedure: Form_Load() - Errnum: "
            "-2147467259 - Errdesc:  - Source: \"\r\n");
  // One box per call; the first box belongs to the first logError.
  ASSERT_EQ(ports.messages.size(), 2u);
  const auto& box = ports.messages[0];
  EXPECT_EQ(box.title, "Error");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::OK);
  EXPECT_EQ(box.text,
            "Error in procedure DBCompact().\r\nForm: modMain\r\nError Number: 3021\r\n"
            "Description: No current record.\r\nSource: DAO.Recordset\r\n\r\n"
            "Please record this information and call technical support.");
}

TEST_F(ErrorLog, UnwritableDirectoryStillShowsTheBox) {
  // Root ignores the read-only mode, so a folder that does not exist is used instead, and logError
  // must not create it.
  if (geteuid() == 0) {
    // root writes anywhere: use a data directory that does not exist instead.
    app.design().dataDir = dir.file("missing/folder");
  } else {
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  logError(app, "5", "Invalid procedure call", "Tubrix", "frmstyle", "verEntry");
  EXPECT_FALSE(std::filesystem::exists(app.dataFile("error.log")));
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_NE(ports.messages[0].text.find("Description: Invalid procedure call"), std::string::npos);
}

TEST_F(ErrorLog, ShowErrorMessageWritesNothing) {
  showErrorMessage(app, -5, "Something failed", "frmstyle", "Menu Bar");
  EXPECT_FALSE(std::filesystem::exists(dir.file("error.log")));
  ASSERT_EQ(ports.messages.size(), 1u);
  // A different title and icon from logError's box, and the text uses different labels.
  EXPECT_EQ(ports.messages[0].title, "Error!");
  EXPECT_EQ(ports.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ports.messages[0].text,
            "Error: -5\r\nSomething failed\r\nApp: Tubrix\r\nModule: frmstyle\r\n"
            "Procedure: Menu Bar");
}

}  // namespace
}  // namespace tubrix
