// The running program: the shared design record, the desktop ports, the clock,
// the windows it can open and the open ones, and the per-program state of the
// modules above it. One instance for the life of the process (the views and
// the runner each make one; tests make as many as they like).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/clock.h"
#include "app/ports.h"
#include "app/secret_store.h"
#include "app/system_design.h"
#include "app/window.h"

namespace tubrix {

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
  // Where remembered secrets go: the store set here (the Qt program's keyring,
  // a test's file), else the file in the user's config folder.
  SecretStore& secrets();
  void setSecrets(SecretStore* store) { secrets_ = store; }

  // Data file path: dataDir + "/" + file name ("job.mdb" or "\\job.mdb").
  std::string dataFile(std::string_view name) const;
  // The data template new databases come from (app/data_dir.h templateDir()
  // unless set).
  std::string templateDir() const;
  void setTemplateDir(std::string dir) { templateDir_ = std::move(dir); }

  // Window factories by name. The program registers its windows once after
  // making the application (ui/forms.h); a test registers just what it needs.
  using Factory = std::function<std::unique_ptr<WindowBase>(Application&)>;
  void registerForm(const std::string& formName, Factory factory);
  void unregisterForm(const std::string& formName) { factories_.erase(formName); }
  bool hasForm(const std::string& formName) const { return factories_.count(formName) != 0; }
  // Makes a window without opening it (nullptr for an unknown name); the
  // views' tests build a window's widgets from a model that is not loaded.
  std::unique_ptr<WindowBase> make(const std::string& formName) {
    auto it = factories_.find(formName);
    return it == factories_.end() ? nullptr : it->second(*this);
  }

  // Opens a window by name as its opener would; an open window is brought
  // forward instead. Returns nullptr for a name no window has.
  WindowBase* open(const std::string& formName);
  WindowBase* find(const std::string& formName) const;
  // Unloads the window (its unload handler runs) and forgets it. The object
  // itself lives on until flushClosed(), since the handler that closed it
  // (an "OK" or "Close" button) may still be running.
  bool close(const std::string& formName);
  // Destroys the windows closed so far; the views and the runner call it
  // after each event, when no handler is running.
  void flushClosed();
  WindowBase* active() const;  // the window opened last that is still open
  std::vector<WindowBase*> windows() const;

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

  // The state a module above this layer keeps for the life of the program
  // (the sizing run's figures, the model database connections), one object
  // per type, made on first use and destroyed with the application.
  template <class T>
  T& state() {
    auto& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // Drops the state of type T (the next state<T>() makes a fresh one).
  template <class T>
  void dropState() {
    states_.erase(std::type_index(typeid(T)));
  }

 private:
  SystemDesign design_;
  UiPorts& ports_;
  const Clock& clock_;
  SecretStore* secrets_ = nullptr;
  std::unique_ptr<SecretStore> fileSecrets_;
  // Declared before the windows so that it outlives them: a window may
  // remove itself as a holder when it is destroyed with the application.
  std::vector<DatabaseHolder*> holders_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
  std::map<std::string, Factory> factories_;
  std::vector<std::unique_ptr<WindowBase>> windows_;
  // Windows closed while one of their own handlers may still be running; they
  // are destroyed by flushClosed() once the event is over.
  std::vector<std::unique_ptr<WindowBase>> closed_;
  bool exitRequested_ = false;
  std::string templateDir_;
};

// The windows' database handles released for the life of the guard (while a
// file is compacted or replaced) and reopened when the scope ends, also when
// the work in it throws. A holder's reopen reports its own failures.
class DatabaseRelease {
 public:
  // A holder that fails to let go ends the guard at once; what was released
  // before it is reopened first.
  explicit DatabaseRelease(Application& app) : app_(app) {
    try {
      app_.releaseDatabases();
    } catch (...) {
      reopen();
      throw;
    }
  }
  ~DatabaseRelease() { reopen(); }
  DatabaseRelease(const DatabaseRelease&) = delete;
  DatabaseRelease& operator=(const DatabaseRelease&) = delete;

 private:
  void reopen() noexcept {
    try {
      app_.reopenDatabases();
    } catch (...) {
      // The windows show a failed reopen when they next touch the file.
    }
  }
  Application& app_;
};

}  // namespace tubrix
