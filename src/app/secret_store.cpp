/*
 * Keeps secrets in one text file of hex-encoded key and value lines, one tab between them. Every
 * call to read, write and erase loads the whole file into a map. write and erase then change the
 * map and have save write a new file that replaces the old one by a rename. An empty path_, which
 * defaultPath gives when no home folder is known, makes read and erase do nothing and makes write
 * throw. Lines without a tab or with bad hex are dropped on load, so they are gone after the next
 * save.
 */
#include "app/secret_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tubrix {

namespace fs = std::filesystem;

namespace {

// Keys and secrets are stored as hex, so any byte survives the line format.
std::string toHex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    // High nibble first: the byte 0x41 ('A') becomes "41".
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Odd lengths are rejected. Each pair must parse to its end, so "4g" fails while "4142" gives
// "AB".
std::optional<std::string> fromHex(const std::string& h) {
  if (h.size() % 2) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < h.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = h.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) return std::nullopt;
    out += static_cast<char>(v);
  }
  return out;
}

// A missing or unreadable file gives an empty map. The split is at the first tab, which hex never
// contains. A repeated key keeps its last value.
std::map<std::string, std::string> load(const std::string& path) {
  std::map<std::string, std::string> m;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    auto k = fromHex(line.substr(0, tab));
    auto v = fromHex(line.substr(tab + 1));
    if (k && v) m[*k] = *v;
  }
  return m;
}

// Writes path + ".new", made exclusively with mode 0600, then renames it over the path, so a
// reader sees either the old file or the new one, whole.
void save(const std::string& path, const std::map<std::string, std::string>& m) {
  const fs::path file(path);
  const fs::path folder = file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  ::chmod(folder.c_str(), 0700);
  const std::string temp = path + ".new";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + temp);
  std::string text;
  for (const auto& [k, v] : m) text += toHex(k) + "\t" + toHex(v) + "\n";
  const char* p = text.data();
  size_t n = text.size();
  bool ok = true;
  while (n > 0 && ok) {
    const ssize_t w = ::write(fd, p, n);
    // An interrupted write is retried. A zero-byte write counts as failure, so the loop cannot
    // spin forever.
    if (w < 0 && errno == EINTR) continue;
    ok = w > 0;
    if (ok) {
      p += w;
      n -= static_cast<size_t>(w);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    // errno is saved before unlink, which may overwrite it.
    const int err = errno;
    ::unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), "cannot write " + path);
  }
}

}  // namespace

// Only values starting with '/' count. With XDG_CONFIG_HOME="cfg" and HOME="/home/u", the result
// is "/home/u/.config/tubrix/secrets".
std::string FileSecretStore::defaultPath() {
  auto absolute = [](const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
  };
  if (std::string d = absolute("TUBRIX_CONFIG_DIR"); !d.empty())
    return (fs::path(d) / "secrets").string();
  if (std::string x = absolute("XDG_CONFIG_HOME"); !x.empty())
    return (fs::path(x) / "tubrix" / "secrets").string();
  std::string home = absolute("HOME");
  if (home.empty())
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
      home = pw->pw_dir;
  if (home.empty()) return {};
  return (fs::path(home) / ".config" / "tubrix" / "secrets").string();
}

// The file is read again on every call, so changes made since the last call are seen.
std::optional<std::string> FileSecretStore::read(const std::string& key) {
  if (path_.empty()) return std::nullopt;
  auto m = load(path_);
  auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

std::string FileSecretStore::write(const std::string& key, const std::string& secret) {
  if (path_.empty())
    throw std::runtime_error(
        "There is no folder for the secret: neither HOME nor the account's home folder is known.");
  auto m = load(path_);
  m[key] = secret;
  save(path_, m);
  return "stored in the file " + path_;
}

void FileSecretStore::erase(const std::string& key) {
  if (path_.empty()) return;
  auto m = load(path_);
  // The file is saved only when the key was there, so erasing an absent key never creates the
  // file.
  if (m.erase(key)) save(path_, m);
}

}  // namespace tubrix
