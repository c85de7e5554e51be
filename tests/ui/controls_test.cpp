/*
 * Exercises the script-driven controls of a Window. It covers grouped option buttons, change
 * handlers on text boxes and labels, list and check boxes, lookup by name, caption or buddy label,
 * and colour text. Fixture builds a three-element option array whose click handlers append to one
 * shared log, so tests check both which handlers ran and their order.
 */
#include "ui/controls.h"

#include <gtest/gtest.h>

#include "app/application.h"

namespace tubrix {
namespace {

// Members are built in declaration order: app needs ports and clock, and w needs app, so
// reordering these fields would build one from a member not yet constructed.
struct Fixture : ::testing::Test {
  ScriptedPorts ports;
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  Application app{ports, clock};
  Window w{app, "frmtest", "Test"};
  ControlArray opt{"opt"};
  std::vector<std::string> log;

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // Elements 0 and 1 share group "units" while element 2 is alone in "other", so checking
      // element 1 unchecks element 0 but leaves element 2 checked.
      Control& c = w.add(opt, i, ControlKind::OptionButton, i < 2 ? "units" : "other");
      c.setCaption("&Opt" + std::to_string(i));
      // Capturing i by value gives each handler its own index, so a log entry such as "opt2" names
      // exactly which element's handler ran.
      c.onClick = [this, i] { log.push_back("opt" + std::to_string(i)); };
    }
  }
};

TEST_F(Fixture, OptionButtonsAreExclusivePerGroupAndRunTheirHandlerWhenSelected) {
  opt[0].setChecked(true);
  opt[2].setChecked(true);  // other group: opt0 stays
  EXPECT_TRUE(opt[0].checked());
  opt[1].setChecked(true);
  EXPECT_FALSE(opt[0].checked());
  EXPECT_TRUE(opt[1].checked());
  EXPECT_TRUE(opt[2].checked());
  opt[1].setChecked(true);   // already selected: nothing runs
  opt[2].setChecked(false);  // clearing runs nothing
  EXPECT_EQ(log, (std::vector<std::string>{"opt0", "opt2", "opt1"}));
}

TEST_F(Fixture, UserClickOnTheSelectedOptionStillRunsItsHandler) {
  // A user click runs the handler even on an option that is already checked, unlike
  // setChecked(true); two clicks therefore give two log entries.
  opt[0].userClick();
  opt[0].userClick();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Fixture, TextChangesRunTheChangeHandlerOnlyWhenTheTextChanges) {
  Control& t = w.add("txtin(1)", ControlKind::TextBox);
  Control& l = w.add("lbl", ControlKind::Label);
  int changes = 0;
  t.onChange = [&] { ++changes; };
  l.onChange = [&] { ++changes; };
  t.setText("12");
  t.setText("12");
  t.setTextQuiet("13");
  l.setText("caption");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(t.text(), "13");
}

TEST_F(Fixture, ListSelectionSetsTextAndRunsClick) {
  Control& c = w.add("cmb", ControlKind::ComboBox);
  int clicks = 0;
  c.onClick = [&] { ++clicks; };
  c.addItem("Above");
  c.addItem("Below");
  c.setListIndex(1);
  EXPECT_EQ(c.text(), "Below");
  c.setListIndex(1);  // no change
  c.userChoose(1);    // the user picking it again does run it
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(c.findItem("Above"), 0);
  EXPECT_EQ(c.findItem("Level"), -1);
}

TEST_F(Fixture, CheckBoxRunsItsHandlerOnEveryChange) {
  Control& c = w.add("chk", ControlKind::CheckBox);
  int clicks = 0;
  c.onClick = [&] { ++clicks; };
  c.userClick();
  c.setChecked(false);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(c.checked());
}

TEST_F(Fixture, FindsControlsByNameCaptionWithoutAccessKeyAndBuddyLabel) {
  Control& box = w.add("txtcompany", ControlKind::TextBox);
  box.setTextQuiet("Opt1");  // a text box's text is no caption
  w.setBuddyLabel(box, "Company &Name:");
  Control& b = w.add("cmdprint", ControlKind::Button);
  b.setCaption("Print &Selected Job");
  EXPECT_EQ(w.find("opt(1)"), &opt[1]);
  EXPECT_EQ(w.find("Opt1"), &opt[1]);
  EXPECT_EQ(w.find("Print Selected Job"), &b);
  EXPECT_EQ(w.find("Company Name:"), &box);
  EXPECT_EQ(w.find("nothing"), nullptr);
  EXPECT_THROW(w.get("nothing"), ScriptError);
  EXPECT_THROW(opt[7], ScriptError);
}

TEST(Colour, TextIsHexOrWindow) {
  EXPECT_EQ(colours::kOrange.text(), "#FF8000");
  EXPECT_EQ(colours::kLightBlue.text(), "#C0C0FF");
  EXPECT_EQ(Colour::systemWindow().text(), "window");
}

}  // namespace
}  // namespace tubrix
