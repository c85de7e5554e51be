#include "keyring_store.h"

#ifdef TUBRIX_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#endif

namespace tubrix::gui {

#ifdef TUBRIX_HAVE_KEYCHAIN

namespace {

constexpr const char* kService = "Tubrix";

// Runs a keychain job to its end; the desktop keeps repainting meanwhile.
void runJob(QKeychain::Job& job) {
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
}

}  // namespace

bool keyringBuilt() { return true; }

std::optional<std::string> KeyringSecretStore::read(const std::string& key) {
  QKeychain::ReadPasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  runJob(job);
  if (job.error() == QKeychain::NoError) return job.textData().toStdString();
  // Not in the keyring: it may have been kept in the file while no keyring ran.
  return fallback_.read(key);
}

std::string KeyringSecretStore::write(const std::string& key, const std::string& secret) {
  QKeychain::WritePasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  job.setTextData(QString::fromStdString(secret));
  runJob(job);
  if (job.error() != QKeychain::NoError) return fallback_.write(key, secret);
  // One place only: an older copy in the file goes.
  fallback_.erase(key);
  return "stored in the user's keyring";
}

void KeyringSecretStore::erase(const std::string& key) {
  QKeychain::DeletePasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  runJob(job);
  fallback_.erase(key);
}

#else

bool keyringBuilt() { return false; }

std::optional<std::string> KeyringSecretStore::read(const std::string& key) {
  return fallback_.read(key);
}
std::string KeyringSecretStore::write(const std::string& key, const std::string& secret) {
  return fallback_.write(key, secret);
}
void KeyringSecretStore::erase(const std::string& key) { fallback_.erase(key); }

#endif

}  // namespace tubrix::gui
