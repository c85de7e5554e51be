// The job/system tab: saving, putting a saved system back, deleting and
// moving through jobs and systems, on the main window over a real job file.
#include "ui/job_tab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "jobs/job_store.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix {
namespace {

using Strings = std::vector<std::string>;

// A design as a user describes it on the unit and installation tabs.
struct Design {
  // The name is the test-parameter name, through PrintTo and the name generator below, and also
  // the system ID that saveAs types.
  const char* name;
  // This picks the SI or IP option button. In R454B and R32 manual designs it also picks the
  // metric or imperial factory and room values.
  bool si;
  // This chooses between the model path (family and model) and the manual path (capacity,
  // refrigerant, compressor). The fields of the path not taken are left empty in the tables.
  bool byModel;
  const char* unitType;  // "AC" / "HP"
  const char* family;    // by model
  const char* model;
  const char* refrigerant;  // manual: "22" / "410a" / "454B" / "32"
  const char* capacity;
  const char* compressor;  // manual: "R" / "S"
  bool two;                // manual: two compressors
  // A text of the location list. It is chosen with choose(), so a location missing from the list
  // fails the test instead of being typed.
  const char* location;
  // The length, vertical and elbow texts are typed into calD[1] to calD[4]. The elbow texts are
  // skipped when those entries are disabled, so commercial designs give them empty.
  const char* length;
  const char* vertical;
  const char* shortElbows;
  const char* longElbows;
};

// gtest prints a Design by its name alone instead of dumping its bytes.
void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }

// The fixture drives the main window as a user would, through clicks, choices and typing. It reads
// or seeds the job file directly through db::Database, opening it anew for each helper call.
class JobTabTest : public test::MainWindowTest {
 protected:
  // start() sets this, and every helper dereferences it, so start() must run before any of them.
  FrmStyle* f = nullptr;

  // Each call opens the window again. A test calls it a second time to stand for the program being
  // closed and started again.
  FrmStyle& start() {
    f = &open();
    return *f;
  }

  // A missing item fails the test through ASSERT_GE. ASSERT_GE returns only from this helper, so
  // the caller carries on.
  static void choose(Control& list, const std::string& text) {
    int i = list.findItem(text);
    ASSERT_GE(i, 0) << text << " is not in " << list.name();
    list.userChoose(i);
  }

  // The steps follow the tabs in order: unit system, selection mode, unit type, then either the
  // model or the manual choices, then the installation entries. The calculate click comes last, so
  // results exist before any save.
  void describe(const Design& d) {
    f->Option1[d.si ? opt::kSI : opt::kIP].userClick();
    if (d.byModel) {
      f->Option1[opt::kByModel].userClick();
      f->Option1[std::string(d.unitType) == "HP" ? opt::kHeatPump : opt::kAirConditioner]
          .userClick();
      chooseModel(*f, d.family, d.model);
      // OptYes[1] is clicked only where the chosen model enables it.
      if (f->OptYes[1].enabled()) f->OptYes[1].userClick();
    } else {
      f->Option1[opt::kManual].userClick();
      f->Option1[std::string(d.unitType) == "HP" ? opt::kHeatPump : opt::kAirConditioner]
          .userClick();
      choose(f->cmbtons, d.capacity);
      const std::string r = d.refrigerant;
      // Any refrigerant text other than 22, 454B or 32 falls to R410a.
      f->Option1[r == "22"     ? opt::kR22
                 : r == "454B" ? opt::kR454B
                 : r == "32"   ? opt::kR32
                               : opt::kR410a]
          .userClick();
      // Only these two refrigerants get the mounting, factory and room entries. The values are 3.6
      // and 14 in SI, and 8 and 150 otherwise.
      if (r == "454B" || r == "32") {
        choose(f->cmbmount, "Ceiling");
        f->txtfactory.userType(d.si ? "3.6" : "8");
        f->txtroom.userType(d.si ? "14" : "150");
      }
      f->Option1[std::string(d.compressor) == "S" ? opt::kScroll : opt::kReciprocating].userClick();
      // As a user can: two compressors only where the capacity offers them.
      if (d.two && f->Option1[opt::kTwo].enabled()) f->Option1[opt::kTwo].userClick();
    }
    choose(f->cmb2[0], d.location);
    f->calD[1].userType(d.length);
    f->calD[2].userType(d.vertical);
    if (f->calD[3].enabled()) f->calD[3].userType(d.shortElbows);
    if (f->calD[4].enabled()) f->calD[4].userType(d.longElbows);
    f->vbtcalc.userClick();
  }

  // The job and ID are typed first, because vbtsve[1] asks for whichever of them is missing.
  void saveAs(const std::string& job, const std::string& id) {
    f->txtjob.userType(job);
    f->txtid.userType(id);
    f->vbtsve[1].userClick();
  }

