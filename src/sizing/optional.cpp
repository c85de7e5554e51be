// Optional line sizing: the user tries other liquid and suction sizes than the
// recommended ones and sees their figures (those of the last calculation, or
// figured from the entries where it has none), with the same warnings, charge
// and accessories.
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/error_log.h"
#include "app/units.h"
#include "modeldata/model_db.h"
#include "platform/recordset.h"
#include "sizing/a2l.h"
#include "sizing/figures.h"
#include "sizing/sizing.h"
#include "sizing/steps.h"
#include "sizing/tables.h"
#include "sizing/texts.h"
#include "ui/frmstyle.h"

namespace tubrix {

namespace {

using namespace sizing;

// Scans positions 1 through 9 and returns the first checked one, so index 0 of the array is never
// read; 0 means no size is checked, which evaluate treats as a missing entry.
int checkedPosition(const ControlArray& buttons) {
  for (int p = 1; p <= 9; ++p)
    if (buttons[p].checked()) return p;
  return 0;
}

// The suction size, its drop and the comment share one colour, so every vapor warning band also
// tints the comment.
void colourOptionalVapor(FrmStyle& f, Colour c) {
  f.txtoptcomment.setBack(c);
  f.txtin[11].setBack(c);
  f.txtin[14].setBack(c);
}

// Only the liquid size and drop fields are coloured here; callers set the comment's colour and
// text separately.
void colourOptionalLiquid(FrmStyle& f, Colour c) {
  f.txtin[13].setBack(c);
  f.txtin[10].setBack(c);
}

// The figures the evaluation judges. A size the last calculation computed
// keeps its figure of that run; any other size is figured now from the
// current entries with the selection steps' own arithmetic, so that the
// evaluation never shows a size without judging it, nor a figure of an
// earlier run.
class OptionalFigures {
 public:
  // Nothing is figured when the object is made; the entries design is built on first demand and
  // kept for the rest of one evaluation.
  explicit OptionalFigures(FrmStyle& f) : f_(f) {}

  // Position is 1-based and indexes liquidCurrent at position - 1; for example, position 3 reads
  // liquidCurrent[2]. A drop of the last run is returned as stored; otherwise it is figured from a
  // copy of the entries, or is nothing when there is no line length.
  std::optional<float> liquid(int position) {
    if (sizingState(f_.app()).liquidCurrent[static_cast<size_t>(position - 1)])
      return f_.design().liquidDropAt(position);
    const SystemDesign* d = fromEntries();
    if (!d) return std::nullopt;
    return liquidFigureAt(*d, position);
  }

  // The drop and the capacity loss as number text.
  std::optional<std::pair<float, std::string>> vapor(int position) {
    // Both paths return the loss as text: a stored loss is already text, since storeVapor writes
    // it through vb::str, and a figured loss is converted the same way, so optionalVapor can
    // format either one alike.
    SystemDesign& d = f_.design();
    if (sizingState(f_.app()).vaporCurrent[static_cast<size_t>(position - 1)])
      return std::make_pair(d.vaporDropAt(position), d.capacityLossAt(position));
    const SystemDesign* e = fromEntries();
    if (!e) return std::nullopt;
    auto v = vaporFigureAt(*e, position);
    if (!v) return std::nullopt;
    return std::make_pair(v->drop, vb::str(v->loss));
  }

  // The charge per tube size: of the last calculation, or of the current
  // entries when that calculation stopped before it.
  const SystemDesign& charges() {
    // When the last calculation reached the charge, its design is used as it stands; otherwise the
    // copy from the entries is charged, at most once per evaluation.
    if (sizingState(f_.app()).chargesCurrent) return f_.design();
    SystemDesign* e = fromEntries();
    if (!e) return f_.design();  // no line: neither size has a figure to charge
    if (!chargesFigured_) computeChargePerSize(*e);
    chargesFigured_ = true;
    return *e;
  }

