// Where the secrets file goes: the XDG rules, with the account's home when
// HOME is not set, never the folder the program happens to start in.
#include "app/secret_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace tubrix {
namespace {

// Sets (or, with nullopt, unsets) an environment variable for the scope.
class EnvVar {
 public:
  // The old value is saved so the destructor can put it back. An empty optional unsets the
  // variable, while an empty string sets it empty.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SecretStore, DefaultPathFollowsTheXdgRules) {
  // The account's home from the password database, expected whenever HOME is unset, empty or
  // relative.
  const std::string account = ::getpwuid(::getuid())->pw_dir;
  using V = std::optional<std::string>;
  struct Case {
    V tubrix, xdg, home;
    std::string path;
  };
  // Only absolute folders count. TUBRIX_CONFIG_DIR gets secrets directly inside it,
  // XDG_CONFIG_HOME gets tubrix/secrets, and HOME gets .config/tubrix/secrets. A relative value is
  // skipped as if it were unset.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, account + "/.config/tubrix/secrets"},
      {std::nullopt, std::nullopt, "", account + "/.config/tubrix/secrets"},
      {std::nullopt, "relative/config", "/home/x", "/home/x/.config/tubrix/secrets"},
      {std::nullopt, "relative/config", std::nullopt, account + "/.config/tubrix/secrets"},
      {std::nullopt, "/cfg", std::nullopt, "/cfg/tubrix/secrets"},
      {std::nullopt, std::nullopt, "relative-home", account + "/.config/tubrix/secrets"},
      {"relative", "/cfg", "/home/x", "/cfg/tubrix/secrets"},
      {"/own", "/cfg", "/home/x", "/own/secrets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // All three variables are set per case and put back at the end of the iteration.
    EnvVar a("TUBRIX_CONFIG_DIR", c.tubrix), b("XDG_CONFIG_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(FileSecretStore::defaultPath(), c.path);
  }
}

TEST(SecretStore, SaysWhereTheSecretWentAndRefusesWithoutAFolder) {
  // With an empty path, writing throws and reading gives nullopt instead of throwing.
  FileSecretStore nowhere("");
  EXPECT_THROW(nowhere.write("k", "v"), std::runtime_error);
  EXPECT_EQ(nowhere.read("k"), std::nullopt);
  test::TempDir dir;
  FileSecretStore file(dir.file("config/secrets"));
  // write returns text telling the user where the secret went.
  EXPECT_EQ(file.write("k", "v"), "stored in the file " + dir.file("config/secrets"));
  EXPECT_EQ(file.read("k"), "v");
}

}  // namespace
}  // namespace tubrix