  // What a user sees of a design: selections, entries, results and colours.
  // Pure white and the window colour look alike; only the window colour has
  // a name in the file, so a pure white box comes back in the window colour.
  std::map<std::string, std::string> shown(bool byModel) {
    // Each wanted control maps to "text | background", with " | hidden" added when it is not
    // visible. Option buttons map only to "checked" or an empty string.
    std::map<std::string, std::string> out;
    auto back = [](const Control& c) {
      return c.back() == colours::kWhite ? std::string("window") : c.back().text();
    };
    for (const Control& c : f->controls()) {
      const std::string& n = c.name();
      // Option buttons outside the Option1 and OptYes arrays are skipped entirely, even though
      // they are not compared.
      if (c.kind() == ControlKind::OptionButton) {
        if (n.rfind("Option1(", 0) == 0 || n.rfind("OptYes(", 0) == 0)
          out[n] = c.checked() ? "checked" : "";
        continue;
      }
      // Every txtin and calD element is kept, plus the fixed list of labels, boxes and lists
      // below.
      bool wanted = n.rfind("txtin(", 0) == 0 || n.rfind("calD(", 0) == 0;
      for (const char* name :
           {"lblcap",        "lbloptcap",     "lblComCap",    "txtcomment",   "txtoptcomment",
            "rtboptions",    "rtboptacc",     "cmbtons",      "cmb2(0)",      "frmcomm",
            "frnrec",        "lblsumtype(0)", "lblsumcap(0)", "lblsumnum(0)", "lblsumline(0)",
            "lblsumref(0)",  "lblroom",       "txtroom",      "txtfactory",   "cmbmount",
            "lblsumcomp(0)", "Label34",       "rtbox1(1)",    "rtbox1(3)"})
        wanted = wanted || n == name;
      // A manual design keeps "NA" for the model's boxes, as it always has.
      if (byModel)
        for (const char* name : {"cmbpipe(0)", "cmbpipe(1)", "Label72", "Label73"})
          wanted = wanted || n == name;
      // A control that is neither in the lists nor in those arrays is left out of the comparison.
      if (!wanted) continue;
      out[n] = c.text() + " | " + back(c) + (c.visible() ? "" : " | hidden");
    }
    // The design fields are joined without separators into one string, so a change to any of them
    // changes the string. Only equality between before and after is tested.
    const SystemDesign& d = design();
    out["design"] = std::to_string(d.unitSystem) + d.unitType + d.refrigerant + d.compressorType +
                    std::to_string(d.compressorCount) + std::to_string(d.manifolded) +
                    d.nominalTons + std::to_string(d.isCommercial) +
                    std::to_string(d.linesetCount) + std::to_string(d.dualCompressorResidential) +
                    std::to_string(d.unitLocation) + std::to_string(d.capacityBtuh) +
                    std::to_string(d.scroll2Step) + std::to_string(d.designTempAbove) +
                    std::to_string(d.selectByModel) + " add " + d.additionalChargeText;
    return out;
  }

  // The helper opens the job file fresh and reads the first column of the current row. It suits
  // single-row count queries.
  long count(const std::string& sql, const std::vector<db::Value>& params = {}) {
    auto database = db::Database::open(dataFile("job.mdb"));
    auto rs = database->openRecordset(sql, params);
    return static_cast<long>(vb_val(rs.value(rs.columnNames()[0])));
  }
  // Only a 64-bit integer value gives a number here; every other alternative of db::Value counts
  // as 0.
  static double vb_val(const db::Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    return 0;
  }
  // No matching row gives a record with no names or values. Otherwise the values follow the column
  // order of the row.
  jobs::SysRecord systemRow(const std::string& job, const std::string& id) {
    auto database = db::Database::open(dataFile("job.mdb"));
    auto rs = database->openRecordset("select * from sys where jobno = ? and id = ?", {job, id});
    jobs::SysRecord r;
    if (rs.eof()) return r;
    r.names = rs.columnNames();
    for (auto& n : r.names) r.values.push_back(rs.value(n));
    return r;
  }
  // This adds one build row named job plus " bldg", and one sys row per ID with floor "F-" plus
  // the ID and apartment "A-" plus the ID. All of these rows hold the same manual design (24000,
  // 'R', Below, length 50, vertical 10). The ID order is the save order.
  void addJob(const std::string& job, const Strings& systems) {
    auto database = db::Database::open(dataFile("job.mdb"));
    database->execute("insert into build (jobno, buildname) values (?, ?)", {job, job + " bldg"});
    for (auto& id : systems)
      database->execute(
          "insert into sys (jobno, id, floor, apart, Lang, unit, nom, type, comp, mcomp, mani, "
          "modelnu, family, locate, linear, vert) values (?, ?, ?, ?, 1, 'AC', '24000', '22', "
          "'R', 1, 0, 'NA', 'NA', 'Below', '50', '10')",
          {job, id, "F-" + id, "A-" + id});
  }
};

// ---- a saved system comes back as it was ----

class RoundTrip : public JobTabTest, public ::testing::WithParamInterface<Design> {};

// Another system of the same job, shown between two loads of the design: what
// a load leaves of the system shown before must not pass for the design's.
const Design kOtherSystems[] = {{"0-other", false, false, "HP", "", "", "410a", "36000", "R", false,
                                 "Below", "30", "5", "1", "1"},
                                {"0-other", false, true, "AC", "Titan", "VT180M", "", "", "", false,
                                 "Above", "30", "6", "", ""}};

