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

void RoomCheck(FrmStyle& f) {
  const SystemDesign& d = f.design();
  const A2lRefrigerant* r = sizing::a2lRefrigerant(d.refrigerant);
  const bool manual = d.selectByModel == 0;
  for (Control* c : {&f.frmroom, &f.txtroom, &f.cmbmount, &f.lblroom, &f.lblroomarea, &f.lblmount})
    c->setVisible(r != nullptr);
  f.txtfactory.setVisible(r && manual);
  f.lblfactory.setVisible(r && manual);
  if (!r) return;

  const bool si = d.unitSystem == kSI;
  f.lblroomarea.setCaption(si ? "Smallest Room Served (sq. m)" : "Smallest Room Served (sq. ft.)");
  f.lblfactory.setCaption(si ? "Factory Charge (kg)" : "Factory Charge (lbs.)");

  // Charges in kilograms: the factory charge (entered, or the model's
  // nameplate charge) and the additional charge of the last calculation.
  const double toKg = si ? 1.0 : sizing::kKgPerLb;
  const std::string& factoryText = manual ? f.txtfactory.text() : f.txtin[0].text();
  const double factoryKg = vb::val(factoryText) * toKg;
  const double additionalKg = vb::val(d.additionalChargeText) * sizing::kKgPerLb;
  const double chargeKg = factoryKg + additionalKg;
  const double areaM2 = vb::val(f.txtroom.text()) * (si ? 1.0 : sizing::kM2PerFt2);

  f.lblroom.setBack(Colour::systemWindow());
  auto mounting = sizing::releaseHeightM(f.cmbmount.text());
  if (chargeKg <= 0 || !mounting) {
    f.lblroom.setCaption("");
    return;
  }
  const sizing::RoomLimit c = sizing::roomCheck(*r, chargeKg, areaM2, *mounting);
  auto mass = [&](double kg) {
    return si ? vb::format(kg, "0.00") + " kg" : vb::format(kg / sizing::kKgPerLb, "0.0") + " lbs.";
  };
  if (c.noLimit) {
    f.lblroom.setCaption("No room size limit below " + mass(c.m1Kg));
    return;
  }
  std::string maxLine;
  if (areaM2 > 0) maxLine = "Max. charge for this room: " + mass(c.maxChargeKg);
  // The smallest room is rounded up, so a room of that size always passes.
  const std::string roomLine =
      si ? "Smallest room for this charge: " +
               vb::format(std::ceil(c.smallestRoomM2 * 100 - 1e-9) / 100, "0.00") + " sq. m"
         : "Smallest room for this charge: " +
               vb::format(std::ceil(c.smallestRoomM2 / sizing::kM2PerFt2 - 1e-9), "0") + " sq. ft.";
  f.lblroom.setCaption(lines(maxLine, roomLine));
  if (areaM2 > 0 && c.overLimit) f.lblroom.setBack(colours::kRed);
}

}  // namespace tubrix
