/*
 * Tests the script runner. It reads commands line by line from a stream, drives an application
 * over a data folder, and writes JSON lines to its output. `splitScriptLine` is checked on its
 * own. The `Runner` fixture runs each script with a temporary data folder, a fixed time, the
 * template folder and a hook that registers `TestForm`. The tests cover queued message-box
 * answers, dumps, a full start-to-close session over an empty job file, and exit code 2 with an
 * error line for script faults. They also check how bytes that are not UTF-8 print.
 */
#include "runner/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/application.h"
#include "app/data_dir.h"
#include "platform/recordset.h"
#include "support/temp_dir.h"
#include "ui/controls.h"
#include "ui/forms.h"

namespace tubrix {
namespace {

TEST(ScriptLine, SplitsWordsAndQuotedWords) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"click vbtcalc", {"click", "vbtcalc"}},
      {"  settext  txtin(5)\t12 ", {"settext", "txtin(5)", "12"}},
      {R"(settext "Company Name:" "ACME \"West\" \\ Co")",
       {"settext", "Company Name:", R"(ACME "West" \ Co)"}},
      {R"(choose cmbid(2) "")", {"choose", "cmbid(2)", ""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    ASSERT_TRUE(splitScriptLine(c.line, words)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  // An unterminated quote makes the split fail.
  EXPECT_FALSE(splitScriptLine(R"(settext x "open)", words));
}

// A small window to drive: a button that asks a question, one that asks inside
// the kind of error trap the windows' handlers have, a disabled button.
class TestForm : public Window {
 public:
  explicit TestForm(Application& a) : Window(a, "frmrunnertest", "Runner Test") {
    Control& ask = add("cmdask", ControlKind::Button);
    ask.setCaption("&Ask");
    ask.onClick = [this] {
      // The box takes the next queued answer, and the label then shows that answer's name.
      Answer a = message("Save changes?", MsgIcon::Question, MsgButtons::YesNo);
      add("result", ControlKind::Label).setCaption(answerName(a));
    };
    add("cmdtrapped", ControlKind::Button).onClick = [this] {
      // The trap catches every `std::exception`. The runner's stops must still get through it, as
      // the error-trap test below requires.
      try {
        message("Replace the file?", MsgIcon::Question, MsgButtons::YesNo);
        // No control named "nothing" exists, so `get` fails here after the box has been answered.
        add("get", ControlKind::Label).setCaption(get("nothing").text());
      } catch (const std::exception& e) {
        add("trapped", ControlKind::Label).setCaption(e.what());
      }
    };
    add("cmdoff", ControlKind::Button).setEnabled(false);
  }
};

struct Runner : ::testing::Test {
  test::TempDir dir;
  std::ostringstream out, err;
  int run(const std::string& script) {
    std::istringstream in(script);
    // In order: the data folder, the clock time, the template folder, the form-registration hook,
    // and an empty last field.
    RunnerOptions o{
        dir.file("data"),
        "2026-01-15T10:30:00",
        templateDir(),
        [](Application& a) { a.registerForm("frmrunnertest", formFactory<TestForm>()); },
        {}};
    return runScript(in, out, err, o);
  }
};

TEST_F(Runner, PrintsMessagesAndTakesQueuedAnswers) {
  // The "answer No" line is queued before the click that raises the box, and the dump then shows
  // the label it produced.
  EXPECT_EQ(run("# a comment\nopen frmrunnertest\nanswer No\nclick Ask\ndump\n"), 0);
  std::string o = out.str();
  EXPECT_NE(
      o.find(
          R"({"message":{"text":"Save changes?","title":"Tubrix","icon":"question","buttons":"YesNo"}})"),
      std::string::npos)
      << o;
  EXPECT_NE(o.find(R"("result":{"kind":"label","text":"No")"), std::string::npos) << o;
}

TEST_F(Runner, DumpOfNamedControlsHoldsOnlyThose) {
  EXPECT_EQ(run("open frmrunnertest\ndump frmrunnertest cmdoff\n"), 0);
  const std::string o = out.str();
  EXPECT_NE(o.find(R"("controls":{"cmdoff":{"kind":"button")"), std::string::npos) << o;
  // A dump naming controls leaves out every other control of the window.
  EXPECT_EQ(o.find("cmdask"), std::string::npos) << o;
}

// An empty job file: the main window still compacts and closes, and the
// closing copies of the other files reach Backup/.
TEST_F(Runner, EmptyJobFileDoesNotStopCompactionOrClosing) {
  ASSERT_TRUE(prepareDataDir(dir.file("data"), templateDir()).ok);
  // Truncates the job file to zero bytes.
  std::ofstream(dir.file("data/job.mdb"), std::ios::trunc).flush();
  const int rc =
      run("start\nclick \"I Agree\"\nclick \"Ostrel Heating and Air Conditioning\"\nclick Yes\n"
          "click \"Agree and Continue\"\nclick Continue\nmenu mnucompact\nclose frmstyle\n");
  const std::string o = out.str();
  EXPECT_EQ(rc, 0) << o << err.str();
  EXPECT_EQ(o.find("3420"), std::string::npos) << o;
  EXPECT_NE(o.find("Databases Compacted"), std::string::npos) << o;
  // The closing copy of `setup.mdb` must still land in Backup/.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("data/Backup/setup.mdb")));
}

TEST_F(Runner, ScriptErrorsPrintAnErrorLineAndExitTwo) {
  const char* scripts[] = {
      "open frmrunnertest\nfrobnicate\n",                  // unknown command
      "open frmrunnertest\nclick nothing\n",               // unknown control
      "open frmrunnertest\nclick cmdask\n",                // box that needs an answer, none queued
      "open frmrunnertest\nclick cmdoff\n",                // disabled control
      "open frmnosuchwindow\n",                            // unknown form
      "open frmrunnertest\nsettext \"open\n",              // unterminated quote
      "open frmrunnertest\ndump frmrunnertest nothing\n",  // dump of an unknown control
  };
  for (const char* s : scripts) {
    out.str("");
    EXPECT_EQ(run(s), 2) << s;
    // The error line may be the first output line or follow a newline; the test fails only when
    // neither holds.
    EXPECT_EQ(out.str().rfind("{\"error\":", 0) == std::string::npos &&
                  out.str().find("\n{\"error\":") == std::string::npos,
              false)
        << s << out.str();
  }
}

// A handler's own error trap never swallows a script stop: the script ends on
// the line that caused it, with the runner's error line, whatever the handler
// catches.
TEST_F(Runner, ScriptStopsPassThroughAHandlersErrorTrap) {
  struct Case {
    const char* script;
    const char* printed;
  } cases[] = {
      {"open frmrunnertest\nclick cmdtrapped\ndump\n",
       R"({"error":"line 2: message box with no queued answer: Replace the file?"})"},
      {"open frmrunnertest\nanswer Yes\nclick cmdtrapped\ndump\n",
       R"({"error":"line 3: unknown control nothing in frmrunnertest"})"},
  };
  for (const Case& c : cases) {
    out.str("");
    EXPECT_EQ(run(c.script), 2) << c.script;
    const std::string o = out.str();
    // Searching back from `size() - 2` skips the final newline and finds the start of the last
    // line, which must be the error.
    const size_t last = o.rfind('\n', o.size() - 2);
    EXPECT_EQ(o.substr(last == std::string::npos ? 0 : last + 1), std::string(c.printed) + "\n")
        << o;
  }
}

// Every line parses as JSON, whatever bytes the script or the data folder hold.
TEST_F(Runner, BytesThatAreNotUtf8PrintAsReplacementCharacters) {
  auto lines = [this] {
    std::vector<nlohmann::json> parsed;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
    return parsed;
  };
  // The lone 0xFF byte becomes the control name in the error text.
  EXPECT_EQ(run("open frmrunnertest\nclick \xff\n"), 2);
  auto printed = lines();
  ASSERT_EQ(printed.size(), 1u) << out.str();
  EXPECT_EQ(printed[0]["error"], "line 2: unknown control \xEF\xBF\xBD");

  out.str("");
  // An empty script still prepares the data folder, so `setup.mdb` exists for the raw update
  // below.
  ASSERT_EQ(run(""), 0);
  // Writes the stray byte straight into the database, so the runner meets it only when it reads
  // the data back.
  db::Database::open(dir.file("data/setup.mdb"))
      ->execute("update setup set name = ?1", {db::Value(std::string("Caf\xe9 Heating"))});
  EXPECT_EQ(run("open frmsetup\ndump frmsetup txtname\n"), 0);
  printed = lines();
  ASSERT_EQ(printed.size(), 1u) << out.str();
  EXPECT_EQ(printed[0]["controls"]["txtname"]["text"], "Caf\xEF\xBF\xBD Heating");
}

}  // namespace
}  // namespace tubrix
