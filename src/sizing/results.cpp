// After the lines are chosen: the charge, the oil, the accessory list, the
// warning colours and the unit presentation of the recommended sizing.
#include <optional>

#include "app/application.h"
#include "app/units.h"
#include "modeldata/model_db.h"
#include "sizing/figures.h"
#include "sizing/steps.h"
#include "sizing/texts.h"
#include "ui/frmstyle.h"

namespace tubrix::sizing {

namespace {

// The vapor size, its drop and the comment share one colour, so the vapor band also tints the
// comment.
void colourVapor(FrmStyle& f, Colour c) {
  f.txtin[9].setBack(c);
  f.txtcomment.setBack(c);
  f.txtin[6].setBack(c);
}

// Only the liquid size and drop are coloured; callers set the comment.
void colourLiquid(FrmStyle& f, Colour c) {
  f.txtin[8].setBack(c);
  f.txtin[5].setBack(c);
}

// The numbered list of the accessories: "n. text" and a line break per item.
class ItemList {
 public:
  // n_ is the next item number. item writes a number and a line break, line writes a break only,
  // and raw writes neither, so numbering advances only on item. For example, ItemList(2).item("A")
  // writes "2. A" followed by kCrLf.
  explicit ItemList(int first = 1) : n_(first) {}
  void item(const std::string& text) {
    text_ += std::to_string(n_) + ". " + text + kCrLf;
    ++n_;
  }
  void line(const std::string& text) { text_ += text + kCrLf; }
  void raw(const std::string& text) { text_ += text; }
  int next() const { return n_; }
  const std::string& text() const { return text_; }

