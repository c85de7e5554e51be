// Optional line sizing: the figures of the last calculation for other sizes,
// the two passes of the warnings, charge, accessories and the variable-speed
// option limits.
#include <gtest/gtest.h>

#include "sizing_fixture.h"

namespace tubrix::test {
namespace {

class Optional : public SizingTest {
 protected:
  // R-22, 24000 BTUH, 50 ft, 10 ft below, two short and one long elbow
  // (the run of the Calculate tests).
  void calculateR22(const char* compressor = "R", const char* unitType = "AC",
                    const char* where = "Below") {
    manual("22", "24000", compressor, unitType);
    location(where);
    entries("50", "10", "2", "1");
    calculate();
    ASSERT_TRUE(f->vbtsize.enabled());
  }
  void evaluate(int liquid, int suction) {
    f->vbtsize.userClick();
    ASSERT_TRUE(f->pctoptional.visible());
    if (liquid) f->optliq[liquid].userClick();
    if (suction) f->optsuct[suction].userClick();
    ports.messages.clear();
    f->vaBtn11.userClick();
  }
  void markCurrent(bool liquid, int position) {
    auto& st = sizing::sizingState(*app);
    (liquid ? st.liquidCurrent : st.vaporCurrent)[static_cast<size_t>(position - 1)] = true;
  }
};

TEST_F(Optional, OtherSizesWithTheirFigures) {
  calculateR22();
  // 3/8 in: 0.63 x 4.66 + 5 = 7.9358; 5/8 in: 0.65 x 8.1 = 5.265, loss
  // 24000 x 0.4 x 8.1 x 0.01 = 777.6; charge 0.35 x 3.77 + 0.35 x 0.25 = 1.407.
  evaluate(3, 3);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(txt(10).text(), "3/8 in");
  EXPECT_EQ(txt(13).text(), "7.9");
  EXPECT_EQ(txt(10).back(), colours::kWhite);
  EXPECT_EQ(txt(11).text(), "5/8 in");
  EXPECT_EQ(txt(14).text(), "5.3");
  EXPECT_EQ(txt(14).back(), colours::kOrange);
  EXPECT_EQ(f->txtoptcomment.text(), "PSI Drop is Very High");
  EXPECT_EQ(f->lbloptcap.text(), "778 BTUH (Ht.)");
  EXPECT_EQ(txt(12).text(), "1.41 lbs.");
  EXPECT_EQ(txt(3).text(), "N/A");
  EXPECT_EQ(d().additionalChargeText, vb::str(static_cast<double>(d().liquidChargeLbs[2]) +
                                              static_cast<double>(d().vaporChargeLbs.floatAt(0))));
  EXPECT_EQ(f->rtboptacc.text(), "");
  // The recommended sizing stays as it was.
  EXPECT_EQ(txt(5).text(), "5/16 in");
}

TEST_F(Optional, MissingSelectionsAreAskedFor) {
  calculateR22();
  evaluate(3, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Please enter Suction Line Size"});
  evaluate(0, 4);
  EXPECT_EQ(messages(), std::vector<std::string>{"Please enter Liquid Line"});
}

// Elbow counts are whole numbers 0 to 99, in Calculate and in the optional
// sizing alike; -5 used to shrink the vapor line, 1e308 to print no sizes.
TEST_F(Optional, ElbowCountsOutsideZeroToNinetyNineAreRefused) {
  const char* refused[] = {"-5", "1e308", "2.5", "100"};
  for (const char* bad : refused) {
    SCOPED_TRACE(bad);
    manual("22", "24000", "R", "AC");
    location("Below");
    entries("50", "10", bad, "1");
    txt(5).setText("");
    calculate();
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Short Elbows Must Be A Whole Number From 0 To 99!"});
    EXPECT_EQ(f->focused(), &f->calD[3]);
    EXPECT_EQ(txt(5).text(), "") << "no size from a refused count";

    calculateR22();
    f->calD[4].userType(bad);
    evaluate(3, 3);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Long Elbows Must Be A Whole Number From 0 To 99!"});
    EXPECT_EQ(f->focused(), &f->calD[4]);
    EXPECT_EQ(txt(14).text(), "");
  }
  for (const char* good : {"", "0", "99"}) {
    SCOPED_TRACE(good);
    manual("22", "24000", "R", "AC");
    location("Below");
    entries("50", "10", good, good);
    calculate();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_NE(txt(5).text(), "");
  }
}

TEST_F(Optional, FinalEvaluationJudgesTheShownDrop) {
  calculateR22();
  // R-22 10.02 psi: over 10 in the first pass ("---", red), "10.0" as shown: orange.
  d().vaporDropAt(4) = 10.02f;
  evaluate(2, 4);
  EXPECT_EQ(txt(14).text(), "10.0");
  EXPECT_EQ(txt(11).text(), "---");
  EXPECT_EQ(txt(14).back(), colours::kOrange);
  EXPECT_EQ(f->txtoptcomment.text(), "PSI Drop is Very High");
  EXPECT_EQ(f->lbloptcap.text(), "310 BTUH (Ht.)");
}

TEST_F(Optional, R410ATwelvePsiTurnsRedInTheFinalPass) {
  manual("410a", "24000", "R");
  location("Below");
  entries("50", "10");
  calculate();
  d().vaporDropAt(4) = 12.0f;
  evaluate(3, 4);
  EXPECT_EQ(txt(14).text(), "12.0");
  EXPECT_EQ(txt(14).back(), colours::kRed);
  EXPECT_EQ(f->txtoptcomment.text(), "PSI Drop is Very High");
  EXPECT_EQ(txt(11).text(), "3/4 in");
  EXPECT_EQ(f->lbloptcap.text(), "");
}

TEST_F(Optional, SizesWithoutFiguresLeaveTheirFields) {
  calculateR22();
  evaluate(3, 3);
  // Suction 3/8 in and 2 1/8 in have no figures: empty fields, no vapor charge.
  evaluate(3, 1);
  EXPECT_EQ(txt(11).text(), "");
  EXPECT_EQ(txt(14).text(), "");
  EXPECT_EQ(f->lbloptcap.text(), " BTUH (Ht.)");
  EXPECT_EQ(txt(12).text(), "1.32 lbs.");  // the 3/8 in liquid charge only
  // Liquid 7/8 in and above keep what the fields showed.
  evaluate(8, 3);
  EXPECT_EQ(txt(10).text(), "3/8 in");
  EXPECT_EQ(txt(13).text(), "7.9");
  EXPECT_EQ(txt(12).text(), ".09 lbs.");  // the 5/8 in vapor charge only
  // A size the tables of these tons have no figure for is marked, never left
  // blank on white (1 1/8 in is no size of the 2-ton R-22 selector; a model's
  // range can offer such a size).
  evaluate(2, 6);
  EXPECT_EQ(txt(11).text(), "---");
  EXPECT_EQ(txt(14).text(), "NA");
  EXPECT_EQ(txt(14).back(), colours::kRed);
  EXPECT_EQ(txt(11).back(), colours::kRed);
  EXPECT_EQ(f->txtoptcomment.text(), "Not recommended - High PSI Drop");
  EXPECT_EQ(f->txtoptcomment.back(), colours::kRed);
  EXPECT_EQ(f->lbloptcap.text(), "");
  EXPECT_EQ(txt(13).text(), "13.4");      // 5/16 in keeps its own figure
  EXPECT_EQ(txt(12).text(), ".85 lbs.");  // the 5/16 in liquid charge only
}

TEST_F(Optional, FiftyFeetRuleAlsoForASizeTheRunDidNotReach) {
  // Two compressors on an R-410A heat pump: 3/4 in at 2 tons and 7/8 in at 5
  // tons are limited to 50 ft whatever their drop, also when the last Calculate
  // has no figure for them (here it stopped at the 200 ft limit).
  struct Case {
    const char* capacity;
    int liquid;  // a liquid line within its limit (3/8 in at 2 tons, 1/2 in at 5)
    int suction;
    const char* comment;
  };
  for (const Case& c : {Case{"24000", 3, 4, "Max 50 ft. for 3/4in."},
                        Case{"60000", 4, 5, "Max 50 ft. for 7/8in."}}) {
    SCOPED_TRACE(c.capacity);
    manual("410a", c.capacity, "S", "HP");
    location("Below");
    entries("60", "10");
    calculate();
    entries("250", "10");
    calculate();
    ASSERT_EQ(messages().back(),
              "Maximum Linear Length is 200 Ft., Contact Application Engineering For Lengths "
              "Over 200 Ft.");
    d().dualCompressorResidential = 1;
    ASSERT_FALSE(sizing::sizingState(*app).vaporCurrent[static_cast<size_t>(c.suction - 1)]);
    evaluate(c.liquid, c.suction);
    EXPECT_EQ(txt(11).text(), "---");
    EXPECT_EQ(txt(14).text(), "NA");
    EXPECT_EQ(txt(11).back(), colours::kRed);
    EXPECT_EQ(txt(14).back(), colours::kRed);
    EXPECT_EQ(f->txtoptcomment.text(), c.comment);
    EXPECT_EQ(f->txtoptcomment.back(), colours::kRed);
    EXPECT_EQ(f->lbloptcap.text(), "");
    d().dualCompressorResidential = 0;
  }
}

TEST_F(Optional, TwoCompressorHeatPumpOverFiftyFeet) {
  manual("410a", "24000", "S", "HP");
  location("Below");
  entries("60", "10");
  calculate();
  d().dualCompressorResidential = 1;
  markCurrent(true, 3);
  markCurrent(false, 4);
  evaluate(3, 4);
  EXPECT_EQ(txt(11).text(), "---");
  EXPECT_EQ(txt(14).text(), "NA");
  EXPECT_EQ(f->txtoptcomment.text(), "Max 50 ft. for 3/4in.");
  EXPECT_EQ(f->txtoptcomment.back(), colours::kRed);
  EXPECT_EQ(f->lbloptcap.text(), "");
  // At 50 ft the bands apply.
  d().linearLengthFt = "50";
  evaluate(3, 4);
  EXPECT_EQ(txt(11).text(), "3/4 in");
}

TEST_F(Optional, SubcoolerOfTheOptionalLiquidLine) {
  // R-22 heat pump above, 2 tons, 150 ft with 30 short elbows: 1/4-1/2 = 150 + 141 =
  // 291 ft, lift +10: 5/16 in 2.91 x 13.26 + 5 = 43.5866 (load 0.0971428 x 8.5866 x 360
  // = 300.3, band 1).
  manual("22", "24000", "R", "HP");
  location("Above");
  entries("150", "10", "30", "0");
  calculate();
  evaluate(2, 5);
  EXPECT_EQ(txt(13).text(), "43.6");
  EXPECT_EQ(d().optionalSubcoolerItem, "1. Subcooler Required!\r\nCap Tube Size = 30\" x .042\"");
  // Reciprocating over 80 ft: sump heat and indoor TXV, numbered after the subcooler.
  EXPECT_EQ(f->rtboptacc.text(),
            "1. Subcooler Required!\r\nCap Tube Size = 30\" x .042\"\r\n"
            "2. Sump Heat\r\n3. Indoor TXV\r\n");
  EXPECT_EQ(f->txtoptcomment.text(), " Please note Subcooler Required!");
  EXPECT_EQ(f->txtoptcomment.back(), colours::kYellow);
  EXPECT_EQ(txt(13).back(), colours::kYellow);
}

TEST_F(Optional, MetricPresentation) {
  units(true);
  manual("22", "7.0296", "S");
  location("Below");
  entries("15.24", "3.048", "2", "1");
  calculate();
  evaluate(3, 3);
  EXPECT_EQ(txt(10).text(), "9.53 mm");
  EXPECT_EQ(txt(13).text(), vb::str(7.9 * 6.894757));
  EXPECT_EQ(txt(11).text(), "15.88 mm");
  EXPECT_EQ(txt(14).text(), vb::str(5.3 * 6.894757));
  EXPECT_EQ(f->txtoptcomment.text(), "KLP Drop is Very High");
  EXPECT_EQ(f->lbloptcap.text(), "0.23 KW");  // 778 / 3413
  EXPECT_EQ(txt(12).text(), ".64 klg");       // 1.40699... x .4535924
  EXPECT_EQ(f->rtboptacc.text(),
            "1. Sump Heat\r\n"
            "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"
            "    Sump Heat and TXV required if system charge exceeds 5.44 klgs.\r\n"
            "\r\n"
            "2. Indoor TXV\r\n");
}

TEST_F(Optional, VariableSpeedOptionLimits) {
  // Aerivo AC 3 tons: option 2 is 5/16 in liquid and 3/4 in vapor up to 35 ft and 20 ft.
  model("AC", "Velmar Aerivo AC", "VAC30-K3");
  location("Below");
  entries("40", "10");
  calculate();
  f->vbtsize.userClick();
  ports.messages.clear();
  f->optliq[2].userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].text, "Maximum line length is 35 ft. using a 5/16 in. liquid line!");
  EXPECT_EQ(ports.messages[0].title, "Error!");
  EXPECT_EQ(ports.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_FALSE(f->optliq[2].checked());
  f->optsuct[4].userClick();
  EXPECT_EQ(ports.messages.back().text, "Maximum line length is 35 using a 3/4 vapor line!");
  EXPECT_FALSE(f->optsuct[4].checked());
  // Within its limits an option stays chosen.
  ports.messages.clear();
  f->optliq[3].userClick();
  EXPECT_TRUE(ports.messages.empty());
  EXPECT_TRUE(f->optliq[3].checked());

  entries("30", "25");
  calculate();
  f->vbtsize.userClick();
  f->optliq[2].userClick();
  EXPECT_EQ(ports.messages.back().text,
            "Maximum tical change is 20 ft. using a 5/16 in. liquid line!");
}

TEST_F(Optional, VariableSpeedOptionLimitsInMetric) {
  units(true);
  model("AC", "Velmar Aerivo AC", "VAC30-K3");
  location("Below");
  entries("12.2", "3");
  calculate();
  f->vbtsize.userClick();
  ports.messages.clear();
  f->optliq[2].userClick();
  EXPECT_EQ(ports.messages.back().text,
            "Maximum line length is 11 m. using a 7.94 mm liquid line!");
}

}  // namespace
}  // namespace tubrix::test

