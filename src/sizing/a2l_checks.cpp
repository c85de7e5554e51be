// What the main window shows of an A2L system: the refrigerant's names, the
// note that its figures are computed, and the room charge-limit check.
#include <cmath>
#include <string>

#include "app/units.h"
#include "app/vbnum.h"
#include "sizing/a2l.h"
#include "sizing/sizing.h"
#include "ui/frmstyle.h"

namespace tubrix {

using sizing::A2lRefrigerant;

std::string a2lDesignCode(const std::string& modelRefrigerant) {
  const A2lRefrigerant* r = sizing::a2lRefrigerant(modelRefrigerant);
  return r ? r->designCode : "";
}

bool isA2lRefrigerant(const std::string& designCode) { return sizing::isA2l(designCode); }

std::string refrigerantSummary(const std::string& designCode) {
  if (designCode == "22") return "R22";
  if (const A2lRefrigerant* r = sizing::a2lRefrigerant(designCode)) return r->name;
  return "R410a";
}

namespace {

std::string lines(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + sizing::kCrLfText + b;
}

}  // namespace

namespace sizing {

void AddA2lNote(Control& comment) {
  if (comment.text().find(kA2lNote) == std::string::npos)
    comment.setText(lines(comment.text(), kA2lNote));
}

}  // namespace sizing

namespace {

// Charges in kilograms: the factory charge (entered, or the model's nameplate
// charge) and the additional charge of the last calculation.
double totalChargeKg(const FrmStyle& f) {
  const SystemDesign& d = f.design();
  const bool si = d.unitSystem == kSI;
  const bool manual = d.selectByModel == 0;
  const double toKg = si ? 1.0 : sizing::kKgPerLb;
  const std::string& factoryText = manual ? f.txtfactory.text() : f.txtin[0].text();
  const double factoryKg = vb::val(factoryText) * toKg;
  const double additionalKg = vb::val(d.additionalChargeText) * sizing::kKgPerLb;
  return factoryKg + additionalKg;
}

// A minimum is shown rounded up and a limit rounded down, so that a figure
// that meets the shown one also meets the real one.
double roundedUp(double value, double step) { return std::ceil(value / step - 1e-9) * step; }
double roundedDown(double value, double step) { return std::floor(value / step + 1e-9) * step; }

void roomLimitCheck(FrmStyle& f, const A2lRefrigerant& r, bool si, double chargeKg) {
  f.lblroomarea.setCaption(si ? "Smallest Room Served (sq. m)" : "Smallest Room Served (sq. ft.)");
  f.lblopening.setCaption(si ? "Lowest Duct Opening (m)" : "Lowest Duct Opening (ft.)");
  const bool ducted = f.cmbmount.text() == sizing::kDucted;
  f.lblopening.setVisible(ducted);
  f.txtopening.setVisible(ducted);

  const double areaM2 = vb::val(f.txtroom.text()) * (si ? 1.0 : sizing::kM2PerFt2);
  const double openingM = vb::val(f.txtopening.text()) * (si ? 1.0 : sizing::kMPerFt);
  f.lblroom.setBack(Colour::systemWindow());
  auto height = sizing::releaseHeightM(f.cmbmount.text(), openingM);
  if (chargeKg <= 0 || !height) {
    f.lblroom.setCaption("");
    return;
  }
  const sizing::RoomLimit c = sizing::roomCheck(r, chargeKg, areaM2, *height);
  auto mass = [&](double kg) {
    return si ? vb::format(kg, "0.00") + " kg" : vb::format(kg / sizing::kKgPerLb, "0.0") + " lbs.";
  };
  // A ducted unit's height comes from the entry, so the result says which
  // height it worked with and when the opening was too low to count.
  std::string heightLine;
  if (ducted) {
    heightLine = "Release height used: " + vb::format(*height, "0.00") + " m";
    if (!si) heightLine += " (" + vb::format(*height / sizing::kMPerFt, "0.00") + " ft.)";
    if (vb::val(f.txtopening.text()) <= 0)
      heightLine += ", no opening entered";
    else if (openingM < sizing::kLowestReleaseHeightM)
      heightLine += ", the lowest opening counts as 0.6 m";
  }
  const std::string name = sizing::kRoomCheckName;
  if (c.noLimit) {
    // The threshold is rounded down: a charge below the shown figure is below it.
    const std::string m1 =
        si ? vb::format(roundedDown(c.m1Kg, 0.01), "0.00") + " kg"
           : vb::format(roundedDown(c.m1Kg / sizing::kKgPerLb, 0.1), "0.0") + " lbs.";
    f.lblroom.setCaption(lines(lines(name, heightLine), "No room size limit below " + m1));
    return;
  }
  std::string maxLine;
  if (areaM2 > 0) maxLine = "Max. charge for this room: " + mass(c.maxChargeKg);
  // The smallest room is rounded up, so a room of that size always passes.
  const std::string roomLine =
      si ? "Smallest room for this charge: " +
               vb::format(roundedUp(c.smallestRoomM2, 0.01), "0.00") + " sq. m"
         : "Smallest room for this charge: " +
               vb::format(roundedUp(c.smallestRoomM2 / sizing::kM2PerFt2, 1), "0") + " sq. ft.";
  f.lblroom.setCaption(lines(lines(lines(name, heightLine), maxLine), roomLine));
  if (areaM2 > 0 && c.overLimit) f.lblroom.setBack(colours::kRed);
}

// The linear check printed in the instructions of ducted systems with a
// refrigerant detection system: each minimum is the entered figure per lb
// (per kg in S-I) times the total charge; an entered house figure below its
// minimum turns the result red and its line says so.
void leakDetectionCheck(FrmStyle& f, bool si, double chargeKg) {
  const char* const perUnit = si ? "kg" : "lb.";
  const char* const area = si ? "sq. m" : "sq. ft.";
  const char* const airflow = si ? "cu. m/h" : "cfm";
  f.lblperlb[0].setCaption(std::string("Conditioned Area per ") + perUnit + " (" + area + ")");
  f.lblperlb[1].setCaption(std::string("Room Area per ") + perUnit + " (" + area + ")");
  f.lblperlb[2].setCaption(std::string("Airflow per ") + perUnit + " (" + airflow + ")");
  f.lblhouse[0].setCaption(std::string("Total Conditioned Area (") + area + ")");
  f.lblhouse[1].setCaption(std::string("Smallest Room Served (") + area + ")");
  f.lblhouse[2].setCaption(std::string("Blower Airflow (") + airflow + ")");

  const double charge = si ? chargeKg : chargeKg / sizing::kKgPerLb;
  struct Line {
    const char* text;
    const char* unit;
  };
  const Line kLines[] = {
      {"Min. conditioned area for this charge: ", area},
      {"Min. room area: ", area},
      {"Min. airflow: ", airflow},
  };
  std::string result;
  bool failed = false;
  for (int i = 0; i < 3; ++i) {
    const std::string figure = f.txtperlb[i].text();
    if (charge <= 0 || vb::val(figure) <= 0) continue;
    const double minimum = roundedUp(vb::val(figure) * charge, 0.01);
    std::string line = kLines[i].text + vb::format(minimum, "0.00") + " " + kLines[i].unit;
    const std::string entered = f.txthouse[i].text();
    if (!entered.empty() && vb::val(entered) < minimum) {
      line += " (entered " + entered + ": below the minimum)";
      failed = true;
    }
    result = lines(result, line);
  }
  f.lblmitig.setCaption(result);
  f.lblmitig.setBack(failed ? colours::kRed : Colour::systemWindow());
}

}  // namespace

void RoomCheck(FrmStyle& f) {
  const SystemDesign& d = f.design();
  const A2lRefrigerant* r = sizing::a2lRefrigerant(d.refrigerant);
  const bool manual = d.selectByModel == 0;
  for (Control* c : {&f.frmroom, &f.txtroom, &f.cmbmount, &f.lblroom, &f.lblroomarea, &f.lblmount,
                     &f.frmmitig, &f.lblmitig})
    c->setVisible(r != nullptr);
  for (int i = 0; i < 3; ++i)
    for (Control* c : {&f.lblperlb[i], &f.txtperlb[i], &f.lblhouse[i], &f.txthouse[i]})
      c->setVisible(r != nullptr);
  f.txtfactory.setVisible(r && manual);
  f.lblfactory.setVisible(r && manual);
  if (!r) {
    f.lblopening.setVisible(false);
    f.txtopening.setVisible(false);
    return;
  }
  const bool si = d.unitSystem == kSI;
  f.lblfactory.setCaption(si ? "Factory Charge (kg)" : "Factory Charge (lbs.)");
  const double chargeKg = totalChargeKg(f);
  roomLimitCheck(f, *r, si, chargeKg);
  leakDetectionCheck(f, si, chargeKg);
}

void ClearA2lEntries(FrmStyle& f) {
  for (Control* c : {&f.txtroom, &f.txtopening, &f.txtfactory}) c->setText("");
  for (int i = 0; i < 3; ++i) {
    f.txtperlb[i].setText("");
    f.txthouse[i].setText("");
  }
}

}  // namespace tubrix
