// "Import Jobs from the Old Program..." as the runner drives it: the file
// dialog, the questions, the summary, and the main window's job list after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/data_dir.h"
#include "platform/recordset.h"
#include "runner/script_runner.h"
#include "support/jet_writer.h"
#include "support/temp_dir.h"

namespace tubrix {
namespace {

namespace jet = test::jet;
using jet::Type;

// Each test gets its own temp dir, which holds the data dir the runner writes and the old
// program's files.
struct ImportMenu : ::testing::Test {
  test::TempDir dir;

  // The runner's message texts and dumps of one script.
  std::vector<nlohmann::json> run(const std::string& script) {
    // The script runs with fixed data and template dirs and a fixed clock string. runScript must
    // return 0, else both streams are printed. Each non-empty stdout line is one JSON object.
    std::istringstream in(script);
    std::ostringstream out, err;
    RunnerOptions o;
    o.dataDir = dir.file("data");
    o.templateDir = templateDir();
    o.clock = "2026-01-15T10:30:00";
    EXPECT_EQ(runScript(in, out, err, o), 0) << out.str() << err.str();
    std::vector<nlohmann::json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
      if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Keeps only the lines that carry a "message" object, as their text, in output order; dumps and
  // design lines are dropped.
  static std::vector<std::string> messages(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.contains("message")) out.push_back(l["message"]["text"]);
    return out;
  }

  // job.mdb holds two jobs, but only Café Ñandú has a system; Smith Residence has none. The tests
  // save a job named Smith Residence first, so that name is already taken when the file is
  // imported. setup.mdb holds one row of company details.
  void writeOldFiles(const std::string& folder) {
    std::filesystem::create_directories(folder);
    jet::writeFile(
        folder + "/job.mdb",
        {jet::Table{"build",
                    {{"jobno", Type::Text}, {"buildname", Type::Text}},
                    {{std::string("Smith Residence"), std::string("12 Elm Street")},
                     {std::string("Café Ñandú"), {}}}},
         jet::Table{"sys",
                    {{"jobno", Type::Text},
                     {"id", Type::Text},
                     {"Lang", Type::Int},
                     {"unit", Type::Text},
                     {"nom", Type::Text},
                     {"type", Type::Text},
                     {"comp", Type::Text},
                     {"mcomp", Type::Int},
                     {"mani", Type::Int},
                     {"locate", Type::Text},
                     {"linear", Type::Text},
                     {"vert", Type::Text},
                     {"sr", Type::Text},
                     {"lr", Type::Text}},
                    {{std::string("Café Ñandú"), std::string("Kitchen"), int64_t{2},
                      std::string("AC"), std::string("7.0296"), std::string("22"), std::string("R"),
                      int64_t{1}, int64_t{0}, std::string("Below"), std::string("15"),
                      std::string("3"), std::string("2"), std::string("1")}}}});
    // The setup file sits in the same folder as job.mdb; the import then asks whether to take the
    // company details from it.
    jet::writeFile(folder + "/setup.mdb",
                   {jet::Table{"setup",
                               {{"name", Type::Text}, {"phone", Type::Text}},
                               {{std::string("Old Cooling Co."), std::string("555-0199")}}}});
  }
};

// The file path and both answers are queued before "menu mnuimport", and the import's dialog and
// questions use them in the order given. The later commands then inspect the main window and the
// loaded system.
TEST_F(ImportMenu, ImportsTheJobsOffersTheSetupAndTheSystemsLoad) {
  const std::string old = dir.file("old");
  writeOldFiles(old);
  auto lines =
      run("open frmstyle\n"
          "settext txtjob \"Smith Residence\"\n"
          "click vbtsve(2)\n"
          "file \"" +
          old +
          "/job.mdb\"\n"
          "answer No\n"   // the job here keeps its name: skip the file's
          "answer Yes\n"  // take the company details
          "menu mnuimport\n"
          "dump frmstyle lblsystem(2)\n"
          "choose cmbid(2) \"Café Ñandú\"\n"
          "dump frmstyle txtid Option1(5) cmbtons txtin(5)\n"
          "design\n");
  const auto texts = messages(lines);
  // At least three message texts are expected; the taken-name question and the summary must be
  // among them.
  ASSERT_GE(texts.size(), 3u);
  // The question is matched by prefix, since more text follows the name.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const std::string& t) {
                           return t.find(
                                      "A job of this file already exists here: Smith "
                                      "Residence.") == 0;
                         }),
            texts.end());
  // The summary counts the one imported job and its system, names the skipped job, and says where
  // the company details came from.
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Imported 1 job with 1 system. Skipped 1 job that already exists: Smith "
                      "Residence. The company details were taken from the setup file."),
            texts.end())
      << nlohmann::json(texts).dump();
  std::string dumps;
  for (const auto& l : lines) dumps += l.dump();
  // After the import, the main window's job list holds the job saved here and Café Ñandú, so the
  // label reads "Job 1 of 2".
  EXPECT_NE(dumps.find("Job 1 of 2"), std::string::npos) << dumps;
  // Choosing Café Ñandú in cmbid(2) loads its only system, whose id "Kitchen" shows in the dump.
  EXPECT_NE(dumps.find("\"Kitchen\""), std::string::npos) << dumps;
  // Loaded in S-I units, and recomputed: the liquid line has a size.
  EXPECT_NE(dumps.find("7.0296"), std::string::npos) << dumps;
  // The last line comes from the "design" command. Its unitSystem of 2 matches the Lang value 2 in
  // the file's system row.
  EXPECT_EQ(lines.back()["design"]["unitSystem"], 2) << lines.back().dump();
  EXPECT_EQ(lines.back()["design"]["company"]["name"], "Old Cooling Co.");

  // The company details were written to the data dir's setup.mdb, phone included, and not only the
  // name the design reports.
  auto setup = db::Database::open(dir.file("data") + "/setup.mdb");
  EXPECT_EQ(db::valueText(setup->selectRows("select phone from setup").at(0).at(0)), "555-0199");
}

