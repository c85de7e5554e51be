// The main window holds every control the other modules and the views address
// by name, with the captions and option groups they rely on.
#include <gtest/gtest.h>

#include "app/application.h"
#include "ui/frmstyle.h"

namespace tubrix {
namespace {

// Builds the main window directly over a bare Application, so the check needs no data directory or
// registered forms.
TEST(FrmStyleControls, EveryNamedControlExists) {
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  FrmStyle f(app);
  // A name with a parenthesised number addresses one element of a control array, the same element
  // the other tests reach as, for example, Label3[0].
  std::vector<std::string> names = {
      "SSTab1",      "vbtcalc",    "vbtsize",    "vbtgo",         "vaBtn11",      "vaBtn12",
      "vbtvertlift", "vbtshort",   "vbtlong",    "vbtlegth",      "vbtlocate",    "cmbtons",
      "lblcap",      "lbloptcap",  "txtcomment", "txtoptcomment", "rtboptions",   "rtboptacc",
      "frnrec",      "frmcomm",    "Frame10",    "FXIwork",       "Label13",      "Label22",
      "Label6",      "Label19",    "Label67",    "Label34",       "Label72",      "Label73",
      "Label74",     "lblComCap",  "chkund",     "pctoptional",   "cmdselclose",  "Picture3",
      "txtjob",      "txtid",      "fpDate",     "txtapart",      "txtfloor",     "Label3(0)",
      "Label3(6)",   "Label3(7)",  "Label2(7)",  "Frame1(1)",     "FXImage1(0)",  "cmb2(0)",
      "cmbpipe(0)",  "cmbpipe(1)", "cmbid(1)",   "cmbid(2)",      "lblsystem(1)", "lblsystem(2)",
      "OptYes(0)",   "OptYes(1)"};
  // Whole index ranges are added in loops. Most ranges start at 0, but optliq and optsuct run 1 to
  // 9 and the navigation buttons 1 to 2.
  for (int i = 0; i <= 19; ++i) names.push_back("txtin(" + std::to_string(i) + ")");
  for (int i = 0; i <= 4; ++i) names.push_back("calD(" + std::to_string(i) + ")");
  for (int i = 0; i <= 14; ++i) names.push_back("Option1(" + std::to_string(i) + ")");
  for (int i = 0; i <= 3; ++i) names.push_back("rtbox1(" + std::to_string(i) + ")");
  for (int i = 0; i <= 5; ++i) names.push_back("vbtdel2(" + std::to_string(i) + ")");
  for (int i = 0; i <= 7; ++i) names.push_back("txtbuild(" + std::to_string(i) + ")");
  for (int i = 1; i <= 9; ++i) {
    names.push_back("optliq(" + std::to_string(i) + ")");
    names.push_back("optsuct(" + std::to_string(i) + ")");
  }
  for (int i = 1; i <= 2; ++i)
    for (const char* base : {"vbtprv", "vbtnxt", "vbtsve", "vbtnew"})
      names.push_back(std::string(base) + "(" + std::to_string(i) + ")");
  // EXPECT rather than ASSERT, so every missing name is reported in one run, each tagged with its
  // name.
  for (const auto& n : names) EXPECT_NE(f.find(n), nullptr) << n;
}

}  // namespace
}  // namespace tubrix
