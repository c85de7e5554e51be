// Secrets in the desktop keyring (through QtKeychain), with a file store
// behind it for desktops that have no keyring service running.
#pragma once

#include "app/secret_store.h"

namespace tubrix::gui {

class KeyringSecretStore : public SecretStore {
 public:
  explicit KeyringSecretStore(SecretStore& fallback) : fallback_(fallback) {}
  std::optional<std::string> read(const std::string& key) override;
  std::string write(const std::string& key, const std::string& secret) override;
  void erase(const std::string& key) override;

 private:
  SecretStore& fallback_;
};

// True when this build can reach a desktop keyring.
bool keyringBuilt();

}  // namespace tubrix::gui
