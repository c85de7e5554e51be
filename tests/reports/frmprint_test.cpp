/*
 * Tests the print window against a scripted application. The fixture installs a job-records
 * factory that builds a fake `Records` each time it is called, collects every report the ports
 * show, and opens the window by name. Each test then clicks the window's controls and checks four
 * things: the reports shown, the job names the fake was asked for, any messages, and whether the
 * window is still open. The fixture's `broken` and `systemId` are copied into each fake, so they
 * must be set before `open()`.
 */
#include "reports/frmprint.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "reports/job_records.h"
#include "ui/forms.h"

namespace tubrix::test {

using report::Record;

namespace {

// When `broken` is set, `jobNames` and `systemsWithJob` throw; the other reads return fixed or
// empty rows.
struct Records : report::JobRecords {
  bool broken = false;
  std::string systemId = "1";
  // Each job passed to `systemsWithJob`, in call order, so a test can see exactly which text
  // reached the lookup.
  std::vector<std::string> asked;
  std::vector<std::string> jobNames() override {
    if (broken) throw std::runtime_error("unreadable");
    return {"A job", "B \"quoted\" job"};
  }
  std::vector<Record> jobs() override { return {{{"jobno", "A job"}}}; }
  std::vector<Record> jobRows(const std::string&) override { return {}; }
  std::vector<Record> systemsBySystem(const std::string&) override { return {}; }
  std::vector<Record> systemsWithJob(const std::string& job) override {
    if (broken) throw std::runtime_error("unreadable");
    asked.push_back(job);
    // One system row per asked job: it echoes the job name and carries the fixture's `systemId` as
    // "id".
    return {{{"jobno", job}, {"id", systemId}, {"Lang", "1"}}};
  }
};

}  // namespace

struct PrintWindow : ::testing::Test {
  ScriptedPorts ports;
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  Application app{ports, clock};
  std::vector<ReportOutput> shown;
  // Points at the last fake the factory built; it stays null until the factory is first called.
  Records* records = nullptr;
  bool broken = false;
  std::string systemId = "1";

  FrmPrint& open() {
    registerStandardForms(app);
    // The factory must be registered before the window opens, because the job list is read while
    // the window opens; the unreadable-database test sees an empty combo right after `open()`.
    report::setJobRecordsFactory(app, [this](Application&) {
      auto r = std::make_unique<Records>();
      r->broken = broken;
      r->systemId = systemId;
      records = r.get();
      return r;
    });
    ports.onReport = [this](const ReportOutput& r) { shown.push_back(r); };
    auto* w = dynamic_cast<FrmPrint*>(app.open("frmprint"));
    EXPECT_NE(w, nullptr);
    return *w;
  }
};

TEST_F(PrintWindow, PipingReportTakesTheComboTextAndClosesTheWindow) {
  FrmPrint& w = open();
  EXPECT_EQ(w.caption(), "Tubrix - Print");
  EXPECT_TRUE(w.optoutput[0].checked());
  EXPECT_EQ(w.cmbjob.items(), (std::vector<std::string>{"A job", "B \"quoted\" job"}));
  // Index 1 is the name with embedded quotes, which must reach the lookup and the design
  // unchanged.
  w.cmbjob.userChoose(1);
  w.find("Printer")->userClick();
  w.find("Print Selected Job From Database")->userClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].name, "acrpnt1");
  EXPECT_EQ(shown[0].title, "Tubrix System Report");
  EXPECT_TRUE(shown[0].toPrinter);
  EXPECT_EQ(records->asked, std::vector<std::string>{"B \"quoted\" job"});
  EXPECT_EQ(app.design().printLookupText, "B \"quoted\" job");
  auto header = nlohmann::json::parse(shown[0].sections[0]);
  EXPECT_EQ(header["section"], "header");
  // Printing the selected job closes the window, unlike the job list below.
  EXPECT_EQ(app.find("frmprint"), nullptr);
}

TEST_F(PrintWindow, TextThatIsNotUtf8IsPrintedWithReplacementCharacters) {
  // An old or restored job file may hold texts in another encoding.
  systemId = "Unit \xE9t\xE9 \xFF";
  FrmPrint& w = open();
  w.cmbjob.userChoose(0);
  w.find("Print Selected Job From Database")->userClick();
  EXPECT_TRUE(ports.messages.empty()) << ports.messages[0].text;
  ASSERT_EQ(shown.size(), 1u);
  std::string all;
  for (const std::string& section : shown[0].sections) all += section;
  EXPECT_NE(all.find("Unit \xEF\xBF\xBDt\xEF\xBF\xBD \xEF\xBF\xBD"), std::string::npos) << all;
}

TEST_F(PrintWindow, JobListKeepsTheWindowOpen) {
  FrmPrint& w = open();
  w.find("Print List of Jobs in Database")->userClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].name, "acrjoblist");
  EXPECT_FALSE(shown[0].toPrinter);
  EXPECT_NE(app.find("frmprint"), nullptr);
  w.find("Close")->userClick();
  EXPECT_EQ(app.find("frmprint"), nullptr);
}

TEST_F(PrintWindow, UnreadableDatabaseLeavesTheListEmptyAndThePipingReportAsksForAJob) {
  broken = true;
  FrmPrint& w = open();
  EXPECT_TRUE(w.cmbjob.items().empty());
  // With no items, the combo shows this prompt, and the print click shows the same text as a
  // message instead of a report.
  EXPECT_EQ(w.cmbjob.text(), "Please Select Job Name");
  EXPECT_TRUE(ports.messages.empty());
  w.find("Print Selected Job From Database")->userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].text, "Please Select Job Name");
  EXPECT_TRUE(shown.empty());
  EXPECT_NE(app.find("frmprint"), nullptr);
}

}  // namespace tubrix::test
