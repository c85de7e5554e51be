// The start window: first-run agreement, brand and dealer question, then the
// brand's start picture with the version and "Continue" to the main window.
//
// Three layers share the area below the banner picture; the upper one covers
// the lower ones, so only the controls of the top layer shown are visible:
//   agreement (fraagree): rtblegal, optagree(0) "I Agree", optagree(1) "I Do Not Agree"
//   brand (frabrand):     lblheading, optbrand(0) "Velmar", optbrand(1) "Ostrel Heating and
//                         Air Conditioning", lblquestion, optdealer(0) "Yes", optdealer(1)
//                         "No" (question and answers hidden until a brand is picked),
//                         vbtagree "Agree and Continue", vbtcancel "Cancel/Exit"
//   base:                 imgbrand (brand picture), lblversion, vbtcontinue "Continue",
//                         vbtexit "Exit"
// Always shown: picbanner (banner picture) and lblfooter (the brand's notice).
// A click on either picture clears the confirmed brand choice and ends the
// program, so that the next start asks again.
#pragma once

#include <functional>
#include <string>

#include "ui/controls.h"

namespace tubrix {

namespace db {
class Recordset;
}

class FrmRegister : public Window {
 public:
  explicit FrmRegister(Application& app);
  void load() override;

  ControlArray optagree{"optagree"};
  ControlArray optbrand{"optbrand"};
  ControlArray optdealer{"optdealer"};

  Control& picbanner;
  Control& fraagree;
  Control& rtblegal;
  Control& frabrand;
  Control& lblheading;
  Control& lblquestion;
  Control& vbtagree;
  Control& vbtcancel;
  Control& imgbrand;
  Control& lblversion;
  Control& vbtcontinue;
  Control& vbtexit;
  Control& lblfooter;

  bool agreementShown() const { return agreementShown_; }
  bool brandLayerShown() const { return brandShown_; }

 private:
  void showLayers(bool agreement, bool brand);
  void showBrandLayer();
  void applyBrand();
  void loadAgreement();
  void updateAgreeEnabled();

  void agreeClicked();
  void brandClicked(int index);
  void dealerClicked(int index);
  void agreeAndContinue();
  void cancelExit();
  void continueClicked();
  void resetBrand();

  // Runs work on the first ckinstall record of info.mdb (no current record
  // when the table is empty). A failure is told to the user; false then.
  bool withFirstRunRecord(const std::function<void(db::Recordset&)>& work);

  bool agreementShown_ = false;
  bool brandShown_ = false;
  bool questionShown_ = false;
};

}  // namespace tubrix
