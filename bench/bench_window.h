// The main window of the benchmarks: a fresh data directory from the build's
// template and the main window opened over it as start-up opens it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "app/startup.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace tubrix::bench {

// A main window on a fresh data directory with the shipped model database
// (or what `prepare` makes of the data directory before the window opens).
class Window {
 public:
  explicit Window(const std::function<void(const std::filesystem::path&)>& prepare = {}) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("tubrix-bench-" + std::to_string(rd()) + std::to_string(rd()));
    if (!prepareDataDir(dir_.string(), templateDir()).ok)
      throw std::runtime_error("no data template at " + templateDir());
    if (prepare) prepare(dir_);
    // As an installed model database is: not written to for a while. (One
    // written within the last seconds is asked after on every read.)
    auto models = dir_ / "modelmatrix.mdb";
    std::filesystem::last_write_time(
        models, std::filesystem::last_write_time(models) - std::chrono::hours(1));
    app_ = std::make_unique<Application>(ports_, clock_);
    registerStandardForms(*app_);
    app_->design().dataDir = dir_.string();
    openForm(*app_, "frmstyle");
    f_ = static_cast<FrmStyle*>(app_->find("frmstyle"));
    app_->design().brand = "Velmar";
  }
  ~Window() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FrmStyle& f() { return *f_; }
  Application& app() { return *app_; }
  std::string dataFile(const std::string& name) const { return (dir_ / name).string(); }
  void choose(Control& list, const std::string& text) { list.userChoose(list.findItem(text)); }
  void entries(const char* length, const char* vertical, const char* shortElbows,
               const char* longElbows) {
    f_->calD[1].userType(length);
    f_->calD[2].userType(vertical);
    f_->calD[3].userType(shortElbows);
    f_->calD[4].userType(longElbows);
  }
  void model(int unitType, const std::string& family, const std::string& number) {
    f_->Option1[opt::kByModel].userClick();
    f_->Option1[unitType].userClick();
    choose(f_->cmbpipe[1], family);
    choose(f_->cmbpipe[0], number);
  }
  size_t messages() const { return ports_.messages.size(); }

 private:
  std::filesystem::path dir_;
  ScriptedPorts ports_;
  Clock clock_;
  std::unique_ptr<Application> app_;
  FrmStyle* f_ = nullptr;
};

}  // namespace tubrix::bench