// Each pass starts from an empty file and saves the other system, then the design, into one job.
// After a restart, the design is loaded three ways: from the job list, from the system list after
// the other system, and by the arrows. Each load must show what was shown before saving.
TEST_P(RoundTrip, SavedSystemReloadedAfterARestartShowsTheSameResults) {
  const Design& d = GetParam();
  for (const Design& other : kOtherSystems) {
    // Both kinds of quote sit in the job name, so the save, the job list and the later lookups
    // must carry them unchanged.
    const std::string job = "Round \"trip\" O'Neil";
    {
      auto database = db::Database::open(dataFile("job.mdb"));
      // Both tables are emptied, so each of the two passes begins with no jobs and no systems.
      database->execute("delete from sys");
      database->execute("delete from build");
    }
    start();
    describe(other);
    saveAs(job, other.name);
    describe(d);
    // Commercial designs show their result in txtin[19] and others in txtin[5]. Without a result,
    // the comparison would pass on empty boxes.
    ASSERT_FALSE(f->txtin[f->frmcomm.visible() ? 19 : 5].text().empty()) << "no result to keep";
    const auto before = shown(d.byModel);
    // These messages are kept before forgetMessages, because the checks after loading are judged
    // against them.
    const Strings checks = messages();  // what the entry checks said of the design
    forgetMessages();
    saveAs(job, d.name);
    EXPECT_EQ(messages(), Strings{"System Added"});

    start();  // the program closed and started again
    forgetMessages();
    auto expectAsSaved = [&](const std::string& how) {
      // The checks may speak again, but about nothing the design did not have.
      for (const auto& m : messages())
        EXPECT_NE(std::find(checks.begin(), checks.end(), m), checks.end()) << how << ": " << m;
      forgetMessages();
      ASSERT_EQ(f->txtid.text(), d.name) << how;
      const auto after = shown(d.byModel);
      for (const auto& [name, state] : before)
        EXPECT_EQ(after.at(name), state) << how << ": " << name;
    };
    // The design was saved after the other system, so choosing the job loads the design.
    choose(f->cmbid[2], job);  // the job's last system is shown
    expectAsSaved("job list after " + std::string(other.byModel ? "model" : "manual"));
    // The path goes through the other system first, so the design's load must overwrite everything
    // the other system left on screen.
    choose(f->cmbid[1], other.name);
    forgetMessages();
    choose(f->cmbid[1], d.name);
    expectAsSaved("system list");
    // The arrows: to the other system and back.
    auto arrowTo = [&](const std::string& id) {
      for (Control* arrow : {&f->vbtnxt[1], &f->vbtprv[1], &f->vbtnxt[1], &f->vbtprv[1]}) {
        if (f->txtid.text() == id) return;
        if (arrow->enabled()) arrow->userClick();
      }
    };
    arrowTo(other.name);
    ASSERT_EQ(f->txtid.text(), other.name);
    forgetMessages();
    arrowTo(d.name);
    expectAsSaved("arrows");
  }
}

// The name generator uses Design::name, so every name here must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(
    Designs, RoundTrip,
    ::testing::Values(Design{"ManualR22Below", false, false, "AC", "", "", "22", "24000", "R",
                             false, "Below", "50", "10", "2", "1"},
                      Design{"ManualR22BelowMetric", true, false, "AC", "", "", "22", "7.0296", "R",
                             false, "Below", "15", "3", "2", "1"},
                      Design{"ManualR410aHeatPumpLong", false, false, "HP", "", "", "410a", "48000",
                             "S", false, "Above", "180", "10", "20", "0"},
                      Design{"ManualR410aHeatPumpMetric", true, false, "HP", "", "", "410a",
                             "10.5444", "S", false, "Horizontal", "20", "0", "4", "2"},
                      Design{"ManualTwoCompressors", false, false, "AC", "", "", "22", "36000", "R",
                             true, "Above", "60", "15", "3", "0"},
                      Design{"ManualFiveTonMetric", true, false, "AC", "", "", "22", "17.574", "R",
                             false, "Below", "25", "5", "1", "1"},
                      Design{"ManualR454BCeiling", false, false, "AC", "", "", "454B", "36000", "S",
                             false, "Above", "60", "15", "2", "2"},
                      Design{"ManualR32HeatPumpMetric", true, false, "HP", "", "", "32", "14.0592",
                             "S", false, "Below", "25", "4", "2", "1"},
                      Design{"ModelR22", false, true, "AC", "Aria", "VA24S1", "", "", "", false,
                             "Below", "40", "10", "2", "2"},
                      Design{"ModelR22Metric", true, true, "AC", "Aria", "VA24S1", "", "", "",
                             false, "Above", "12", "3", "1", "0"},
                      Design{"ModelWithDesignTemperature", false, true, "AC", "Aria", "VA36M2", "",
                             "", "", false, "Below", "30", "10", "2", "0"},
                      Design{"ModelR410aMetric", true, true, "AC", "Aria", "VA48S2", "", "", "",
                             false, "Horizontal", "20", "0", "3", "1"},
                      Design{"Commercial", false, true, "AC", "Titan", "VT120D", "", "", "", false,
                             "Below", "80", "20", "", ""},
                      Design{"CommercialMetric", true, true, "AC", "Titan", "VT180M", "", "", "",
                             false, "Above", "30", "6", "", ""},
                      Design{"ManualR410aScroll", false, false, "AC", "", "", "410a", "36000", "S",
                             false, "Above", "120", "30", "0", "0"},
                      Design{"ManualR22ScrollHeatPump", false, false, "HP", "", "", "22", "60000",
                             "S", false, "Above", "150", "30", "10", "0"},
                      Design{"ManualR32Scroll", false, false, "AC", "", "", "32", "24000", "S",
                             false, "Below", "40", "10", "2", "1"},
                      Design{"ModelTwoStep", false, true, "AC", "Aria", "VA60T1", "", "", "", false,
                             "Below", "50", "10", "2", "1"},
                      Design{"ModelR22Reciprocating", false, true, "AC", "Aria", "VA30R1", "", "",
                             "", false, "Above", "40", "10", "1", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- saving ----

TEST_F(JobTabTest, SaveAsksForTheSystemIdFirstThenTheJobName) {
  // The first click has no ID and gets the "System ID" message with focus on txtid. With an ID but
  // no job, both save buttons ask for a job name, and nothing reaches the sys table.
  start();
  f->vbtsve[1].userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].text, "Please enter System ID.");
  EXPECT_EQ(ports.messages[0].title, "System ID");
  EXPECT_TRUE(f->txtid.hasFocus());
  forgetMessages();
  f->txtid.userType("1");
  f->vbtsve[1].userClick();
  f->vbtsve[2].userClick();
  EXPECT_EQ(messages(), Strings(2, "Please Enter a Job Name"));
  EXPECT_EQ(count("select count(*) from sys"), 0);
}

