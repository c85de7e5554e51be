/*
 * Checks the content of the built report documents rather than their layout. The ReportTest
 * fixture supplies app, main, ports and helpers. A test usually calls residential() to fill the
 * main form, changes a few inputs, builds the installation report from the form or the piping
 * report from stored Records, then looks up a frame by heading with frameOf. frameTexts gives the
 * frame's rows as "label=value" strings, and has and hasPrefix test them; a label that is dropped
 * leaves just "=value". Many tests apply one rule to both the form and stored records, so the two
 * builders can be checked against each other. Brand notices, the dealer logo and the job list's
 * sections, serialised as JSON, are covered as well.
 */
#include <gtest/gtest.h>

#include "reports/db_reports.h"
#include "reports/installation_report.h"
#include "reports/notices.h"
#include "reports/report_fixture.h"
#include "reports/report_parts.h"

namespace tubrix::test {

using report::Record;

// Clears txtin[10], the option 2 liquid size, so the whole option 2 group is hidden. The frame
// still keeps its nameplate, total and capacity-loss value, and drops only the liquid size and
// liquid drop rows.
TEST_F(ReportTest, OptionTwoWithoutLiquidSizeHidesItsGroupButKeepsNameplateAndTotal) {
  residential();
  main->txtin[10].setTextQuiet("");
  auto doc = report::buildInstallationReport(app, *main);
  const auto& two = frameOf(*doc, "Option 2 Sizing");
  // shown is false but the frame and its texts still exist, so its rows can be inspected.
  EXPECT_FALSE(two.shown);
  auto texts = frameTexts(two);
  EXPECT_TRUE(has(texts, "Name Plate Charge:=5 lbs 4 oz"));
  EXPECT_TRUE(has(texts, "Total Charge:=6 lbs 9 oz"));
  EXPECT_TRUE(has(texts, "=0.5%"));  // capacity loss value without its label
  EXPECT_FALSE(hasPrefix(texts, "Liquid Line Size:"));
  EXPECT_FALSE(hasPrefix(texts, "Liquid Line Drop:"));
  EXPECT_TRUE(has(texts, "[Sight glass]"));

  // With a liquid size back in place, rebuilding shows the frame, its liquid rows and the
  // accessories joined to their label.
  main->txtin[10].setTextQuiet("1/2");
  doc = report::buildInstallationReport(app, *main);
  texts = frameTexts(frameOf(*doc, "Option 2 Sizing"));
  EXPECT_TRUE(frameOf(*doc, "Option 2 Sizing").shown);
  EXPECT_TRUE(has(texts, "Liquid Line Size:=1/2"));
  EXPECT_TRUE(has(texts, "Liquid Line Drop:=1.1 psi."));
  EXPECT_TRUE(has(texts, "Required Accessories:[Sight glass]"));
}

// A length changed after the calculation takes its results away: the report
// prints the new length beside empty results, never beside the old ones.
TEST_F(ReportTest, ResultsOfEarlierInputsAreNotPrinted) {
  residential();
  // Typing a new length into calD[1] after residential() counts as a changed input, and that
  // discards the earlier results.
  main->calD[1].userType("95");
  auto doc = report::buildInstallationReport(app, *main);
  // The size label is still printed, with an empty value.
  EXPECT_TRUE(has(frameTexts(frameOf(*doc, "Option 1 Sizing")), "Liquid Line Size:="));
  EXPECT_FALSE(frameOf(*doc, "Option 2 Sizing").shown);
  for (const char* heading : {"Option 1 Sizing", "Option 2 Sizing"}) {
    const auto texts = frameTexts(frameOf(*doc, heading));
    // None of these fragments of the earlier sizes, charges, percentages or accessories may appear
    // in any row of either option.
    for (const auto& t : texts)
      for (const char* old : {"3/8", "7/8", "1/2", "1 1/8", "13 oz", "21 oz", "%", "Recommended",
                              "Optional", "drier", "Sight glass"})
        EXPECT_EQ(t.find(old), std::string::npos) << heading << ": " << t;
  }
}

// A 454B system gets its refrigerant name and a room-check row built from txtroom, cmbmount and
// lblroom. The leak-detection row appears only once lblmitig has figures. A ducted mounting adds
// the lowest opening in feet. Switching back to 410a removes the room row.
TEST_F(ReportTest, A2lSystemNamesItsRefrigerantAndPrintsTheRoomCheck) {
  residential();
  app.design().refrigerant = "454B";
  main->txtroom.setTextQuiet("150");
  main->cmbmount.setTextQuiet("Ceiling");
  // The caption's "\r\n" line break becomes "; " in the printed value, as the expected text shows.
  main->lblroom.setCaption(
      "Max. charge for this room: 9.9 lbs.\r\nSmallest room for this charge: 127 sq. ft.");
  main->lblroom.setVisible(true);
  auto texts =
      frameTexts(frameOf(*report::buildInstallationReport(app, *main), "System Information"));
  EXPECT_TRUE(has(texts, "Refrigerant Type:=R-454B"));
  EXPECT_TRUE(has(texts,
                  "Room Charge Limit:=150 sq. ft., Ceiling mounting: Max. charge for this room: "
                  "9.9 lbs.; Smallest room for this charge: 127 sq. ft."));
  EXPECT_FALSE(hasPrefix(texts, "With Leak Detection:")) << "no figures entered";

  // A ducted unit names its opening; the leak-detection result has its own row.
  main->cmbmount.setTextQuiet("Ducted");
  // The opening is printed as "1 ft." for unit system 1.
  main->txtopening.setTextQuiet("1");
  main->lblmitig.setCaption(
      "Min. room area: 107.42 sq. ft. (entered 100: below the minimum)\r\nMin. airflow: 582.75 "
      "cfm");
  texts = frameTexts(frameOf(*report::buildInstallationReport(app, *main), "System Information"));
  EXPECT_TRUE(
      hasPrefix(texts, "Room Charge Limit:=150 sq. ft., Ducted mounting, lowest opening 1 ft.: "));
  EXPECT_TRUE(has(texts,
                  "With Leak Detection:=Min. room area: 107.42 sq. ft. (entered 100: below the "
                  "minimum); Min. airflow: 582.75 cfm"));

  // Both the refrigerant and lblroom's visibility change before the room row is checked as gone.
  app.design().refrigerant = "410a";
  main->lblroom.setVisible(false);
  texts = frameTexts(frameOf(*report::buildInstallationReport(app, *main), "System Information"));
  EXPECT_TRUE(has(texts, "Refrigerant Type:=R-410A"));
  EXPECT_FALSE(hasPrefix(texts, "Room Charge Limit:"));
}

// The piping report prints both stored checks of an A2L system, in metres
// for an S-I system; other refrigerants print neither.
TEST_F(ReportTest, PipingReportPrintsTheStoredA2lChecks) {
  // Type "32" with Lang "2" gives metric units: "sq. m" for the room and "m" for the opening.
  Record r{{"type", "32"},
           {"Lang", "2"},
           {"roomarea", "14"},
           {"mount", "Ducted"},
           {"opening", "0.3"},
           {"roomcheck", "Release height used: 0.60 m\r\nMax. charge for this room: 1.09 kg"},
           {"mitigcheck", "Min. room area: 9.99 sq. m\r\nMin. airflow: 990.99 cu. m/h"}};
  auto texts = frameTexts(frameOf(*report::buildPipingReport(app, {r}), "System Information"));
  EXPECT_TRUE(has(texts,
                  "Room Charge Limit:=14 sq. m, Ducted mounting, lowest opening 0.3 m: Release "
                  "height used: 0.60 m; Max. charge for this room: 1.09 kg"));
  EXPECT_TRUE(
      has(texts, "With Leak Detection:=Min. room area: 9.99 sq. m; Min. airflow: 990.99 cu. m/h"));
  // With 410a, both rows disappear even though the check texts are still stored in the record.
  r["type"] = "410a";
  texts = frameTexts(frameOf(*report::buildPipingReport(app, {r}), "System Information"));
  EXPECT_FALSE(hasPrefix(texts, "Room Charge Limit:"));
  EXPECT_FALSE(hasPrefix(texts, "With Leak Detection:"));
}

// A commercial design takes option 1's sizes and drops from txtin[19], [18], [15] and [16], the
// nameplate from txtin[4] and the capacity loss from lblComCap. Additional and total charge print
// as NA. Option 2 then has an empty drop row and no nameplate or total rows.
TEST_F(ReportTest, CommercialPrintsNAChargesAndHidesOptionTwoCharges) {
  residential();
  app.design().isCommercial = kTrue;
  main->txtin[19].setTextQuiet("5/8");
  main->txtin[18].setTextQuiet("1 3/8");
  main->txtin[15].setTextQuiet("2.5");
  main->txtin[16].setTextQuiet("1.75");
  main->txtin[4].setTextQuiet("12 lbs");
  main->lblComCap.setCaption("2%");
  auto doc = report::buildInstallationReport(app, *main);
  auto one = frameTexts(frameOf(*doc, "Option 1 Sizing"));
  for (const char* s :
       {"Liquid Line Size:=5/8", "Vapor Line Size:=1 3/8", "Liquid Line Drop:=2.5 psi.",
        "Vapor Line Drop:=1.75 psi.", "Additional Charge:=NA", "Total Charge:=NA",
        "Name Plate Charge:=12 lbs", "Capacity Loss:=2%"})
    EXPECT_TRUE(has(one, s)) << s;
  auto two = frameTexts(frameOf(*doc, "Option 2 Sizing"));
  EXPECT_TRUE(has(two, "Liquid Line Drop:="));  // no option 2 drops for commercial
  EXPECT_FALSE(hasPrefix(two, "Name Plate Charge:"));
  EXPECT_FALSE(hasPrefix(two, "Total Charge:"));
  // The residential 0.5% capacity loss is not carried into option 2.
  EXPECT_FALSE(hasPrefix(two, "Capacity Loss:=0.5%"));
}

// The installation report takes compressorCount from the design. The piping report derives the
// compressor and lineset texts from the stored mani and mcomp fields, so the same count reads
// differently in the two reports.
TEST_F(ReportTest, TwoCompressorsReadDifferentlyInTheTwoSystemReports) {
  residential();
  app.design().compressorCount = 2;
  auto doc = report::buildInstallationReport(app, *main);
  auto sys = frameTexts(frameOf(*doc, "System Information"));
  EXPECT_TRUE(has(sys, "# of Compressors:=2 Compressors"));
  EXPECT_TRUE(has(sys, "# of Linesets:=2 Linesets are Required"));
  EXPECT_TRUE(has(sys, "Manifolded Compressors:=No"));

  struct Case {
    const char* mani;
    const char* mcomp;
    const char* count;
    const char* linesets;
  };
  // mani "0" with mcomp "2" means two separate compressors and two linesets; mani "1" means
  // manifolded compressors sharing one lineset; empty fields mean a single compressor.
  for (const Case& c : {Case{"0", "2", "Dual Compressors", "2 Linesets are Required"},
                        Case{"1", "2", "2 - Manifolded Compressors", "1 Lineset will be Required"},
                        Case{"", "", "Single Compressor", "1 Lineset will be Required"}}) {
    Record r{{"mani", c.mani}, {"mcomp", c.mcomp}, {"Lang", "1"}};
    auto piping = report::buildPipingReport(app, {r});
    auto texts = frameTexts(frameOf(*piping, "System Information"));
    EXPECT_TRUE(has(texts, std::string("# of Compressors:=") + c.count)) << c.count;
    EXPECT_TRUE(has(texts, std::string("# of Linesets:=") + c.linesets)) << c.count;
  }
}

// Unit system 2 prints drops in "klp.", capacity in "kw" and lengths in "meters". The installation
// report formats its drops, while the piping report prints the stored text "3.456" as it is. An
// empty vertical change prints as "0 meters".
TEST_F(ReportTest, MetricDropsAreMaskedInTheInstallationReportOnly) {
  residential();
  app.design().unitSystem = 2;
  main->cmbtons.setTextQuiet("10.5444");
  auto doc = report::buildInstallationReport(app, *main);
  auto one = frameTexts(frameOf(*doc, "Option 1 Sizing"));
  EXPECT_TRUE(has(one, "Liquid Line Drop:=3.46 klp."));
  EXPECT_TRUE(has(one, "Vapor Line Drop:=1.2 klp."));
  auto sys = frameTexts(frameOf(*doc, "System Information"));
  EXPECT_TRUE(has(sys, "Capacity:=10.5444 kw"));
  EXPECT_TRUE(has(sys, "Linear Length:=50 meters"));
  EXPECT_TRUE(has(sys, "Vertical Change:=0 meters"));

  Record r{{"Lang", "2"}, {"rlpsi", "3.456"}, {"rspsi", "1.2"}, {"linear", "15"}, {"vert", ""}};
  auto piping = report::buildPipingReport(app, {r});
  auto p1 = frameTexts(frameOf(*piping, "Option 1 Sizing"));
  EXPECT_TRUE(has(p1, "Liquid Line Drop:=3.456 klp."));
  EXPECT_TRUE(has(p1, "Suction Line Drop:=1.2 klp."));
  auto ps = frameTexts(frameOf(*piping, "System Information"));
  EXPECT_TRUE(has(ps, "Vertical Change:=0 meters"));

  // Any other Lang leaves the stored texts alone.
  r["Lang"] = "";
  piping = report::buildPipingReport(app, {r});
  EXPECT_TRUE(has(frameTexts(frameOf(*piping, "Option 1 Sizing")), "Liquid Line Drop:=3.456"));
}

// Checks the design-temperature row, children[3] of System Information, in both reports. Yes gives
// "above", No gives "below" and no answer hides the line. For unit system 2 the Fahrenheit value
// is converted to one decimal: 115 gives (115 − 32) × 5 / 9 = 46.1, 95 gives 35, and 33.5 gives
// 0.83, printed as 0.8.
TEST_F(ReportTest, DesignTemperatureLineInFahrenheitAndCelsius) {
  struct Case {
    int answer;  // 0 Yes, 1 No, -1 none
    int units;
    const char* temp;
    const char* line;  // "" hidden
  };
  const Case cases[] = {
      {0, 1, "115", "The design temperature is above 115 deg F?"},
      {0, 2, "115", "The design temperature is above 46.1 deg C?"},
      {1, 1, "95", "The design temperature is below 95 deg F?"},
      {1, 2, "95", "The design temperature is below 35 deg C?"},
      {1, 2, "33.5", "The design temperature is below 0.8 deg C?"},
      {-1, 1, "115", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    residential();
    app.design().unitSystem = static_cast<int16_t>(c.units);
    app.design().summerTemp = c.temp;
    main->OptYes[0].initChecked(c.answer == 0);
    main->OptYes[1].initChecked(c.answer == 1);
    auto doc = report::buildInstallationReport(app, *main);
    // The row is taken by position, so it depends on the order of the System Information rows.
    const auto& row = frameOf(*doc, "System Information").children[3];
    // The left half of this row is always "NA" here.
    EXPECT_EQ(row.left.value, "NA");  // manual selection
    EXPECT_EQ(row.right.valueShown, *c.line != 0);
    if (*c.line) {
      EXPECT_EQ(row.right.value, c.line);
    }
    EXPECT_TRUE(row.right.bold);

    // The piping record codes the answer the other way round from OptYes: "2" is Yes, "1" is No
    // and "0" is no answer.
    Record r{{"Lang", std::to_string(c.units)},
             {"summertemp", c.answer == 0   ? "2"
                            : c.answer == 1 ? "1"
                                            : "0"},
             {"outdoorsummertemp", c.temp}};
    auto piping = report::buildPipingReport(app, {r});
    const auto& prow = frameOf(*piping, "System Information").children[3];
    EXPECT_EQ(prow.right.valueShown, *c.line != 0);
    if (*c.line) {
      EXPECT_EQ(prow.right.value, c.line);
    }
  }
  // No case, including the Celsius conversions, raises a message.
  EXPECT_TRUE(ports.messages.empty());
}

// When the temperature cannot be read as a number, the installation report shows one message and
// hides the line. The piping report shows a message for the bad record and goes on to the next
// one. Both failing inputs use unit system 2.
TEST_F(ReportTest, TemperatureThatIsNoNumberSaysNoSystemAndHidesTheLine) {
  residential();
  app.design().unitSystem = 2;
  app.design().summerTemp = "";
  main->OptYes[0].initChecked(true);
  auto doc = report::buildInstallationReport(app, *main);
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].text, "No System can be located for this Job Name");
  EXPECT_FALSE(frameOf(*doc, "System Information").children[3].right.valueShown);

