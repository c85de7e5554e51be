// Puts another window factory in place (or none) for one test and restores
// what was registered before.
#pragma once

#include <optional>
#include <string>

#include "app/application.h"

namespace tubrix::test {

class FactoryOverride {
 public:
  // An empty factory takes the window out of the build for the test.
  FactoryOverride(std::string name, Application::Factory f) : name_(std::move(name)) {
    auto& all = Application::factories();
    if (auto it = all.find(name_); it != all.end()) saved_ = it->second;
    if (f)
      all[name_] = std::move(f);
    else
      all.erase(name_);
  }
  ~FactoryOverride() {
    if (saved_)
      Application::factories()[name_] = *saved_;
    else
      Application::factories().erase(name_);
  }
  FactoryOverride(const FactoryOverride&) = delete;
  FactoryOverride& operator=(const FactoryOverride&) = delete;

 private:
  std::string name_;
  std::optional<Application::Factory> saved_;
};

}  // namespace tubrix::test