// Saving under an existing ID asks first. No leaves the stored length at 50, Yes writes 70 and
// reports "System Updated", and there is still one row.
TEST_F(JobTabTest, SavingTwiceAsksAndADeclinedUpdateWritesNothing) {
  start();
  describe(
      {"", false, false, "AC", "", "", "22", "24000", "R", false, "Below", "50", "10", "", ""});
  saveAs("Mill", "Unit 1");
  EXPECT_EQ(count("select count(*) from build"), 1);  // the job came with it, unasked
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 1 of 1");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 1 of 1");
  EXPECT_EQ(f->cmbid[1].items(), Strings{"Unit 1"});
  forgetMessages();

  f->calD[1].userType("70");
  // An answer is queued before the click that asks for it, and each question takes the next one in
  // line.
  ports.answers.push_back(Answer::No);
  f->vbtsve[1].userClick();
  EXPECT_EQ(messages(),
            Strings{"System already exists, would you like to update existing system?"});
  EXPECT_EQ(systemRow("Mill", "Unit 1").text("linear"), "50");
  forgetMessages();

  ports.answers.push_back(Answer::Yes);
  f->vbtsve[1].userClick();
  EXPECT_EQ(messages().back(), "System Updated");
  EXPECT_EQ(systemRow("Mill", "Unit 1").text("linear"), "70");
  EXPECT_EQ(count("select count(*) from sys"), 1);
}

// The stored colours are: pure white as null, red as "red", and the system window colour as
// "white". The manual row stores "NA" in the model columns and 0 in commercial. The commercial row
// stores -1, and copies rnet and rlpsi into ext2 and ext3.
TEST_F(JobTabTest, ColumnsOfManualAndCommercialDesignsAndTheColourNames) {
  start();
  describe(
      {"", false, false, "AC", "", "", "22", "24000", "R", false, "Below", "50", "10", "", ""});
  f->txtin[5].setBack(colours::kWhite);  // pure white is no colour the file knows
  f->txtin[6].setBack(colours::kRed);
  f->txtin[7].setBack(Colour::systemWindow());
  saveAs("Mill", "manual");
  auto manual = systemRow("Mill", "manual");
  for (const char* c : {"modelnu", "family", "liqconn", "vaporconn"})
    EXPECT_EQ(manual.text(c), "NA");
  // An empty variant is how the row reports a null column.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(manual.value("color5")));
  EXPECT_EQ(manual.text("color6"), "red");
  EXPECT_EQ(manual.text("color7"), "white");
  EXPECT_EQ(manual.text("commercial"), "0");
  EXPECT_EQ(manual.text("comp"), "R");

  describe(
      {"", false, true, "AC", "Titan", "VT120D", "", "", "", false, "Below", "80", "20", "", ""});
  saveAs("Mill", "commercial");
  auto commercial = systemRow("Mill", "commercial");
  EXPECT_EQ(commercial.text("commercial"), "-1");
  EXPECT_EQ(commercial.text("modelnu"), "VT120D");
  EXPECT_FALSE(commercial.text("ext2").empty());
  EXPECT_EQ(commercial.text("ext2"), commercial.text("rnet"));
  EXPECT_EQ(commercial.text("ext3"), commercial.text("rlpsi"));
  // A commercial row leaves rchg and totalrchg null.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(commercial.value("rchg")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(commercial.value("totalrchg")));
}

TEST_F(JobTabTest, AFailedSaveLeavesTheFileAsItWasAndSaysSo) {
  {
    // A trigger makes every insert into build abort. The sys count of 0 below shows that the
    // system row written with it did not stay.
    auto database = db::Database::open(dataFile("job.mdb"));
    // The job record cannot be written: the system written before it must go too.
    database->execute(
        "create trigger full_disk before insert on build begin select raise(abort, 'database or "
        "disk is full'); end");
  }
  start();
  describe(
      {"", false, false, "AC", "", "", "22", "24000", "R", false, "Below", "50", "10", "", ""});
  forgetMessages();
  saveAs("New job", "1");
  ASSERT_EQ(messages().size(), 1u);
  // Only part of the text is matched, and the full message is printed when it fails.
  EXPECT_NE(messages()[0].find("could not be saved"), std::string::npos) << messages()[0];
  EXPECT_EQ(count("select count(*) from sys"), 0);
  forgetMessages();
  // vbtsve[2] meets the same failing insert and gives the same report.
  f->vbtsve[2].userClick();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("could not be saved"), std::string::npos);
}

