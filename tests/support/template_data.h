// A test program with a fresh data folder made from the build's data
// template, queued message answers and a fixed clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/application.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "ui/forms.h"

namespace tubrix::test {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline size_t countLines(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

struct TemplateData : ::testing::Test {
  TempDir dir;
  ScriptedPorts ports;
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  Application app{ports, clock};

  TemplateData() { registerStandardForms(app); }

  void SetUp() override {
    auto prepared = prepareDataDir(dir.str(), templateDir());
    ASSERT_TRUE(prepared.ok) << prepared.message;
    app.design().dataDir = dir.str();
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  // Takes the write permission off the data folder. Run as root, the rest
  // of the test runs as an ordinary user, whom permissions stop; false when
  // that switch is not possible.
  bool makeDataFolderReadOnly() {
    unprivileged = std::make_unique<Unprivileged>(dir.path());
    if (!unprivileged->ok()) return false;
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return true;
  }
  std::string errorLog() const { return readFile(dir.file("error.log")); }

  // Declared last, so that root is back before the application and the
  // folder go.
  std::unique_ptr<Unprivileged> unprivileged;
};

}  // namespace tubrix::test
