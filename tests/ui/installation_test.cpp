// The installation entries: location, underground tubing advice and the
// digit check of the numeric entries.
#include <gtest/gtest.h>

#include "ui/frmstyle.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix {
namespace {

using test::MainWindowTest;
using Strings = std::vector<std::string>;

// Every change of the location and of the length entries runs the entry
// checks, which ask for a capacity while none is chosen; these tests look at
// the other messages.
Strings withoutCapacityRequests(const Strings& all) {
  // Only the exact capacity request is dropped. Every other message keeps its place and any
  // repeats, so the tests still compare the rest in full.
  Strings out;
  for (const auto& m : all)
    if (m != "Please select Model") out.push_back(m);
  return out;
}

// Each location maps to design().unitLocation as Below 1, Above 2 and Horizontal 3, and each has
// its own picture file. A horizontal unit has no vertical entry, so that entry is emptied and
// disabled. Choosing Above enables it again but does not bring the old value back.
TEST_F(MainWindowTest, LocationSetsPictureAndVerticalEntry) {
  FrmStyle& f = open();
  Control& location = f.cmb2[0];
  // The value is set quietly, so the only thing that can empty it is the location change below.
  f.calD[2].setTextQuiet("12");
  location.userChoose(location.findItem("Horizontal"));
  EXPECT_EQ(design().unitLocation, 3);
  EXPECT_EQ(f.FXIwork.picture(), dataFile("xla3.bmp"));
  EXPECT_EQ(f.calD[2].text(), "");
  EXPECT_FALSE(f.calD[2].enabled());

  location.userChoose(location.findItem("Above"));
  EXPECT_EQ(design().unitLocation, 2);
  EXPECT_EQ(f.FXIwork.picture(), dataFile("xla2.bmp"));
  EXPECT_TRUE(f.calD[2].enabled());
  EXPECT_EQ(f.calD[2].text(), "");

  location.userChoose(location.findItem("Below"));
  EXPECT_EQ(design().unitLocation, 1);
  EXPECT_EQ(f.FXIwork.picture(), dataFile("xla1.bmp"));

  // A typed text that is none of the three is a horizontal installation.
  location.userType("Beside");
  // The typed text goes through the same path as a choice and falls to 3, so the vertical entry is
  // disabled once more.
  EXPECT_EQ(design().unitLocation, 3);
  EXPECT_FALSE(f.calD[2].enabled());
  EXPECT_EQ(withoutCapacityRequests(messages()), Strings{});
}

// With a commercial model chosen, a new location empties the four commercial result boxes and the
// capacity label. The commercial frame itself stays shown.
TEST_F(MainWindowTest, LocationChangeClearsCommercialResults) {
  FrmStyle& f = open();
  chooseModel(f, "Titan", "VT120D");
  // Filling quietly keeps the entry checks from running before the location change does.
  for (int i : {15, 16, 18, 19}) f.txtin[i].setTextQuiet("x");
  f.lblComCap.setCaption("12 BTUH (Ht.)");
  f.cmb2[0].userChoose(f.cmb2[0].findItem("Below"));
  for (int i : {15, 16, 18, 19}) EXPECT_EQ(f.txtin[i].text(), "") << i;
  EXPECT_EQ(f.lblComCap.caption(), "");
  EXPECT_TRUE(f.frmcomm.visible());
}

// When units is 2, the test calls setDefaults(2, 1, 1, 1, 1) before opening the window, and the
// expected advice for those rows is the metre text.
struct UndergroundCase {
  const char* brand;
  int units;
  const char* entry;
  const char* advice;  // empty: none
};

class UndergroundTubing : public MainWindowTest,
                          public ::testing::WithParamInterface<UndergroundCase> {};

// The rows put the feet limit at 15 itself (14.9 is silent, 15 is advised). They put the metre
// limit between 4.57 and 4.58. Both apply to the distance typed into calD[0].
TEST_P(UndergroundTubing, AdviceFromFifteenFeet) {
  const UndergroundCase& c = GetParam();
  if (c.units == 2) setDefaults(2, 1, 1, 1, 1);
  FrmStyle& f = open(c.brand);
  // Messages from opening the window are dropped, so only those caused by the typed entry are
  // compared.
  forgetMessages();
  f.calD[0].userType(c.entry);
  if (*c.advice) {
    // ASSERT stops the test here, so messages[0] below is only read when exactly one message came.
    ASSERT_EQ(messages(), Strings{c.advice});
    EXPECT_EQ(ports.messages[0].icon, MsgIcon::Information);
  } else {
    EXPECT_EQ(messages(), Strings{});
  }
  EXPECT_EQ(f.calD[0].text(), c.entry);  // the entry keeps its value
}

const char kVelmarFeet[] =
    "Please contact your Velmar Sales Representative for underground tubing longer than 15 ft.";
const char kVelmarMetres[] =
    "Please contact your Velmar Sales Representative for underground tubing longer than 4.5 m.";
const char kOstrelFeet[] =
    "Please contact your Ostrel Sales Representative for underground tubing longer than 15 ft.";
const char kOstrelMetres[] =
    "Please contact your Ostrel Sales Representative for underground tubing longer than 4.5 m.";

// The last row opens with an empty brand and still expects the second brand's text.
INSTANTIATE_TEST_SUITE_P(Cases, UndergroundTubing,
                         ::testing::Values(UndergroundCase{"Velmar", 1, "15", kVelmarFeet},
                                           UndergroundCase{"Velmar", 1, "14.9", ""},
                                           UndergroundCase{"Velmar", 2, "4.57", ""},
                                           UndergroundCase{"Velmar", 2, "4.58", kVelmarMetres},
                                           UndergroundCase{"Ostrel", 1, "40", kOstrelFeet},
                                           UndergroundCase{"Ostrel", 2, "5", kOstrelMetres},
                                           // an unknown brand value is served as the second brand
                                           UndergroundCase{"", 1, "15", kOstrelFeet}));

// Leaving txtin[i] checks the text of calD[i] at the same index. A decimal point, a minus sign or
// a trailing space clears the entry and shows "Please Enter a Number ". Digits only, or an empty
// entry, stay untouched and silent.
TEST_F(MainWindowTest, DigitCheckWhenAResultFieldLosesTheFocus) {
  FrmStyle& f = open();
  struct Case {
    int index;
    const char* entry;
    bool cleared;
  };
  for (const Case& c : {Case{1, "12.5", true}, Case{1, "125", false}, Case{2, "-3", true},
                        Case{3, "2 ", true}, Case{4, "", false}, Case{4, "7", false}}) {
    forgetMessages();
    f.calD[c.index].setTextQuiet(c.entry);
    f.txtin[c.index].userLeave();
    EXPECT_EQ(f.calD[c.index].text(), c.cleared ? "" : c.entry) << c.entry;
    EXPECT_EQ(withoutCapacityRequests(messages()),
              c.cleared ? Strings{"Please Enter a Number "} : Strings{})
        << c.entry;
  }
}

// Leaving after the length entry calD[1] empties the commercial results even when the value passes
// the check. Leaving after the elbow entry calD[3] leaves them as they were.
TEST_F(MainWindowTest, DigitCheckClearsCommercialResultsForLengthAndLift) {
  FrmStyle& f = open();
  chooseModel(f, "Titan", "VT120D");
  auto fill = [&] {
    for (int i : {15, 16, 18, 19}) f.txtin[i].setTextQuiet("x");
    f.lblComCap.setCaption("x");
  };
  fill();
  f.calD[3].setTextQuiet("4");
  f.txtin[3].userLeave();  // an elbow entry: the results stay
  EXPECT_EQ(f.txtin[15].text(), "x");
  f.calD[1].setTextQuiet("100");
  f.txtin[1].userLeave();  // a good length still clears them
  for (int i : {15, 16, 18, 19}) EXPECT_EQ(f.txtin[i].text(), "") << i;
  EXPECT_EQ(f.lblComCap.caption(), "");
  EXPECT_EQ(f.calD[1].text(), "100");
}

}  // namespace
}  // namespace tubrix