// ---- loading ----

TEST_F(JobTabTest, ARecordFromBeforeTheUpgradeLoadsAsManualWithEmptyValveCaptions) {
  // The compressor and connection columns are set to null to look like an older record.
  addJob("Old", {"1"});
  {
    auto database = db::Database::open(dataFile("job.mdb"));
    database->execute("update sys set comp = null, liqconn = null, vaporconn = null");
  }
  start();
  choose(f->cmbid[2], "Old");
  EXPECT_TRUE(f->Option1[opt::kManual].checked());
  EXPECT_EQ(f->Label72.caption(), "");
  EXPECT_EQ(f->Label73.caption(), "");
  EXPECT_EQ(f->calD[0].text(), "");
  EXPECT_EQ(f->cmbtons.text(), "24000");
  // A null compressor type loads as the two-step scroll option.
  EXPECT_TRUE(f->Option1[opt::kScroll2Step].checked());  // no compressor type stored: two-step
  EXPECT_FALSE(f->OptYes[0].checked());
  EXPECT_FALSE(f->OptYes[1].checked());
}

TEST_F(JobTabTest, ManualCapacityRowsOfTheLoad) {
  // 120000 BTUH, two compressors not manifolded: an air conditioner is two 5-ton
  // systems, a heat pump stays one 10-ton system with "Two" locked.
  for (const char* unit : {"AC", "HP"}) {
    // The IDs equal the unit types, so each row can be chosen from the system list by that name.
    auto database = db::Database::open(dataFile("job.mdb"));
    database->execute(
        "insert into sys (jobno, id, Lang, unit, nom, type, comp, mcomp, mani, modelnu, family) "
        "values ('Big', ?, 1, ?, '120000', '22', 'R', 2, 0, 'NA', 'NA')",
        {std::string(unit), std::string(unit)});
  }
  // With no IDs, only the build row is added, so "Big" appears in the job list.
  addJob("Big", {});
  start();
  choose(f->cmbid[2], "Big");
  choose(f->cmbid[1], "AC");
  // For an air conditioner, each of the two systems gets half the nominal tons, and "Two" stays
  // enabled.
  EXPECT_EQ(design().nominalTons, "5.0");
  EXPECT_TRUE(f->Option1[opt::kTwo].enabled());
  choose(f->cmbid[1], "HP");
  EXPECT_EQ(design().nominalTons, "10.0");
  EXPECT_FALSE(f->Option1[opt::kTwo].enabled());
}

// ---- navigation ----

// The counters name the place of the record shown in its list; the arrow at
// the right of a list goes to the next entry, the one at the left to the
// previous, and each goes off at its end of the list.
TEST_F(JobTabTest, ArrowsGoThroughTheListsAsTheyRead) {
  // The IDs are saved as 3, 1, 2, so 2 is the last saved while the list shows them sorted.
  addJob("B job", {"3", "1", "2"});
  addJob("A job", {"x"});
  start();
  EXPECT_EQ(f->cmbid[2].items(), (Strings{"A job", "B job"}));
  // No job is shown yet, so the counter reads 0.
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 0 of 2");
  EXPECT_TRUE(f->vbtnxt[2].enabled());

  f->vbtnxt[2].userClick();  // right: the first job of the list
  EXPECT_EQ(f->txtjob.text(), "A job");
  EXPECT_EQ(f->txtbuild[0].text(), "A job bldg");
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 1 of 2");
  EXPECT_FALSE(f->vbtprv[2].enabled());
  EXPECT_TRUE(f->vbtnxt[2].enabled());
  EXPECT_EQ(f->txtid.text(), "x");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 1 of 1");
  EXPECT_FALSE(f->vbtprv[1].enabled());
  EXPECT_FALSE(f->vbtnxt[1].enabled());

  f->vbtnxt[2].userClick();  // the next job; it opens on its last saved system
  EXPECT_EQ(f->txtjob.text(), "B job");
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 2 of 2");
  EXPECT_FALSE(f->vbtnxt[2].enabled());
  EXPECT_TRUE(f->vbtprv[2].enabled());
  EXPECT_EQ(f->cmbid[1].items(), (Strings{"1", "2", "3"}));
  // 2 was saved last, so it is loaded and placed second in the sorted list.
  EXPECT_EQ(f->txtid.text(), "2");
  EXPECT_EQ(f->cmbid[1].text(), "2");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 2 of 3");

  struct Step {
    Control* arrow;
    const char* id;
    const char* counter;
    bool previousOn, nextOn;
  };
  // The steps go to the end, back to the start, and forward one. At each place they check which
  // arrows are enabled.
  for (const Step& s : {Step{&f->vbtnxt[1], "3", "System 3 of 3", true, false},
                        Step{&f->vbtprv[1], "2", "System 2 of 3", true, true},
                        Step{&f->vbtprv[1], "1", "System 1 of 3", false, true},
                        Step{&f->vbtnxt[1], "2", "System 2 of 3", true, true}}) {
    s.arrow->userClick();
    EXPECT_EQ(f->txtid.text(), s.id);
    // The floor proves that the whole record was loaded, not only the ID.
    EXPECT_EQ(f->txtfloor.text(), std::string("F-") + s.id);
    EXPECT_EQ(f->cmbid[1].text(), s.id);
    // The list selection must move with the arrows, not just the box text.
    EXPECT_EQ(f->cmbid[1].listIndex(), f->cmbid[1].findItem(s.id));
    EXPECT_EQ(f->lblsystem[1].caption(), s.counter);
    EXPECT_EQ(f->vbtprv[1].enabled(), s.previousOn) << s.counter;
    EXPECT_EQ(f->vbtnxt[1].enabled(), s.nextOn) << s.counter;
  }

  f->vbtprv[2].userClick();
  EXPECT_EQ(f->txtjob.text(), "A job");
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 1 of 2");
}

