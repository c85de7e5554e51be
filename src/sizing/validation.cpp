// The entries against the limits of the equipment: the entry checks that run
// on every change, the limits that Calculate enforces, and the model's size
// ranges that decide which lines may be offered.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "app/error_log.h"
#include "app/units.h"
#include "modeldata/model_db.h"
#include "platform/recordset.h"
#include "sizing/figures.h"
#include "sizing/sizing.h"
#include "sizing/steps.h"
#include "ui/frmstyle.h"

namespace tubrix {

namespace {

using sizing::commercialVerticalLimit;

// True when the entries are in S-I units (metres, Celsius); every metric branch below keys on it.
bool si(const SystemDesign& d) { return d.unitSystem == kSI; }

// An entry in feet: S-I entries are metres, converted with the factor of the
// residential or the commercial checks.
double entryFeet(const FrmStyle& f, int index, double metresToFeet) {
  // vb::val reads the entry text as a number. With S-I units the metres are scaled by the given
  // factor; otherwise the text is already feet.
  double v = vb::val(f.calD[index].text());
  return si(f.design()) ? v * metresToFeet : v;
}

// Used to show the stored Fahrenheit summer temperature in S-I messages.
std::string celsiusText(const std::string& fahrenheit) {
  return vb::str(units::fahrenheitToCelsius(vb::val(fahrenheit)));
}

// A failure of the old program's strict number conversion.
struct ConversionError : std::exception {
  // VerEntry logs this text with the code 13.
  const char* what() const noexcept override { return "Type mismatch"; }
};

// Unlike vb::val, a text that strictNumber rejects throws here, so a design limit that is not a
// number ends verEntry through VerEntry's handler instead of being compared.
double strictLimit(const std::string& text) {
  std::optional<double> v = sizing::strictNumber(text);
  if (!v) throw ConversionError();
  return *v;
}

// ---- the parts of VerEntry ----

// Design-temperature rule of the model; false: stop.
bool designTemperatureRule(FrmStyle& f, double L, double V) {
  SystemDesign& d = f.design();
  bool metric = si(d);
  std::string tempF = d.summerTemp;
  std::string tempText = metric ? celsiusText(tempF) + " deg C." : tempF + " deg F.";
  // Above the design temperature, the model's summer limits govern both length and lift, and each
  // is read strictly.
  if (d.designTempAbove == kTrue) {
    double maxLength = strictLimit(d.summerMaxLength);
    // Each breach empties the offending entry (1 is length, 2 is vertical) and returns false, so
    // verEntry runs no further checks.
    if (L > maxLength) {
      std::string limit = metric ? units::limitMetresText(maxLength) : d.summerMaxLength;
      f.message("Maximum line length cannot be greater than " + limit +
                (metric ? " meters" : " ft.") + " with outdoor temperature above " + tempText);
      f.calD[1].setText("");
      return false;
    }
    double maxVert = strictLimit(d.summerMaxVert);
    if (V > maxVert) {
      std::string limit = metric ? units::limitMetresText(maxVert) : d.summerMaxVert;
      f.message("Maximum vertical lift cannot be greater than " + limit +
                (metric ? " meters" : " ft.") + " with outdoor temperature above " + tempText);
      f.calD[2].setText("");
      return false;
    }
    return true;
  }
  // Below the design temperature, the length limit is the model's rated vapor-line length and the
  // vertical limit depends on where the outdoor unit sits.
  if (L > d.maxVaporOdLength) {
    std::string limit = metric ? units::limitMetresText(d.maxVaporOdLength)
                               : vb::str(static_cast<int>(d.maxVaporOdLength));
    f.message("Maximum line length cannot be greater than " + limit +
              (metric ? " meters" : " ft.") + " with outdoor temperature below " + tempText);
    f.calD[1].setText("");
    return false;
  }
  auto vertical = [&](const std::string& maxText, const char* where) {
    std::string limit = metric ? units::limitMetresText(vb::val(maxText)) : maxText;
    f.message("Maximum vertical lift cannot be greater than " + limit +
              (metric ? " meters" : " ft.") + " with outdoor unit located " + where +
              " indoor unit and outdoor temperature below " + tempText);
    f.calD[2].setText("");
  };
  // Location 2 is checked against the "above" limit and location 1 against the "below" limit; any
  // other location gets no vertical check here.
  if (d.unitLocation == 2 && V > vb::val(d.maxVertOdAbove)) {
    vertical(d.maxVertOdAbove, "above");
    return false;
  }
  if (d.unitLocation == 1 && V > vb::val(d.maxVertOdBelow)) {
    vertical(d.maxVertOdBelow, "below");
    return false;
  }
  return true;
}

void relabelCommercialFrame(FrmStyle& f) {
  bool metric = si(f.design());
  // The commercial frame's captions follow the unit system of the entries.
  f.Label67.setCaption(metric ? "Cap. Loss (kw)" : "Cap.Loss (btuh)");
  f.Label19.setCaption(metric ? "KLP Drop" : "PSI Drop");
}

std::string commercialVerticalMessage(FrmStyle& f) {
  const SystemDesign& d = f.design();
  // In S-I the entered length is rounded to whole metres, while in feet the entry text is repeated
  // as typed; the limit is the maxVerticalFt just stored by the caller.
  if (si(d))
    return "You cannot exceed " + units::limitMetresText(d.maxVerticalFt) +
           " meters in vertical change with a total linear length of " +
           vb::format(vb::val(f.calD[1].text()), "0") + " meters";
  return "You cannot exceed " + vb::str(static_cast<int>(d.maxVerticalFt)) +
         " feet in vertical change with a total linear length of " + f.calD[1].text();
}

std::string ftOrMetres(const SystemDesign& d, int limitFt) {
  // Limits are kept in feet; for S-I they are converted only for display.
  return si(d) ? units::modelLimitMetresText(limitFt) + " meters" : vb::str(limitFt) + " Ft.";
}

// Limits of a variable-speed model from its rows in the variable-speed table:
// the last row read stands; no row keeps the limits loaded with the model.
void readVariableSpeedLimits(FrmStyle& f, const std::string& model) {
  SystemDesign& d = f.design();
  // Both limits are overwritten from the same result, so the length and vertical checks that
  // follow use a matching pair.
  if (auto limits = modeldata::ModelDatabase::of(f.app()).variableSpeedLimits(model)) {
    d.maxVaporOdLength = vb::toInt16(vb::val(limits->ratedMaxLength));
    d.maxVertLength = vb::toInt16(vb::val(limits->ratedMaxVertical));
  }
}

std::string ratedLengthMessage(const SystemDesign& d) {
  // The rated messages are shown for variable-speed models, which may go on with optional sizes;
  // the model messages below are for all other models.
  return "Maximum Linear Length is " + ftOrMetres(d, d.maxVaporOdLength) +
         " for rated line size, please check optonal line sizes or contact Application "
         "Engineering. ";
}

std::string ratedVerticalMessage(const SystemDesign& d) {
  return "Maximum vertical change is " + ftOrMetres(d, d.maxVertLength) +
         " for rated line size, please check optonal line sizes or contact Application "
         "Engineering.";
}

std::string modelLengthMessage(const SystemDesign& d) {
  // maxLengthForModel is the larger of the minimum- and maximum-vapor lengths and must be set
  // before this is shown.
  return "Maximum Linear Length is " + ftOrMetres(d, d.maxLengthForModel) +
         " for this model. Contact Application Engineering For Longer Lengths";
}

std::string modelVerticalMessage(const SystemDesign& d) {
  return "Maximum vertical change is " + ftOrMetres(d, d.maxVertLength) + " for this model.";
}

// A negative length or vertical change describes no installation; each is
// refused with its own message (not as a vertical change longer than the line).
bool refuseNegativeEntry(FrmStyle& f) {
  const std::pair<int, const char*> entries[] = {{1, "Total Line Length cannot be negative."},
                                                 {2, "Vertical Change cannot be negative."}};
  for (const auto& [index, text] : entries) {
    if (vb::val(f.calD[index].text()) >= 0) continue;
    f.message(text);
    // Emptied without a change event: the checks of an empty entry would
    // only add messages about the other entry.
    f.calD[index].setTextQuiet("");
    f.calD[index].setFocus();
    // Only the first negative entry is reported; the caller stops after it.
    return true;
  }
  return false;
}

// Runs on entry changes. Most failures show a message and return, and some also empty the entry.
// On the manual-selection path the system limits are only warned about, while ManualLimits refuses
// the same breaches when Calculate runs.
void verEntry(FrmStyle& f) {
  SystemDesign& d = f.design();
  bool metric = si(d);
  bool commercial = d.isCommercial == kTrue;
  // Commercial and residential checks use different metres-to-feet factors; from here on L and V
  // are in feet.
  double factor = commercial ? units::kMetresToFeetCommercial : units::kMetresToFeetResidential;
  double L = entryFeet(f, 1, factor);
  double V = entryFeet(f, 2, factor);

  // Until the design temperature step is done, both entries are cleared, the unit tab is shown and
  // no other check runs.
  if (d.designTempPending == kTrue) {
    f.SSTab1.setTab(kTabUnit);
    f.message("Please complete step 4 for design temperature");
    f.calD[2].setText("");
    f.calD[1].setText("");
    return;
  }
  if (refuseNegativeEntry(f)) return;
  // The temperature rule runs only when a summer temperature above zero is loaded.
  if (vb::val(d.summerTemp) > 0 && !designTemperatureRule(f, L, V)) return;

  // This only warns, and the checks go on.
  if (vb::val(f.calD[2].text()) > vb::val(f.calD[1].text()))
    f.message("Vertical Change cannot be greater than Total Length");

  if (f.cmbtons.text() == kSelectSize || f.cmbtons.text().empty()) {
    f.message("Please select Model");
    f.SSTab1.setTab(kTabUnit);
    return;
  }

  // Commercial equipment has its own limits: 150 ft of line and a vertical limit set by length,
  // location and unit type. None of the residential checks below apply.
  if (commercial) {
    relabelCommercialFrame(f);
    if (L > 150) {
      f.message(metric ? std::string("Maximum line length is ") + units::kMetres150Ft + "."
                       : "Maximum line length is 150 ft.");
      return;
    }
    // Without a rule for the length and location (no length yet, a horizontal
    // heat pump) there is no limit to hold the vertical change to.
    auto limit = commercialVerticalLimit(L, d.unitLocation, d.unitType);
    if (!limit) return;
    d.maxVerticalFt = *limit;
    if (V > d.maxVerticalFt) {
      f.message(commercialVerticalMessage(f));
      f.calD[2].setText("");
    }
    return;
  }

  // The entries are stored in the design as feet (converted text for S-I), which is where the
  // sizing steps read them.
  d.linearLengthFt = metric ? vb::str(L) : f.calD[1].text();
  d.verticalChangeFt = metric ? vb::str(V) : f.calD[2].text();

  // selectByModel 0 is manual selection. Each limit only shows a message, but an 80 ft breach
  // returns before the 200 ft one. For example, a dual-compressor system at 90 ft sees only the 80
  // ft message.
  if (d.selectByModel == 0) {
    if (d.compressorType == "R" && d.refrigerant != "22" && d.compressorCount == 2 &&
        d.unitType == "HP" && (d.nominalTons == "2.0" || d.nominalTons == "5.0") && L > 50)
      f.message(metric ? std::string("Maximum Linear Length is ") + units::kMetres50Ft +
                             " For This System "
                       : "Maximum Linear Length is 50 Ft. For This System ");
    if (d.dualCompressorResidential == 1 || d.scroll2Step == kTrue) {
      if (L > 80) {
        f.message(metric ? std::string("Maximum Linear Length is ") + units::kMetres80Ft +
                               " For This System "
                         : "Maximum Linear Length is 80 Ft. For This System ");
        return;
      }
      if (V > 25)
        f.message(metric ? std::string("Maximum Vertical Change is ") + units::kMetres25Ft +
                               " For This System "
                         : "Maximum Vertical Change is 25 Ft. For This System ");
    }
    if (L > 200)
      f.message(metric ? std::string("Maximum Linear Length is ") + units::kMetres200Ft +
                             ", Contact Application Engineering For Lengths Over " +
                             units::kMetres200Ft
                       : "Maximum Linear Length is 200 Ft., Contact Application Engineering "
                         "For Lengths Over 200 Ft.");
    return;
  }

  if (d.compressorInformationRaw != "variable speed") {
    // A fixed-speed model reports its length breach first, then its vertical breach. Only when
    // both are within limits are the elbow entries 3 and 4 enabled.
    d.maxLengthForModel = std::max(d.minVaporOdLength, d.maxVaporOdLength);
    if (L > d.maxLengthForModel) {
      f.message(modelLengthMessage(d));
    } else if (V > d.maxVertLength) {
      f.message(modelVerticalMessage(d));
    } else {
      f.calD[3].setEnabled(true);
      f.calD[4].setEnabled(true);
    }
    return;
  }

  // A variable-speed model is checked against its rated limits. Within them the elbow entries
  // open. Beyond them, the size button is enabled and both ranges are recomputed, so that optional
  // sizes can be picked.
  readVariableSpeedLimits(f, d.selectedModel);
  if (L > d.maxVaporOdLength) {
    f.message(ratedLengthMessage(d));
  } else if (V > d.maxVertLength) {
    f.message(ratedVerticalMessage(d));
  } else {
    f.calD[3].setEnabled(true);
    f.calD[4].setEnabled(true);
    return;
  }
  f.vbtsize.setEnabled(true);
  sizing::GetVaporRange(f);
  sizing::GetLiquidRange(f);
}

// The size range of one line: every position from the model's smallest to its
// largest size ("Yes" and the button enabled), the others "No" and disabled.
void applyRange(std::array<std::string, 9>& allowed, const ControlArray& buttons, int first,
                int last) {
  // All nine positions are reset first, so a narrower new range leaves no stale "Yes" or enabled
  // button.
  for (int p = 1; p <= 9; ++p) {
    allowed[static_cast<size_t>(p - 1)] = "No";
    buttons[p].setEnabled(false);
  }
  // A position of 0 leaves the whole line disabled; otherwise first 2 and last 4, for example,
  // enable positions 2, 3 and 4.
  if (first == 0 || last == 0) return;
  for (int p = first; p <= last; ++p) {
    allowed[static_cast<size_t>(p - 1)] = "Yes";
    buttons[p].setEnabled(true);
  }
}

}  // namespace

void VerEntry(FrmStyle& f) {
  // Exceptions derived from std::exception do not leave the change handler. Database errors log
  // their own code, conversion failures 13 and anything else 5.
  try {
    verEntry(f);
  } catch (const db::DbError& e) {
    logError(f.app(), std::to_string(e.code()), e.what(), "Tubrix", "frmstyle", "verEntry");
  } catch (const ConversionError& e) {
    logError(f.app(), "13", e.what(), "Tubrix", "frmstyle", "verEntry");
  } catch (const std::exception& e) {
    logError(f.app(), "5", e.what(), "Tubrix", "frmstyle", "verEntry");
  }
}

namespace sizing {

// The size ranges are the model's own, copied into the design when the model
// was loaded; the model database is not read again for them.
void GetLiquidRange(FrmStyle& f) {
  SystemDesign& d = f.design();
  // A 0 from either lookup disables every button of the line in applyRange.
  int first = units::liquidPosition(d.minLiquidOd);
  int last = units::liquidPosition(d.maxLiquidOd);
  applyRange(d.allowedLiquidSizes, f.optliq, first, last);
}

void GetVaporRange(FrmStyle& f) {
  SystemDesign& d = f.design();
  int first = units::vaporPosition(d.minVaporOd);
  int last = units::vaporPosition(d.maxVaporOd);
  // Beyond the rated maximum length the largest vapor size is not offered.
  if (last != 0 && d.maxVaporOdAllowed != kTrue) last -= 1;
  applyRange(d.allowedVaporSizes, f.optsuct, first, last);
}

bool CommercialLimits(FrmStyle& f) {
  // This is Calculate's commercial gate. Unlike in verEntry, each breach refuses the calculation.
  // It also stores the vertical change and signed lift that the commercial sizing reads.
  SystemDesign& d = f.design();
  bool metric = si(d);
  double L = entryFeet(f, 1, units::kMetresToFeetCommercial);
  double V = entryFeet(f, 2, units::kMetresToFeetCommercial);
  // A commercial line is sized on its length as well; none entered, nothing to size.
  if (vb::val(f.calD[1].text()) < 1) {
    f.message("You Must Enter A Linear Line Length!");
    return false;
  }
  if (L > 150) {
    f.message(metric ? std::string("Maximum line length is ") + units::kMetres150Ft + "."
                     : "Maximum line length is 150 ft.");
    f.calD[1].setText("");
    f.calD[1].setFocus();
    return false;
  }
  auto limit = commercialVerticalLimit(L, d.unitLocation, d.unitType);
  // With no rule for this length and location, the vertical change goes unchecked and the earlier
  // maxVerticalFt stays in the design.
  if (limit) d.maxVerticalFt = *limit;
  if (limit && V > d.maxVerticalFt) {
    f.message(commercialVerticalMessage(f));
    f.calD[2].setText("");
    return false;
  }
  d.verticalChangeFt = metric ? vb::str(V) : f.calD[2].text();
  // The lift is stored before the location check, so it is written even when the location then
  // proves missing.
  d.liftSigned = signedLift(d.unitLocation, d.unitType, V, d.liftSigned);
  if (d.unitLocation < 1 || d.unitLocation > 3) {
    f.message("Please enter location");
    return false;
  }
  return true;
}

bool ElbowEntries(FrmStyle& f) {
  // A negative count would take length off the line and a huge one gives no
  // sizes at all; both used to pass unnoticed into the equivalent length.
  const std::pair<int, const char*> entries[] = {{3, "Short Elbows"}, {4, "Long Elbows"}};
  for (const auto& [index, name] : entries) {
    const double count = vb::val(f.calD[index].text());
    // For example, 2 passes, while 2.5, -1 or anything above kMaxElbows stops at the first bad
    // entry; short elbows are checked before long ones.
    if (count >= 0 && count <= kMaxElbows && count == std::floor(count)) continue;
    f.message(std::string(name) + " Must Be A Whole Number From 0 To " +
              std::to_string(kMaxElbows) + "!");
    f.calD[index].setFocus();
    return false;
  }
  return true;
}

void EntryLengths(const FrmStyle& f, SystemDesign& d) {
  // Always uses the residential factor and stores the converted numbers as text in feet.
  if (si(d)) {
    d.linearLengthFt = vb::str(vb::val(f.calD[1].text()) * units::kMetresToFeetResidential);
    d.verticalChangeFt = vb::str(vb::val(f.calD[2].text()) * units::kMetresToFeetResidential);
  } else {
    d.linearLengthFt = f.calD[1].text();
    d.verticalChangeFt = f.calD[2].text();
  }
}

bool ResidentialInputs(FrmStyle& f) {
  SystemDesign& d = f.design();
  // This is Calculate's residential gate. It clears the notes of the previous result, so a check
  // that fails afterwards leaves them empty.
  if (vb::val(f.calD[1].text()) < 1) {
    f.message("You Must Enter A Linear Line Length!");
    f.calD[1].setFocus();
    return false;
  }
  EntryLengths(f, d);
  d.sumpHeatNote.clear();
  d.indoorTxvNote.clear();
  d.accumulatorNote.clear();
  d.subcoolerNote.clear();
  d.capTubeLabel.clear();
  // The lift is derived from verticalChangeFt, which is why EntryLengths must run first.
  d.liftSigned = signedLift(d.unitLocation, d.unitType, vb::val(d.verticalChangeFt), d.liftSigned);
  if (d.unitLocation < 1 || d.unitLocation > 3) {
    f.message("Please enter location");
    return false;
  }
  for (Control* b :
       {&f.vbtvertlift, &f.vbtshort, &f.vbtlong, &f.vbtsize, &f.vbtlegth, &f.vbtlocate})
    b->setBack(colours::kLightBlue);
  // Only commercial equipment marks Calculate itself green.
  f.pctlocate.setVisible(false);
  // Both entries are compared in the units as typed, which gives the same answer as comparing in
  // feet.
  if (vb::val(f.calD[2].text()) > vb::val(f.calD[1].text())) {
    f.message("Vertical Change Cannot Exceed Linear Length! ");
    f.calD[2].setFocus();
    return false;
  }
  return true;
}

bool ManualLimits(FrmStyle& f) {
  // Applies the same system limits that verEntry warns about, but each one refuses Calculate and
  // focuses the offending entry. It reads the lengths EntryLengths stored in feet.
  const SystemDesign& d = f.design();
  bool metric = si(d);
  double L = vb::val(d.linearLengthFt);
  double V = vb::val(d.verticalChangeFt);
  bool twoStepOrDual = d.dualCompressorResidential == 1 || d.scroll2Step != 0;
  if (d.compressorType == "R" && d.refrigerant != "22" && d.compressorCount == 2 &&
      d.unitType == "HP" && (d.nominalTons == "2.0" || d.nominalTons == "5.0") && L > 50) {
    f.message(metric ? std::string("Maximum Linear Length is ") + units::kMetres50Ft +
                           " For This System "
                     : "Maximum Linear Length is 50 Ft. For This System ");
    f.calD[1].setFocus();
    return false;
  }
  if (twoStepOrDual && L > 80) {
    f.message(metric ? std::string("Maximum Linear Length is ") + units::kMetres80Ft +
                           " For This System "
                     : "Maximum Linear Length is 80 Ft. For This System ");
    f.calD[1].setFocus();
    return false;
  }
  if (twoStepOrDual && V > 25) {
    f.message(metric ? std::string("Maximum Vertical Change is ") + units::kMetres25Ft +
                           " For This System "
                     : "Maximum Vertical Change is 25 Ft. For This System ");
    f.calD[2].setFocus();
    return false;
  }
  if (L > 200) {
    f.message(metric
                  ? std::string("Maximum Linear Length is ") + units::kMetres200Ft +
                        ", Contact Application Engineering For Lengths Over " + units::kMetres200Ft
                  : "Maximum Linear Length is 200 Ft., Contact Application Engineering For "
                    "Lengths Over 200 Ft.");
    f.calD[1].setFocus();
    return false;
  }
  return true;
}

bool ModelLimits(FrmStyle& f) {
  SystemDesign& d = f.design();
  bool variableSpeed = d.compressorInformationRaw == "variable speed";
  // For variable-speed models the limits are reread for the model in cmbpipe(0) before any
  // comparison.
  if (variableSpeed) readVariableSpeedLimits(f, f.cmbpipe[0].text());
  double L = vb::val(d.linearLengthFt);
  double V = vb::val(d.verticalChangeFt);
  d.maxLengthForModel = std::max(d.minVaporOdLength, d.maxVaporOdLength);
  // Records whether the length is within the rated vapor length; GetVaporRange drops the largest
  // vapor size when it is not.
  d.maxVaporOdAllowed = L <= d.maxVaporOdLength ? kTrue : kFalse;

  if (variableSpeed) {
    bool broken = false;
    if (L > d.maxVaporOdLength) {
      f.message(ratedLengthMessage(d));
      broken = true;
    } else if (V > d.maxVertLength) {
      f.message(ratedVerticalMessage(d));
      broken = true;
    }
    // A variable-speed breach refuses Calculate, but it still enables the size button and
    // recomputes the ranges, so an optional size can be chosen.
    if (broken) {
      f.vbtsize.setEnabled(true);
      GetVaporRange(f);
      GetLiquidRange(f);
      return false;
    }
    GetLiquidRange(f);
    GetVaporRange(f);
    return true;
  }

  // For other models a breach only reports and focuses the entry; Calculate goes on with the
  // model's ranges.
  if (L > d.maxLengthForModel) {
    f.message(modelLengthMessage(d));
    f.calD[1].setFocus();
  }
  if (V > d.maxVertLength) {
    f.message(modelVerticalMessage(d));
    f.vbtsize.setEnabled(true);
    f.calD[2].setFocus();
  }
  GetLiquidRange(f);
  GetVaporRange(f);
  return true;
}

}  // namespace sizing
}  // namespace tubrix
