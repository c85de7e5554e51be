// The main window on a fresh data directory with the shipped model database,
// and the moves a user makes to describe a system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/data_dir.h"
#include "app/startup.h"
#include "sizing/sizing.h"
#include "sizing/steps.h"
#include "support/temp_dir.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace tubrix::test {

class SizingTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(prepareDataDir(dir.str(), templateDir()).ok);
    app = std::make_unique<Application>(ports, clock);
    registerStandardForms(*app);
    app->design().dataDir = dir.str();
    ASSERT_TRUE(openForm(*app, "frmstyle"));
    f = static_cast<FrmStyle*>(app->find("frmstyle"));
    ASSERT_NE(f, nullptr);
    d().brand = "Velmar";
    ports.messages.clear();
  }

  SystemDesign& d() { return app->design(); }
  Control& txt(int i) { return f->txtin[i]; }

  // ---- describing a system as a user does ----
  void units(bool si) { f->Option1[si ? opt::kSI : opt::kIP].userClick(); }
  // Manual selection: refrigerant "22", "410a", "454B" or "32", capacity text, compressor
  // "R", "S" or "2S" (two-step is set through the design, as only a model can).
  void manual(const std::string& refrigerant, const std::string& capacity,
              const std::string& compressor = "R", const std::string& unitType = "AC") {
    f->Option1[opt::kManual].userClick();
    f->Option1[unitType == "HP" ? opt::kHeatPump : opt::kAirConditioner].userClick();
    choose(f->cmbtons, capacity);
    f->Option1[refrigerant == "22"     ? opt::kR22
               : refrigerant == "454B" ? opt::kR454B
               : refrigerant == "32"   ? opt::kR32
                                       : opt::kR410a]
        .userClick();
    if (compressor == "S") f->Option1[opt::kScroll].userClick();
    if (compressor == "R") f->Option1[opt::kReciprocating].userClick();
    if (compressor == "2S") {
      d().scroll2Step = kTrue;
      d().compressorType = "2S";
    }
  }
  void model(const std::string& unitType, const std::string& family, const std::string& number) {
    f->Option1[opt::kByModel].userClick();
    f->Option1[unitType == "HP" ? opt::kHeatPump : opt::kAirConditioner].userClick();
    choose(f->cmbpipe[1], family);
    choose(f->cmbpipe[0], number);
  }
  void location(const std::string& where) { choose(f->cmb2[0], where); }
  void entries(const std::string& length, const std::string& vertical,
               const std::string& shortElbows = "", const std::string& longElbows = "") {
    f->calD[1].userType(length);
    f->calD[2].userType(vertical);
    f->calD[3].userType(shortElbows);
    f->calD[4].userType(longElbows);
  }
  void calculate() {
    ports.messages.clear();
    f->vbtcalc.userClick();
  }
  static void choose(Control& list, const std::string& text) {
    int i = list.findItem(text);
    ASSERT_GE(i, 0) << text << " is not in " << list.name();
    list.userChoose(i);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& m : ports.messages) out.push_back(m.text);
    return out;
  }

  // ---- setting up the figures a selection step starts from ----
  // Every size gets the same total equivalent length; the step runs on it.
  void figures(const std::string& refrigerant, const std::string& tons, float total,
               double lift = 0, int capacity = 36000) {
    d().refrigerant = refrigerant;
    d().nominalTons = tons;
    d().totalEqLengthFt.fill(total);
    d().liftSigned = vb::Fixed(lift);
    d().capacityBtuh = capacity;
    d().ratedLineLengthFt = vb::Fixed(25.0);
    sizing::sizingState(*app).clear();
    d().subcoolerNote.clear();
    d().capTubeLabel.clear();
    d().capTubeSize.clear();
    for (int i : {5, 6, 8, 9}) txt(i).setText("");
    f->lblcap.setText("");
    f->txtcomment.setText("");
    f->txtcomment.setBack(Colour::systemWindow());
  }

  TempDir dir;
  ScriptedPorts ports;
  Clock clock;
  std::unique_ptr<Application> app;
  FrmStyle* f = nullptr;
};

}  // namespace tubrix::test