// Sorted, the list reads "one", "two". The left arrow with no job shown goes to its last entry.
TEST_F(JobTabTest, LeftFromTheStartShowsTheLastJobOfTheList) {
  addJob("two", {"2"});
  addJob("one", {"1"});
  start();
  f->vbtprv[2].userClick();
  EXPECT_EQ(f->txtjob.text(), "two");
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 2 of 2");
  EXPECT_FALSE(f->vbtnxt[2].enabled());
}

TEST_F(JobTabTest, ChoosingAJobShowsItsLastSavedSystemAtItsPlaceInTheList) {
  addJob("Empty", {});
  addJob("Three", {"c", "a", "b"});
  start();
  choose(f->cmbid[2], "Three");
  // This is not the first in sorted order.
  EXPECT_EQ(f->txtid.text(), "b");  // the last saved is loaded
  EXPECT_EQ(f->cmbid[1].items(), (Strings{"a", "b", "c"}));
  EXPECT_EQ(f->lblsystem[1].caption(), "System 2 of 3");
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 2 of 2");  // place in the sorted list
  f->vbtnxt[1].userClick();
  EXPECT_EQ(f->txtid.text(), "c");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 3 of 3");
  choose(f->cmbid[1], "a");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 1 of 3");
  EXPECT_FALSE(f->vbtprv[1].enabled());
  f->vbtnxt[1].userClick();
  EXPECT_EQ(f->txtid.text(), "b");

  // A job without systems empties the ID, floor and apartment boxes. The system counter and the
  // summary show kNoCurrentSystem, and both system arrows go off.
  choose(f->cmbid[2], "Empty");
  EXPECT_EQ(f->cmbid[1].items(), Strings{});
  for (Control* c : {&f->txtid, &f->txtfloor, &f->txtapart}) EXPECT_EQ(c->text(), "");
  EXPECT_EQ(f->lblsystem[1].caption(), kNoCurrentSystem);
  EXPECT_EQ(f->lblsumtype[0].caption(), kNoCurrentSystem);
  EXPECT_EQ(f->lblsumline[0].caption(), kNoCurrentSystem);
  EXPECT_FALSE(f->vbtnxt[1].enabled());
  EXPECT_FALSE(f->vbtprv[1].enabled());
}

TEST_F(JobTabTest, NewJobCountsTheJobs) {
  struct Case {
    int jobs;
    const char* text;
  };
  // The zero case has a leading space and "No", and one job uses the singular.
  for (Case c : {Case{0, " No Jobs in Database"}, Case{1, "1 Job in Database"},
                 Case{5, "5 Jobs in Database"}}) {
    {
      auto database = db::Database::open(dataFile("job.mdb"));
      // Only the build table is emptied, and that is enough for the job count these captions
      // report.
      database->execute("delete from build");
    }
    for (int i = 0; i < c.jobs; ++i) addJob("job " + std::to_string(i), {});
    start();
    f->txtjob.userType("typed");
    f->vbtnew[2].userClick();
    EXPECT_EQ(f->lblsystem[2].caption(), c.text);
    EXPECT_EQ(f->txtjob.text(), "");
    EXPECT_TRUE(f->txtjob.hasFocus());
  }
  // The system new-button clears the ID in the same way.
  f->txtid.userType("1");
  f->vbtnew[1].userClick();
  EXPECT_EQ(f->txtid.text(), "");
}

// ---- deleting ----

