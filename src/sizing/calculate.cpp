// Calculate: from the design's entries to the recommended line sizing, step by
// step; each step that finds a broken limit ends the run where it stands.
#include <exception>
#include <memory>

#include "app/error_log.h"
#include "app/units.h"
#include "platform/recordset.h"
#include "sizing/a2l.h"
#include "sizing/figures.h"
#include "sizing/sizing.h"
#include "sizing/steps.h"
#include "ui/frmcomment.h"
#include "ui/frmstyle.h"

namespace tubrix {

namespace sizing {

SizingState& sizingState(Application& app) { return app.state<SizingState>(); }

}  // namespace sizing

namespace {

using namespace sizing;

void runCommercial(FrmStyle& f) {
  SystemDesign& d = f.design();
  sizingState(f.app()).clear();
  for (Control* b :
       {&f.vbtvertlift, &f.vbtshort, &f.vbtlong, &f.vbtsize, &f.vbtlegth, &f.vbtlocate})
    b->setBack(colours::kLightBlue);
  f.vbtcalc.setBack(colours::kLightGreen);
  f.pctlocate.setVisible(false);
  f.pctpad[0].setVisible(false);
  f.pctpad[1].setVisible(false);
  bool metric = d.unitSystem == kSI;
  f.Label67.setCaption(metric ? "Cap. Loss (kw)" : "Cap.Loss (btuh)");
  f.Label19.setCaption(metric ? "KLP Drop" : "PSI Drop");
  if (!CommercialLimits(f)) return;
  CommercialSizing(f, f.cmbpipe[0].text());
}

// The result boxes, comments and accessory lists of an earlier run, emptied.
void emptyResultBoxes(FrmStyle& f) {
  f.rtboptacc.setText("");
  f.rtboptions.setText("");
  for (int i : {10, 11, 12, 13, 14, 3}) f.txtin[i].setText("");
  f.lbloptcap.setText("");
  f.txtoptcomment.setText("");
  for (int i : {5, 6, 7, 1}) f.txtin[i].setText("");
  f.lblcap.setText("");
  f.txtcomment.setText("");
  for (Control* c :
       {&f.txtin[5], &f.txtin[8], &f.txtin[11], &f.txtin[14], &f.lbloptcap, &f.txtoptcomment})
    c->setBack(colours::kWhite);
  for (Control* c :
       {&f.txtin[6], &f.txtin[9], &f.txtin[10], &f.txtin[13], &f.lblcap, &f.txtcomment})
    c->setBack(Colour::systemWindow());
}

// The results of an earlier run leave the window before anything new is shown.
void emptyEarlierResults(FrmStyle& f) {
  // An open installation comments window shows notes of the earlier results too.
  if (auto* comments = dynamic_cast<FrmComment*>(f.app().find("frmcomment")))
    comments->rtbcomment.setText("");
  emptyResultBoxes(f);
}

void runResidential(FrmStyle& f) {
  SystemDesign& d = f.design();
  if (!ResidentialInputs(f) || !ElbowEntries(f)) return;

  emptyEarlierResults(f);
  SizingState& st = sizingState(f.app());
  st.clear();

  if (d.selectByModel == 0) {
    for (int p = 1; p <= 9; ++p) {
      f.optsuct[p].setChecked(false);
      f.optsuct[p].setEnabled(false);
      f.optliq[p].setChecked(false);
      f.optliq[p].setEnabled(false);
    }
  }
  for (int i = 0; i < 4; ++i) {
    f.pctpad[i].setVisible(false);
    f.lstpad[i].setVisible(false);
  }
  f.pctoptional.setVisible(false);

  if (d.selectByModel == 0 ? !ManualLimits(f) : !ModelLimits(f)) return;

  f.vbtsize.setEnabled(true);
  f.txtcomment.setBack(colours::kWhite);
  f.txtcomment.setText("");
  d.additionalChargeText = "0";
  d.ratedLineLengthFt = vb::Fixed(25.0);
  d.fittingEqLengthFt.fill(0.0f);
  d.totalEqLengthFt.fill(0.0f);
  d.liquidChargeLbs.fill(0.0f);
  d.vaporChargeLbs.clear();
  computeEquivalentLengths(d, vb::val(f.calD[3].text()), vb::val(f.calD[4].text()));
  computeChargePerSize(d);
  st.chargesCurrent = true;

  // The drop fields are written by the selection below; what an earlier run
  // left there must not pass for a figure of this one.
  f.txtin[8].setText("");
  f.txtin[9].setText("");
  if (!LiquidStep(f)) return;
  VaporStep(f);
  ChargeStep(f);
  AccessoryNotes(f);
  AccessoryList(f);
  Warnings(f);
  PresentResults(f);
  if (isA2lRefrigerant(d.refrigerant)) sizing::AddA2lNote(f.txtcomment);
  RoomCheck(f);
}

void calculate(FrmStyle& f) {
  SystemDesign& d = f.design();
  if (d.unitLocation == 0) {
    // As if the location list had changed: sets the location, its picture,
    // and runs the entry checks.
    f.locationChanged();
  }
  VerEntry(f);
  // Without a capacity there is no row of any table to size by; the entry
  // checks have said so.
  const std::string& capacity = f.cmbtons.text();
  if (capacity.empty() || capacity == kSelectSize) return;
  if (d.isCommercial != 0)
    runCommercial(f);
  else
    runResidential(f);
}

}  // namespace

void ClearResults(FrmStyle& f) {
  emptyResultBoxes(f);
  f.txtin[8].setText("");
  f.txtin[9].setText("");
  f.clearCommercialResults();
  f.design().additionalChargeText.clear();
  sizingState(f.app()).clear();
  RoomCheck(f);
}

void Calculate(FrmStyle& f) {
  try {
    calculate(f);
  } catch (const db::DbError& e) {
    // A broken model database ends the run; the user and the log are told.
    logError(f.app(), std::to_string(e.code()), e.what(), "Tubrix", "frmstyle", "Calculate");
  }
}

}  // namespace tubrix
