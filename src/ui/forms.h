// The windows of the program, by name.
#pragma once

#include <memory>

#include "app/application.h"

namespace tubrix {

// Registers every window of the program with the application; the desktop
// program and the runner call it once after making the application.
void registerStandardForms(Application& app);

// A factory that makes a window of type W.
template <class W>
Application::Factory formFactory() {
  return [](Application& a) -> std::unique_ptr<WindowBase> { return std::make_unique<W>(a); };
}

}  // namespace tubrix
