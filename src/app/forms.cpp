// Every window the program can open, by name.
#include "app/application.h"

namespace tubrix {

void registerForms() {
  [[maybe_unused]] auto& f = Application::factories();
  // Window modules add their factories here: f["frmstyle"] = [](Application& a) {...};
}

}  // namespace tubrix
