/*
 * Keeps the program's window registry and shared services. Factories registered by name make
 * windows, and open() loads each one into the open list, whose last entry is the active window.
 * close() moves a window to a closed list that flushClosed() empties once no handler is running.
 * Secrets come from a store the caller sets or, made on first need, a file store at the default
 * path.
 */
#include "app/application.h"

#include <algorithm>

#include "app/data_dir.h"

namespace tubrix {

Application::Application(UiPorts& ports, const Clock& clock) : ports_(ports), clock_(clock) {}

Application::~Application() = default;

SecretStore& Application::secrets() {
  // A store set with setSecrets wins; otherwise the file store is made once and kept for later
  // calls.
  if (secrets_) return *secrets_;
  if (!fileSecrets_)
    fileSecrets_ = std::make_unique<FileSecretStore>(FileSecretStore::defaultPath());
  return *fileSecrets_;
}

void Application::registerForm(const std::string& formName, Factory factory) {
  if (factory)
    factories_[formName] = std::move(factory);
  else
    factories_.erase(formName);
}

std::string Application::dataFile(std::string_view name) const {
  while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
  return design_.dataDir + "/" + std::string(name);
}

std::string Application::templateDir() const {
  return templateDir_.empty() ? tubrix::templateDir() : templateDir_;
}

WindowBase* Application::find(const std::string& formName) const {
  for (auto& w : windows_)
    if (w->name() == formName) return w.get();
  return nullptr;
}

WindowBase* Application::open(const std::string& formName) {
  if (WindowBase* w = find(formName)) {
    // Bring it forward: it becomes the active window.
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& p) { return p.get() == w; });
    // Moving the owning pointer to the back keeps the object alive, so w stays valid and the
    // window becomes active().
    auto keep = std::move(*it);
    windows_.erase(it);
    windows_.push_back(std::move(keep));
    return w;
  }
  auto f = factories_.find(formName);
  if (f == factories_.end()) return nullptr;
  windows_.push_back(f->second(*this));
  WindowBase* w = windows_.back().get();
  w->load();
  // Looked up again because load may have closed the window, in which case the caller gets
  // nullptr.
  return find(formName);  // load may have closed it again
}

bool Application::close(const std::string& formName) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](auto& p) { return p->name() == formName; });
  if (it == windows_.end()) return false;
  // A window whose queryClose refuses stays open and in place, and the call reports false.
  if (!(*it)->queryClose()) return false;
  (*it)->unload();
  // unload may have opened or closed other windows; find it again.
  it = std::find_if(windows_.begin(), windows_.end(),
                    [&](auto& p) { return p->name() == formName; });
  if (it != windows_.end()) {
    // Moved to closed_ rather than destroyed, since the handler that asked for the close may still
    // be running.
    closed_.push_back(std::move(*it));
    windows_.erase(it);
  }
  return true;
}

void Application::flushClosed() { closed_.clear(); }

WindowBase* Application::active() const {
  return windows_.empty() ? nullptr : windows_.back().get();
}

std::vector<WindowBase*> Application::windows() const {
  std::vector<WindowBase*> out;
  for (auto& w : windows_) out.push_back(w.get());
  return out;
}

}  // namespace tubrix
