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
  // Stores the secret and says where, for the user ("stored in the user's
  // keyring", "stored in the file ..."). Throws std::runtime_error when the
  // secret cannot be stored.
  virtual std::string write(const std::string& key, const std::string& secret) = 0;
  virtual void erase(const std::string& key) = 0;
};

// Secrets in one file, mode 0600 in a folder of mode 0700, replaced whole by
// a rename on every change.
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(std::string path) : path_(std::move(path)) {}
  // The file "secrets" in $TUBRIX_CONFIG_DIR, else in $XDG_CONFIG_HOME/tubrix,
  // else in HOME/.config/tubrix, HOME being $HOME or else the account's home
  // from the password database. Relative values are ignored, as the XDG rules
  // ask (they would put the file wherever the program was started). Empty
  // when no home folder is known: then nothing can be stored.
  static std::string defaultPath();

  std::optional<std::string> read(const std::string& key) override;
  std::string write(const std::string& key, const std::string& secret) override;
  void erase(const std::string& key) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tubrix
