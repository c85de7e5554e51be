// Recommended liquid and vapor lines of residential systems: the liquid step
// and the vapor selectors of both refrigerants, and the subcooler rule.
#include <algorithm>
#include <memory>

#include "app/units.h"
#include "sizing/a2l.h"
#include "sizing/figures.h"
#include "sizing/steps.h"
#include "sizing/tables.h"
#include "sizing/texts.h"
#include "ui/frmstyle.h"

namespace tubrix::sizing {

bool isVariableSpeedModel(const SystemDesign& d) {
  // Only selection by model can be variable speed, and only when otherTables is exactly "Variable
  // Speed".
  return d.selectByModel != 0 && d.otherTables == "Variable Speed";
}

bool modelViolatesRules(const SystemDesign& d) {
  // The violation flag counts only for selection by model.
  return d.selectByModel != 0 && d.violateRules != 0;
}

namespace {

// Drops are shown to one decimal and capacity losses as whole numbers.
constexpr const char* kDropMask = "###.0";
constexpr const char* kLossMask = "##########";

float totalOfVapor(const SystemDesign& d, int position) {
  // vaporTotalIndex maps a 1-based vapor position to its slot in totalEqLengthFt.
  return d.totalEqLengthFt[static_cast<size_t>(vaporTotalIndex(position))];
}

bool heatPumpAbove(const SystemDesign& d) { return d.unitLocation == 2 && d.unitType == "HP"; }

void showLiquid(FrmStyle& f, int position) {
  f.txtin[5].setText(liquidCaption(position));
  // Reads the stored drop, so the figure must be stored before the size is shown.
  f.txtin[8].setText(vb::format(f.design().liquidDropAt(position), kDropMask));
}

void showVapor(FrmStyle& f, int position, float drop, double loss) {
  f.txtin[6].setText(vaporCaption(position));
  f.txtin[9].setText(vb::format(drop, kDropMask));
  f.lblcap.setText(vb::format(loss, kLossMask));
}

void higherThanRecommended(FrmStyle& f) {
  f.txtcomment.setText(kHigherThanRecommended);
  f.txtcomment.setBack(colours::kRed);
}

void setButtons(const ControlArray& buttons, const std::vector<int>& enabled,
                const std::vector<int>& disabled) {
  // Enabling is applied first, so a position listed in both vectors ends disabled.
  for (int p : enabled) buttons[p].setEnabled(true);
  for (int p : disabled) buttons[p].setEnabled(false);
}

// ---------------------------------------------------------------- R-22 vapor

// Keeps the figures of a vapor size for the optional sizing, as figures of this run.
VaporFigure storeVapor(FrmStyle& f, int position, VaporFigure v) {
  SystemDesign& d = f.design();
  // Marking the position current makes OptionalFigures use this figure instead of figuring it
  // again from the entries.
  d.capacityLossAt(position) = vb::str(v.loss);
  d.vaporDropAt(position) = v.drop;
  sizingState(f.app()).vaporCurrent[static_cast<size_t>(position - 1)] = true;
  return v;
}

void r22Selector(FrmStyle& f, std::string_view tons) {
  const R22VaporRow* row = r22VaporRow(tons);
  if (!row) return;
  SystemDesign& d = f.design();

  // The Fifteen kind figures only its first candidate, for field txtin[16]; no buttons change and
  // no size is chosen.
  if (row->kind == R22Selector::Fifteen) {
    // Only the figure of the commercial frame's vapor drop field.
    const R22VaporSize& c = row->candidates.front();
    float drop = vaporDrop(totalOfVapor(d, c.position), c.coefficient);
    d.vaporDropAt(c.position) = drop;
    sizingState(f.app()).vaporCurrent[static_cast<size_t>(c.position - 1)] = true;
    f.txtin[16].setText(vb::format(drop, kDropMask));
    return;
  }

  // The row is copied so that manifold adjustments never alter the shared table.
  std::vector<R22VaporSize> candidates = row->candidates;
  std::vector<int> enabled = row->enabled, disabled = row->disabled;
  // For the Ten kind, manifolded compressors drop the last candidate and disable button 6;
  // otherwise button 6 is enabled.
  if (row->kind == R22Selector::Ten) {
    // Manifolded compressors end the list at 1 3/8 in.
    if (d.manifolded != 0) {
      candidates.pop_back();
      disabled.push_back(6);
    } else {
      enabled.push_back(6);
    }
  }
  setButtons(f.optsuct, enabled, disabled);

  bool chosen = false;
  VaporFigure last;
  int lastPosition = 0;
  // Every candidate is figured and stored even after one is chosen, so optional sizing has this
  // run's figures for all of them.
  for (size_t i = 0; i < candidates.size(); ++i) {
    const R22VaporSize& c = candidates[i];
    VaporFigure v = storeVapor(f, c.position, r22VaporFigure(d, row->kind, c));
    // 4 tons: the 3/4 in line only below the limit.
    bool qualifies = row->kind == R22Selector::Four && i == 0 ? v.drop < kR22VaporLimit
                                                              : v.drop <= kR22VaporLimit;
    if (!chosen && qualifies) {
      showVapor(f, c.position, v.drop, v.loss);
      chosen = true;
    }
    // Two compressors at 5 tons take 1 1/8 in when it is far over its limit.
    if (row->kind == R22Selector::Five && c.position == 6 && d.dualCompressorResidential == 1 &&
        !chosen && v.drop > 7) {
      showVapor(f, c.position, v.drop, v.loss);
      chosen = true;
    }
    last = v;
    lastPosition = c.position;
  }
  // When nothing qualified, the last candidate is shown with its own figures.
  if (!chosen) showVapor(f, lastPosition, last.drop, last.loss);
}

// -------------------------------------------------------------- R-410A vapor

bool vaporAllowed(const SystemDesign& d, const R410VaporSize& c, bool variableSpeed) {
  bool inRange =
      d.selectByModel == 0 || d.allowedVaporSizes[static_cast<size_t>(c.position - 1)] == "Yes";
  switch (c.allowance) {
    case Allowance::Always:
      return true;
    case Allowance::ModelRange:
      return inRange;
    case Allowance::ModelRangeOrVS:
      return inRange || variableSpeed;
  }
  return false;
}

void r410Selector(FrmStyle& f, std::string_view tons) {
  SystemDesign& d = f.design();
  const R410VaporRow* row = residentialVaporRow(d.refrigerant, tons);
  if (!row) return;
  bool violate = modelViolatesRules(d);
  bool variableSpeed = isVariableSpeedModel(d);

  bool stopped = false;
  bool lastEvaluated = false;
  VaporFigure last;
  for (const R410VaporSize& c : row->candidates) {
    // Reset for each candidate, so after the loop it is true only when the final candidate was
    // allowed and figured.
    lastEvaluated = false;
    if (!vaporAllowed(d, c, variableSpeed)) continue;
    VaporFigure v = storeVapor(f, c.position, r410VaporFigure(d, c));
    last = v;
    lastEvaluated = true;
    bool show;
    // Candidates flagged showsPastStopWhenViolate can still be shown after a stop when the model
    // violates the rules. Every show writes the same fields, so the last one shown wins.
    if (c.showsPastStopWhenViolate)
      show = v.drop <= c.limit && (!stopped || violate);
    else
      show = !stopped && (v.drop <= c.limit || (c.qualifiesByViolate && violate) ||
                          (c.qualifiesByVS && variableSpeed));
    if (!show) continue;
    showVapor(f, c.position, v.drop, v.loss);
    // NotViolate rows stop only without a violation; other rows also stop for variable-speed
    // models. alwaysStops forces a stop.
    bool stops = row->stop == R410Stop::NotViolate ? !violate : (!violate || variableSpeed);
    if (c.alwaysStops || stops) stopped = true;
  }
  // A violating model keeps whatever was shown, even nothing; the fallbacks below are only for
  // models within the rules.
  if (stopped || violate) return;

  // Nothing qualified.
  const R410VaporSize& lastCandidate = row->candidates.back();
  if (row->noneShown == R410NoneShown::LastSize) {
    showVapor(f, lastCandidate.position, last.drop, last.loss);
    return;
  }
  // The other none-shown kinds show "NA" as the size and keep the last drop; only the NA kind also
  // shows its loss.
  f.txtin[6].setText("NA");
  if (!lastEvaluated) {
    // The last size is outside the model's range: it has no figure of this run.
    f.txtin[9].setText("");
    f.lblcap.setText("");
    return;
  }
  f.txtin[9].setText(vb::format(last.drop, kDropMask));
  if (row->noneShown == R410NoneShown::NA) f.lblcap.setText(vb::format(last.loss, kLossMask));
}

bool liquidAllowed(const SystemDesign& d, int position) {
  // The same rule as the vapor range: manual sizing allows every liquid size.
  return d.selectByModel == 0 || d.allowedLiquidSizes[static_cast<size_t>(position - 1)] == "Yes";
}

}  // namespace

std::string liquidCaption(int position) {
  return std::string(units::liquidSizeAt(position)) + " in";
}
std::string vaporCaption(int position) { return std::string(units::vaporSizeAt(position)) + " in"; }

// ---------------------------------------------------------------- liquid steps

void LiquidStep22(FrmStyle& f) {
  SystemDesign& d = f.design();
  const R22LiquidRow* row = r22LiquidRow(d.nominalTons);
  if (!row) return;
  SizingState& st = sizingState(f.app());
  // The dual-compressor change applies only to rows flagged for it.
  bool dual = row->dualCompressorChanges && d.dualCompressorResidential == 1;

  // The alsoEvaluated sizes are never recommended but get this run's figures for optional sizing.
  for (const auto* list : {&row->candidates, &row->alsoEvaluated}) {
    for (const R22LiquidSize& s : *list) {
      d.liquidDropAt(s.position) = r22LiquidFigure(d, s);
      st.liquidCurrent[static_cast<size_t>(s.position - 1)] = true;
    }
  }

  std::vector<int> enabled = row->enabled, disabled = row->disabled;
  // Dual compressors lose position 4, both as a button and as a candidate.
  if (dual) {
    std::erase(enabled, 4);
    disabled.push_back(4);
  }
  setButtons(f.optliq, enabled, disabled);

  bool recommended = false;
  for (const R22LiquidSize& c : row->candidates) {
    if (dual && c.position == 4) continue;
    // The first candidate at or under the R-22 limit is shown, and the rest are skipped.
    if (d.liquidDropAt(c.position) <= kR22LiquidLimit) {
      showLiquid(f, c.position);
      recommended = true;
      break;
    }
  }
  if (!recommended) {
    // The fallback writes only the drop; the size caption is left as it was. Dual compressors fall
    // back to position 3.
    int fallback = dual ? 3 : row->fallbackPosition;
    f.txtin[8].setText(vb::format(d.liquidDropAt(fallback), kDropMask));
    higherThanRecommended(f);
  }

  // When the trigger size is over the limit on a heat pump above, the subcooler size's drop and
  // caption are written over the liquid fields.
  if (row->triggerPosition != 0 && d.liquidDropAt(row->triggerPosition) > kR22LiquidLimit &&
      heatPumpAbove(d))
    Subcooler22(f, d.liquidDropAt(row->subcoolerPosition), d.nominalTons,
                liquidCaption(row->subcoolerPosition));
}

bool LiquidStep410(FrmStyle& f) {
  SystemDesign& d = f.design();
  const R410LiquidRow* row = residentialLiquidRow(d.refrigerant, d.nominalTons);
  // A missing row counts as success, with nothing shown.
  if (!row) return true;
  SizingState& st = sizingState(f.app());
  // Position 0, meaning none, is never current.
  auto current = [&](int p) { return p >= 1 && st.liquidCurrent[static_cast<size_t>(p - 1)]; };

  bool recommended = false;
  int lastEvaluated = 0;
  for (const R410LiquidSize& c : row->candidates) {
    if (!liquidAllowed(d, c.position)) continue;
    float drop = r410LiquidFigure(d, c);
    d.liquidDropAt(c.position) = drop;
    st.liquidCurrent[static_cast<size_t>(c.position - 1)] = true;
    lastEvaluated = c.position;
    // R-410A recommends only strictly under kR410LiquidLimit; every allowed size is still figured
    // and stored.
    if (!recommended && drop < kR410LiquidLimit) {
      showLiquid(f, c.position);
      recommended = true;
    }
  }

  // Two-step and two-compressor systems of 4 tons cannot be piped at all
  // when no liquid line is within its limit.
  if (d.nominalTons == "4.0" && d.selectByModel == 0 &&
      (d.scroll2Step != 0 || d.dualCompressorResidential == 1) && !recommended) {
    f.txtin[8].setText("NA");
    f.txtin[5].setText("NA");
    return false;
  }

  // Any current trigger position over the limit triggers the subcooler; some rows ignore the
  // trigger once a line is recommended.
  bool trigger = false;
  for (int p : row->triggerPositions)
    if (current(p) && d.liquidDropAt(p) > kR410LiquidLimit) trigger = true;
  if (row->triggerNeedsNoRecommendation && recommended) trigger = false;
  // A row without a fixed subcooler size uses the last size figured in this run.
  int subcoolerPosition = row->subcoolerPosition != 0 ? row->subcoolerPosition : lastEvaluated;
  // The subcooler goes with a line of this run only. When the model's range
  // leaves out the size it would go with, none can be offered: the line keeps
  // its fallback display, size included, rather than a note about a subcooler
  // the accessory list cannot name.
  bool subcooler = trigger && current(subcoolerPosition) && heatPumpAbove(d);
  bool withoutSubcooler = trigger && !current(subcoolerPosition) && heatPumpAbove(d);
  auto applySubcooler = [&] {
    return Subcooler410(f, d.liquidDropAt(subcoolerPosition), d.nominalTons,
                        liquidCaption(subcoolerPosition));
  };

  // A subcooler applied before the fallback counts as the recommendation, so no fallback is
  // written.
  if (subcooler && row->subcooler == SubcoolerOrder::BeforeFallback && applySubcooler())
    recommended = true;

  if (!recommended) {
    int fallback = row->fallbackPosition != 0 ? row->fallbackPosition : lastEvaluated;
    // A fallback size that was not figured in this run shows an empty drop rather than an earlier
    // run's figure.
    f.txtin[8].setText(current(fallback) ? vb::format(d.liquidDropAt(fallback), kDropMask) : "");
    higherThanRecommended(f);
    if ((row->fallbackPosition == 0 || withoutSubcooler) && current(fallback))
      f.txtin[5].setText(liquidCaption(fallback));
    // Set only on this path; Warnings reads it to keep the red fallback instead of a subcooler
    // note.
    st.liquidWithoutSubcooler = withoutSubcooler;
  }

  // Applied after the fallback, the subcooler's drop and size overwrite the fallback fields; its
  // result is not used.
  if (subcooler && row->subcooler == SubcoolerOrder::AfterFallback) applySubcooler();
  return true;
}

bool LiquidStep(FrmStyle& f) {
  // R-22 sizing always continues; only the R-410A step can stop the run.
  if (f.design().refrigerant == "22") {
    LiquidStep22(f);
    return true;
  }
  return LiquidStep410(f);
}

// ------------------------------------------------------------------- vapor step

void VaporStep(FrmStyle& f) {
  const SystemDesign& d = f.design();
  if (d.refrigerant == "22")
    r22Selector(f, d.nominalTons);
  else
    r410Selector(f, d.nominalTons);
}

// -------------------------------------------------------------------- subcooler

bool SubcoolerRule(FrmStyle& f, bool r22, float drop, const std::string& tons,
                   const std::string& size, Control& dropField, Control& sizeField) {
  SystemDesign& d = f.design();
  // All three notes are cleared first, so a size with no cap tube leaves no note from an earlier
  // rule behind.
  d.capTubeSize.clear();
  d.capTubeLabel.clear();
  d.subcoolerNote.clear();
  std::optional<std::string> capTube = subcoolerCapTube(r22, drop, tons, d.unitSystem);
  // Without a cap tube, the fields are left as they were and false is returned.
  if (!capTube) return false;
  d.capTubeSize = *capTube;
  d.subcoolerNote = kSubcoolerRequired;
  d.capTubeLabel = kCapTubeLabel;
  dropField.setText(vb::format(drop, kDropMask));
  sizeField.setText(size);
  return true;
}

bool Subcooler22(FrmStyle& f, float drop, const std::string& tons, const std::string& size) {
  // Both wrappers write into the recommended liquid fields; optional sizing calls SubcoolerRule
  // directly with its own fields.
  return SubcoolerRule(f, true, drop, tons, size, f.txtin[8], f.txtin[5]);
}

bool Subcooler410(FrmStyle& f, float drop, const std::string& tons, const std::string& size) {
  return SubcoolerRule(f, false, drop, tons, size, f.txtin[8], f.txtin[5]);
}

}  // namespace tubrix::sizing