 private:
  // The design as Calculate would size the current entries: their lengths,
  // lift and equivalent lengths. Without a line length there is nothing to
  // figure.
  SystemDesign* fromEntries() {
    // Memoised: after the first call, every later call returns the same copy, or nullptr, without
    // rebuilding, so liquid, vapor and charges all judge one design.
    if (built_) return entries_ ? &*entries_ : nullptr;
    built_ = true;
    // A line length under 1 ft leaves entries_ empty; because built_ is already set, every later
    // call also gets nullptr.
    if (vb::val(f_.calD[1].text()) < 1) return nullptr;
    // The entries are figured in a new SystemDesign constructed from the form's design, so the
    // last calculation's stored figures stay untouched.
    SystemDesign& e = entries_.emplace(f_.design());
    EntryLengths(f_, e);
    // The sign of the lift is worked out again from the unit's location and type and the vertical
    // change, with the current value passed in.
    e.liftSigned =
        signedLift(e.unitLocation, e.unitType, vb::val(e.verticalChangeFt), e.liftSigned);
    // The rated length is set to 25 ft and the fitting and total equivalent lengths are zeroed, so
    // computeEquivalentLengths starts from the current entries only, using the fitting entries in
    // calD[3] and calD[4].
    e.ratedLineLengthFt = vb::Fixed(25.0);
    e.fittingEqLengthFt.fill(0.0f);
    e.totalEqLengthFt.fill(0.0f);
    computeEquivalentLengths(e, vb::val(f_.calD[3].text()), vb::val(f_.calD[4].text()));
    return &e;
  }