namespace tubrix::test {
namespace {

// What the optional evaluation shows of the chosen sizes.
struct Shown {
  std::string liquidSize, liquidDrop, vaporSize, vaporDrop, loss, comment;
  Colour liquidBack, vaporBack, commentBack;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.liquidSize << " " << s.liquidDrop << " | " << s.vaporSize << " " << s.vaporDrop << " | "
      << s.loss << " | " << s.comment;
}

class OptionalOnDemand : public Optional {
 protected:
  Shown shown() {
    return Shown{txt(10).text(), txt(13).text(),      txt(11).text(),
                 txt(14).text(), f->lbloptcap.text(), f->txtoptcomment.text(),
                 txt(13).back(), txt(14).back(),      f->txtoptcomment.back()};
  }
  bool current(bool liquid, int position) {
    auto& st = sizing::sizingState(*app);
    return (liquid ? st.liquidCurrent : st.vaporCurrent)[static_cast<size_t>(position - 1)];
  }
};

TEST_F(OptionalOnDemand, AStoppedVariableSpeedRunIsFiguredFromTheEntries) {
  // Variable speed over its rated length: the run stops before any figure and
  // sends the user to the optional sizing, which figures the chosen sizes from
  // the entries, not from the earlier 40 ft run.
  model("AC", "Velmar Aerivo AC", "VAC30-K3");
  location("Below");
  entries("40", "10", "2", "1");
  calculate();
  entries("120", "10", "2", "1");
  calculate();
  ASSERT_FALSE(messages().empty());
  ASSERT_EQ(messages().back(),
            "Maximum Linear Length is 100 Ft. for rated line size, please check optonal line "
            "sizes or contact Application Engineering. ");
  ASSERT_TRUE(f->vbtsize.enabled());

  // Totals 133 (up to 1/2 in) and 135 (5/8 in). 3/8: 1.33 x 10.1 + 10 x .43 = 17.733;
  // 5/8: 1.35 x 11.7 = 15.795, red, and variable speed keeps the size. (At 120 ft
  // the model's option limits leave only these two sizes.)
  ASSERT_FALSE(current(true, 3));
  ASSERT_FALSE(current(false, 3));
  evaluate(3, 3);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  const Colour W = colours::kWhite, R = colours::kRed;
  const Shown stopped{"3/8 in", "17.7", "5/8 in", "15.8", "", "PSI Drop is Very High", W, R, R};
  EXPECT_EQ(shown(), stopped);

  // The same line described by hand: Calculate evaluates both sizes, and the
  // optional sizing shows the same numbers from its figures.
  manual("410a", "36000", "S");
  location("Below");
  entries("120", "10", "2", "1");
  calculate();
  ASSERT_TRUE(current(true, 3));
  ASSERT_TRUE(current(false, 3));
  EXPECT_EQ(vb::format(d().liquidDropAt(3), "###.0"), stopped.liquidDrop);
  EXPECT_EQ(vb::format(d().vaporDropAt(3), "###.0"), stopped.vaporDrop);
  evaluate(3, 3);
  EXPECT_EQ(txt(13).text(), stopped.liquidDrop);
  EXPECT_EQ(txt(14).text(), stopped.vaporDrop);
  EXPECT_EQ(txt(14).back(), R);
}

TEST_F(OptionalOnDemand, ASizeOfTheModelsRangeWithoutAFigureIsMarked) {
  // The 3-ton model's liquid range reaches 1/2 in, a size the 3-ton liquid
  // table has no figure for.
  model("AC", "Velmar Aerivo AC", "VAC30-K3");
  location("Below");
  entries("30", "10");
  calculate();
  ASSERT_TRUE(f->optliq[4].enabled());
  evaluate(4, 5);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(txt(10).text(), "---");
  EXPECT_EQ(txt(13).text(), "NA");
  EXPECT_EQ(txt(10).back(), colours::kRed);
  EXPECT_EQ(txt(13).back(), colours::kRed);
  EXPECT_EQ(f->txtoptcomment.text(), "Not recommended - High PSI Drop");
  EXPECT_EQ(f->txtoptcomment.back(), colours::kRed);
  // 7/8 in keeps its figure of the run: 0.3 x 1.9 = .57, loss 36000 x .05 x 1.9 x .006.
  EXPECT_EQ(txt(11).text(), "7/8 in");
  EXPECT_EQ(txt(14).text(), ".6");
  EXPECT_EQ(f->lbloptcap.text(), "21 BTUH (Ht.)");
  // No liquid size, no liquid charge (the variable-speed charge is per liquid size).
  EXPECT_EQ(txt(12).text(), ".00 lbs.");
}

TEST_F(OptionalOnDemand, VaporSizesOfARunEndedByTheLiquidStep) {
  // A run that the 4-ton rule ends after the liquid step leaves no vapor
  // figure current. The elbow counts a user can enter no longer reach that
  // rule, so the state it leaves is made here: a full run, its vapor figures
  // then no longer current.
  manual("410a", "48000", "S");
  location("Below");
  entries("80", "25", "99", "99");
  d().scroll2Step = kTrue;
  d().compressorType = "2S";
  calculate();
  sizing::sizingState(*app).vaporCurrent.fill(false);
  std::vector<Shown> onDemand;
  for (int suction : {4, 5}) {
    ASSERT_FALSE(current(false, suction));
    evaluate(4, suction);
    onDemand.push_back(shown());
  }
  // 3/4: 80 + 99 x 6.5 + 99 x 4.5 = 1169 ft, 11.69 x 7.4 = 86.506; 7/8: 80 + 99 x 7.8
  // + 99 x 5.3 = 1377 ft, 13.77 x 3.2 = 44.064. Both far over 15: red, no capacity
  // loss shown. 1/2 in liquid: 8.62 x 3.4 + 10.75 = 40.058.
  EXPECT_EQ(onDemand[0].liquidDrop, "40.1");
  EXPECT_EQ(onDemand[0].vaporDrop, "86.5");
  EXPECT_EQ(onDemand[1].vaporDrop, "44.1");
  EXPECT_EQ(onDemand[1].vaporBack, colours::kRed);
  EXPECT_EQ(onDemand[1].vaporSize, "---");

  // A single-stage scroll with the same lines goes on to the vapor selection,
  // which evaluates both sizes: the optional sizing shows the same.
  d().scroll2Step = kFalse;
  d().compressorType = "S";
  calculate();
  for (int i = 0; i < 2; ++i) {
    int suction = 4 + i;
    ASSERT_TRUE(current(false, suction));
    evaluate(4, suction);
    EXPECT_EQ(shown(), onDemand[static_cast<size_t>(i)]) << suction;
    EXPECT_EQ(txt(14).text(), vb::format(d().vaporDropAt(suction), "###.0"));
  }
}

}  // namespace
}  // namespace tubrix::test