 private:
  int n_;
  std::string text_;
};

}  // namespace

// ------------------------------------------------------------------ charge

double AddCharge(FrmStyle& f, int16_t lineLengthFt, const std::string& ratedLiquidLine,
                 const std::string& liquidSize) {
  modeldata::ModelDatabase models = modeldata::ModelDatabase::of(f.app());
  // A variable-speed row takes precedence: the charge is the indoor coil adder plus the length
  // times pounds_per_ft. When the size has no per-foot row the charge is 0, adder included.
  if (auto variable = models.variableRow(f.cmbpipe[0].text())) {
    // Variable-speed models charge per foot of liquid line plus their indoor coil.
    double adder = variable->number("indoor coil adder");
    auto perFoot = models.chargePerFoot(liquidSize);
    if (!perFoot) return 0;
    return adder + lineLengthFt * perFoot->number("pounds_per_ft");
  }
  // Otherwise the charge is at0 plus the length times the 100 to 200 ft difference divided by 100.
  // For example, at0 0.5, at100 1.0, at200 1.6 and 40 ft give 0.5 + 40 × 0.6 / 100 = 0.74.
  auto adj = models.chargeAdjustment(liquidSize, ratedLiquidLine);
  if (!adj) return 0;
  return adj->number("charge_adj_0_feet") +
         lineLengthFt * (adj->number("charge_adj_200_feet") - adj->number("charge_adj_100_feet")) /
             100;
}

int16_t AddOil(Application& app, int16_t lineLengthFt) {
  // The oil figure for the whole-feet length is converted to a 16-bit integer.
  return vb::toInt16(modeldata::ModelDatabase::of(app).oil(lineLengthFt));
}

void ChargeStep(FrmStyle& f) {
  SystemDesign& d = f.design();
  double charge;
  // By model, the size comes from the liquid caption; manual sizing maps the caption to its
  // position and also passes the vapor caption.
  if (d.selectByModel != 0) {
    charge = AddCharge(f, vb::toInt16(vb::val(d.linearLengthFt)), d.ratedLiquidLine,
                       chargeSizeOfCaption(f.txtin[5].text()));
  } else {
    charge = manualAdditionalCharge(d, chargeLiquidPosition(f.txtin[5].text()), f.txtin[6].text());
  }
  d.additionalChargeText = vb::str(charge);

  // The charge is held to four decimals for the display, while the stored text above keeps vb::str
  // of the full value.
  vb::Fixed fourDecimals(charge);
  bool si = d.unitSystem == kSI;
  if (si)
    f.txtin[7].setText(vb::format(fourDecimals.toDouble() * units::kPoundsToKg, "##.00") + " klg");
  else
    f.txtin[7].setText(vb::format(fourDecimals, "##.00") + " lbs.");

  const std::string& nameplate = f.txtin[0].text();
  if (nameplate == "N/A") {
    f.txtin[1].setText("N/A");
  } else if (si) {
    // The additional field shows the charge as held to four decimals; the
    // total starts from the charge itself, so at a half-way point the two can
    // round apart.
    double total = charge * units::kPoundsToKg + vb::val(nameplate);
    f.txtin[1].setText(vb::format(total, "##.00") + " klg");
  } else {
    // The imperial total is summed in the fixed representation, so it adds exactly the
    // four-decimal charge shown in the additional field.
    vb::Fixed total = vb::Fixed::fromRaw(fourDecimals.raw() + vb::Fixed(vb::val(nameplate)).raw());
    f.txtin[1].setText(vb::format(total, "##.00") + " lbs.");
  }
}

// ------------------------------------------------------------- accessories

void AccessoryNotes(FrmStyle& f) {
  SystemDesign& d = f.design();
  // The notes are only ever set here, never cleared. A line over 80 ft always gets both notes, and
  // so does compressor type "S" at any length.
  double length = vb::val(d.linearLengthFt);
  if (vb::val(d.summerTemp) > 0 && length > 80) d.sumpHeatNote = kSumpHeat;
  if (d.compressorType == "S" || length > 80) {
    d.sumpHeatNote = kSumpHeat;
    d.indoorTxvNote = kIndoorTxv;
  }
}

std::string accessoryList(SystemDesign& d, int firstItem, const AccessoryExtras& extras) {
  bool si = d.unitSystem == kSI;
  bool r22 = d.refrigerant == "22";
  // Items in order: oil, sump heat, indoor TXV, accumulator, subcooler; each is numbered only when
  // present.
  ItemList list(firstItem);

  if (!extras.oil.empty()) list.item(extras.oil);

  // Every compressor type other than "R" gets a sump heat item. The threshold text differs by
  // refrigerant, and so does its place before or after kSeeDataManual.
  if (d.compressorType != "R") {
    // A two-step scroll on a short line has no note of its own; the item
    // still names what it is about.
    list.item(d.sumpHeatNote.empty() ? std::string(kSumpHeat) : d.sumpHeatNote);
    if (!r22) {
      list.line(std::string(kSumpHeatAndTxvAbove) +
                (si ? units::kCharge10_5LbsMetric : "10.5 lbs."));
      list.line(kSeeDataManual);
    } else {
      list.line(kSeeDataManual);
      list.line(std::string(kSumpHeatAndTxvAboveIndented) +
                (si ? units::kCharge12LbsMetric : "12.0 lbs."));
      list.raw(kCrLf);
    }
  } else if (vb::val(d.linearLengthFt) > 80) {
    list.item(d.sumpHeatNote);
    d.indoorTxvNote = kIndoorTxv;
  }

  // This also picks up a TXV note set just above for a long line.
  if (d.indoorTxvNote == kIndoorTxv) list.item(kIndoorTxv);
  if (!extras.accumulator.empty()) list.item(extras.accumulator);
  // The last item: its cap tube line ends the list without a line break.
  if (!extras.subcooler.empty()) list.raw(std::to_string(list.next()) + ". " + extras.subcooler);
  return list.text();
}

void AccessoryList(FrmStyle& f) {
  SystemDesign& d = f.design();
  AccessoryExtras extras;
  if (d.refrigerant != "22") {
    // Oil is offered only for refrigerants other than R-22, and only for a positive number of
    // ounces; metric shows it in ml.
    int16_t ounces = AddOil(f.app(), vb::toInt16(vb::val(d.linearLengthFt)));
    if (ounces > 0)
      extras.oil = d.unitSystem == kSI
                       ? "Please add " + vb::str(units::ouncesToMl(ounces)) + " ml of oil"
                       : "Please add " + vb::str(static_cast<int>(ounces)) + " ounces of oil";
  }
  // The accumulator note becomes an item only when the shown suction caption is one of positions 3
  // to 8.
  if (!d.accumulatorNote.empty()) {
    const std::string& vapor = f.txtin[6].text();
    for (int p = 3; p <= 8; ++p)
      if (vapor == vaporCaption(p)) {
        extras.accumulator = d.accumulatorNote;
        break;
      }
  }
  // The subcooler item carries the note, a line break, and the cap tube label and size.
  if (d.subcoolerNote == kSubcoolerRequired)
    extras.subcooler = d.subcoolerNote + kCrLf + d.capTubeLabel + d.capTubeSize;
  f.rtboptions.setText(accessoryList(d, 1, extras));
}

// ----------------------------------------------------------------- warnings

void Warnings(FrmStyle& f) {
  SystemDesign& d = f.design();
  // Both drops are read from their shown text, one decimal in psi, before PresentResults converts
  // anything.
  double v = vb::val(f.txtin[9].text());
  double l = vb::val(f.txtin[8].text());
  bool heatPumpAbove = d.unitLocation == 2 && d.unitType == "HP";

  if (d.refrigerant != "22") {
    // Two-step and two-compressor systems described by hand are not judged.
    if (!((d.scroll2Step == 0 && d.dualCompressorResidential != 1) || d.selectByModel != 0)) return;
    bool variableSpeed = isVariableSpeedModel(d);
    if (v > 5 && v <= 10) {
      colourVapor(f, colours::kYellow);
      f.txtcomment.setText(kHigh);
    } else if (v > 10 && v <= 15) {
      colourVapor(f, colours::kOrange);
      f.txtcomment.setText(kVeryHigh);
    } else if (v > 15) {
      colourVapor(f, colours::kRed);
      if (!variableSpeed) {
        f.txtcomment.setText(kNotRecommended);
        f.txtin[6].setText("---");
      } else {
        f.txtcomment.setText(kVeryHigh);
      }
    }
    // A liquid fallback without a subcooler takes precedence over the 50 ft checks and keeps its
    // red higher-than-recommended comment.
    if (sizingState(f.app()).liquidWithoutSubcooler) {
      // No subcooler to note: the fallback of the liquid step stands, in red.
      f.txtcomment.setBack(colours::kRed);
      f.txtcomment.setText(kHigherThanRecommended);
      colourLiquid(f, colours::kRed);
    } else if (heatPumpAbove && l > 50) {
      f.txtcomment.setBack(colours::kYellow);
      f.txtcomment.setText(kSubcoolerRequirement);
      colourLiquid(f, colours::kYellow);
    } else if (l > 50) {
      f.txtcomment.setBack(colours::kRed);
      if (!variableSpeed) {
        f.txtcomment.setText(kNotRecommended);
        f.txtin[5].setText("---");
      } else {
        f.txtcomment.setText(kSubcoolerRequirement);
      }
      colourLiquid(f, colours::kRed);
    }
    return;
  }

  // R-22 bands: at or under 3 clears the warning; up to 5 is yellow, up to 10 orange, and above 10
  // red with the size replaced.
  if (v <= 3) {
    colourVapor(f, Colour::systemWindow());
    f.txtcomment.setText("");
  } else if (v <= 5) {
    colourVapor(f, colours::kYellow);
    f.txtcomment.setText(kHigh);
  } else if (v <= 10) {
    colourVapor(f, colours::kOrange);
    f.txtcomment.setText(kVeryHigh);
  } else {
    colourVapor(f, colours::kRed);
    f.txtcomment.setText(kNotRecommended);
    f.txtin[6].setText("---");
  }
  // R-22 liquid drops are judged against 35; a heat pump above gets the yellow subcooler
  // requirement instead of red.
  if (heatPumpAbove && l > 35) {
    f.txtcomment.setBack(colours::kYellow);
    f.txtcomment.setText(kSubcoolerRequirement);
    colourLiquid(f, colours::kYellow);
  } else if (l > 35) {
    f.txtcomment.setBack(colours::kRed);
    f.txtcomment.setText(kNotRecommended);
    f.txtin[5].setText("---");
    colourLiquid(f, colours::kRed);
  }
}

// ------------------------------------------------------------- presentation

namespace {

// "1/4 in" .. last caption of the list become their metric names.
std::string metricCaption(const std::string& caption, bool liquid, int first, int last) {
  // A caption matches when it equals a table size followed by " in". Captions such as "---" or
  // "NA" match none and are returned unchanged.
  for (int p = first; p <= last; ++p) {
    const char* inch = liquid ? units::liquidSizeAt(p) : units::vaporSizeAt(p);
    if (caption == std::string(inch) + " in") return units::metricName(inch);
  }
  return caption;
}

// A drop shown in psi becomes kPa; a field this run left empty stays empty.
void dropToKpa(Control& field) {
  // An empty drop field stays empty; any other text is read as psi and multiplied by kPsiToKpa.
  if (field.text().empty()) return;
  field.setText(vb::str(vb::val(field.text()) * units::kPsiToKpa));
}

}  // namespace

void PresentResults(FrmStyle& f) {
  SystemDesign& d = f.design();
  // Taken before any text changes: a red vapor drop hides the capacity in both unit systems.
  bool vaporRed = f.txtin[9].back() == colours::kRed;
  if (d.unitSystem != kSI) {
    f.lblcap.setText(f.lblcap.text() + " BTUH (Ht.)");
    if (vaporRed) f.lblcap.setText("");
    return;
  }
  // Every shown text is converted in place, so this must run once, after Warnings has judged the
  // psi figures.
  f.txtcomment.setText(units::klpComment(f.txtcomment.text()));
  dropToKpa(f.txtin[8]);
  dropToKpa(f.txtin[9]);
  f.txtin[5].setText(metricCaption(f.txtin[5].text(), true, 1, 6));
  f.txtin[6].setText(metricCaption(f.txtin[6].text(), false, 2, 8));
  f.lblcap.setText(vb::format(vb::val(f.lblcap.text()) / units::kBtuhPerKw, "##0.00") + " KW");
  if (vaporRed) f.lblcap.setText("");
}

}  // namespace tubrix::sizing