  // The piping report goes on with the next record.
  ports.messages.clear();
  Record bad{{"Lang", "2"}, {"summertemp", "2"}, {"outdoorsummertemp", "hot"}, {"id", "1"}};
  Record good{{"Lang", "1"}, {"summertemp", "2"}, {"outdoorsummertemp", "100"}, {"id", "2"}};
  auto piping = report::buildPipingReport(app, {bad, good});
  EXPECT_EQ(ports.messages.size(), 1u);
  // frameOf's third argument picks the second System Information frame, the one belonging to the
  // good record.
  EXPECT_TRUE(has(frameTexts(frameOf(*piping, "System Information", 1)), "System ID:=2"));
  EXPECT_EQ(frameOf(*piping, "System Information", 1).children[3].right.value,
            "The design temperature is above 100 deg F?");
}

// A commercial record ("commercial" is "-1") loses the additional charge row and its value, and
// keeps the total's value without its label. Option 2 is hidden, without the liquid size or the
// fnet percentage, but the nameplate stays. A non-commercial record without fliq also hides option
// 2 but keeps its nameplate and takes its total from totalrchgopt.
TEST_F(ReportTest, PipingReportCommercialAndMissingOptionalSizing) {
  Record commercial{{"Lang", "1"},      {"commercial", "-1"}, {"fliq", "1/2"},    {"rchg", "x"},
                    {"totalrchg", "9"}, {"fnet", "3%"},       {"nprchg", "7 lbs"}};
  auto doc = report::buildPipingReport(app, {commercial});
  auto one = frameTexts(frameOf(*doc, "Option 1 Sizing"));
  EXPECT_FALSE(hasPrefix(one, "Additional Charge:"));
  EXPECT_FALSE(has(one, "=x"));
  EXPECT_TRUE(has(one, "=9"));  // the total's value stays, its label goes
  EXPECT_FALSE(frameOf(*doc, "Option 2 Sizing").shown);
  auto two = frameTexts(frameOf(*doc, "Option 2 Sizing"));
  EXPECT_FALSE(hasPrefix(two, "Liquid Line Size:"));
  EXPECT_FALSE(has(two, "=3%"));
  EXPECT_TRUE(has(two, "Name Plate Charge:=7 lbs"));

  Record plain{{"Lang", "1"},  {"commercial", "0"}, {"type", "410a"},
               {"comp", "2S"}, {"nprchg", "7 lbs"}, {"totalrchgopt", "8 lbs"}};
  doc = report::buildPipingReport(app, {plain});
  EXPECT_FALSE(frameOf(*doc, "Option 2 Sizing").shown);
  two = frameTexts(frameOf(*doc, "Option 2 Sizing"));
  EXPECT_TRUE(has(two, "Name Plate Charge:=7 lbs"));
  EXPECT_TRUE(has(two, "Total Charge:=8 lbs"));
  auto sys = frameTexts(frameOf(*doc, "System Information"));
  EXPECT_TRUE(has(sys, "Refrigerant Type:=R-410A"));
  // comp "2S" prints as "Scroll/2-Step" and type "410a" as "R-410A".
  EXPECT_TRUE(has(sys, "Compressor Type:=Scroll/2-Step"));
}

