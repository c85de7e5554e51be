#include "app/startup.h"

#include <string>

#include "app/application.h"
#include "platform/recordset.h"

namespace tubrix {

bool programEntry(Application& app) {
  app.design().unitType = "NOSEL";
  return app.open("frmregister") != nullptr || app.exitRequested();
}

std::string programVersion() {
  return std::to_string(TUBRIX_VERSION_MAJOR) + "." + std::to_string(TUBRIX_VERSION_MINOR) + "." +
         std::to_string(TUBRIX_VERSION_PATCH);
}

void applyBrandFiles(Application& app) {
  SystemDesign& d = app.design();
  d.brandLogoFile = d.brand == "Velmar" ? "\\Velmar1.bmp" : "\\ostrl1.bmp";
  d.reportLogoFile = d.brandLogoFile;
}

void loadStoredBrand(Application& app) {
  SystemDesign& d = app.design();
  try {
    auto db = db::Database::open(app.dataFile("info.mdb"));
    auto rs = db->openRecordset("select * from ckinstall");
    if (!rs.eof()) {
      d.brand = rs.text("Brand");
      d.isDealer = rs.text("dealer") == "Yes" ? kTrue : kFalse;
    }
  } catch (const db::DbError&) {
    // No first-run record to read: the brand stays unknown.
  }
  applyBrandFiles(app);
}

bool openForm(Application& app, const std::string& formName) {
  if (!app.hasForm(formName)) return false;
  if (formName == "frmstyle") {
    if (app.design().unitType.empty()) app.design().unitType = "NOSEL";
    loadStoredBrand(app);
  }
  app.open(formName);
  return true;
}

}  // namespace tubrix
