// Every window the program can open, by name.
#include "app/application.h"
#include "ui/frmstyle.h"

namespace tubrix {

void registerForms() {
  [[maybe_unused]] auto& f = Application::factories();
  // Window modules add their factories here: f["frmstyle"] = [](Application& a) {...};
  f["frmstyle"] = [](Application& a) { return std::make_unique<FrmStyle>(a); };
}

}  // namespace tubrix
