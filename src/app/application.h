// The running program: the shared design record, the desktop ports, the clock
// and the open windows. One instance for the life of the process (the views
// and the runner each make one).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/system_design.h"
#include "ui/ports.h"

namespace tubrix {

class Window;

// A window that keeps database files open between actions (the main window's
// job recordsets, the setup window). Compaction and restore release every
// holder's handles before they replace a file and reopen them afterwards.
class DatabaseHolder {
 public:
  virtual ~DatabaseHolder() = default;
  virtual void releaseDatabases() = 0;
  virtual void reopenDatabases() = 0;
};

inline constexpr const char* kAppTitle = "Tubrix";

class Application {
 public:
  Application(UiPorts& ports, const Clock& clock);
  ~Application();

  SystemDesign& design() { return design_; }
  UiPorts& ports() { return ports_; }
  const Clock& clock() const { return clock_; }

  // Data file path: dataDir + "/" + file name ("job.mdb" or "\\job.mdb").
  std::string dataFile(std::string_view name) const;

  // Opens a window by name as its opener would; an open window is brought
  // forward instead. Returns nullptr for a name no window has.
  Window* open(const std::string& formName);
  Window* find(const std::string& formName) const;
  // Unloads the window (its unload handler runs) and forgets it. The object
  // itself lives on until flushClosed(), since the handler that closed it
  // (an "OK" or "Close" button) may still be running.
  bool close(const std::string& formName);
  // Destroys the windows closed so far; the views and the runner call it
  // after each event, when no handler is running.
  void flushClosed();
  Window* active() const;  // the window opened last that is still open
  std::vector<Window*> windows() const;

  // Window factories by name; each window module registers its own in
  // registerForms() (app/forms.cpp).
  using Factory = std::function<std::unique_ptr<Window>(Application&)>;
  static std::map<std::string, Factory>& factories();

  // exitApplication asked the program to end: views close, the runner stops.
  bool exitRequested() const { return exitRequested_; }
  void requestExit() { exitRequested_ = true; }

  void addHolder(DatabaseHolder* h) { holders_.push_back(h); }
  void removeHolder(DatabaseHolder* h) { std::erase(holders_, h); }
  void releaseDatabases() {
    for (auto* h : holders_) h->releaseDatabases();
  }
  void reopenDatabases() {
    for (auto* h : holders_) h->reopenDatabases();
  }

  // Generic store for per-application services of later modules (open job
  // recordsets, help state); keyed by a module's own name.
  std::map<std::string, std::shared_ptr<void>> services;

 private:
  SystemDesign design_;
  UiPorts& ports_;
  const Clock& clock_;
  // Declared before the windows so that it outlives them: a window may
  // remove itself as a holder when it is destroyed with the application.
  std::vector<DatabaseHolder*> holders_;
  std::vector<std::unique_ptr<Window>> windows_;
  // Windows closed while one of their own handlers may still be running; they
  // are destroyed by flushClosed() once the event is over.
  std::vector<std::unique_ptr<Window>> closed_;
  bool exitRequested_ = false;
};

// Registers every window factory (called once by Application).
void registerForms();

}  // namespace tubrix
