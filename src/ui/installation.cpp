// The installation entries of the "System Selections" frame: the location of
// the outdoor unit, the numeric entries and their checks.
#include "app/system_design.h"
#include "app/units.h"
#include "app/vbnum.h"
#include "sizing/sizing.h"
#include "ui/frmstyle.h"

namespace tubrix {

void FrmStyle::clearCommercialResults() {
  for (int i : {15, 16, 18, 19}) txtin[i].setText("");
  lblComCap.setCaption("");
}

// Location list click and text change.
void FrmStyle::locationChanged() {
  applyLocation();
  inputsChanged();
  VerEntry(*this);
}

void FrmStyle::applyLocation() {
  SystemDesign& d = design();
  const std::string text = cmb2[0].text();
  const bool horizontal = text != "Above" && text != "Below";
  if (text == "Above") {
    d.unitLocation = 2;
    FXIwork.setPicture(app().dataFile("xla2.bmp"));
  } else if (text == "Below") {
    d.unitLocation = 1;
    FXIwork.setPicture(app().dataFile("xla1.bmp"));
  } else {
    // Any other text is taken as a horizontal installation: no vertical change.
    d.unitLocation = 3;
    FXIwork.setPicture(app().dataFile("xla3.bmp"));
    calD[2].setText("");
    calD[2].setEnabled(false);
  }
  if (!horizontal) calD[2].setEnabled(true);
  CheckCommercial();
  if (d.isCommercial == kTrue) {
    if (horizontal) calD[2].setText("");
    clearCommercialResults();
  }
}

// Value change of a numeric entry.
void FrmStyle::calDChange(int index) {
  // The lengths and the elbows make the equivalent length; the underground
  // tubing is advice only.
  if (index >= 1 && index <= 4) inputsChanged();
  if (index == 1 || index == 2) {
    VerEntry(*this);
    return;
  }
  if (index != 0) return;  // elbow counts need no check of their own
  const SystemDesign& d = design();
  const bool si = d.unitSystem == kSI;
  const double length = vb::val(calD[0].text());
  const double limit = si ? units::kUndergroundTubingLimitMetres : units::kUndergroundTubingLimitFt;
  if (length < limit) return;
  const std::string tail = si ? " Sales Representative for underground tubing longer than 4.5 m."
                              : " Sales Representative for underground tubing longer than 15 ft.";
  if (d.brand == "Velmar")
    message("Please contact your " + d.brand + tail, MsgIcon::Information);
  else
    message("Please contact your Ostrel" + tail, MsgIcon::Information);
}

// Focus loss of txtin(n), n 1..4: the entry calD(n) must hold digits only.
void FrmStyle::txtinLostFocus(int index) {
  if (index < 1 || index > 4) return;
  try {
    Control& entry = calD[index];
    const std::string text = entry.text();
    for (char c : text) {
      if (c < '0' || c > '9') {
        entry.setText("");
        entry.setFocus();
        message("Please Enter a Number ");
        break;
      }
    }
    if ((index == 1 || index == 2) && design().isCommercial == kTrue) clearCommercialResults();
  } catch (const std::exception&) {
    // The check is a courtesy; a failure inside it changes nothing more.
  }
}

}  // namespace tubrix