// Across all three reports, the dealer flag alone decides the logo. The brand decides the footer
// notice: the first brand's name and an empty brand give the first notice, and any other name
// gives the second.
TEST_F(ReportTest, LogoOnlyForDealersAndNoticeByBrand) {
  residential();
  struct Case {
    Flag dealer;
    const char* brand;
    bool logo;
    const std::vector<report::NoticeParagraph>* notice;
  };
  const Case cases[] = {
      {kTrue, "Velmar", true, &report::firstBrandNotice()},
      {kFalse, "Ostrel", false, &report::secondBrandNotice()},
      {kFalse, "", false, &report::firstBrandNotice()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brand);
    app.design().isDealer = c.dealer;
    app.design().brand = c.brand;
    std::vector<std::string> expected;
    // Expected footer texts come from the same notice tables, as flattened by paragraphText.
    for (const auto& p : *c.notice) expected.push_back(report::paragraphText(p));
    for (auto doc :
         {report::buildInstallationReport(app, *main), report::buildPipingReport(app, {Record{}}),
          report::buildJobListReport(app, {})}) {
      SCOPED_TRACE(doc->name);
      EXPECT_EQ(hasPicture(*doc), c.logo);
      EXPECT_EQ(footerParagraphs(*doc), expected);
    }
  }
  // The export's rule differs: only "Velmar" gets the first brand's notice.
  EXPECT_EQ(&report::exportNotice(""), &report::secondBrandNotice());
  EXPECT_EQ(&report::exportNotice("Velmar"), &report::firstBrandNotice());
}

