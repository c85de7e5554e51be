// Where the program keeps a secret the user asked it to remember (the default
// backup password): the desktop keyring where the Qt program finds one, else a
// file in the user's config folder that only the user can read. Never a
// database: those are copied and backed up.
#pragma once

#include <optional>
#include <string>

namespace tubrix {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual std::optional<std::string> read(const std::string& key) = 0;
  // Throws std::runtime_error when the secret cannot be stored.
  virtual void write(const std::string& key, const std::string& secret) = 0;
  virtual void erase(const std::string& key) = 0;
};

// Secrets in one file, mode 0600 in a folder of mode 0700, replaced whole by
// a rename on every change.
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(std::string path) : path_(std::move(path)) {}
  // $TUBRIX_CONFIG_DIR, else $XDG_CONFIG_HOME/tubrix, else ~/.config/tubrix;
  // the file "secrets" in it.
  static std::string defaultPath();

  std::optional<std::string> read(const std::string& key) override;
  void write(const std::string& key, const std::string& secret) override;
  void erase(const std::string& key) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tubrix
