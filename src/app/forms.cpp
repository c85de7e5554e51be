// Every window the program can open, by name.
#include "app/application.h"
#include "app/frmregister.h"
#include "ui/frmabout.h"
#include "ui/frmcomment.h"
#include "ui/frmsetup.h"
#include "ui/frmstyle.h"

namespace tubrix {

void registerForms() {
  auto& f = Application::factories();
  // Window modules add their factories here: f["frmstyle"] = [](Application& a) {...};
  f["frmregister"] = [](Application& a) { return std::make_unique<FrmRegister>(a); };
  f["frmstyle"] = [](Application& a) { return std::make_unique<FrmStyle>(a); };
  f["frmsetup"] = [](Application& a) { return std::make_unique<FrmSetup>(a); };
  f["frmabout"] = [](Application& a) { return std::make_unique<FrmAbout>(a); };
  f["frmcomment"] = [](Application& a) { return std::make_unique<FrmComment>(a); };
}

}  // namespace tubrix
