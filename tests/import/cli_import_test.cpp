// tubrix-cli import: one JSON line per run, exit 0 when imported, 1 with
// {"error": ...} when refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/jet_writer.h"
#include "support/temp_dir.h"

namespace tubrix {
namespace {

namespace jet = test::jet;

// The exit code of one CLI run, and its single output line parsed as JSON.
struct CliRun {
  int rc;
  nlohmann::json out;
};

// Runs the built CLI's import command through popen with stderr thrown away, and reads stdout
// whole in 4096-byte chunks. The args are pasted into a shell command line, so callers wrap paths
// in single quotes themselves. If the line is not JSON, parse throws and the test fails.
CliRun cli(const std::string& args) {
  std::string text;
  FILE* p = popen((std::string(TUBRIX_CLI) + " import " + args + " 2>/dev/null").c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  const int status = pclose(p);
  // Exactly one line: the first newline must be the last character. An empty output also fails
  // here, because size() - 1 wraps around.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  // WEXITSTATUS takes the process's exit code out of the wait status that pclose returns.
  return {WEXITSTATUS(status), nlohmann::json::parse(text)};
}

TEST(CliImport, CountsNamesAndRefusals) {
  test::TempDir dir;
  const std::string file = dir.file("job.mdb");
  jet::writeFile(
      file, {jet::Table{"build",
                        {{"jobno", jet::Type::Text}},
                        {{std::string("Ann's \"Deli\"")}, {std::string("Bäckerei")}}},
             jet::Table{
                 "sys",
                 {{"jobno", jet::Type::Text}, {"id", jet::Type::Text}, {"colour", jet::Type::Text}},
                 {{std::string("Bäckerei"), std::string("1"), {}},
                  {std::string("Bäckerei"), std::string("2"), {}}}}});
  const std::string data = " --data-dir '" + dir.file("data") + "'";
  const std::string quoted = "'" + file + "'";

  // First run into an empty data dir: both jobs are new, and the two systems of Bäckerei land. The
  // unknown column is reported as "sys.colour".
  CliRun first = cli(quoted + data);
  EXPECT_EQ(first.rc, 0);
  const auto expected = nlohmann::json::parse(
      R"({"jobs":2,"systems":2,"skipped":[],"renamed":[],"ignoredColumns":["sys.colour"]})");
  EXPECT_EQ(first.out, expected);
  // Again: the names are taken, and without a choice nothing is imported.
  CliRun again = cli(quoted + data);
  // Both names are now taken and no option was given, so the run is refused with exit 1. The error
  // joins the taken names with ", " in file order.
  EXPECT_EQ(again.rc, 1);
  EXPECT_NE(again.out["error"].get<std::string>().find("Ann's \"Deli\", Bäckerei"),
            std::string::npos);
  // --skip-existing: every job of the file is taken, so nothing is imported and both names come
  // back as skipped.
  CliRun skip = cli(quoted + data + " --skip-existing");
  EXPECT_EQ(skip.rc, 0);
  EXPECT_EQ(skip.out["jobs"], 0);
  const nlohmann::json both = {"Ann's \"Deli\"", "Bäckerei"};
  EXPECT_EQ(skip.out["skipped"], both);
  // --rename-existing imports both jobs under new names. renamed[1] is the second job of the file,
  // and its two systems follow it to the new name.
  CliRun renamed = cli(quoted + data + " --rename-existing");
  EXPECT_EQ(renamed.rc, 0);
  EXPECT_EQ(renamed.out["systems"], 2);
  const nlohmann::json bakery = {{"from", "Bäckerei"}, {"to", "Bäckerei (imported)"}};
  EXPECT_EQ(renamed.out["renamed"][1], bakery);

  // 16384 zero bytes. The refusal names the file by its base name alone, not by the temp-dir path.
  std::ofstream(dir.file("zeros.mdb"), std::ios::binary) << std::string(16384, '\0');
  CliRun zeros = cli("'" + dir.file("zeros.mdb") + "'" + data);
  EXPECT_EQ(zeros.rc, 1);
  EXPECT_EQ(zeros.out["error"],
            "zeros.mdb is not a job file of the old program: it is not an Access (Jet) database.");
}

}  // namespace
}  // namespace tubrix