TEST_F(JobTabTest, DeleteJobAsksNamingTheJobAndItsSystems) {
  // The quoted job name goes into the question as it stands, inside added double quotes, with a
  // count of its systems. The default answer is No.
  addJob("Keep", {"k1"});
  addJob("O'Brien \"Annex\"", {"1", "2"});
  start();
  choose(f->cmbid[2], "O'Brien \"Annex\"");
  forgetMessages();
  ports.answers.push_back(Answer::No);
  f->vbtdel2[2].userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  const MessageRequest& asked = ports.messages[0];
  EXPECT_EQ(asked.text,
            "Delete the job \"O'Brien \"Annex\"\"? Its 2 systems go with it.\r\n\r\nThis cannot "
            "be undone.");
  EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
  EXPECT_EQ(asked.defaultAnswer, Answer::No);
  EXPECT_EQ(count("select count(*) from sys"), 3);  // No changes nothing
  EXPECT_EQ(f->cmbid[2].items(), (Strings{"Keep", "O'Brien \"Annex\""}));
  EXPECT_EQ(f->txtid.text(), "2");

  f->txtjob.userType("Keep");  // edited after the choice: must not cost Keep its systems
  ports.answers.push_back(Answer::Yes);
  f->vbtdel2[2].userClick();
  // Both the build row and the sys rows of the chosen job are gone, while Keep's system remains
  // and is shown next.
  EXPECT_EQ(count("select count(*) from build where jobno = ?", {std::string("O'Brien \"Annex\"")}),
            0);
  EXPECT_EQ(count("select count(*) from sys where jobno = ?", {std::string("O'Brien \"Annex\"")}),
            0);
  EXPECT_EQ(count("select count(*) from sys where jobno = 'Keep'"), 1);
  EXPECT_EQ(f->cmbid[2].items(), Strings{"Keep"});
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 1 of 1");
  EXPECT_EQ(f->txtjob.text(), "Keep");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 1 of 1");
  EXPECT_EQ(f->txtid.text(), "k1");
  // The caption reads "Tubrix - job / ID" for the records shown.
  EXPECT_EQ(f->caption(), "Tubrix - Keep / k1");

  forgetMessages();
  ports.answers.push_back(Answer::Yes);
  f->vbtdel2[2].userClick();  // the only job
  // With one system, the question uses "system goes" in the singular.
  EXPECT_EQ(messages().at(0),
            "Delete the job \"Keep\"? Its 1 system goes with it.\r\n\r\nThis cannot be undone.");
  EXPECT_EQ(f->cmbid[2].items(), Strings{});
  // With no jobs left, the counter reads "Job 0 of 0", and the caption drops back to "Tubrix".
  EXPECT_EQ(f->lblsystem[2].caption(), "Job 0 of 0");
  EXPECT_EQ(count("select count(*) from sys"), 0);
  EXPECT_EQ(f->lblsumcap[0].caption(), kNoCurrentSystem);
  EXPECT_EQ(f->caption(), "Tubrix");
}

TEST_F(JobTabTest, DeleteSystemAsksAndTheSummaryForgetsTheDeletedSystem) {
  addJob("J", {"a", "b"});
  {
    auto database = db::Database::open(dataFile("job.mdb"));
    database->execute("update sys set nom = '36000' where id = 'b'");
  }
  start();
  choose(f->cmbid[2], "J");
  ASSERT_EQ(f->txtid.text(), "b");
  // Only the first five characters of the summary caption are compared, because the capacity leads
  // it.
  EXPECT_EQ(f->lblsumcap[0].caption().substr(0, 5), "36000");

  forgetMessages();
  ports.answers.push_back(Answer::No);
  f->vbtdel2[1].userClick();
  EXPECT_EQ(messages(), Strings{"Delete the system \"b\" of the job \"J\"?\r\n\r\nThis cannot be "
                                "undone."});
  // Deleting a system also defaults to No, so a quick Enter keeps the record.
  EXPECT_EQ(ports.messages[0].defaultAnswer, Answer::No);
  EXPECT_EQ(count("select count(*) from sys"), 2);

  ports.answers.push_back(Answer::Yes);
  f->vbtdel2[1].userClick();
  EXPECT_EQ(count("select count(*) from sys"), 1);
  EXPECT_EQ(f->cmbid[1].items(), Strings{"a"});
  EXPECT_EQ(f->txtid.text(), "a");
  EXPECT_EQ(f->lblsystem[1].caption(), "System 1 of 1");
  // All three copies of the capacity summary, 0 to 2, must show a's value after b is deleted.
  for (ControlArray* sum : {&f->lblsumcap})
    for (int copy = 0; copy <= 2; ++copy)
      EXPECT_EQ((*sum)[copy].caption().substr(0, 5), "24000") << copy;  // a's, loaded

  ports.answers.push_back(Answer::Yes);
  f->vbtdel2[1].userClick();
  EXPECT_EQ(f->cmbid[1].items(), Strings{});
  EXPECT_EQ(f->lblsystem[1].caption(), kNoCurrentSystem);
  EXPECT_EQ(f->lblsumcap[0].caption(), kNoCurrentSystem);
  EXPECT_EQ(count("select count(*) from sys"), 0);
  // The job stays in the caption after its last system is deleted.
  EXPECT_EQ(f->caption(), "Tubrix - J");

  forgetMessages();
  f->txtid.userType("zzz");  // nothing has that ID: nothing to ask about
  f->vbtdel2[1].userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  // Only an OK message comes, with no yes-no question.
  EXPECT_EQ(ports.messages[0].buttons, MsgButtons::OK);
}

// ---- unsaved work ----

