/*
 * Drives the start window through first-run setup, keeping its progress in the first ckinstall
 * record of info.mdb. load reads that record into the design and picks a layer: with no record the
 * agreement shows, with firtstime "OK" the brand picture and Continue, otherwise the agreement
 * again. Agreeing brings up the brand layer, where each brand or dealer choice is written to the
 * record at once, and Agree and Continue stores "OK".
 */
#include "ui/frmregister.h"

#include "app/application.h"
#include "app/error_log.h"
#include "app/startup.h"
#include "jobs/schema.h"
#include "platform/recordset.h"
#include "platform/rtf.h"
#include "ui/menu.h"

namespace tubrix {

namespace {

// The question shown under the brands once one is picked, one text per brand; the footers below
// pair with the brands the same way.
constexpr const char* kVelmarQuestion =
    "Do you have a signed dealer agreement with your local Velmar Distributor or Velmar Sales "
    "Office?";
constexpr const char* kOstrelQuestion =
    "Do you have a signed dealer agreement with your local Ostrel Heating and Air Conditioning "
    "Distributor?";
constexpr const char* kVelmarFooter =
    "Velmar equipment data for Velmar dealers and contractors. Always follow the installation "
    "instructions shipped with the equipment.";
constexpr const char* kOstrelFooter =
    "Ostrel Heating and Air Conditioning equipment data for Ostrel dealers and contractors. "
    "Always follow the installation instructions shipped with the equipment.";

}  // namespace

FrmRegister::FrmRegister(Application& app)
    : Window(app, "frmregister", kAppTitle),
      picbanner(add("picbanner", ControlKind::Picture)),
      fraagree(add("fraagree", ControlKind::Frame)),
      rtblegal(add("rtblegal", ControlKind::RichText)),
      frabrand(add("frabrand", ControlKind::Frame)),
      lblheading(add("lblheading", ControlKind::Label)),
      lblquestion(add("lblquestion", ControlKind::Label)),
      vbtagree(add("vbtagree", ControlKind::Button)),
      vbtcancel(add("vbtcancel", ControlKind::Button)),
      imgbrand(add("imgbrand", ControlKind::Picture)),
      lblversion(add("lblversion", ControlKind::Label)),
      vbtcontinue(add("vbtcontinue", ControlKind::Button)),
      vbtexit(add("vbtexit", ControlKind::Button)),
      lblfooter(add("lblfooter", ControlKind::Label)) {
  rtblegal.setLocked(true);
  // Each array gets its own group name, so selecting one option button clears only its partner in
  // the same array.
  add(optagree, 0, ControlKind::OptionButton, "agree").setCaption("I Agree");
  add(optagree, 1, ControlKind::OptionButton, "agree").setCaption("I Do Not Agree");
  lblheading.setCaption(" Please check your manufacturer");
  add(optbrand, 0, ControlKind::OptionButton, "brand").setCaption("Velmar");
  add(optbrand, 1, ControlKind::OptionButton, "brand")
      .setCaption("Ostrel Heating and Air Conditioning");
  add(optdealer, 0, ControlKind::OptionButton, "dealer").setCaption("Yes");
  add(optdealer, 1, ControlKind::OptionButton, "dealer").setCaption("No");
  vbtagree.setCaption("Agree and Continue");
  vbtcancel.setCaption("Cancel/Exit");
  vbtcontinue.setCaption("Continue");
  vbtexit.setCaption("Exit");

  optagree[0].onClick = [this] { agreeClicked(); };
  optagree[1].onClick = [this] { exitApplication(this->app()); };
  for (int i = 0; i < 2; ++i) {
    optbrand[i].onClick = [this, i] { brandClicked(i); };
    optdealer[i].onClick = [this, i] { dealerClicked(i); };
  }
  vbtagree.onClick = [this] { agreeAndContinue(); };
  vbtcancel.onClick = [this] { cancelExit(); };
  vbtcontinue.onClick = [this] { continueClicked(); };
  vbtexit.onClick = [this] { exitApplication(this->app()); };
  picbanner.onClick = [this] { resetBrand(); };
  imgbrand.onClick = [this] { resetBrand(); };

  // As the window is laid out: the brand layer sits under the agreement.
  vbtagree.setEnabled(false);
  // The constructor state shows the agreement; load then picks the layer from the stored record.
  showLayers(true, true);
}

void FrmRegister::load() {
  upgradeJobDatabase(app());

  SystemDesign& d = design();
  bool haveRecord = false;
  std::string firstTime;
  withFirstRunRecord([&](db::Recordset& rs) {
    if (rs.eof()) return;
    haveRecord = true;
    firstTime = rs.text("firtstime");
    d.brand = rs.text("Brand");
    // Any dealer text but "Yes", including an empty field, counts as not a dealer.
    d.isDealer = rs.text("dealer") == "Yes" ? kTrue : kFalse;
  });
  // A stored record whose firtstime is anything but "OK" means the agreement was never confirmed,
  // so it is shown again; the brand and dealer already read still fill the design.
  if (!haveRecord) {
    loadAgreement();
    showLayers(true, true);
  } else if (firstTime == "OK") {
    showLayers(false, false);
  } else {
    loadAgreement();
    showLayers(true, false);
  }

  applyBrand();
  lblversion.setCaption("Version " + programVersion());
  picbanner.setPicture(app().dataFile("piping.bmp"));
  vbtcontinue.setEnabled(true);
}

void FrmRegister::loadAgreement() {
  rtblegal.setTextQuiet(loadRtfText(app().dataFile("legal1.rtf")));
}

// The flags are stored so brandClicked can redraw the same layers. Traced: (true, true) and (true,
// false) show only the agreement controls, (false, true) the brand controls, (false, false) the
// base controls; the dealer question also needs questionShown_.
void FrmRegister::showLayers(bool agreement, bool brand) {
  agreementShown_ = agreement;
  brandShown_ = brand;
  // The top layer shown covers the ones below it.
  const bool agreeVisible = agreement;
  const bool brandVisible = brand && !agreement;
  const bool baseVisible = !agreement && !brand;

  fraagree.setVisible(agreeVisible);
  rtblegal.setVisible(agreeVisible);
  for (auto& [i, c] : optagree.all()) c->setVisible(agreeVisible);

  frabrand.setVisible(brandVisible);
  lblheading.setVisible(brandVisible);
  for (auto& [i, c] : optbrand.all()) c->setVisible(brandVisible);
  lblquestion.setVisible(brandVisible && questionShown_);
  for (auto& [i, c] : optdealer.all()) c->setVisible(brandVisible && questionShown_);
  vbtagree.setVisible(brandVisible);
  vbtcancel.setVisible(brandVisible);

  imgbrand.setVisible(baseVisible);
  lblversion.setVisible(baseVisible);
  vbtcontinue.setVisible(baseVisible);
  vbtexit.setVisible(baseVisible);
}

void FrmRegister::showBrandLayer() {
  // Nothing is chosen when the layer comes up, whatever is stored.
  for (int i = 0; i < 2; ++i) {
    // Clearing option buttons runs no click handler, so this writes nothing to the record.
    optbrand[i].setChecked(false);
    optdealer[i].setChecked(false);
  }
  questionShown_ = false;
  updateAgreeEnabled();
  showLayers(false, true);
}

void FrmRegister::applyBrand() {
  applyBrandFiles(app());
  // Any stored brand other than the first brand's name, including an empty one, gets the second
  // brand's footer and plant picture.
  const bool velmar = design().brand == "Velmar";
  lblfooter.setCaption(velmar ? kVelmarFooter : kOstrelFooter);
  imgbrand.setPicture(app().dataFile(velmar ? "Velmarplant.bmp" : "ostrlplant.bmp"));
}

void FrmRegister::updateAgreeEnabled() {
  const bool brand = optbrand[0].checked() || optbrand[1].checked();
  const bool answer = optdealer[0].checked() || optdealer[1].checked();
  // Agree and Continue becomes usable only when a brand and a dealer answer are both selected.
  vbtagree.setEnabled(brand && answer);
}

// The database is opened and closed on each call. An exception from opening, from the query or
// from work itself is caught and shown; true only means work ran, even on an empty table.
bool FrmRegister::withFirstRunRecord(const std::function<void(db::Recordset&)>& work) {
  const std::string path = app().dataFile("info.mdb");
  try {
    auto database = db::Database::open(path);
    auto rs = database->openRecordset("select * from ckinstall");
    work(rs);
    rs.close();
    database->close();
    return true;
  } catch (const std::exception& e) {
    message("Tubrix could not use its first-run file\r\n" + path + "\r\n\r\n" + e.what(),
            MsgIcon::Exclamation);
    return false;
  }
}

// Adds the one first-run record when there is none, or edits it.
static void addOrEdit(db::Recordset& rs) {
  // addNew runs only on an empty table; otherwise the first record is edited, so repeated clicks
  // keep updating that one record.
  if (rs.eof())
    rs.addNew();
  else
    rs.edit();
}

void FrmRegister::agreeClicked() { showBrandLayer(); }

void FrmRegister::brandClicked(int index) {
  // Index 0 is the first brand. The choice is saved and put in the design before the agreement is
  // confirmed, and the layers are redrawn with the stored flags so the question appears.
  const bool velmar = index == 0;
  const std::string brand = velmar ? "Velmar" : "Ostrel";
  lblquestion.setCaption(velmar ? kVelmarQuestion : kOstrelQuestion);
  withFirstRunRecord([&](db::Recordset& rs) {
    addOrEdit(rs);
    rs.set("Brand", brand);
    rs.update();
  });
  design().brand = brand;
  questionShown_ = true;
  showLayers(agreementShown_, brandShown_);
  updateAgreeEnabled();
}

void FrmRegister::dealerClicked(int index) {
  const bool yes = index == 0;
  withFirstRunRecord([&](db::Recordset& rs) {
    addOrEdit(rs);
    rs.set("dealer", std::string(yes ? "Yes" : "No"));
    rs.update();
  });
  design().isDealer = yes ? kTrue : kFalse;
  updateAgreeEnabled();
}

void FrmRegister::agreeAndContinue() {
  bool saved = withFirstRunRecord([&](db::Recordset& rs) {
    addOrEdit(rs);
    // Storing "OK" is what makes the next load go straight to the base layer.
    rs.set("firtstime", std::string("OK"));
    rs.update();
  });
  // Without the confirmation stored the next start would ask again; the user
  // has been told and stays on this layer.
  if (!saved) return;
  applyBrand();
  showLayers(false, false);
}

void FrmRegister::cancelExit() {
  withFirstRunRecord([](db::Recordset& rs) {
    // Deleting the record makes the next start behave as a first run, showing the agreement over
    // the brands.
    if (!rs.eof()) rs.deleteCurrent();
  });
  exitApplication(app());  // closes this window: nothing may follow
}

void FrmRegister::continueClicked() {
  Application& a = app();
  try {
    // A false result from open is turned into an exception so it reaches the same general-error
    // message as other failures.
    if (!a.open("frmstyle")) throw std::runtime_error("The main window could not be opened.");
  } catch (const db::DbError& e) {
    showErrorMessage(a, e.code(), e.what(), "frmregister", "Continue Button Click");
    return;
  } catch (const std::exception& e) {
    showErrorMessage(a, db::kGeneralError, e.what(), "frmregister", "Continue Button Click");
    return;
  }
  a.close("frmregister");  // this window is gone after this line
}

// Blanking firtstime keeps the brand and dealer, while the next load sees no "OK" and shows the
// agreement again. With no record, or when the database fails, no reset message is shown and the
// program keeps running.
void FrmRegister::resetBrand() {
  bool reset = false;
  bool ok = withFirstRunRecord([&](db::Recordset& rs) {
    // Before any brand was picked there is nothing to clear.
    if (rs.eof()) return;
    rs.edit();
    rs.set("firtstime", std::string(" "));
    rs.update();
    reset = true;
  });
  if (!ok || !reset) return;
  message(
      "The Velmar/Ostrel Setting has been Cleared/Reset. The program will now end so you can "
      "restart it");
  // The program ends at once, without the usual closing work.
  app().requestExit();
}

}  // namespace tubrix