// Three imports in one script: the zero file is refused, the second is dismissed at the file
// dialog, and the third is cancelled at the taken-name question.
TEST_F(ImportMenu, ARefusedFileSaysWhyAndCancelImportsNothing) {
  // A file of three zero pages is refused with the reason; the same message ends with "Nothing was
  // imported."
  std::ofstream(dir.file("zeros.mdb"), std::ios::binary) << std::string(3 * jet::kPageSize, '\0');
  const std::string old = dir.file("old");
  writeOldFiles(old);
  // Without setup.mdb no company-details question comes, so the one queued answer, Cancel, goes to
  // the taken-name question.
  std::filesystem::remove(old + "/setup.mdb");
  auto lines =
      run("open frmstyle\n"
          "file \"" +
          dir.file("zeros.mdb") +
          "\"\n"
          "menu mnuimport\n"
          "canceldialog\n"
          "menu mnuimport\n"
          "settext txtjob \"Smith Residence\"\n"
          "click vbtsve(2)\n"
          "file \"" +
          old +
          "/job.mdb\"\n"
          "answer Cancel\n"
          "menu mnuimport\n");
  const auto texts = messages(lines);
  ASSERT_GE(texts.size(), 3u) << nlohmann::json(texts).dump();
  // texts[0] belongs to the zero file; its refusal and "Nothing was imported." make up one
  // message.
  EXPECT_EQ(texts[0],
            "zeros.mdb is not a job file of the old program: it is not an Access (Jet) "
            "database.\n\nNothing was imported.");
  EXPECT_EQ(texts.back(), "Nothing was imported.");
  // Cancel wrote nothing: build holds only the Smith Residence saved by the script, and sys is
  // empty, since the file's one system was not imported.
  auto jobs = db::Database::open(dir.file("data") + "/job.mdb");
  EXPECT_EQ(std::get<int64_t>(jobs->selectRows("select count(*) from build").at(0).at(0)), 1);
  EXPECT_EQ(std::get<int64_t>(jobs->selectRows("select count(*) from sys").at(0).at(0)), 0);
}

}  // namespace
}  // namespace tubrix
