// What the application knows of a window: its name, whether it is shown
// modally, and the steps it runs when it is opened, asked to close and
// unloaded. The window models build their controls on top of this
// (ui/controls.h); the application keeps the open ones in order.
#pragma once

#include <string>

namespace tubrix {

class WindowBase {
 public:
  explicit WindowBase(std::string name) : name_(std::move(name)) {}
  virtual ~WindowBase() = default;
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  const std::string& name() const { return name_; }

  // Called once when the window is opened; the window's Form_Load.
  virtual void load() {}
  // Close box / Unload. Returns false when the window refuses to close.
  virtual bool queryClose() { return true; }
  virtual void unload() {}
  // A menu command by tool name (main window); false when the window has no such tool.
  virtual bool menuCommand(const std::string& tool) {
    (void)tool;
    return false;
  }

  bool modal() const { return modal_; }
  void setModal(bool m) { modal_ = m; }

 private:
  std::string name_;
  bool modal_ = false;
};

}  // namespace tubrix
