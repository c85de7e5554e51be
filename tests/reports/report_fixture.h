// An application with an unloaded main window whose boxes a test fills by
// hand, and helpers that read a report back as "Label=Value" texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/application.h"
#include "reports/document.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace tubrix::test {

// The visible parts of a frame's rows: "Label=Value", "=Value" for a value
// without a shown label, "Label=" for a label whose value is hidden; the
// accessories box as "Label[text]".
inline std::vector<std::string> frameTexts(const report::Block& frame) {
  std::vector<std::string> out;
  auto add = [&](const report::Field& f) {
    // A blank field is dropped unless it has a shown, non-empty label. So a shown label "Tons"
    // with a hidden value still gives "Tons=".
    if (f.blank() && !(f.labelShown && !f.label.empty())) return;
    std::string s = f.labelShown ? f.label : "";
    s += "=";
    if (f.valueShown) s += f.value;
    out.push_back(s);
  };
  for (const report::Block& b : frame.children) {
    if (b.kind == report::Block::Kind::Row) {
      add(b.left);
      // A full-width row carries only its left field.
      if (!b.fullWidth) add(b.right);
    } else if (b.kind == report::Block::Kind::TextBox) {
      // The heading is written only when shown. A hidden heading with body "Sight glass" gives
      // "[Sight glass]".
      out.push_back((b.shown ? b.text : "") + "[" + b.body + "]");
    }
  }
  return out;
}

inline bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}
// `rfind` with position 0 can only match at the start, so this is a prefix test.
inline bool hasPrefix(const std::vector<std::string>& v, const std::string& prefix) {
  return std::any_of(v.begin(), v.end(),
                     [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

// The frame with the heading in the n-th detail section.
inline const report::Block& frameOf(const report::Document& doc, const std::string& heading,
                                    int detail = 0) {
  for (const auto& s : doc.sections) {
    if (s.kind != report::Section::Kind::Detail) continue;
    // This skips the first `detail` Detail sections. Once the count passes zero, every later
    // Detail section is searched too, and the first matching frame wins.
    if (detail-- > 0) continue;
    for (const auto& b : s.blocks)
      if (b.kind == report::Block::Kind::Frame && b.text == heading) return b;
  }
  // Throwing makes a missing frame fail the test at once.
  throw std::runtime_error("no frame " + heading);
}

// Collects the text of every block in every report-footer section, in section order.
inline std::vector<std::string> footerParagraphs(const report::Document& doc) {
  std::vector<std::string> out;
  for (const auto& s : doc.sections)
    if (s.kind == report::Section::Kind::ReportFooter)
      for (const auto& b : s.blocks) out.push_back(b.text);
  return out;
}

inline bool hasPicture(const report::Document& doc) {
  for (const auto& s : doc.sections)
    for (const auto& b : s.blocks)
      if (b.kind == report::Block::Kind::Picture && !b.text.empty()) return true;
  return false;
}

struct ReportTest : ::testing::Test {
  ScriptedPorts ports;
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  Application app{ports, clock};
  std::unique_ptr<WindowBase> window;
  FrmStyle* main = nullptr;

  ReportTest() {
    registerStandardForms(app);
    // The main window is only made, not opened through the application. The `static_cast` relies
    // on the registered "frmstyle" factory building a `FrmStyle`.
    window = app.make("frmstyle");
    main = static_cast<FrmStyle*>(window.get());
    app.design().dataDir = "/data";
    // These fixed folder and logo values keep the reports built in these tests independent of the
    // machine.
    app.design().reportLogoFile = "\\reportlogo.bmp";
  }

  // A calculated residential I-P design with optional sizing.
  void residential() {
    SystemDesign& d = app.design();
    d.unitSystem = 1;
    d.isCommercial = 0;
    d.unitType = "HP";
    d.refrigerant = "410a";
    d.compressorType = "S";
    d.compressorCount = 1;
    d.manifolded = 0;
    FrmStyle& f = *main;
    f.txtjob.setTextQuiet("Harbor View");
    f.txtid.setTextQuiet("A-1");
    f.cmbtons.setTextQuiet("36000");
    f.calD[1].setTextQuiet("50");
    // The second `calD` box is left empty, unlike the first.
    f.calD[2].setTextQuiet("");
    f.cmb2[0].setTextQuiet("Above");
    // These fill `txtin[0]` through `txtin[14]` by position, and the fifth box stays empty. The
    // loop's count of 15 must match this array.
    const char* results[] = {"5 lbs 4 oz", "6 lbs 1 oz", "5 lbs 4 oz", "6 lbs 9 oz", "",
                             "3/8",        "7/8",        "13 oz",      "3.456",      "1.2",
                             "1/2",        "1 1/8",      "21 oz",      "1.1",        "0.4"};
    for (int i = 0; i < 15; ++i) f.txtin[i].setTextQuiet(results[i]);
    // Labels take captions, while boxes take text.
    f.lblcap.setCaption("1.5%");
    f.lbloptcap.setCaption("0.5%");
    f.txtcomment.setTextQuiet("Recommended");
    f.txtoptcomment.setTextQuiet("Optional");
    f.rtboptions.setTextQuiet("Liquid line filter drier");
    f.rtboptacc.setTextQuiet("Sight glass");
  }
};

}  // namespace tubrix::test