  FrmStyle& f_;
  // Set once fromEntries has run, whether or not it produced a design.
  bool built_ = false;
  // Keeps computeChargePerSize from running a second time on the same copy.
  bool chargesFigured_ = false;
  std::optional<SystemDesign> entries_;
};

// A size without a figure (the tables of these tons have none, or there is no
// line length): "NA" for its drop and "---" for the size, in red like any size
// that is not recommended.
void noFigure(Control& sizeField, Control& dropField) {
  // Callers colour both fields red; the texts alone mark the size as having no figure.
  dropField.setText("NA");
  sizeField.setText("---");
}

// First pass over the chosen suction size: its figures and the warning bands
// of its drop. False when the size has no figure.
bool optionalVapor(FrmStyle& f, int position, OptionalFigures& figures) {
  SystemDesign& d = f.design();
  // Positions outside 2 to 8 have no suction figure; true is returned so no "no figure" comment
  // follows, and the fields stay as evaluate cleared them.
  if (position < 2 || position > 8) return true;
  f.txtin[11].setText(vaporCaption(position));

  if (d.refrigerant != "22") {
    // Two compressors on a heat pump limit these sizes to 50 ft, whatever
    // their drop.
    bool fiftyFeet =
        d.dualCompressorResidential == 1 && vb::val(d.linearLengthFt) > 50 && d.unitType == "HP";
    const char* limitComment = nullptr;
    if (position == 4 && fiftyFeet && d.nominalTons == "2.0")
      limitComment = "Max 50 ft. for 3/4in.";
    if (position == 5 && fiftyFeet && d.nominalTons == "5.0")
      limitComment = "Max 50 ft. for 7/8in.";
    // The limit ends the pass before any figure is read; true keeps noFigureComment from replacing
    // the limit text.
    if (limitComment) {
      f.txtin[11].setText("NA");
      f.txtin[14].setText("NA");
      colourOptionalVapor(f, colours::kRed);
      f.txtoptcomment.setText(limitComment);
      f.txtin[11].setText("---");
      return true;
    }
  }

  auto figure = figures.vapor(position);
  // False here makes finalEvaluation skip its vapor band and makes noFigureComment mark the pair
  // as not recommended.
  if (!figure) {
    noFigure(f.txtin[11], f.txtin[14]);
    colourOptionalVapor(f, colours::kRed);
    return false;
  }
  float drop = figure->first;
  // Shown to one decimal, and finalEvaluation later judges this text rather than the float.
  f.txtin[14].setText(vb::format(drop, "###.0"));
  const std::string& loss = figure->second;
  // Position 2 shows the loss text as it is; every other position is re-formatted through a mask
  // with no decimal places, so it reads as a whole number.
  f.lbloptcap.setText(position == 2 ? loss : vb::format(vb::val(loss), "##########"));

  // Bands for refrigerants other than R-22: over 5 to 10 is yellow, over 10 to 15 orange, above 15
  // red. Only a model that is not variable speed loses its caption to "---". For example, a drop
  // of 12.3 is orange with kVeryHigh.
  if (d.refrigerant != "22") {
    if (drop > 5 && drop <= 10) {
      f.txtoptcomment.setText(kHigh);
      colourOptionalVapor(f, colours::kYellow);
    } else if (drop > 10 && drop <= 15) {
      f.txtoptcomment.setText(kVeryHigh);
      colourOptionalVapor(f, colours::kOrange);
    } else if (drop > 15) {
      colourOptionalVapor(f, colours::kRed);
      if (!isVariableSpeedModel(d)) {
        f.txtoptcomment.setText(kNotRecommended);
        f.txtin[11].setText("---");
      } else {
        f.txtoptcomment.setText(kVeryHigh);
      }
    }
    return true;
  }
  // The R-22 bands are tighter: over 3 to 5, over 5 to 10, and above 10. A drop of exactly 3.0
  // sets no band.
  if (drop > 3 && drop <= 5) {
    f.txtoptcomment.setText(kHigh);
    colourOptionalVapor(f, colours::kYellow);
  } else if (drop > 5 && drop <= 10) {
    f.txtoptcomment.setText(kVeryHigh);
    colourOptionalVapor(f, colours::kOrange);
  } else if (drop > 10) {
    f.txtoptcomment.setText(kNotRecommended);
    colourOptionalVapor(f, colours::kRed);
    f.txtin[11].setText("---");
  }
  return true;
}

// Final judgement on the numbers as shown (one decimal), so that a drop just
// over a limit that reads as the limit is judged as it reads.
void finalEvaluation(FrmStyle& f, bool vaporFigure) {
  SystemDesign& d = f.design();
  // Both drops are read back from their one-decimal text, so 5.04 is shown as 5.0 and is judged as
  // 5.0. A blank liquid field reads as no drop.
  double l = vb::val(f.txtin[13].text());
  double v = vb::val(f.txtin[14].text());
  // A heat pump with unit location 2 gets the yellow subcooler requirement where other systems are
  // red.
  bool heatPumpAbove = d.unitType == "HP" && d.unitLocation == 2;
  bool variableSpeed = isVariableSpeedModel(d);

  // The same bands as the first pass, except that the 10 to 15 band is coloured red here.
  if (d.refrigerant != "22") {
    if (v > 5 && v <= 10) {
      f.txtoptcomment.setText(kHigh);
      colourOptionalVapor(f, colours::kYellow);
    } else if (v > 10 && v <= 15) {
      colourOptionalVapor(f, colours::kRed);
      f.txtoptcomment.setText(kVeryHigh);
    } else if (v > 15) {
      colourOptionalVapor(f, colours::kRed);
      if (!variableSpeed) {
        f.txtoptcomment.setText(kNotRecommended);
        f.txtin[11].setText("---");
      } else {
        f.txtoptcomment.setText(kVeryHigh);
      }
    }
    // A liquid drop above 50 is red unless the unit is a heat pump above; a variable-speed model
    // still gets the subcooler text in red.
    if (l > 50) {
      if (!heatPumpAbove) {
        f.txtoptcomment.setBack(colours::kRed);
        f.txtoptcomment.setText(variableSpeed ? kSubcoolerRequirement : kNotRecommended);
        colourOptionalLiquid(f, colours::kRed);
      } else {
        f.txtoptcomment.setBack(colours::kYellow);
        f.txtoptcomment.setText(kSubcoolerRequirement);
        colourOptionalLiquid(f, colours::kYellow);
      }
    }
    // The R-22 checks below, including the red override, are not applied to other refrigerants.
    return;
  }

  // R-22 liquid drops are judged against 35 instead of 50.
  if (l > 35) {
    if (!heatPumpAbove) {
      f.txtoptcomment.setBack(colours::kRed);
      f.txtoptcomment.setText(kNotRecommended);
      colourOptionalLiquid(f, colours::kRed);
    } else {
      f.txtoptcomment.setBack(colours::kYellow);
      f.txtoptcomment.setText(kSubcoolerRequirementIndented);
      colourOptionalLiquid(f, colours::kYellow);
    }
  }
  // The order matters: this band overwrites comment text written for the liquid above, and the two
  // checks after it run last, so a subcooler note or any red size field has the final word.
  if (!vaporFigure) {
    // "NA" reads as no drop at all; the size stays marked.
  } else if (v <= 3) {
    f.txtoptcomment.setText("");
    colourOptionalVapor(f, Colour::systemWindow());
  } else if (v <= 5) {
    f.txtoptcomment.setText(kHigh);
    colourOptionalVapor(f, colours::kYellow);
  } else if (v <= 10) {
    f.txtoptcomment.setText(kVeryHigh);
    colourOptionalVapor(f, colours::kOrange);
  } else {
    colourOptionalVapor(f, colours::kRed);
    f.txtoptcomment.setText(kNotRecommended);
    f.txtin[11].setText("---");
  }
  // The subcooler note from the liquid pass replaces whatever band text is there, on yellow.
  if (d.subcoolerNote == kSubcoolerRequired) {
    f.txtoptcomment.setText(kSubcoolerRequiredComment);
    f.txtoptcomment.setBack(colours::kYellow);
  }
  // A red liquid or suction size, from any earlier step, forces the comment to not recommended in
  // red.
  if (f.txtin[10].back() == colours::kRed || f.txtin[11].back() == colours::kRed) {
    f.txtoptcomment.setText(kNotRecommended);
    f.txtoptcomment.setBack(colours::kRed);
  }
}

// A size without a figure is not recommended, whichever line it is.
void noFigureComment(FrmStyle& f, bool liquidFigure, bool vaporFigure) {
  // This runs after finalEvaluation, so a missing figure on either line overrides every comment
  // written before it.
  if (liquidFigure && vaporFigure) return;
  f.txtoptcomment.setText(kNotRecommended);
  f.txtoptcomment.setBack(colours::kRed);
}

void optionalCharge(FrmStyle& f, int liquidPosition, OptionalFigures& figures) {
  SystemDesign& d = f.design();
  bool metric = d.unitSystem == kSI;
  // Only liquid positions 1 to 5 pass a size text to the model charge lookup; position 6, and 0
  // for no figure, pass an empty size.
  std::string liquidSize =
      liquidPosition >= 1 && liquidPosition <= 5 ? units::liquidSizeAt(liquidPosition) : "";
  double charge;
  // Selection by model charges through AddCharge, using the line length cut to whole feet. Manual
  // selection uses the per-size charges, with liquid position 0 above 6, and the suction caption
  // as optionalVapor left it.
  if (d.selectByModel != 0)
    charge = AddCharge(f, vb::toInt16(vb::val(d.linearLengthFt)), d.ratedLiquidLine, liquidSize);
  else
    charge = manualAdditionalCharge(figures.charges(), liquidPosition <= 6 ? liquidPosition : 0,
                                    f.txtin[11].text());
  // Stored as text on the design, replacing the recommended run's charge text.
  d.additionalChargeText = vb::str(charge);

  const std::string& nameplate = f.txtin[2].text();
  // In metric the charge is shown in kg and added to the nameplate figure; a nameplate of "N/A"
  // keeps the total as "N/A".
  if (metric) {
    double kg = charge * units::kPoundsToKg;
    f.txtin[12].setText(vb::format(kg, "##.00") + " klg");
    f.txtin[3].setText(nameplate == "N/A" ? std::string("N/A")
                                          : vb::format(kg + vb::val(nameplate), "##.00") + " klg");
  } else {
    f.txtin[12].setText(vb::format(charge, "##.00") + " lbs.");
    f.txtin[3].setText(nameplate == "N/A"
                           ? std::string("N/A")
                           : vb::format(charge + vb::val(nameplate), "##.00") + " lbs.");
  }

  // The charge is judged as rounded to one decimal. For an R-22 system with compressor type "S",
  // 12.04 reads 12.0 and adds no notes, while 12.06 reads 12.1 and adds the sump heat and TXV
  // notes.
  if (d.compressorType == "S" && d.refrigerant == "22" &&
      vb::val(vb::format(charge, "###.0")) > 12) {
    d.sumpHeatNote = kSumpHeat;
    d.indoorTxvNote = kIndoorTxv;
  }
}

void optionalAccessories(FrmStyle& f, int firstItem) {
  SystemDesign& d = f.design();
  // The list is built with no extras, numbered from firstItem. That is 2 when a subcooler item was
  // prepared, which is then placed before it with a line break.
  d.optionalAccessoryList = accessoryList(d, firstItem, {});
  f.rtboptacc.setText(d.optionalSubcoolerItem.empty()
                          ? d.optionalAccessoryList
                          : d.optionalSubcoolerItem + kCrLf + d.optionalAccessoryList);
}

void dropToKpa(Control& field, bool writtenNow) {
  // Only fields written in this evaluation are converted; empty and "NA" texts are left as they
  // are. For example, "4.0" psi becomes 4.0 times kPsiToKpa.
  if (!writtenNow || field.text().empty() || field.text() == "NA") return;
  field.setText(vb::str(vb::val(field.text()) * units::kPsiToKpa));
}

void evaluate(FrmStyle& f) {
  SystemDesign& d = f.design();
  bool r22 = d.refrigerant == "22";
  bool metric = d.unitSystem == kSI;

  // The notes and fields of the previous evaluation are cleared first, so nothing from an earlier
  // choice of sizes carries over.
  d.optionalSubcoolerItem.clear();
  d.optionalAccessoryList.clear();
  d.accumulatorNote.clear();
  for (Control* c : {&f.txtoptcomment, &f.txtin[11], &f.txtin[14], &f.lbloptcap}) {
    c->setText("");
    c->setBack(colours::kWhite);
  }
  f.txtin[10].setBack(colours::kWhite);
  f.txtin[13].setBack(colours::kWhite);

  // Both choices are required before anything is figured; a message is shown and nothing else
  // runs.
  int suction = checkedPosition(f.optsuct);
  int liquid = checkedPosition(f.optliq);
  if (suction == 0) {
    f.message("Please enter Suction Line Size");
    return;
  }
  if (liquid == 0) {
    f.message("Please enter Liquid Line");
    return;
  }
  // Invalid elbow entries end the evaluation here, with the fields already cleared.
  if (!ElbowEntries(f)) return;

  // One figures object per evaluation, so the entries design is built at most once and shared by
  // the liquid, vapor and charge steps.
  OptionalFigures figures(f);
  // Liquid positions 7 to 9 write no liquid fields; those fields stay blank and white.
  bool liquidWritten = liquid >= 1 && liquid <= 6;
  bool liquidFigure = true;
  if (liquidWritten) {
    std::optional<float> drop = figures.liquid(liquid);
    f.txtin[10].setText(liquidCaption(liquid));
    bool subcoolerRule = d.unitType == "HP" && d.unitLocation == 2 &&
                         optionalSubcoolerApplies(liquid, d.nominalTons, r22);
    if (drop) {
      f.txtin[13].setText(vb::format(*drop, "###.0"));
      // The high test uses the whole part of the drop. For R-22 it is high only when the whole
      // part is above kR22LiquidLimit; for other refrigerants it is high when the whole part
      // reaches kR410LiquidLimit. A drop of kR22LiquidLimit + 0.9 therefore floors to the limit
      // and is not high.
      double whole = std::floor(static_cast<double>(*drop));
      bool high = r22 ? !(whole <= kR22LiquidLimit) : !(whole < kR410LiquidLimit);
      if (high) {
        colourOptionalLiquid(f, colours::kRed);
        f.txtoptcomment.setText(kHigherThanRecommended);
        f.txtoptcomment.setBack(colours::kRed);
      }
      // The subcooler rule can rewrite the drop and size fields and set the subcooler notes that
      // the step below reads.
      if (subcoolerRule)
        SubcoolerRule(f, r22, *drop, d.nominalTons, liquidCaption(liquid), f.txtin[13],
                      f.txtin[10]);
    } else {
      liquidFigure = false;
      noFigure(f.txtin[10], f.txtin[13]);
      colourOptionalLiquid(f, colours::kRed);
      // With no figure, the subcooler notes are cleared so that no accessory item names a cap tube
      // for a size that was never judged.
      if (subcoolerRule) {
        d.subcoolerNote.clear();
        d.capTubeLabel.clear();
        d.capTubeSize.clear();
      }
    }
  }

  int firstItem = 1;
  // A subcooler with a cap tube becomes item 1, on a yellow comment, and the other accessories are
  // numbered from 2.
  if (d.subcoolerNote == kSubcoolerRequired && !d.capTubeSize.empty()) {
    f.txtoptcomment.setText(kSubcoolerRequirementOptional);
    f.txtoptcomment.setBack(colours::kYellow);
    d.optionalSubcoolerItem = "1. " + d.subcoolerNote + kCrLf + d.capTubeLabel + d.capTubeSize;
    firstItem = 2;
  }

  // The vapor pass must run before the charge, because manual charging reads the suction caption
  // that this pass writes or replaces with "---".
  bool vaporFigure = optionalVapor(f, suction, figures);
  // A liquid line without a figure carries no charge, as its caption reads "---".
  optionalCharge(f, liquidWritten && liquidFigure ? liquid : 0, figures);
  optionalAccessories(f, firstItem);
  // Final judgement first, then the no-figure override, so the missing-figure comment wins.
  finalEvaluation(f, vaporFigure);
  noFigureComment(f, liquidFigure, vaporFigure);

  f.lbloptcap.setBack(colours::kWhite);
  // Taken after every judgement: a red suction hides the capacity in both unit systems.
  bool vaporRed = f.txtin[14].back() == colours::kRed;
  if (!metric) {
    f.lbloptcap.setText(f.lbloptcap.text() + " BTUH (Ht.)");
    if (vaporRed) f.lbloptcap.setText("");
    return;
  }
  // The liquid drop is converted only when this evaluation wrote it; the suction drop field is
  // always written.
  dropToKpa(f.txtin[13], liquidWritten);
  dropToKpa(f.txtin[14], true);
  // In metric, the comment, both captions and the capacity are converted; the capacity is divided
  // by kBtuhPerKw and shown in KW.
  f.txtoptcomment.setText(units::klpComment(f.txtoptcomment.text()));
  f.txtin[10].setText(units::captionToMetric(f.txtin[10].text()));
  f.txtin[11].setText(units::captionToMetric(f.txtin[11].text()));
  f.lbloptcap.setText(vb::format(vb::val(f.lbloptcap.text()) / units::kBtuhPerKw, "##0.00") +
                      " KW");
  if (vaporRed) f.lbloptcap.setText("");
}

}  // namespace

namespace sizing {

void GetVarInfo(FrmStyle& f, const std::string& size, const std::string& line, int position) {
  SystemDesign& d = f.design();
  // The limits come from the variable-speed row of the model named in cmbpipe[0]; without such a
  // row nothing is checked.
  auto v = modeldata::ModelDatabase::of(f.app()).variableRow(f.cmbpipe[0].text());
  if (!v) return;
  // Metric entries are converted to feet before they are compared with the row's limits.
  double factor = d.unitSystem == kSI ? units::kMetresToFeetResidential : 1.0;
  double L = vb::val(f.calD[1].text()) * factor;
  double V = vb::val(f.calD[2].text()) * factor;
  bool liquid = line == "liq";
  // Liquid choices are matched on the option's liquid size column and vapor choices on its
  // diameter column; the limits are always read from the vapor option columns.
  auto sizeOf = [&](int k) {
    return v->text(liquid ? "Liquid line option " + std::to_string(k) + " size"
                          : "Vapor line option " + std::to_string(k) + " diameter");
  };
  auto column = [&](int k, const char* what) {
    return v->text("Vapor line option " + std::to_string(k) + " max " + what);
  };

  // Each option number k has its own start text for the vertical message, indexed k - 1.
  static constexpr const char* kVerticalStarts[3] = {
      "Maximum vertical change is ", "Maximum tical change is ", "Maximum tical change "};
  std::optional<std::string> limit;
  std::string start;
  // Length is checked over all three options first, and the first matching option whose length
  // limit is exceeded wins; vertical limits are checked only when no length limit was. For
  // example, an 80 ft line against a matching option with a max length of 50 reports the length.
  for (int k = 1; k <= 3 && !limit; ++k)
    if (sizeOf(k) == size && L > vb::val(column(k, "length"))) {
      limit = column(k, "length");
      start = "Maximum line length is ";
    }
  for (int k = 1; k <= 3 && !limit; ++k)
    if (sizeOf(k) == size && V > vb::val(column(k, "vertical"))) {
      limit = column(k, "vertical");
      start = kVerticalStarts[k - 1];
    }
  if (!limit) return;

  // The liquid message formats the limit and size for the unit system; the vapor message uses both
  // texts as read.
  std::string text = liquid ? start + formatLength(*limit, d.unitSystem) + " using a " +
                                  tubeSizeText(size, d.unitSystem) + " liquid line!"
                            : start + *limit + " using a " + size + " vapor line!";
  // After the message the button is unchecked, so the size must be chosen again before evaluating.
  f.message(text, MsgIcon::Exclamation, MsgButtons::OK, "Error!");
  (liquid ? f.optliq : f.optsuct)[position].setChecked(false);
}

}  // namespace sizing

void OptionalSizingOpen(FrmStyle& f) {
  // All nine buttons of both lines are unchecked, so evaluate reports a missing entry until the
  // user chooses.
  for (int p = 1; p <= 9; ++p) {
    f.optliq[p].setChecked(false);
    f.optsuct[p].setChecked(false);
  }
  f.pctoptional.setVisible(true);
}

void OptionalSizingChooseLiquid(FrmStyle& f, int position) {
  // The button position selects the size text that is checked against the model's limits.
  sizing::GetVarInfo(f, units::liquidSizeAt(position), "liq", position);
}

void OptionalSizingChooseSuction(FrmStyle& f, int position) {
  sizing::GetVarInfo(f, units::vaporSizeAt(position), "vapor", position);
}

void OptionalSizingEvaluate(FrmStyle& f) {
  try {
    // evaluate returns early without both sizes, so the A2L note is added only when both are
    // checked.
    evaluate(f);
    if (isA2lRefrigerant(f.design().refrigerant) && checkedPosition(f.optsuct) != 0 &&
        checkedPosition(f.optliq) != 0)
      sizing::AddA2lNote(f.txtoptcomment);
  } catch (const db::DbError& e) {
    // A database failure is logged and not rethrown; the fields keep whatever the evaluation had
    // written before it.
    logError(f.app(), std::to_string(e.code()), e.what(), "Tubrix", "frmstyle", "vaBtn11_Click");
  }
}

}  // namespace tubrix