TEST_F(JobTabTest, TitleNamesTheRecordsShownAndMarksChanges) {
  // A "*" after the ID marks a changed system, and a "*" after the job name marks a changed job.
  addJob("Mill", {"1", "2"});
  start();
  EXPECT_EQ(f->caption(), "Tubrix");
  choose(f->cmbid[2], "Mill");
  EXPECT_EQ(f->caption(), "Tubrix - Mill / 2");
  f->calD[3].userType("7");
  EXPECT_EQ(f->caption(), "Tubrix - Mill / 2*");
  // No drops the change, and choosing the same job loads it again without the mark.
  ports.answers.push_back(Answer::No);
  choose(f->cmbid[2], "Mill");  // the change dropped, the job shown anew
  EXPECT_EQ(f->caption(), "Tubrix - Mill / 2");
  f->txtbuild[2].userType("Ada Architects");
  EXPECT_EQ(f->caption(), "Tubrix - Mill* / 2");
  f->vbtnew[2].userClick();
  EXPECT_EQ(f->caption(), "Tubrix");
}

TEST_F(JobTabTest, LeavingAChangedSystemAsksSaveDiscardOrCancel) {
  addJob("Mill", {"1", "2"});
  start();
  choose(f->cmbid[2], "Mill");
  const std::string question = "Save the changes to the system \"2\" of job \"Mill\"?";

  // Cancel: nothing moves, the change stays.
  f->calD[1].userType("70");
  forgetMessages();
  // Cancel keeps the list, the ID and the typed length as they were, and the arrow is refused in
  // the same way.
  ports.answers.push_back(Answer::Cancel);
  choose(f->cmbid[1], "1");
  EXPECT_EQ(messages(), Strings{question});
  EXPECT_EQ(ports.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(f->txtid.text(), "2");
  EXPECT_EQ(f->cmbid[1].text(), "2");
  EXPECT_EQ(f->calD[1].text(), "70");
  ports.answers.push_back(Answer::Cancel);
  f->vbtprv[1].userClick();
  EXPECT_EQ(f->txtid.text(), "2");

  // Yes: saved without the update question, then the move.
  forgetMessages();
  ports.answers.push_back(Answer::Yes);
  // Yes saves without asking the update question and then moves, so the messages hold the question
  // and "System Updated" only.
  f->vbtprv[1].userClick();
  EXPECT_EQ(messages(), (Strings{question, "System Updated"}));
  EXPECT_EQ(systemRow("Mill", "2").text("linear"), "70");
  EXPECT_EQ(f->txtid.text(), "1");
  EXPECT_EQ(f->caption(), "Tubrix - Mill / 1");

  // No: the change is dropped.
  f->calD[1].userType("80");
  // No moves on, and system 1 keeps the length 50 that addJob gave it.
  ports.answers.push_back(Answer::No);
  f->vbtnxt[1].userClick();
  EXPECT_EQ(f->txtid.text(), "2");
  EXPECT_EQ(systemRow("Mill", "1").text("linear"), "50");

  // Moving without a change asks nothing; nor do the new-buttons.
  forgetMessages();
  // An unchanged move asks nothing. The change typed after it is dropped silently by the system
  // new-button, and the next move asks nothing either.
  f->vbtprv[1].userClick();
  f->calD[1].userType("90");
  f->vbtnew[1].userClick();
  f->vbtnxt[1].userClick();
  EXPECT_EQ(messages(), Strings{});
}

// A design that was never saved closes without a question. A changed job asks on exit and on the
// close box alike.
TEST_F(JobTabTest, ExitAndTheCloseBoxAskOnlyForChangedRecords) {
  addJob("Mill", {"1"});
  start();
  describe(
      {"", false, false, "AC", "", "", "22", "24000", "R", false, "Below", "50", "10", "", ""});
  forgetMessages();
  EXPECT_TRUE(app->close("frmstyle"));  // a design never saved: a quick calculation stays quick
  EXPECT_EQ(messages(), Strings{});

  start();
  choose(f->cmbid[2], "Mill");
  f->txtbuild[0].userType("New name");
  forgetMessages();
  ports.answers.push_back(Answer::Cancel);
  // Cancel keeps the program running and the window open.
  f->menuCommand("mnuexit");
  EXPECT_EQ(messages(), Strings{"Save the changes to the job \"Mill\"?"});
  EXPECT_FALSE(app->exitRequested());
  EXPECT_NE(app->find("frmstyle"), nullptr);

  ports.answers.push_back(Answer::Cancel);
  // A cancelled close returns false.
  EXPECT_FALSE(app->close("frmstyle"));
  EXPECT_NE(app->find("frmstyle"), nullptr);

  // Yes writes the new building name, then exits and closes the window.
  ports.answers.push_back(Answer::Yes);
  f->menuCommand("mnuexit");
  EXPECT_TRUE(app->exitRequested());
  EXPECT_EQ(app->find("frmstyle"), nullptr);
  EXPECT_EQ(count("select count(*) from build where buildname = 'New name'"), 1);
}

// vbtdel2[0] moves the tab from the job tab to the unit tab. vbtdel2[3] shows Picture3, and
// vbtdel2[5] hides it again.
TEST_F(JobTabTest, TheSmallActionsOfTheDeleteGroup) {
  start();
  f->SSTab1.setTab(kTabJob);
  f->vbtdel2[0].userClick();
  EXPECT_EQ(f->SSTab1.tab(), kTabUnit);
  f->vbtdel2[3].userClick();
  EXPECT_TRUE(f->Picture3.visible());
  f->vbtdel2[5].userClick();
  EXPECT_FALSE(f->Picture3.visible());
}

}  // namespace
}  // namespace tubrix