// The job list's title, company lines and sections are compared as serialised JSON.
TEST_F(ReportTest, JobListHasCompanyLinesAndOneGroupPerJob) {
  app.design().company.name = "Cool Air Ltd";
  app.design().company.contact = "Dana";
  app.design().company.phone = "555-0100";
  auto doc = report::buildJobListReport(
      app, {Record{{"jobno", "A"}, {"location", "Here"}}, Record{{"jobno", "B"}}});
  // The double space in the title is part of the expected text.
  EXPECT_EQ(doc->title, "Tubrix Existing Jobs  Report");
  std::vector<std::string> json;
  for (const auto& s : doc->sections) json.push_back(report::sectionJson(s));
  // Two jobs give five sections: the header, the page header, one group header per job and a fifth
  // section that is not compared here.
  ASSERT_EQ(json.size(), 5u);
  EXPECT_EQ(
      json[0],
      R"({"items":[{"title":"Tubrix Job Listing"},{"lines":["Cool Air Ltd","Dana","555-0100"],"picture":null}],"section":"header"})");
  EXPECT_EQ(json[1], R"({"items":[{"columns":["Job Name","Location"]}],"section":"pageheader"})");
  EXPECT_EQ(json[2], R"({"items":[{"columns":["A","Here"]}],"section":"groupheader"})");
  // A job with no location still gets an empty second column.
  EXPECT_EQ(json[3], R"({"items":[{"columns":["B",""]}],"section":"groupheader"})");
}

}  // namespace tubrix::test
